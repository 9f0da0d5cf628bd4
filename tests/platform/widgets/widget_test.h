// A fixture with an interface root at the default window size, and ways to build and touch simple screens.
#pragma once

#include "engine_test.h"
#include "platform/engine/core/input.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

class WidgetTest : public EngineTest {
protected:
    WidgetTest() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Step();
    }

    // A panel of its own under the root, `depth` deep.
    Ref<Object> MakePanel(std::string name, int depth, const Ref<Object>& parent = nullptr) const {
        const Ref<Object> object = Object::Create(std::move(name), parent ? parent : root->GetObject());
        object->GetOrAdd<Panel>()->SetDepth(depth);
        return object;
    }
    // A plain coloured rectangle, centred on `at`.
    static Ref<Image> MakeBox(const Ref<Object>& parent, Vec2 at, Vec2 size, Color color = Color::White()) {
        const Ref<Object> object = Object::Create("box", parent);
        object->SetLocalPosition(Vec3(at, 0));
        const Ref<Image> image = object->Add<Image>();
        image->SetSize(size);
        image->SetColor(color);
        return image;
    }
    // A button that counts its clicks.
    Ref<Button> MakeButton(const Ref<Object>& parent, Vec2 at, Vec2 size = {200, 80}) {
        const Ref<Button> button = MakeBox(parent, at, size)->GetObject()->Add<Button>();
        button->Click.Add(Unowned([this] { ++clicks; }));
        return button;
    }
    // The screen point at a place of the design, which the root centres on the window.
    Vec2 ScreenPoint(Vec2 design) const {
        return Vec2(root->GetCamera()->WorldToScreenPoint(root->GetObject()->ToWorld(Vec3(design, 0))));
    }
    void Tap(Vec2 design) {
        Input::QueuePress(ScreenPoint(design));
        Step();
        Input::QueueRelease(ScreenPoint(design));
        Step();
    }
    // A press at `from`, moved by `by` in `steps` frames, and let go unless told to hold on.
    void Drag(Vec2 from, Vec2 by, int steps, bool release = true) {
        Input::QueuePress(ScreenPoint(from));
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::QueueMove(ScreenPoint(from + by * (static_cast<float>(i) / steps)));
            Step();
        }
        if (!release) return;
        Input::QueueRelease(ScreenPoint(from + by));
        Step();
    }
    // The colour that the screen shows at a place of the design.
    Rgba PixelAt(Vec2 design) const {
        const Vec2 point = ScreenPoint(design);
        return CaptureScreen().At(static_cast<int>(point.x), Screen::Height() - 1 - static_cast<int>(point.y));
    }

    Ref<UIRoot> root = UIRoot::Create();
    int clicks = 0;
};

}  // namespace corvane
