// Draws the scene on the GPU.
#pragma once

#include <vector>

#include "platform/engine/graphics/draw_list.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {

class Camera;
class RenderTexture;

// How a frame treats large pictures not on the GPU yet. The window's frames wait for none: each is read on a worker
// and left out until it is ready, then uploaded, one a frame, so that a screen that opens holds no frame up; it opens
// under a fade, which hides the frames before its layers come. A picture taken of the screen waits for all of them,
// so that it shows everything.
enum class PictureWait { None, All };

// Draws every enabled camera, then the screen covers, and tells how many pictures it left out. What is meant for the
// screen goes to `screen`, which must be of the screen's size, or to the window when there is none.
int DrawFrame(RenderTexture* screen, PictureWait wait);
// Brings `picture`, of the screen's size, up to date with what DrawFrame would draw into it, waiting for no picture: it
// keeps the last frame, so only the part of the screen that changed since is drawn again, nothing when nothing did,
// and all of it when `whole` (another picture, or one whose pixels are lost). Tells whether it drew anything. A screen
// where little moves then costs its updates, not the rasteriser's cores.
bool UpdateFrame(RenderTexture& picture, bool whole);
void DrawCamera(const Camera& camera, RenderTexture* target, const TextureStandIns& standIns = {},
                PictureAllowance* allowance = nullptr);
// The pictures that drawing the camera now would send to the GPU, found without drawing.
std::vector<Shared<Texture>> TexturesSeenBy(const Camera& camera);

}  // namespace corvane
