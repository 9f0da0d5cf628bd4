// Draws the scene on the GPU.
#pragma once

namespace corvane {

class Camera;
class RenderTexture;

// Draws every enabled camera, then the screen covers. What is meant for the screen goes to `screen`, which must be of
// the screen's size, or to the window when there is none.
void DrawFrame(RenderTexture* screen = nullptr);
void DrawCamera(const Camera& camera, RenderTexture* target);

}  // namespace corvane
