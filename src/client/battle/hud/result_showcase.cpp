/*
 * Fills the battle's result screens and overlays with sample records, one handler to a button.
 * Most handlers open a screen through Open and hand its setter records put together by the small
 * builders below or on the spot. The wave result differs: its screen comes from the object pool,
 * and its figures are worked out from the characters of a squad in the store. Start runs first, so
 * that the skill icon bundle can be found by name before a button is pressed. The handlers share
 * no state of their own, but the wave result may set the store's current squad.
 */
#include "client/battle/hud/result_showcase.h"

#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/battle/hud/panel_battle_result.h"
#include "client/battle/hud/panel_daily_battle_result.h"
#include "client/battle/hud/panel_mission_complete.h"
#include "client/battle/hud/panel_mission_fail.h"
#include "client/battle/hud/panel_mission_report_ew.h"
#include "client/battle/hud/panel_reward_cha.h"
#include "client/battle/hud/panel_stage_battle_squad.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/title/title_services.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/model/stage_records.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(ResultShowcase);

namespace {

// The screen type names its own template through kTemplate. The result is null when the template
// can't be added or its root object lacks that component, so callers test it before use.
template <class Screen>
Ref<Screen> Open() {
    const Ref<Object> object = AddShellTemplate(Screen::kTemplate);
    return object ? object->Get<Screen>() : nullptr;
}

Shared<GiveRewardPCInfo> Won(std::string key, uint8_t grade) {
    return MakeShared<GiveRewardPCInfo>(GiveRewardPCInfo{.PCKeyString = std::move(key), .Grade = grade});
}

Shared<ItemInfo> Item(std::string key, int count) {
    auto item = MakeShared<ItemInfo>();
    item->ItemKeyString = std::move(key);
    item->StackCount = count;
    return item;
}

Shared<MissionInfo> Mission(std::string key, bool met) {
    auto mission = MakeShared<MissionInfo>();
    mission->MissionKeyString = std::move(key);
    mission->SuccessYN = met ? 1 : 0;
    return mission;
}

// One sample serves the clear, fail, daily and endless-war screens. Only IsSuccess follows the
// argument, so a lost battle carries the same rewards and missions as a won one.
Shared<S2C_STAGE_CLEAR> StageResult(bool won) {
    auto result = MakeShared<S2C_STAGE_CLEAR>();
    result->StageKeyString = "EW_Stage01";
    result->IsSuccess = won ? 1 : 0;
    result->TotalExp = 1240;
    // The reward record is filled in place, so a new S2C_STAGE_CLEAR must already come with one.
    GiveRewardInfo& reward = *result->StageClearRewardInfo;
    reward.Cash = 30;
    reward.Metal = 400;
    reward.Power = 120;
    reward.PCRewardList = {Won("Char_Rook_N", 3), Won("Char_Pipit_N", 2)};
    // The equip kit is listed twice on purpose of layout: two entries of one key, with counts 2
    // and 1, reach the screen unmerged.
    reward.ItemRewardList = {Item("Equip_AttackChip", 1), Item("Consumable_EquipKit", 2),
                             Item("Consumable_EquipKit", 1)};
    // The middle mission is unmet, so a screen gets both outcomes in one list.
    result->MissionInfoList = {Mission("Mission_Clear", true), Mission("Mission_NoLoss", false),
                               Mission("Mission_Rounds10", true)};
    return result;
}

}  // namespace

void ResultShowcase::Describe(Binder<ResultShowcase>& b) {
    b.METHOD(OnBtnWaveResult).METHOD(OnBtnRewardCha).METHOD(OnBtnStageClear).METHOD(OnBtnStageFail);
    b.METHOD(OnBtnDaily).METHOD(OnBtnEndlessWar).METHOD(OnBtnDetail).METHOD(OnBtnSquad).METHOD(OnBtnTooltip);
}

void ResultShowcase::OnBtnWaveResult() {
    const Ref<Object> screen =
        ObjectPoolsUI::Instance()->SpawnUIObject(Panel_BattleResult::kTemplate, UIRoot::First()->GetObject());
    const Ref<Panel_BattleResult> result = screen ? screen->Get<Panel_BattleResult>() : nullptr;
    // Outside a battle no squad is in use: the first one with members stands in for it.
    DataManager& store = TitleServices::Store();
    // The index goes into the store's host and isn't put back here, so the choice outlasts this
    // screen.
    if (!store.GetCurrentSquad() && !store.GetAllSquadInfo().empty()) {
        store.Host().currentSquadIndex = store.GetAllSquadInfo().front()->SquadIndex;
    }
    // Read only after the index may have been set, since the current squad is looked up through
    // it.
    const Shared<SquadInfo> squad = store.GetCurrentSquad();
    if (!result || !squad) return;
    Records<PCExpAndLevelupInfo> gains;
    Records<PCSkillExpAndLevelupInfo> skills;
    // Counts the characters found, not the slots: with the first slot empty, the character in the
    // second still gets the figures of step 0.
    int step = 0;
    for (const Shared<SquadSlotInfo>& slot : squad->SquadSlotList) {
        // A PCId of 0 means an empty slot. A character that the store doesn't hold is passed over
        // in the same way.
        const Shared<ClientPcInfo> pc = slot && slot->PCId ? Common::Store().GetMyPCClient(slot->PCId) : nullptr;
        if (!pc) continue;
        auto gain = MakeShared<PCExpAndLevelupInfo>();
        gain->PCID = pc->PCId;
        gain->BeforeLevel = pc->Level;
        // Only the first character gains a level; the others show a gain of experience alone.
        gain->AfterLevel = static_cast<uint8_t>(pc->Level + (step == 0 ? 1 : 0));
        // Each character starts 30 higher and gains 60: 20 to 80, then 50 to 110, then 80 to 140.
        // OffsetExp has to stay equal to that difference.
        gain->BeforeExp = 20 + 30 * step;
        gain->AfterExp = gain->BeforeExp + 60;
        gain->OffsetExp = 60;
        gain->BeforeHP = pc->MaxHP;
        // Health left falls by a fifth of the maximum with each character: 500 gives 500, 400,
        // 300. The product comes before the division, because 8 / 10 in whole numbers would be 0.
        gain->AfterHP = pc->MaxHP * (10 - 2 * step) / 10;
        gains.push_back(gain);
        auto skill = MakeShared<PCSkillExpAndLevelupInfo>();
        skill->PCID = pc->PCId;
        // Every owned skill goes from 10 to 40 experience with its level unchanged.
        for (const Shared<SkillInfo>& owned : pc->HaveSkillList) {
            skill->SkillInfo.push_back(
                MakeShared<SkillLevelupInfo>(SkillLevelupInfo{.SkillKeyString = owned->SkillKeyString,
                                                              .BeforeExp = 10,
                                                              .AfterExp = 40,
                                                              .OffsetExp = 30,
                                                              .BeforeLevel = owned->SkillLevel,
                                                              .AfterLevel = owned->SkillLevel}));
        }
        // Pushed once for each gain, so both lists have the same length and order, and entries at
        // one index share a PCID.
        skills.push_back(skill);
        ++step;
    }
    result->SetUser(gains, skills);
    // The animation needs the figures from SetUser, so it is scheduled after it. The screen may be
    // gone when the delay ends, hence the second test of the handle.
    CallAfter("SkillAnim", 4, [result] {
        if (result) result->SkillAnim();
    });
}

void ResultShowcase::OnBtnRewardCha() {
    if (const Ref<Panel_RewardCha> reward = Open<Panel_RewardCha>()) reward->GetPc(Won("Char_Rook_N", 3));
}

void ResultShowcase::OnBtnStageClear() {
    if (const Ref<Panel_MissionComplete> clear = Open<Panel_MissionComplete>()) {
        clear->SetStageClearData(*StageResult(true), nullptr);
    }
}

void ResultShowcase::OnBtnStageFail() {
    if (const Ref<Panel_MissionFail> fail = Open<Panel_MissionFail>()) fail->SetStageFailData(*StageResult(false));
}

void ResultShowcase::OnBtnDaily() {
    if (const Ref<Panel_DailyBattleResult> daily = Open<Panel_DailyBattleResult>()) {
        // Both texts are fixed here. The experience one agrees with StageResult's TotalExp of 1240
        // only by hand, so change the two together.
        daily->SetDailyBattleResult("66 %", "1240 Exp", *StageResult(true));
    }
}

void ResultShowcase::OnBtnEndlessWar() {
    if (const Ref<Panel_MissionReportEW> report = Open<Panel_MissionReportEW>()) {
        // The level-up message is handed straight to the report instead of being sent as an event,
        // so no other listener hears of it from here.
        report->SetStageClearData(StageResult(true), MakeShared<CVEventSystem::Msg::AccountLevelUp>(
                                                         CVEventSystem::Msg::AccountLevelUp{.AccountLevel = 12}));
    }
}

void ResultShowcase::Start() {
    // Skill icons come with the battle screen's own bundle, which this scene may lack.
    if (!Assets::FindBundle(BundleNames::SkillTexture)) {
        // The bundle holds no files; it only makes the name known. One that is already loaded is
        // left in place.
        Assets::Add(MakeShared<Bundle>(std::string(BundleNames::SkillTexture), Bundle::Files{}));
    }
}

void ResultShowcase::OnBtnDetail() {
    const Shared<Table_Monster> monster = Common::Tables().GetTableMonster("MOB_Skitter_N");
    // Tested before the screen is opened, so a missing table row opens nothing.
    if (!monster) return;
    auto entry = MakeShared<MonsterEnterInfo>();
    entry->Index = monster->Key;
    entry->Grade = 3;
    entry->Level = 12;
    entry->HP = entry->MaxHP = 840;
    if (const Ref<Panel_BattleCharacterDetail> detail = Open<Panel_BattleCharacterDetail>()) {
        detail->SetCharacterDetail(entry, monster);
    }
}

void ResultShowcase::OnBtnSquad() {
    const Ref<Panel_StageBattleSquad> squad = Open<Panel_StageBattleSquad>();
    if (!squad) return;
    std::vector<Shared<MonsterEnterInfo>> next;
    // Three monsters of one kind and one of another, on cells 0, 3, 4 and 6. By the rule of
    // NameTags the three need letters to tell them apart, while the single one gets none.
    for (const auto& [key, cell] : std::vector<std::pair<std::string, uint16_t>>{
             {"MOB_Skitter_N", 0}, {"MOB_Skitter_N", 3}, {"MOB_Buzzgull_N", 4}, {"MOB_Skitter_N", 6}}) {
        auto entry = MakeShared<MonsterEnterInfo>();
        entry->Index = key;
        entry->Grade = 2;
        entry->Level = 8;
        entry->GridPosIndex = cell;
        next.push_back(entry);
    }
    squad->OnNextEnemy(next);
}

void ResultShowcase::OnBtnTooltip() {
    const Shared<Table_ItemEquip> chip = Common::Tables().GetTableItemEquip("Equip_AttackChip");
    const Ref<Panel_ItemTooltip> tooltip = Open<Panel_ItemTooltip>();
    // The row is passed by reference, so it must exist as well as the panel.
    if (chip && tooltip) tooltip->SetItemTooltip(*chip);
}

}  // namespace corvane
