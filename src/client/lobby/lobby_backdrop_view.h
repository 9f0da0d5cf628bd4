// A lobby background shown small inside a screen: the flat layered template that the row names for its preview
// (`BG_Texture`, the same art as the lobby shows, flat even for a background in depth), scaled to the space given.
// Every card, the editor's wide preview too, shows a still picture of it, drawn once at the card's own shape, so that
// it holds none of the full-screen art: the lobby beneath draws the same layers at their own size, and a live
// preview shrinking them made each keep all its levels.
#pragma once

#include "platform/engine/core/object.h"

namespace corvane {

struct Table_LobbyBG;

// Replaces what `frame` holds by the background of `row`, `width` interface units wide; none clears it.
void ShowLobbyBackdrop(const Ref<Object>& frame, const Table_LobbyBG* row, float width);

}  // namespace corvane
