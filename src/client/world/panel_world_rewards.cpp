// The world map's stage details: the reward summary with the first-clear and all-missions rewards, and the detail
// panel with the conditions, the missions and the longer reward list.
#include <algorithm>

#include "client/app/game_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/panel_world.h"
#include "client/world/stage_preview.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {
namespace {

constexpr size_t kSummaryIcons = 6;  // Const::STAGE_REWARD_COUNT

void Enable(const Ref<Image>& icon, bool on) {
    icon->GetObject()->SetActive(on);
}

}  // namespace

// Fills the summary for the selected stage. Characters take the icon slots first and items follow,
// up to six or as many icons as the template binds, whichever is less. Two characters and three
// items use slots 0 to 4, and slot 5 is hidden.
void Panel_World::SetStageRewardState() {
    const size_t count = std::min(kSummaryIcons, _sprStageReward.size());
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    if (!stage) {
        // With no stage selected the method only hides the reward icons; the two special rewards
        // and their check marks stay as they are.
        for (size_t i = 0; i < count; ++i) Enable(_sprStageReward[i], false);
        return;
    }
    const DataManager& store = WorldUi::Store();
    const Shared<ClientStageClearInfo> clear = store.GetStageClearInfo(std::string_view(stage->Key));
    // Having a clear record is enough for the first check mark. The second also needs a record in
    // which no mission has SuccessYN at 0.
    _goIsClearRewardCheck->SetActive(clear != nullptr);
    _goIs4StarRewardCheck->SetActive(
        clear && std::ranges::none_of(clear->MissionInfoList,
                                      [](const Shared<MissionInfo>& mission) { return mission->SuccessYN == 0; }));
    // The two special rewards belong to the stage in every case, with or without a reward view.
    StageClearReward(stage->Stage_FirstClear_Reward, _sprClearReward, false);
    // This call must come second. StageClearReward blanks the shared cash count each time, so the
    // other order would wipe the amount written here.
    StageClearReward(stage->Stage_AllMissionClear_Reward, _spr4StarReward, true);
    size_t next = 0;
    if (const Shared<Table_StageRewardView> view = store.GetTableStageRewardView(stage->Key)) {
        for (const std::string& key : view->Reward_Char) {
            // A character missing from the table is skipped without using up a slot, so the icons
            // stay in one unbroken row.
            if (key.empty() || next >= count || !store.GetTablePC(key)) continue;
            Enable(_sprStageReward[next], true);
            StagePreview::ShowReward(_sprStageReward[next++], key);
        }
        for (const std::string& key : view->Reward_Item) {
            if (key.empty() || next >= count) continue;
            Enable(_sprStageReward[next], true);
            StagePreview::ShowReward(_sprStageReward[next++], key);
        }
    }
    // Hides the slots left over, which may still show rewards of the stage selected before.
    for (size_t i = next; i < count; ++i) Enable(_sprStageReward[i], false);
}

// Shows a single reward in one icon, taking the first kind it finds: character, item, cash, then
// metal, nutrient or power. Sprite, count and tooltip are cleared up front, so an unknown key
// leaves the icon blank and not with the previous stage's picture.
void Panel_World::StageClearReward(const std::string& rewardKey, const Ref<Image>& icon, bool showCount) {
    WorldUi::SetSprite(icon, "");
    _lbl4StartCashCount->SetText("");
    WorldUi::SetTooltip(icon->GetObject(), "");
    const DataManager& store = WorldUi::Store();
    const Shared<Table_Reward> reward = store.GetTableReward(rewardKey);
    if (!reward) return;
    if (!reward->CharIndexString.empty()) {
        if (const Shared<Table_CharCollection> book = store.GetTableCharCollection(reward->CharIndexString.front())) {
            WorldUi::SetSprite(icon, book->PCInvenIconID);
            WorldUi::SetTooltip(icon->GetObject(), WorldUi::RowName(reward->CharIndexString.front()));
        }
        // A reward with a character ends here even if its collection row is missing; the icon then
        // stays blank and no item or cash is tried.
        return;
    }
    if (!reward->ItemIndexString.empty()) {
        const WorldUi::RewardIcon item = WorldUi::IconOf(reward->ItemIndexString.front());
        WorldUi::SetSprite(icon, item.sprite);
        if (!item.sprite.empty()) WorldUi::SetTooltip(icon->GetObject(), item.name);
        return;
    }
    if (reward->CashMax >= 1) {
        WorldUi::SetSprite(icon, Const::CASH_REWARD_ICON_NAME_WORLD);
        // Only a cash amount is written, and only for the caller that asks for it; item and
        // resource rewards show no number.
        if (showCount) _lbl4StartCashCount->SetText("x" + std::to_string(reward->CashMax));
        return;
    }
    const std::pair<int, const char*> resources[] = {{reward->MetalMax, Const::METAL_RESOURCE_NAME},
                                                     {reward->NutrientMax, Const::NUTRIENT_RESOURCE_NAME},
                                                     {reward->PowerMax, Const::POWER_RESOURCE_NAME}};
    // The order of the list decides. With metal 0, nutrient 300 and power 50, the nutrient icon is
    // shown and power is not.
    for (const auto& [amount, sprite] : resources) {
        if (amount < 1) continue;
        WorldUi::SetSprite(icon, sprite);
        return;
    }
}

void Panel_World::OnBtnShowDetailInfo() {
    // Above the chart's stages, which the chapter panel keeps over the map.
    if (!_goStateDetailInfo->IsActiveSelf()) {
        // Runs only while the panel is hidden, so pressing the button again does not lift an open
        // panel further.
        const int top = Panel::NextDepth(FirstUIRootObject(), kOverlayDepth);
        // The panel and what lies in it move by the same difference, which keeps their order among
        // themselves: with top at 50 and the panel at 12, everything rises by 38.
        if (const Ref<Panel> detail = _goStateDetailInfo->Get<Panel>())
            Panel::RaiseDepths(_goStateDetailInfo, top - detail->Depth());
    }
    _goStateDetailInfo->SetActive(true);
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    // Both labels start empty, so that a stage's lines never follow those of the stage before.
    _lblWinCondition->SetText("");
    _lblLostCondition->SetText("");
    // The icons are hidden before the stage is checked, so without a stage the panel opens with
    // empty conditions and no rewards of an earlier one.
    for (const Ref<Image>& icon : _sprStageRewardDetailPc) Enable(icon, false);
    for (const Ref<Image>& icon : _sprStageRewardDetailItem) Enable(icon, false);
    if (!stage) return;
    _lblWinCondition->SetText(StagePreview::Conditions(stage->VictoryDesc1, stage->VictoryDesc2, stage->VictoryDesc3));
    _lblLostCondition->SetText(StagePreview::Conditions(stage->DefeatDesc1, stage->DefeatDesc2, stage->DefeatDesc3));
    StagePreview::ShowMissions(*stage, _lblMissionClearCondition, _goMissionClearText);
    // Works from the stage key and the two icon lists, apart from the six summary slots filled by
    // SetStageRewardState.
    StagePreview::ShowRewards(stage->Key, _sprStageRewardDetailPc, _sprStageRewardDetailItem);
}

void Panel_World::OnBtnHideDetailInfo() {
    _goStateDetailInfo->SetActive(false);
}

}  // namespace corvane
