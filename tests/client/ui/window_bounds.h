// Whether a popup's controls stay inside its window, clear of the frame, at every window shape a player may have.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/object.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

// 16:9, about 21:9 and 4:3.
inline const std::vector<std::pair<int, int>> kWindowShapes{{1280, 720}, {1920, 810}, {1024, 768}};

// The names of the active buttons and toggles under `window` whose rectangles come nearer to its edge than `inset`
// design units, or leave it.
inline std::vector<std::string> ControlsOutside(const Object& window, float inset = 8) {
    std::vector<std::string> outside;
    const Ref<Widget> frame = window.Get<Widget>();
    if (!frame) return {"the window has no widget"};
    const float unit = static_cast<float>(Screen::Width()) / UIRoot::Of(window)->VisibleSize().x;
    Rect inner = frame->ScreenRect();
    inner.min += Vec2(inset * unit);
    inner.max -= Vec2(inset * unit);
    auto open = window.Children();
    while (!open.empty()) {
        const Ref<Object> object = open.back();
        open.pop_back();
        if (!object->IsActive()) continue;
        for (const Ref<Object>& child : object->Children()) open.push_back(child);
        const Ref<Widget> widget = object->Get<Widget>();
        if (!widget || !(object->Get<Button>() || object->Get<Toggle>())) continue;
        const Rect rect = widget->ScreenRect();
        if (rect.IsEmpty()) continue;
        if (rect.min.x < inner.min.x || rect.min.y < inner.min.y || rect.max.x > inner.max.x ||
            rect.max.y > inner.max.y)
            outside.push_back(object->Name());
    }
    return outside;
}

}  // namespace corvane
