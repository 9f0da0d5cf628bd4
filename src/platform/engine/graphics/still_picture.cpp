#include "platform/engine/graphics/still_picture.h"

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/memory.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"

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
    // An instance drawn is freed at the end of the frame it was drawn in, or of the next when it was drawn between
    // frames; the art that only it held goes then, not seconds later with what closed screens showed.
    std::optional<uint64_t> drawnInFrame;
};

Stills& State() {
    static Stills stills;
    return stills;
}

void Draw(const Ordered& order, const Shared<RenderTexture>& picture) {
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
    camera->Render();
    eye->DestroyNow();
    subject->DestroyNow();
}

void DrawTheNextOrdered() {
    Stills& stills = State();
    if (stills.drawnInFrame) {
        if (Time::Frame() < *stills.drawnInFrame + 2) return;
        stills.drawnInFrame.reset();
        Assets::ReleaseUnused();
        ReturnFreedMemory();
    }
    while (!stills.ordered.empty()) {
        const Ordered order = std::move(stills.ordered.front());
        stills.ordered.pop_front();
        const Shared<RenderTexture> picture = order.picture.lock();
        if (!picture) continue;
        stills.drawnInFrame = Time::Frame();
        Guarded(nullptr, [&] { Draw(order, picture); });
        return;
    }
}

const FrameHook kDrawStills(Phase::Input, &DrawTheNextOrdered);
const FrameHook kForgetStills(Phase::Reset, [] { State() = {}; });

}  // namespace

Shared<RenderTexture> DrawStillPicture(Shared<const Template> prefab, float shownHeight, int width, int height) {
    auto picture = MakeShared<RenderTexture>(width, height, prefab->Name() + " still");
    State().ordered.push_back({std::move(prefab), shownHeight, picture});
    return picture;
}

}  // namespace corvane
