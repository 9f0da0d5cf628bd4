// Draws the scene on the GPU.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/graphics/draw_list.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {

class Camera;
class RenderTexture;

// How a frame treats large pictures not on the GPU yet. The window's frames wait for none: each is read on a worker
// and left out until it is ready, then uploaded, one a frame, so that a screen that opens holds no frame up; a scene
// that has just come is not shown before its frame has them all (see UpdateFrame). A picture taken of the screen
// waits for all of them, so that it shows everything.
enum class PictureWait { None, All };

// Draws every enabled camera, then the screen covers, and tells how many pictures it left out. What is meant for the
// screen goes to `screen`, which must be of the screen's size, or to the window when there is none.
int DrawFrame(RenderTexture* screen, PictureWait wait);
// Brings `picture`, of the screen's size, up to date with what DrawFrame would draw into it, waiting for no picture: it
// keeps the last frame, so only the part of the screen that changed since is drawn again, nothing when nothing did,
// and all of it when `whole` (another picture, or one whose pixels are lost). Tells whether it drew anything. A screen
// where little moves then costs its updates, not the rasteriser's cores. After a scene has replaced the others, the
// picture keeps the last frame of the one before until a frame has all the new scene's large pictures, for a second
// at most.
bool UpdateFrame(RenderTexture& picture, bool whole);
// The same into the window's own buffer, where it keeps what it holds between frames (Window::PresentsInPart): no
// picture is copied to the window after.
bool UpdateWindowFrame(bool whole);
// What the last UpdateFrame drew and why, so that a screen at rest can be asked what keeps it drawing.
struct FrameChange {
    enum class Kind { None, Part, Whole };
    Kind kind = Kind::None;
    // Where a part was drawn again, in the screen's pixels from the bottom left.
    std::optional<Rect> area;
    // The rectangles of the screen that a part changed, in whole pixels from the bottom left inside the screen, apart
    // from each other: all that the window has to be sent again.
    std::vector<Rect> changed;
    // Why the whole frame was drawn, in words.
    std::string why;
    // How many rectangles were drawn over a kept picture of what lies under the first batch that differs; none when
    // the part was drawn from the bottom up.
    size_t overKept = 0;
    // How many of them over a second kept picture, of what lies under the last batches that changed.
    size_t overSecond = 0;
    // How many rectangles had batches that came drawn over the screen as the last frame left it.
    size_t overScreen = 0;
    // Whether the plans of a part were weighed: not for one that changes most of the screen from the first batch it
    // draws on, which is drawn from the bottom up at once.
    bool weighed = false;
    // The batches that differed, with how many of their quads and where.
    struct Batch {
        size_t pass = 0;
        size_t batch = 0;
        size_t batches = 0;
        size_t quads = 0;
        size_t differing = 0;
        Rect area;
    };
    std::vector<Batch> batches;
    // How many rectangles of quads that changed were left out, for what the frame draws over them hides them wholly.
    size_t hidden = 0;
};
const FrameChange& LastFrameChange();
// What the pictures that UpdateFrame keeps of the frame under its splits hold on the device: each is of the screen's
// size, held while a split is in use and let go of two seconds of frames after.
size_t KeptPictureBytes();
void DrawCamera(const Camera& camera, RenderTexture* target, const TextureStandIns& standIns = {},
                PictureAllowance* allowance = nullptr);
// The pictures that drawing the camera now would send to the GPU, found without drawing.
std::vector<Shared<Texture>> TexturesSeenBy(const Camera& camera);

}  // namespace corvane
