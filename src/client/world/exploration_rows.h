// One row of an exploration list, which other screens place: the resource bar's menu and the squad list.
#pragma once

#include "client/ui/content_button.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Label;
struct ExplorationInfo;

// One row of an exploration list: the stage, the squad, the time left, and a button pair that collects once the time
// is over and cancels before. Its owner fills and clears it; the row buttons name the row by `_goRoot`'s name.
class UIExpandExploration : public Component {
public:
    static void Describe(Binder<UIExpandExploration>& b);

    Ref<Object> _goRoot;
    Ref<Label> _lblStageNumber;
    Ref<Label> _lblSquadNumber;
    Ref<Label> _lblRemainTime;
    // The collect button and the cancel button.
    Ref<Object> _expEnable, _expDisable;
    ButtonChangeSupport _expBtn;
    Shared<ExplorationInfo> _expInfo;

    void OnCreate() override;
    // Shows the exploration's stage and squad, or hides the row for none.
    void SetExploration(Shared<ExplorationInfo> info);
    // The time left against the server's clock; collection is offered once the end has passed.
    void RefreshTime(uint64_t now);
};

}  // namespace corvane
