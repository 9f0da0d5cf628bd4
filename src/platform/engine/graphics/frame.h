// Draws the scene on the GPU.
#pragma once

#include <vector>

#include "platform/engine/graphics/texture.h"

namespace corvane {

class Camera;
class RenderTexture;

// Draws every enabled camera, then the screen covers. What is meant for the screen goes to `screen`, which must be of
// the screen's size, or to the window when there is none.
void DrawFrame(RenderTexture* screen = nullptr);
void DrawCamera(const Camera& camera, RenderTexture* target, const TextureStandIns& standIns = {});
// The pictures that drawing the camera now would send to the GPU, found without drawing.
std::vector<Shared<Texture>> TexturesSeenBy(const Camera& camera);

}  // namespace corvane
