/*
 * Reports an endless-war run against the player's best. SetStageClearData or SetStageFailData has
 * to run before Start, because Start calls RefreshUi, which reads the stored packet and _isClear
 * to choose the won or lost look. RefreshUi compares the wave count of the running battle with the
 * record kept in the data store, fills two bars from that and, on a new record, brings the store's
 * former record up to date. LeaveBattle goes on through the closing cutscene and decides whether
 * the endless-war stage stays selected.
 */
#include "client/battle/hud/panel_mission_report_ew.h"

#include <charconv>

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/flow/battle_manager.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/mode_rows.h"
#include "client/title/title_services.h"
#include "client/ui/number_animations.h"
#include "client/webapi/model/stage_records.h"
#include "platform/base/numbers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MissionReportEW);

namespace {

constexpr std::string_view kWinMusic = "battle_win_music";

// Accepts a text that is a whole number from end to end: "12" gives 12, while "", "12a", " 12" and
// a number too large for int give nothing. It does not throw, so a caller can simply leave its
// label empty.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Plays the bar from empty to the given share, where 1 is full. The reset makes a bar that has
// already run start over; a missing bar is ignored.
void FillTo(const Ref<TweenSlider>& bar, float value) {
    if (!bar) return;
    bar->from = 0;
    bar->to = value;
    bar->ResetToBeginning();
    bar->PlayForward();
}

}  // namespace

void Panel_MissionReportEW::Describe(Binder<Panel_MissionReportEW>& b) {
    b.FIELD(_twMaxRecord).FIELD(_twCurrentRecord).OPTIONAL(_table).FIELD(_animator).FIELD(_lblStageName);
    b.FIELD(_btnEscape).FIELD(_goMaxRecord).FIELD(_lblMaxRecordStage).FIELD(_goMaxRecordEffect).FIELD(_listItem);
    b.FIELD(_listCount).FIELD(_goClearList).FIELD(_goFailList).METHOD(OnBtnEscape);
}

void Panel_MissionReportEW::SetStageClearData(const Shared<S2C_STAGE_CLEAR>& clearData,
                                              Shared<CVEventSystem::Msg::AccountLevelUp> levelUp) {
    // Set here alone, so a report filled by SetStageFailData keeps the default of false.
    _isClear = true;
    ShowRewards(clearData);
    if (levelUp) _accountLevelUp = std::move(levelUp);
}

void Panel_MissionReportEW::SetStageFailData(const Shared<S2C_STAGE_CLEAR>& failData) {
    ShowRewards(failData);
}

void Panel_MissionReportEW::ShowRewards(const Shared<S2C_STAGE_CLEAR>& data) {
    // Kept because RefreshUi needs the stage key later, when the screen starts.
    _stageData = data;
    BattleExit::ShowItemRewards(*data->StageClearRewardInfo, _listItem, _listCount);
}

void Panel_MissionReportEW::Start() {
    RefreshUi();
    OpenAfterTheAnimation();
}

// Parts are only switched off here, so the template must have both the won and the lost set
// visible to begin with.
void Panel_MissionReportEW::RefreshUi() {
    if (_isClear) {
        GameSoundManager::Instance()->PlaySFXUI(GameSoundManager::Instance()->LoadAudioSFX(std::string(kWinMusic)));
        for (const Ref<Object>& part : _goFailList) part->SetActive(false);
    } else {
        for (const Ref<Object>& part : _goClearList) part->SetActive(false);
    }
    // Cleared up front, because the early returns below would otherwise leave the template's
    // sample texts and effect on show.
    _goMaxRecordEffect->SetActive(false);
    _lblStageName->SetText("");
    _lblMaxRecordStage->SetText("");
    if (!_stageData) return;
    const GameTables& tables = Common::Tables();
    const Shared<Table_MapStageEW> stage = tables.GetTableEWStage(_stageData->StageKeyString);
    if (!stage) return;
    if (const std::optional<int> n = WholeNumber(stage->StageIdxString))
        _lblStageName->SetText(Localization::Format(1032, *n));

    DataManager& store = TitleServices::Store();
    const Shared<EternityStageClearInfoResult>& record = store.EternityStageClearInfoResult();
    const Shared<Table_MapStageEW> best = record ? tables.GetTableEWStage(record->LastEternityStageKey) : nullptr;
    // No stored record, or one whose stage has no row, means there is nothing to compare with:
    // both bars stay empty and the record block is hidden.
    if (!best) {
        FillTo(_twCurrentRecord, 0);
        FillTo(_twMaxRecord, 0);
        _goMaxRecord->SetActive(false);
        return;
    }
    if (const std::optional<int> m = WholeNumber(best->StageIdxString)) {
        _lblMaxRecordStage->SetText(Localization::Format(1156, *m, record->LastEternityStageWave));
    }
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Shared<EternityStageClearInfoResult>& previous = store.BeforeEWClearInfo;
    // With 7 of 20 waves cleared the current bar fills to 0.35; a former best of 5 waves on the
    // same stage fills the other to 0.25. Without a battle manager both counts are 0.
    const float cleared = battle ? static_cast<float>(battle->ClearWaveNumber()) : 0;
    const float waves = battle ? static_cast<float>(battle->MaxWaveCount()) : 0;
    // A former record counts only if it was set on this very stage, since a wave number from
    // another stage says nothing about this one's length.
    const float bestWaves = previous && previous->LastEternityStageKey == _stageData->StageKeyString
                                ? static_cast<float>(previous->LastEternityStageWave)
                                : 0;
    // A stage without waves shows empty bars rather than dividing by nothing.
    FillTo(_twCurrentRecord, waves > 0 ? cleared / waves : 0);
    FillTo(_twMaxRecord, waves > 0 ? bestWaves / waves : 0);
    if (store.IsEternityStageNewRecord) {
        _goMaxRecordEffect->SetActive(true);
        // Updated after the bars are worked out. Copied any earlier, the former-best bar would
        // already show the new record.
        if (previous) {
            previous->LastEternityStageKey = record->LastEternityStageKey;
            previous->LastEternityStageWave = record->LastEternityStageWave;
        }
    }
}

void Panel_MissionReportEW::LeaveBattle() {
    const Ref<GameManager> game = GameManager::Instance();
    // Copied by value, because MapStageEW is cleared at the end of this method.
    const std::string cutscene = game->MapStageEW ? game->MapStageEW->EndCutsceneIndex : std::string();
    const std::string scene = BattleExit::TakeReturnScene(false);
    // An index of "0" means no cutscene, just as an empty one does. The answer is worked out
    // before GoTo, so it reflects the state in which the exit began.
    const bool throughStory = !cutscene.empty() && cutscene != "0" && game->IsCutsceneStart;
    BattleExit::GoTo(scene, cutscene);
    // After a loss that does not pass through a cutscene, MapStageEW is kept.
    if (throughStory || _isClear) game->MapStageEW = nullptr;
}

}  // namespace corvane
