/*
 * Fills one row of an exploration list from its record and counts down the time left.
 * SetExploration must have given it a record before RefreshTime has any effect, and passing none
 * hides the row and stops the countdown from changing it.
 */
#include "client/world/exploration_rows.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIExpandExploration);

void UIExpandExploration::Describe(Binder<UIExpandExploration>& b) {
    b.FIELD(_goRoot).FIELD(_lblStageNumber).FIELD(_lblSquadNumber).FIELD(_lblRemainTime);
    b.FIELD(_expEnable).FIELD(_expDisable);
}

void UIExpandExploration::OnCreate() {
    _expBtn = {_expEnable, _expDisable};
}

void UIExpandExploration::SetExploration(Shared<ExplorationInfo> info) {
    _expInfo = std::move(info);
    _goRoot->SetActive(_expInfo != nullptr);
    if (!_expInfo) return;
    const Shared<Table_MapStage> stage = WorldUi::Store().GetTableChapterStage(_expInfo->StageKeyString);
    _lblStageNumber->SetText(stage ? stage->StageIdxString : std::string());
    _lblSquadNumber->SetText(std::to_string(_expInfo->SquadIndex));
}

void UIExpandExploration::RefreshTime(uint64_t now) {
    if (!_expInfo) return;
    // With EndTime 1000, a `now` of 1000 still shows zero time with the cancel button, and 1001
    // brings the collect button. The test also keeps the unsigned subtraction below from wrapping.
    const bool over = _expInfo->EndTime < now;
    _lblRemainTime->SetText(Common::ConvertSecToTimeString(over ? uint64_t{0} : _expInfo->EndTime - now));
    _expBtn.ButtonChoice(over);
}

}  // namespace corvane
