// A table of interface pieces whose cells take the size of what they hold, which can slide its children to their new
// places instead of placing them at once. In pop-in mode the children fly in one after another from the side and, from
// the sixth on, push the earlier ones up: a feed of banners. The turn-order bar and the passive-skill columns are such
// tables.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/animation/tween.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/cells.h"

namespace corvane {

class ScrollView;

NAMED_ENUM(TableCreatureDirection, uint8_t, Down, Up, RightDown, RightUp, LeftDown, LeftUp);
NAMED_ENUM(PopInDirection, uint8_t, Right, Left);

class UITableCreature : public Component {
public:
    static void Describe(Binder<UITableCreature>& b);
    // How far earlier children rise when a sixth or later one pops in.
    static constexpr float kRiseY = 140;
    static constexpr float kPopInStagger = 0.4f;
    static constexpr int kPopInRows = 5;

    // Set in the template. 0 columns puts every child in one row.
    int columns = 0;
    TableCreatureDirection direction = TableCreatureDirection::Down;
    CellOrder sorting = CellOrder::None;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    // When false every child sits at y 0.
    bool ySetting = true;
    std::vector<Ref<Object>> ignore_ySet;
    bool keepWithinPanel = false;
    bool scrollViewResetPosition = false;
    bool scrollViewRestriction = false;
    Vec2 padding{0};
    bool popIn = false;
    PopInDirection popInDirection = PopInDirection::Right;
    float tweenMoveTime = 0.2f;
    CellComparison onCustomSort;

    // Whether the next layout slides the children.
    bool tweenMove = false;
    // Set when a pop-in has finished, and by a layout that finds no children; its users read and clear it.
    bool popInEnd = false;
    // Runs at the end of an untweened layout, and when the last child of a pop-in arrives.
    Callback<> onReposition;
    // Runs as each child's slide ends, outside pop-in mode.
    Callback<> onComplete;

    // A layout at the next late update: slid, placed at once, or one that leaves the scroll view alone.
    void SetRepositionNow();
    void SetRepositionRightNow();
    void SetRepositionNowNotScrollView();
    void SetOnComplete(Callback<> complete) { onComplete = std::move(complete); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Lays the children out now.
    virtual void Reposition();
    virtual void RepositionNotScrollView();
    // The children in sibling order, without inactive ones when they are hidden, then sorted.
    std::vector<Ref<Object>> GetChildList();
    // The first `count` children rise by kRiseY when the layout slides.
    void MoveY(const std::vector<Ref<Object>>& children, int count);

protected:
    virtual void Init();
    virtual bool Sort(const Ref<Object>& a, const Ref<Object>& b) const;

private:
    void LayOut(const std::vector<Ref<Object>>& children);
    void AfterLayout(bool resetScrollView);

    bool mReposition = false;
    bool mRepositionNotScrollView = false;
    bool mInitDone = false;
    Ref<ScrollView> mPanel;
    std::map<const Object*, Tween> _moves;
    std::map<const Object*, Tween> _rises;
};

}  // namespace corvane
