/*
 * Arranges child objects in rows and columns by their measured sizes, at once or with tweens. A
 * request sets a flag and enables the component; LateUpdate runs the pending pass and disables it
 * again. A pass lists the children, hands them to LayOut and then adjusts the scroll view. LayOut
 * measures the cells, places them, measures the whole and shifts it by the pivot, then sets or
 * tweens each child. Running tweens are kept per child in _moves and _rises so that a new one can
 * replace them.
 */
#include "client/battle/hud/ui_table_creature.h"

#include <algorithm>

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/scroll_view.h"

namespace corvane {

REGISTER_COMPONENT(UITableCreature);

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A child's box in its own space, grown by its scale: measuring it where it stands would feed its old place into
// its new one, and every further layout would move it on.
Rect ScaledBounds(const Object& child, bool includeInactive) {
    const Rect own = WidgetBounds(child, child, includeInactive).value_or(Rect{});
    const Vec2 scale(child.LocalScale());
    const Vec2 a = own.min * scale, b = own.max * scale;
    // A negative scale swaps the edges: -10 to 30 at scale -1 becomes 10 to -30, so they are
    // sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

// Column and row boxes start as an empty box at the table's origin, so that they always hold it.
Rect Around(const Rect& box, const Rect& with) {
    return box.Union(with);
}

bool IsLeft(TableCreatureDirection d) {
    return d == TableCreatureDirection::LeftDown || d == TableCreatureDirection::LeftUp;
}

// LeftUp counts as left and as up, so LayOut's order of tests decides: left first for x, LeftUp
// first for y.
bool IsUp(TableCreatureDirection d) {
    return d == TableCreatureDirection::Up || d == TableCreatureDirection::RightUp ||
           d == TableCreatureDirection::LeftUp;
}

}  // namespace

void UITableCreature::Describe(Binder<UITableCreature>& b) {
    b.OPTIONAL(columns).OPTIONAL(direction).OPTIONAL(sorting).OPTIONAL(pivot).OPTIONAL(cellAlignment);
    b.OPTIONAL(hideInactive).OPTIONAL(ySetting).OPTIONAL(ignore_ySet).OPTIONAL(keepWithinPanel);
    b.OPTIONAL(scrollViewResetPosition).OPTIONAL(scrollViewRestriction).OPTIONAL(padding).OPTIONAL(popIn);
    b.OPTIONAL(popInDirection).OPTIONAL(tweenMoveTime);
}

void UITableCreature::SetRepositionNow() {
    mReposition = true;
    tweenMove = true;
    SetEnabled(true);
}

void UITableCreature::SetRepositionRightNow() {
    mReposition = true;
    tweenMove = false;
    SetEnabled(true);
}

void UITableCreature::SetRepositionNowNotScrollView() {
    // A pending full pass already includes the layout, so the lighter one is not queued beside it.
    // Start leaves the full flag set, so this also applies to the first request after it.
    if (!mReposition) mRepositionNotScrollView = true;
    SetEnabled(true);
}

void UITableCreature::Start() {
    Init();
    Reposition();
    // A later request lays the table out in full again.
    mReposition = true;
    mRepositionNotScrollView = false;
    SetEnabled(false);
}

void UITableCreature::LateUpdate() {
    if (mReposition) Reposition();
    if (mRepositionNotScrollView) RepositionNotScrollView();
    SetEnabled(false);
}

void UITableCreature::OnDestroy() {
    // The completion callbacks capture this table, so the moves must not outlive it.
    for (auto& [child, tween] : _moves) tween.Cancel();
    for (auto& [child, tween] : _rises) tween.Cancel();
}

void UITableCreature::Init() {
    mPanel = GetObject()->GetInParent<ScrollView>();
    mInitDone = true;
}

bool UITableCreature::Sort(const Ref<Object>& a, const Ref<Object>& b) const {
    return a->Name() < b->Name();
}

std::vector<Ref<Object>> UITableCreature::GetChildList() {
    CellComparison custom = onCustomSort;
    if (sorting == CellOrder::Custom && !custom) {
        custom = [this](const Ref<Object>& a, const Ref<Object>& b) { return Sort(a, b); };
    }
    const Refs<Object> cells = CellsOf(*GetObject(), !hideInactive, sorting, custom);
    return {cells.begin(), cells.end()};
}

void UITableCreature::Reposition() {
    if (!mInitDone && GetObject()->IsActive()) Init();
    mReposition = false;
    const std::vector<Ref<Object>> children = GetChildList();
    if (children.empty()) {
        // No tween will run to report the end of the pop-in, so it is set here.
        popInEnd = true;
    } else {
        LayOut(children);
    }
    AfterLayout(scrollViewResetPosition);
    if (onReposition && !tweenMove) onReposition();
}

void UITableCreature::RepositionNotScrollView() {
    if (!mInitDone && GetObject()->IsActive()) Init();
    mRepositionNotScrollView = false;
    const std::vector<Ref<Object>> children = GetChildList();
    if (!children.empty()) LayOut(children);
    AfterLayout(false);
    if (onReposition && !tweenMove) onReposition();
}

void UITableCreature::AfterLayout(bool resetScrollView) {
    if (!mPanel) return;
    if (keepWithinPanel || scrollViewRestriction) mPanel->RestrictWithinBounds(true);
    if (resetScrollView) mPanel->ResetPosition();
}

void UITableCreature::LayOut(const std::vector<Ref<Object>>& children) {
    const int count = static_cast<int>(children.size());
    // Both callers skip an empty list; with no column limit, count is the divisor below and must
    // not be 0. Seven children in three columns give (7 + 2) / 3 = 3 rows.
    const int perRow = columns >= 1 ? columns : count;
    const int rowCount = (count + perRow - 1) / perRow;
    std::vector<Rect> boxes(count);
    std::vector<Rect> cols(perRow), rows(rowCount);
    for (int i = 0; i < count; ++i) {
        boxes[i] = ScaledBounds(*children[i], !hideInactive);
        cols[i % perRow] = Around(cols[i % perRow], boxes[i]);
        rows[i / perRow] = Around(rows[i / perRow], boxes[i]);
    }

    const Vec2 po = Widget::PivotPointOf(cellAlignment);
    const Vec2 p = padding;
    std::vector<Vec3> from(count), to(count);
    std::vector<bool> yForced(count, false);
    float xOff = 0, yOff = 0;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        const Object& child = *children[i];
        const Rect& b = boxes[i];
        const Rect& col = cols[i % perRow];
        const Rect& rowBox = rows[i / perRow];
        // Half the size less the centre is minus the near edge: a box from 10 to 50 has e 20 and c
        // 30, so xOff + e.x - c.x puts its left edge on xOff.
        const Vec2 e = b.Size() * 0.5f, c = b.Center();
        const float bw = b.Size().x, cw = col.Size().x, bh = b.Size().y, rh = rowBox.Size().y;
        const float inColumn = b.min.x - col.min.x + p.x;
        float x = 0, y = 0;
        if (IsLeft(direction)) {
            x = -xOff - e.x - c.x - inColumn;
        } else if (IsUp(direction)) {
            x = xOff + e.x - c.x + inColumn;
        } else {
            x = xOff + e.x - c.x - (Lerp(0, bw - cw, po.x) - p.x) + inColumn;
        }
        if (direction == TableCreatureDirection::LeftUp) {
            y = yOff + e.y - c.y - ((bh - rh) * 0.5f - p.y);
        } else if (IsUp(direction)) {
            y = yOff + e.y - c.y + ((bh - rh) * 0.5f - p.y);
        } else {
            // Rows go down by subtraction. Before padding, a child 30 high in a row of 40 is
            // lowered by 10 at an alignment point of 0, by 5 at 0.5 and not at all at 1.
            y = -yOff - e.y - c.y + (Lerp(bh - rh, 0, po.y) - p.y);
        }
        const bool ignored = std::ranges::any_of(ignore_ySet, [&](const Ref<Object>& o) { return o.Get() == &child; });
        if (!ySetting || ignored) {
            y = 0;
            // Remembered so that the pivot shift leaves this y at 0 as well.
            yForced[i] = true;
        }
        const float z = child.LocalPosition().z;
        from[i] = child.LocalPosition();
        if (popIn) {
            const float width = rowBox.Size().x;
            from[i] = {popInDirection == PopInDirection::Right ? -width : width, y, z};
        }
        to[i] = {x, y, z};
        // Placed now even when a tween follows, because the bounds of the whole table are measured
        // from where the children stand.
        children[i]->SetLocalPosition(to[i]);

        xOff += cw + 2 * p.x;
        const bool lastOfRow = columns >= 1 && (i + 1) % columns == 0;
        if (lastOfRow) {
            xOff = 0;
            ++row;
            // In a feed the sixth and later rows take the place of the fifth.
            if (!(popIn && row >= kPopInRows)) yOff += rh + 2 * p.y;
        }
    }

    const Vec2 q = Widget::PivotPointOf(pivot);
    const Vec2 size = WidgetBounds(*GetObject(), *GetObject(), !hideInactive).value_or(Rect{}).Size();
    // For a table 200 by 120 and a pivot point of 0.5 on both axes, fx is 100 and fy is -60, so
    // the children move 100 left and 60 up.
    const float fx = Lerp(0, size.x, q.x), fy = Lerp(-size.y, 0, q.y);
    for (int i = 0; i < count; ++i) {
        const Ref<Object>& child = children[i];
        Vec3 end = to[i];
        end.x -= fx;
        if (!yForced[i]) end.y -= fy;
        if (!tweenMove) {
            child->SetLocalPosition(end);
            continue;
        }
        child->SetLocalPosition(from[i]);
        // Two tweens on one child would pull it to different ends.
        if (auto running = _moves.find(child.Get()); running != _moves.end()) running->second.Cancel();
        Tween move = Tween::MoveLocal(child, end, tweenMoveTime).SetEase(Ease::OutCubic);
        if (popIn) {
            move.SetDelay(i * kPopInStagger);
            if (i >= kPopInRows) move.OnStart(Bind([this, children, i] { MoveY(children, i); }));
            // The last child has the longest delay and the same duration as the others, so its end
            // is the end of the pop-in.
            if (i == count - 1) {
                move.OnComplete(Bind([this] {
                    popInEnd = true;
                    if (onReposition) onReposition();
                }));
            }
        } else {
            // Called once per child, not once per layout.
            move.OnComplete(Bind([this] {
                if (onComplete) onComplete();
            }));
        }
        _moves[child.Get()] = move;
    }
}

void UITableCreature::MoveY(const std::vector<Ref<Object>>& children, int count) {
    // An instant layout may have been requested since this call was scheduled.
    if (!tweenMove) return;
    // count is the index of the child now starting, so only those before it rise.
    for (int i = 0; i < count && i < static_cast<int>(children.size()); ++i) {
        const Ref<Object>& child = children[i];
        if (!child) continue;
        if (auto running = _rises.find(child.Get()); running != _rises.end()) running->second.Cancel();
        _rises[child.Get()] = Tween::MoveLocalY(child, child->LocalPosition().y + kRiseY, tweenMoveTime);
    }
}

}  // namespace corvane
