// A lobby background shown small inside a screen: the background's own layered template, scaled to the space it is
// given, so that lists and previews show it exactly as the lobby will.
#pragma once

#include "platform/engine/core/object.h"

namespace corvane {

struct Table_LobbyBG;

// Replaces what `frame` holds by the background of `row`, `width` interface units wide; none clears it.
void ShowLobbyBackdrop(const Ref<Object>& frame, const Table_LobbyBG* row, float width);

}  // namespace corvane
