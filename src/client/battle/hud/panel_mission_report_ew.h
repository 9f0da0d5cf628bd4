// The report at the end of an endless-war stage, won or lost: the stage reached, the best record, a bar for this run
// and one for the previous best, the new-record effect and the rewards. Its way out is the stage-clear screen's.
#pragma once

#include <vector>

#include "client/battle/hud/battle_result_screen.h"

namespace corvane {

class Table;
class TweenSlider;
struct S2C_STAGE_CLEAR;

class Panel_MissionReportEW : public BattleResultScreen {
public:
    static void Describe(Binder<Panel_MissionReportEW>& b);
    static constexpr std::string_view kTemplate = "Panel_MissionReportEW";

    Ref<TweenSlider> _twMaxRecord;
    Ref<TweenSlider> _twCurrentRecord;
    Ref<Table> _table;
    Ref<Label> _lblStageName;
    Ref<Object> _goMaxRecord;
    Ref<Label> _lblMaxRecordStage;
    Ref<Object> _goMaxRecordEffect;
    std::vector<Ref<Image>> _listItem;
    std::vector<Ref<Label>> _listCount;
    std::vector<Ref<Object>> _goClearList;
    std::vector<Ref<Object>> _goFailList;

    Shared<S2C_STAGE_CLEAR> _stageData;
    bool _isClear = false;

    void Start() override;
    void SetStageClearData(const Shared<S2C_STAGE_CLEAR>& clearData,
                           Shared<CVEventSystem::Msg::AccountLevelUp> levelUp);
    void SetStageFailData(const Shared<S2C_STAGE_CLEAR>& failData);
    void RefreshUi();

protected:
    void LeaveBattle() override;

private:
    void ShowRewards(const Shared<S2C_STAGE_CLEAR>& data);
};

}  // namespace corvane
