// Still pictures of templates: an instance drawn into a texture of its own and then let go, so that a small view of a
// large layered picture, such as a background in a list, holds what it shows and none of the art it came from.
#pragma once

#include <chrono>

#include "platform/engine/graphics/render_texture.h"

namespace corvane {

class Template;

// A layer that nothing else draws: the instance stands on it while it is drawn.
inline constexpr int kStillPictureLayer = 30;

// The picture is `width` by `height` pixels and shows `shownHeight` units of the instance's plane, centred on its
// origin, as high as it is; how much it shows across follows its shape. The instance is drawn as it stands when it is
// made, before anything of it moves.
//
// Pictures are drawn at the start of a frame, one every other frame, so that the art of one template at a time is in
// memory and a list of them does not hold up a frame for all: the texture is clear until its picture is drawn into
// it. One that nothing holds any longer by then is not drawn.
Shared<RenderTexture> DrawStillPicture(Shared<const Template> prefab, float shownHeight, int width, int height);

// Draws at once every picture ordered and still held, waiting for the art of each, as a picture of the whole screen
// that waits for all its pictures needs: without it such a picture of a list just opened shows its stills clear. Gives
// up, leaving the rest to the frames, when the art takes longer than `patience`.
void FinishStillPictures(std::chrono::milliseconds patience = std::chrono::seconds(20));

}  // namespace corvane
