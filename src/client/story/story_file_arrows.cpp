/*
 * Works out the pieces that join two steps of the chart as plain data, then keeps one sprite per
 * piece stretched between widgets. StoryConnector chooses the pieces and ties each edge to a
 * fraction of a target; Set turns those targets into widgets, and LateUpdate measures them afresh.
 * A bar is tied to the arrow and a dot to the bar, so the parts are returned in that order, and
 * the widget of an earlier piece must exist before Set is called for a later one.
 */
#include "client/story/story_file_arrows.h"

#include <algorithm>
#include <cmath>

#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UIStoryFileStepArrow);

namespace {

constexpr std::string_view kDownArrow = "UI_Eachstory_arrow2";
constexpr std::string_view kDot = "UI_Eachstory_circle";
constexpr int kDotDepth = 3;

ConnectorEdge Edge(ConnectorTarget target, float relative, std::optional<float> offset = std::nullopt) {
    return {target, relative, offset};
}

}  // namespace

std::vector<ConnectorPart> StoryConnector(int fromLine, int fromColumn, int toLine, int toColumn) {
    using T = ConnectorTarget;
    std::vector<ConnectorPart> parts;
    if (toLine == fromLine) {
        // Along the line, pointing the way it goes.
        const bool leftwards = fromColumn > toColumn;
        ConnectorPart arrow{.piece = ConnectorPiece::Arrow, .flipX = leftwards};
        // The left edge must come from whichever step is further left. Going from column 2 to
        // column 0 the gap runs from the right side of To to the left side of From.
        arrow.left = leftwards ? Edge(T::To, 1) : Edge(T::From, 1);
        arrow.right = leftwards ? Edge(T::From, 0) : Edge(T::To, 0);
        arrow.bottom = Edge(T::To, 0.5f, -10);
        arrow.top = Edge(T::To, 0.5f, 10);
        parts.push_back(arrow);
        return parts;
    }
    ConnectorPart arrow{.piece = ConnectorPiece::Arrow, .sprite = std::string(kDownArrow)};
    arrow.left = Edge(T::From, 0.5f, -10);
    arrow.right = Edge(T::From, 0.5f, 10);
    if (toLine < fromLine) {
        // Up from the top of this step to the bottom of the earlier line's.
        arrow.flipY = fromLine - toLine == 1;
        arrow.bottom = Edge(T::From, 1);
        arrow.top = Edge(T::To, 0);
        parts.push_back(arrow);
        return parts;
    }
    // Down from the bottom of this step: onto the successor's top in the same column, else to its middle, where a bar
    // goes across to it.
    arrow.bottom = Edge(T::To, toColumn == fromColumn ? 1.0f : 0.5f);
    arrow.top = Edge(T::From, 0);
    parts.push_back(arrow);
    if (toColumn == fromColumn) return parts;
    const bool rightwards = toColumn > fromColumn;
    ConnectorPart bar{.piece = ConnectorPiece::Bar, .flipX = !rightwards};
    // The bar starts at the arrow's far side, not its near one, so it covers the arrow's whole
    // width of 20 and leaves no gap at the corner.
    bar.left = rightwards ? Edge(T::Arrow, 0) : Edge(T::To, 1);
    bar.right = rightwards ? Edge(T::To, 0) : Edge(T::Arrow, 1);
    bar.bottom = Edge(T::To, 0.5f, -10);
    bar.top = Edge(T::To, 0.5f, 10);
    parts.push_back(bar);
    ConnectorPart dot{.piece = ConnectorPiece::Dot, .sprite = std::string(kDot), .depth = kDotDepth};
    // The dot is centred on the arrow. Going right, it runs from 5 before the bar's left end to 25
    // after it: 30 wide with its middle at 10, which is half the arrow's width. Going left, the
    // same numbers are mirrored at the bar's right end.
    dot.left = rightwards ? Edge(T::Bar, 0, -5) : Edge(T::Bar, 1, -25);
    dot.right = rightwards ? Edge(T::Bar, 0, 25) : Edge(T::Bar, 1, 5);
    dot.bottom = Edge(T::Bar, 0, -5);
    dot.top = Edge(T::Bar, 1, 5);
    parts.push_back(dot);
    return parts;
}

void UIStoryFileStepArrow::Describe(Binder<UIStoryFileStepArrow>& b) {
    b.OPTIONAL(keepLeft).OPTIONAL(keepRight).OPTIONAL(keepBottom).OPTIONAL(keepTop);
}

void UIStoryFileStepArrow::Set(const ConnectorPart& part, const Ref<Widget>& from, const Ref<Widget>& to,
                               const Ref<Widget>& arrow, const Ref<Widget>& bar) {
    _sprite = GetObject()->Get<Image>();
    if (!part.sprite.empty()) WorldUi::SetSprite(_sprite, part.sprite);
    _sprite->FlipX = part.flipX;
    _sprite->FlipY = part.flipY;
    if (part.depth != 0) _sprite->SetDepth(part.depth);
    const auto widgetOf = [&](ConnectorTarget target) {
        switch (target) {
            case ConnectorTarget::From: return from;
            case ConnectorTarget::To: return to;
            case ConnectorTarget::Arrow: return arrow;
            case ConnectorTarget::Bar: return bar;
        }
        return from;
    };
    _left = {widgetOf(part.left.target), part.left};
    _right = {widgetOf(part.right.target), part.right};
    _bottom = {widgetOf(part.bottom.target), part.bottom};
    _top = {widgetOf(part.top.target), part.top};
    // Places the piece at once, so that a later piece tied to this one can measure it without
    // waiting for a frame.
    LateUpdate();
}

// Measures in the space of the piece's parent, because that is the space its local position is set
// in. Taking the least and greatest corner makes the order of the corners irrelevant.
std::optional<float> UIStoryFileStepArrow::EdgeAt(const Tie& tie, bool horizontal, float keep) const {
    if (!tie.widget) return std::nullopt;
    const Ref<Object> parent = GetObject()->Parent();
    float low = INFINITY;
    float high = -INFINITY;
    for (const Vec3& corner : tie.widget->WorldCorners()) {
        const Vec3 local = parent ? parent->ToLocal(corner) : corner;
        const float value = horizontal ? local.x : local.y;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // For a target from 100 to 300, a relative of 0.5 and an offset of -10 give 100 + 200 * 0.5 -
    // 10 = 190.
    return low + (high - low) * tie.edge.relative + tie.edge.offset.value_or(keep);
}

// The steps move with the chart's layout and the pieces with them, so every frame places the piece again.
void UIStoryFileStepArrow::LateUpdate() {
    if (!_sprite) return;
    const std::optional<float> left = EdgeAt(_left, true, keepLeft);
    const std::optional<float> right = EdgeAt(_right, true, keepRight);
    const std::optional<float> bottom = EdgeAt(_bottom, false, keepBottom);
    const std::optional<float> top = EdgeAt(_top, false, keepTop);
    // With one target missing the piece keeps its last place and size.
    if (!left || !right || !bottom || !top) return;
    // Edges may cross when the steps are close, hence the absolute value; the floor of 2 keeps a
    // size when they meet. Edges at 40 and 41 give a width of 2.
    const Vec2 size{std::max(2.0f, std::abs(*right - *left)), std::max(2.0f, std::abs(*top - *bottom))};
    const Vec3 centre{(*left + *right) / 2, (*bottom + *top) / 2, 0};
    // Size and position are written only when they differ, so a chart at rest causes no changes
    // here.
    if (_sprite->Size() != size) _sprite->SetSize(size);
    const Ref<Object> object = _sprite->GetObject();
    if (object->LocalPosition() != centre) object->SetLocalPosition(centre);
}

}  // namespace corvane
