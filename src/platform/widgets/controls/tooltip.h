// The one tooltip of the interface: a framed label that appears beside what the pointer rests on, and fades in with
// the panel on its object. A TooltipText on an object gives it the text to show.
//
//     <TooltipText text="@item.tip.power"/>
#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Tooltip : public Component {
public:
    static void Describe(Binder<Tooltip>& b);

    Ref<Label> Text;
    Ref<Widget> Background;
    // Around the text, in interface units.
    Vec2 Padding{20, 14};
    float FadeSeconds = 0.15f;

    // Shows `text` beside `near`, using the tooltip made from a template if there is one, else a plain one made on
    // first use under the first root.
    static void Show(std::string_view text, const Ref<Widget>& near);
    static void Hide();
    static bool IsShown();
    static Ref<Tooltip> Instance();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Place(const Widget& near);
};

class TooltipText : public Component, public PointerHandler {
public:
    static void Describe(Binder<TooltipText>& b);

    std::string Text;

    void OnTooltip(bool show) override;
};

}  // namespace corvane
