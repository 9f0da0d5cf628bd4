#include "platform/engine/graphics/still_picture.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <optional>
#include <thread>

#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/memory.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {
namespace {

// The camera stands back from the plane that the instance's pictures lie in, looking at it.
constexpr float kCameraDistance = 10;

struct Ordered {
    Shared<const Template> prefab;
    float shownHeight;
    std::weak_ptr<RenderTexture> picture;
};

struct Stills {
    std::deque<Ordered> ordered;
    // The picture being readied: its art is decoded on worker threads, and it is drawn on the first frame that finds
    // all of it ready, so that no frame waits for a decoding.
    std::optional<Ordered> readying;
    // What it shows, held so that the instance drawn finds the same pictures. Those not on the GPU already with the
    // levels that it samples are drawn from copies as small as the picture needs: uploading a full-screen layer takes
    // the drawing thread some 10 ms and holds 11 MB, a copy at a quarter of its size a sixteenth of both.
    std::vector<Shared<Texture>> shown;
    TextureStandIns standIns;
    // An instance drawn is freed at the end of the frame it was drawn in, or of the next when it was drawn between
    // frames; the art that only it held goes then, not seconds later with what closed screens showed.
    std::optional<uint64_t> drawnInFrame;
};

Stills& State() {
    static Stills stills;
    return stills;
}

// The instance, with a camera that sees it alone into the picture, for as long as the call lasts.
template <typename Use>
void Stage(const Ordered& order, const Shared<RenderTexture>& picture, Use use) {
    const Ref<Object> subject = order.prefab->Instantiate();
    subject->SetLayerRecursively(kStillPictureLayer);
    const Ref<Object> eye = Object::Create("StillPictureCamera");
    eye->SetPosition({0, 0, -kCameraDistance});
    const Ref<Camera> camera = eye->Add<Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = order.shownHeight / 2;
    camera->CullingMask = 1 << kStillPictureLayer;
    camera->BackgroundColor = Color::Clear();
    camera->TargetTexture = picture;
    use(*camera);
    eye->DestroyNow();
    subject->DestroyNow();
}

// How many times the art can be halved each way and still have a texel for each of the picture's pixels, for art
// drawn at a texel a unit, as the pictures of full-screen templates are.
int HalvingsFor(const Ordered& order, const RenderTexture& picture) {
    const auto unitsPerPixel = static_cast<unsigned>(order.shownHeight / static_cast<float>(picture.Height()));
    return std::max(static_cast<int>(std::bit_width(unitsPerPixel)) - 1, 0);
}

// Starts decoding the art that the picture shows; an instance made only to see what that is goes again at once.
void Ready(Stills& stills, Ordered order, const Shared<RenderTexture>& picture) {
    Stage(order, picture, [&](const Camera& camera) { stills.shown = TexturesSeenBy(camera); });
    const int halvings = HalvingsFor(order, *picture);
    for (const Shared<Texture>& texture : stills.shown) {
        // Art on the GPU is drawn as it is only where it has the smaller levels that a still shrinks it to: a first
        // level alone (a screen's backdrop, drawn at its own size) would be read again and given its levels on the
        // drawing thread, where a small copy is read on a worker.
        const bool drawnAsItIs = texture->IsOnGpu() && (halvings == 0 || texture->HasSmallerLevels());
        Shared<Texture> copy = drawnAsItIs ? nullptr : texture->ReducedAside(halvings);
        if (copy) {
            stills.standIns.emplace(texture.get(), std::move(copy));
        } else {
            texture->PrepareAside();
        }
    }
    stills.readying = std::move(order);
}

bool IsArtReady(const Stills& stills) {
    const auto ready = [&](const Shared<Texture>& texture) {
        const auto standIn = stills.standIns.find(texture.get());
        return (standIn == stills.standIns.end() ? texture : standIn->second)->Ready();
    };
    return std::ranges::all_of(stills.shown, ready);
}

// Draws the picture being readied once its art is, or only lets it go when nothing holds the picture any longer: the
// copies are let go of once made, since letting go of one still being made would wait for it.
void DrawOnceReady(Stills& stills) {
    if (!IsArtReady(stills)) return;
    const Shared<RenderTexture> picture = stills.readying->picture.lock();
    if (picture) {
        stills.drawnInFrame = Time::Frame();
        Guarded(nullptr, [&] {
            Stage(*stills.readying, picture,
                  [&](const Camera& camera) { DrawCamera(camera, picture.get(), stills.standIns); });
        });
    }
    stills.readying.reset();
    stills.shown.clear();
    stills.standIns.clear();
}

// Starts readying the next picture ordered that is still held, unless one is being readied; false when none is.
bool ReadyTheNextOrdered(Stills& stills) {
    while (!stills.ordered.empty() && !stills.readying) {
        Ordered order = std::move(stills.ordered.front());
        stills.ordered.pop_front();
        const Shared<RenderTexture> picture = order.picture.lock();
        if (picture) Guarded(nullptr, [&] { Ready(stills, std::move(order), picture); });
    }
    return stills.readying.has_value();
}

void DrawTheNextOrdered() {
    Stills& stills = State();
    if (stills.drawnInFrame) {
        if (Time::Frame() < *stills.drawnInFrame + 2) return;
        stills.drawnInFrame.reset();
        Assets::ReleaseUnused();
        ReturnFreedMemory();
    }
    if (ReadyTheNextOrdered(stills)) DrawOnceReady(stills);
}

const FrameHook kDrawStills(Phase::Input, &DrawTheNextOrdered);
const FrameHook kForgetStills(Phase::Reset, [] { State() = {}; });

}  // namespace

void FinishStillPictures(std::chrono::milliseconds patience) {
    Stills& stills = State();
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (ReadyTheNextOrdered(stills)) {
        while (!IsArtReady(stills)) {
            if (std::chrono::steady_clock::now() >= giveUp) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DrawOnceReady(stills);
    }
}

Shared<RenderTexture> DrawStillPicture(Shared<const Template> prefab, float shownHeight, int width, int height) {
    auto picture = MakeShared<RenderTexture>(width, height, prefab->Name() + " still");
    State().ordered.push_back({std::move(prefab), shownHeight, picture});
    return picture;
}

}  // namespace corvane
