/*
 * Moves and sizes widgets from component settings alone. CurveLayout slides containers from one
 * shared start point to slots on an arc or in a column, with one routine per container spread over
 * frames. LabelFlow scrolls two label copies leftwards in an endless loop, spacing them by the
 * leading label's measured width. FitWidthToWidget ties a widget's sides to an enclosing object
 * when SetAnchor runs, either from Start or straight from SetParent. The three components share no
 * state.
 */
#include "client/ui/layout_components.h"

#include <cmath>

#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(CurveLayout);
REGISTER_COMPONENT(LabelFlow);
REGISTER_COMPONENT(FitWidthToWidget);

namespace {

constexpr float kRadians = 0.017453292f;
// A marquee stands still for this long after it is made.
constexpr float kFirstHold = 0.01f;

}  // namespace

void CurveLayout::Describe(Binder<CurveLayout>& b) {
    b.OPTIONAL(mCurveRadius).OPTIONAL(mCurveAngle).OPTIONAL(_limitTime).OPTIONAL(_StartAnlge).OPTIONAL(height);
    b.OPTIONAL(isHeightSlider).METHOD(Reposition);
}

// The y is negated, so a growing angle turns clockwise: with radius 100, -45 degrees gives about
// (70.7, 70.7) and 0 gives (100, 0).
Vec3 CurveLayout::OnArc(float radians) const {
    return {mCurveRadius * std::cos(radians), -mCurveRadius * std::sin(radians), 0};
}

void CurveLayout::Reposition() {
    float target = _StartAnlge * kRadians;
    float offset = 0;
    Refs<Object> containers;
    const auto collect = [&containers, this](const auto& self, const Ref<Object>& object) -> void {
        for (const Ref<Object>& child : object->Children()) {
            // An inactive child is skipped with all that is below it and takes up no slot.
            if (!child->IsActive()) continue;
            // Containers are laid out; the labels and sprites inside them stay where they are.
            if (!child->Get<Label>() && !child->Get<Image>()) containers.push_back(child);
            // The descent also goes through labels, sprites and containers, so nested containers
            // get slots of their own, in depth-first order.
            self(self, child);
        }
    };
    collect(collect, GetObject());
    for (const Ref<Object>& child : containers) {
        if (isHeightSlider) {
            StartRoutine(MoveUp(child, offset));
            offset += height;
        } else {
            StartRoutine(MoveOnArc(child, target));
            // With a start of -45 and an mCurveAngle of 30 the slots lie at -45, -75 and -105
            // degrees.
            target -= mCurveAngle * kRadians;
        }
    }
}

Routine CurveLayout::MoveOnArc(Ref<Object> child, float target) {
    const float start = _StartAnlge * kRadians;
    child->SetLocalPosition(OnArc(start));
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + Time::Delta() / _limitTime);
        // The angle is interpolated, not the position, so the child follows the arc instead of
        // cutting across it. The child is tested on each step because the routine outlives the
        // frame it began in.
        if (child) child->SetLocalPosition(OnArc(start + (target - start) * t));
        if (t < 1) co_await NextFrame();
    }
}

Routine CurveLayout::MoveUp(Ref<Object> child, float offset) {
    const float start = _StartAnlge * kRadians;
    child->SetLocalPosition(OnArc(start));
    const float base = OnArc(start).y;
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + Time::Delta() / _limitTime);
        if (child) child->SetLocalPosition({child->LocalPosition().x, base + offset * t, 0});
        if (t < 1) co_await NextFrame();
    }
}

void LabelFlow::Describe(Binder<LabelFlow>& b) {
    b.OPTIONAL(ScrollSpeed).OPTIONAL(WGap).FIELD(Text);
}

Ref<Label> LabelFlow::LabelOf(int entry) const {
    return Text.at(entry)->Get<Label>();
}

void LabelFlow::ResetPosition() {
    Text.at(0)->SetLocalPosition(Vec3(0));
    Text.at(1)->SetLocalPosition({LabelOf(0)->Width() + WGap, 0, 0});
    _isActive = true;
}

void LabelFlow::ChangeText(std::string_view text) {
    for (const Ref<Object>& copy : Text) {
        const Ref<Label> label = copy->Get<Label>();
        if (copy->Name().find("Clone") != std::string::npos) label->SetPlainText(text);
        label->MakePixelPerfect();
    }
}

void LabelFlow::Update() {
    if (Text.size() != 2) return;
    if (!_isActive) ResetPosition();
    // Whole units are compared, so a change in the fraction alone does not restart the scroll.
    const float width = std::trunc(LabelOf(0)->Width());
    if (width != _width) {
        _width = width;
        ResetPosition();
    }
    _time += Time::Delta();
    // The time keeps adding up and is not set back, so the hold applies once and not after each
    // disable.
    if (_time < kFirstHold) return;
    const Vec3 lead = Text[0]->LocalPosition();
    if (lead.x <= -width - WGap) {
        // The leading copy has scrolled out: the follower leads, and the old leader goes behind it.
        std::swap(Text[0], Text[1]);
        // With width 100 and gap 5, a leader at -105.4 has its follower at -0.4, and the old
        // leader moves to 104.6.
        Text[1]->SetLocalPosition(
            {Text[0]->LocalPosition().x + std::trunc(LabelOf(0)->Width()) + WGap, lead.y, lead.z});
    }
    Text[0]->SetLocalPosition(Text[0]->LocalPosition() - Vec3(ScrollSpeed * Time::Delta(), 0, 0));
    Text[1]->SetLocalPosition(Text[1]->LocalPosition() - Vec3(ScrollSpeed * Time::Delta(), 0, 0));
}

void FitWidthToWidget::Describe(Binder<FitWidthToWidget>& b) {
    b.OPTIONAL(scrollview).OPTIONAL(mParentWidget).OPTIONAL(mLeftAnchor).OPTIONAL(mRightAnchor).OPTIONAL(_allAnchor);
}

void FitWidthToWidget::SetAnchor() {
    const Ref<Object> parent = GetObject()->Parent();
    if (!mParentWidget && parent) {
        if (scrollview) {
            // The search goes upwards and stops at the nearest panel that clips. A target that is
            // already set skips it.
            for (Ref<Object> above = parent; above; above = above->Parent()) {
                const Ref<Panel> panel = above->Get<Panel>();
                if (panel && panel->Clip != Clipping::None) {
                    mParentWidget = above;
                    break;
                }
            }
        } else if (const Ref<Widget> widget = parent->GetInParent<Widget>()) {
            mParentWidget = widget->GetObject();
        }
    }
    // Without a target or a widget nothing is anchored, and the component stays even after
    // SetParent.
    if (!mParentWidget) return;
    const Ref<Widget> widget = GetObject()->GetInParent<Widget>();
    if (!widget) return;
    widget->AnchorTarget = mParentWidget;
    // The sides hang on the target's left and right edges: offsets 10 and -10 in a target 400 wide
    // leave a width of 380.
    widget->LeftAnchor = {.set = true, .relative = 0, .offset = static_cast<float>(mLeftAnchor)};
    widget->RightAnchor = {.set = true, .relative = 1, .offset = static_cast<float>(mRightAnchor)};
    if (_allAnchor) {
        widget->TopAnchor = {.set = true, .relative = 1, .offset = widget->TopAnchor.offset};
        widget->BottomAnchor = {.set = true, .relative = 0, .offset = widget->BottomAnchor.offset};
    }
    widget->UpdateAnchors();
    if (_destroyAfter) Remove();
}

// Makes the component one-shot: the next SetAnchor that succeeds ties all four sides and then
// removes it. Without directReset that call is left to Start or the caller.
void FitWidthToWidget::SetParent(const Ref<Object>& parent, bool directReset) {
    _destroyAfter = true;
    _allAnchor = true;
    GetObject()->SetActive(false);
    GetObject()->SetParent(parent, true);
    GetObject()->SetActive(true);
    if (directReset) SetAnchor();
}

}  // namespace corvane
