// A lobby background shown small inside a screen: the flat layered template that the row names for its preview
// (`BG_Texture`, the same art as the lobby shows, flat even for a background in depth), scaled to the space given.
// A list's small cards show a still picture of it, drawn once, so that they hold none of its full-screen art.
#pragma once

#include "platform/engine/core/object.h"

namespace corvane {

struct Table_LobbyBG;

// Replaces what `frame` holds by the background of `row`, `width` interface units wide; none clears it.
void ShowLobbyBackdrop(const Ref<Object>& frame, const Table_LobbyBG* row, float width);

}  // namespace corvane
