/*
 * Keeps one shared tooltip and moves it beside the widget it is shown for. A tooltip registers
 * itself when created and stays inactive until Show, which makes a plain one if none is
 * registered, then sets the text, activates the object, raises its panel, places it and starts the
 * fade. The text has to be set before placing, because the box is sized from the label's layout.
 */
#include "platform/widgets/controls/tooltip.h"

#include <limits>

#include "platform/engine/core/binder.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

constexpr Color kPlainBackground{0.06f, 0.09f, 0.12f, 0.94f};
constexpr float kGap = 12;

Ref<Tooltip>& Shown() {
    static Ref<Tooltip> tooltip;
    return tooltip;
}

// A framed label under the first root, for interfaces whose templates bring no tooltip of their own.
Ref<Tooltip> MakePlain() {
    const Ref<UIRoot> root = UIRoot::First();
    if (!root) return nullptr;
    const Ref<Object> object = Object::Create("Tooltip", root->GetObject());
    object->Add<Panel>();
    const Ref<Image> background = Object::Create("frame", object)->Add<Image>();
    background->SetColor(kPlainBackground);
    const Ref<Label> text = Object::Create("text", object)->Add<Label>();
    text->FontSize = 24;
    text->SetDepth(1);
    // OnCreate registers the tooltip in Shown(), which is how Show finds it: Show ignores this
    // function's return value.
    const Ref<Tooltip> tooltip = object->Add<Tooltip>();
    tooltip->Text = text;
    tooltip->Background = background;
    return tooltip;
}

}  // namespace

REGISTER_COMPONENT(Tooltip);
REGISTER_COMPONENT(TooltipText);

void Tooltip::Describe(Binder<Tooltip>& b) {
    b.Field("label", &Tooltip::Text).Optional("background", &Tooltip::Background);
    b.Field("padding", &Tooltip::Padding).Field("fadeSeconds", &Tooltip::FadeSeconds);
}

void TooltipText::Describe(Binder<TooltipText>& b) {
    b.Field("text", &TooltipText::Text);
}

Ref<Tooltip> Tooltip::Instance() {
    return Shown();
}

void Tooltip::OnCreate() {
    // The tooltip created last is the one that Show uses.
    Shown() = this;
    GetObject()->SetActive(false);
}

void Tooltip::OnDestroy() {
    // An older tooltip that goes away must not unregister a newer one that has replaced it.
    if (Shown() == this) Shown() = nullptr;
}

bool Tooltip::IsShown() {
    return Shown() && Shown()->GetObject()->IsActiveSelf();
}

void Tooltip::Show(std::string_view text, const Ref<Widget>& near) {
    if (!Shown()) MakePlain();
    const Ref<Tooltip> tooltip = Shown();
    if (!tooltip || !tooltip->Text || !near) return;
    const Ref<Object> object = tooltip->GetObject();
    tooltip->Text->SetText(text);
    object->SetActive(true);
    if (const Ref<Panel> panel = object->Get<Panel>()) {
        // The limit lets NextDepth consider panels of any depth below the largest int, so adding
        // one to the highest cannot overflow.
        panel->SetDepth(Panel::NextDepth(object->Root(), std::numeric_limits<int>::max()));
    }
    tooltip->Place(*near);
    TweenAlpha::Begin(object, tooltip->FadeSeconds, 1)->From = 0;
}

void Tooltip::Hide() {
    if (IsShown()) Shown()->GetObject()->SetActive(false);
}

void Tooltip::Place(const Widget& near) {
    const Vec2 textSize = Text->Layout().size;
    const Vec2 size = textSize + Padding * 2.0f;
    if (Background) Background->SetSize(size);
    Text->SetPivot(Pivot::Center);

    // Above the widget, or below it when there is no room; always inside the screen.
    const std::array<Vec3, 4> corners = near.WorldCorners();
    const Ref<Object> parent = GetObject()->Parent();
    const auto local = [&](Vec3 world) { return Vec2(parent ? parent->ToLocal(world) : world); };
    // Corners run from bottom left through top left and top right to bottom right, so 1 and 2 span
    // the top edge, 0 and 3 the bottom.
    const Vec2 top = local((corners[1] + corners[2]) * 0.5f);
    const Vec2 bottom = local((corners[0] + corners[3]) * 0.5f);
    const UIRoot* root = UIRoot::Of(*GetObject());
    const Vec2 half = (root ? root->VisibleSize() : UIRoot::kDesignSize) * 0.5f;
    // With a text of 100 by 24 and the default padding the box is 140 by 52, so its centre lies 12
    // + 26 = 38 units above the widget's top edge.
    Vec2 center = top + Vec2(0, kGap + size.y / 2);
    if (center.y + size.y / 2 > half.y) center = bottom - Vec2(0, kGap + size.y / 2);
    // The limits are measured around the root's centre, so the parent has to share the root's
    // origin and scale, as it does when the tooltip sits directly under the root.
    center = glm::clamp(center, -half + size * 0.5f, half - size * 0.5f);
    GetObject()->SetLocalPosition({center, GetObject()->LocalPosition().z});
    Text->GetObject()->SetLocalPosition({0, 0, 0});
}

// A target whose text was cleared (a calendar day with nothing to tell) shows no empty box.
void TooltipText::OnTooltip(bool show) {
    if (!show || Text.empty()) return Tooltip::Hide();
    if (const Ref<Widget> widget = GetObject()->Get<Widget>()) Tooltip::Show(Text, widget);
}

}  // namespace corvane
