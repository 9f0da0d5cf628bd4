// The workbench's views on an account played from replies: a repair bay through a repair's life, the disassembly
// cells filled and the salvage report, the cap boost's preview, its removal of a material and its one callback, its
// material picker's refusals and counted preview, and the equipment creator's amounts and closing.
#include <gtest/gtest.h>

#include "client/battle/creatures/creature.h"
#include "client/character/panel_character_book_detail.h"
#include "client/datastore/client_records.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/ui_inven_item.h"
#include "client/lab/panel_research_lab.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/web_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/window_bounds.h"
#include "client/webapi/model/records.h"
#include "client/workbench/model/unit_enchant.h"
#include "client/workbench/panel_android_create_result.h"
#include "client/workbench/panel_character_creator.h"
#include "client/workbench/panel_combat_reinfor_material_inven.h"
#include "client/workbench/panel_disassemble_result.h"
#include "client/workbench/panel_equipment_parts_creator.h"
#include "client/workbench/panel_unit_max_enchant.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_character_creator_blueprint.h"
#include "client/workbench/ui_disassemble_cells.h"
#include "client/workbench/ui_equip_make.h"
#include "client/workbench/ui_unit_make.h"
#include "client/workbench/ui_unit_recovery.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

class WorkbenchViews : public LobbyScene {
protected:
    WorkbenchViews() {
        // Beside the lobby's leader: Pipit is wrecked; Puffin and Magpie are spare grade-2 units.
        Reply<W2C_PCLIST>(
            R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
            R"({"PCId":2,"Index":"Char_Pipit_N","Grade":2,"Level":3,"HP":200,"MaxHP":1000,"Destroyed":1},)"
            R"({"PCId":3,"Index":"Char_Puffin_N","Grade":2,"Level":1,"HP":400,"MaxHP":400},)"
            R"({"PCId":4,"Index":"Char_Magpie_N","Grade":2,"Level":1,"HP":400,"MaxHP":400}]})");
    }
    Shared<PCRestoreSlotInfo> Slot(uint64_t pc, uint64_t from, uint64_t to) {
        auto slot = MakeShared<PCRestoreSlotInfo>();
        slot->SlotState = 1;
        slot->PCID = pc;
        slot->RegDate = from;
        slot->ExpireDate = to;
        return slot;
    }
    template <class View>
    Ref<View> Make(std::string_view name) {
        const Ref<Object> made = MakeFromTemplate(name, FirstUIRootObject());
        return made ? made->Get<View>() : nullptr;
    }
    // The server's seconds move on with the client's clock from the login's.
    void At(uint64_t seconds) {
        clock.Advance(TimeSpan::FromSeconds(static_cast<double>(seconds - store->GetDBTimestamp())));
    }
};

TEST_F(WorkbenchViews, ABayRunsItsRepairAndShowsItFinishedOnlyAfterItsEnd) {
    const Ref<UIUnitRecovery> bay = Make<UIUnitRecovery>(UIUnitRecovery::kTemplate);
    ASSERT_TRUE(bay);
    int taps = 0;
    const uint64_t start = store->GetDBTimestamp();
    const Shared<PCRestoreSlotInfo> slot = Slot(2, start, start + 100);
    const Shared<ClientPcInfo> pipit = store->GetMyPCClient(uint64_t{2});
    pipit->HP = 0;
    pipit->MaxHP = 1000;
    bay->SetPcRecoveryInfo(1, slot, Unowned([&taps](const Ref<UIUnitRecovery>&) { ++taps; }));
    EXPECT_EQ(bay->_transModelWrapper->Position().x, 20000.0f) << "its set stands apart, off the screen";
    Step(2);
    At(start + 50);
    bay->InvokeRecoveryLeftTime();
    EXPECT_TRUE(bay->_goIng->IsActiveSelf());
    EXPECT_TRUE(bay->_goInst->IsActiveSelf());
    EXPECT_FLOAT_EQ(bay->_hpSlider->Value(), 0.5f) << "from a wreck, half way";
    slot->RegDate = start + 51;
    bay->InvokeRecoveryLeftTime();
    EXPECT_FLOAT_EQ(bay->_hpSlider->Value(), 0.0f) << "a clock a second behind shows no progress, not a full bar";
    slot->RegDate = start;
    At(start + 100);
    bay->InvokeRecoveryLeftTime();
    EXPECT_FALSE(bay->_goFinish->IsActiveSelf()) << "at its end second it still runs";
    At(start + 101);
    bay->InvokeRecoveryLeftTime();
    EXPECT_TRUE(bay->_goFinish->IsActiveSelf());
    EXPECT_TRUE(bay->_isRecoveryFinish);
    bay->OnBtnRecovery();
    EXPECT_EQ(taps, 1);

    slot->PCID = 0;
    bay->Refresh(true);
    EXPECT_TRUE(bay->_goEmpty->IsActiveSelf()) << "emptied, shown open at once on a tab refresh";
    EXPECT_FALSE(bay->_goIng->IsActiveSelf());
    slot->SlotState = 0;
    bay->Refresh(true);
    EXPECT_TRUE(bay->_goLock->IsActiveSelf());
    const Ref<Object> set = bay->_transModelWrapper;
    bay->GetObject()->DestroyNow();
    Step();
    EXPECT_FALSE(set) << "the detached set goes with its bay";
}

TEST_F(WorkbenchViews, DisassemblyCellsShowTheirEntryAndTheReportOnlyWhatWasGained) {
    const Ref<UIDisassemblePC> unit = Make<UIDisassemblePC>("UIDisassemblePC");
    const Ref<UIDisassembleItem> item = Make<UIDisassembleItem>("UIDisassembleItem");
    ASSERT_TRUE(unit && item);
    std::vector<bool> clicks;
    unit->SetUnitEnchantInfo(store->GetMyPCClient(uint64_t{3}), Unowned([&clicks](bool on) { clicks.push_back(on); }));
    EXPECT_TRUE(unit->_goPCInfo->IsActiveSelf());
    EXPECT_EQ(unit->_lblLevel->Text(), "Lv.1");
    EXPECT_EQ(unit->_lblSquadNumber->Text(), "-") << "in no squad";
    unit->OnBtnDisassembleClick();
    EXPECT_EQ(clicks, std::vector<bool>{false});

    auto chip = MakeShared<ItemInfo>();
    chip->ItemKeyString = "Equip_AttackChip";
    chip->EnchantLevel = 3;
    item->SetMatrial(chip, nullptr);
    EXPECT_TRUE(item->_goItem->IsActiveSelf());
    EXPECT_FALSE(item->_goEmtpy->IsActiveSelf());
    EXPECT_TRUE(item->_lblName->Text().ends_with(" +3"));

    const Ref<Panel_DisassembleResult> report = WorldUi::OpenScreen<Panel_DisassembleResult>();
    ASSERT_TRUE(report);
    report->SetDisassembleResult({1200, 0, 35, 2, 0, 0});
    Step(2);
    EXPECT_EQ(report->_lblGetItem[0]->Text(), "1,200");
    EXPECT_TRUE(report->_goGetItem[2]->IsActiveSelf());
    EXPECT_FALSE(report->_goGetItem[1]->IsActiveSelf());
    EXPECT_FALSE(report->_goGetItem[5]->IsActiveSelf());
    Shot("workbench_salvage_report");
}

TEST_F(WorkbenchViews, TheCapBoostPreviewsItsMaterialsAndCallsBackOnceHoweverItCloses) {
    const Ref<Panel_UnitMaxEnchant> boost = Make<Panel_UnitMaxEnchant>(Panel_UnitMaxEnchant::kTemplate);
    ASSERT_TRUE(boost);
    int refreshed = 0;
    boost->SetUnitStatEnchant(store->GetMyPCClient(uint64_t{1}), Unowned([&refreshed] { ++refreshed; }));
    Step(2);
    const int32_t cap = store->GetMyPCClient(uint64_t{1})->GetMaxStatAttr(ACTOR_ATTR_TYPE::ATK);
    ASSERT_EQ(boost->_listActorAttr.size(), 7u);
    EXPECT_TRUE(boost->_listActorAttr[4].IsNull()) << "turn speed has no row";
    EXPECT_EQ(boost->_listActorAttr[0]._lblLevel->Text(), std::to_string(cap));
    boost->SetMaterials(
        {store->GetMyPCClient(uint64_t{3}), store->GetMyPCClient(uint64_t{4}), store->GetMyPCClient(uint64_t{1})});
    EXPECT_EQ(boost->_NeedMaterialPc.size(), 2u) << "the unit is never its own material";
    const double twoGive = boost->_listEnchantPoint[0];
    EXPECT_GT(twoGive, 0);
    boost->DestoryUnitEnchantNeedPc(nullptr, boost->_NeedMaterialPc[0]);
    EXPECT_DOUBLE_EQ(boost->_listEnchantPoint[0], twoGive / 2);
    Shot("workbench_cap_boost");
    boost->OnEscBack(nullptr);
    boost->GetObject()->DestroyNow();
    Step();
    EXPECT_EQ(refreshed, 1) << "the back key too refreshes the enchant tab, once";
}

// The material picker: a material that can raise nothing is given back with its points taken off once, and one that
// carries a cap on counts the preview's level up over its second.
TEST_F(WorkbenchViews, ThePickerGivesARefusedMaterialBackWholeAndCountsAnAcceptedOneUp) {
    const Shared<ClientPcInfo> target = store->GetMyPCClient(uint64_t{1});
    if (!target->PCMaxEnchantAttrInfo) target->PCMaxEnchantAttrInfo = MakeShared<PCMaxEnchantAttrInfo>();
    PCMaxEnchantAttrInfo& caps = *target->PCMaxEnchantAttrInfo;
    for (int stat = 0; stat < kEnchantStats; ++stat) {
        const StatCapFields cap = UnitEnchant::CapFields(caps, stat);
        if (cap.level) *cap.level = 20;  // the table's top: nothing can rise
        if (cap.gathered) *cap.gathered = 5;
    }
    const Ref<Panel_CombatReinforMaterialInven> picker =
        Make<Panel_CombatReinforMaterialInven>(Panel_CombatReinforMaterialInven::kTemplate);
    ASSERT_TRUE(picker);
    picker->SetSelectPc(target, {}, Unowned([](const Records<PCInfo>&) {}));
    Step(2);
    const auto puffin =
        std::ranges::find_if(picker->_listCurFilter, [](const auto& r) { return r->pcInfo->PCId == 3; });
    ASSERT_NE(puffin, picker->_listCurFilter.end());
    const Panel_CombatReinforMaterialInven::Points basic = picker->_listEnchantPointBasic;
    picker->Tap(*puffin);
    EXPECT_FALSE(picker->IsChosen(3));
    EXPECT_FALSE((*puffin)->IsSelect);
    EXPECT_TRUE(picker->_isOverPoint);
    EXPECT_EQ(picker->_listEnchantPointTemp, basic) << "the refused material's points come off once, not twice";
    Step();
    EXPECT_TRUE(BoxSays(Localization::Get(1171)));
    CloseBoxes();

    // Attack one point short of level 11 (130): Puffin's 2.5 attack points carry it there.
    caps.MaxAtkValue = 10;
    caps.MaxAtkExp = 129;
    picker->Init();
    const auto& attack = picker->_listActorAttr[0];
    EXPECT_NEAR(attack._twSliderUP->Value(), 129.0f / 130.0f, 1e-4);
    picker->Tap(*puffin);
    EXPECT_TRUE(picker->IsChosen(3));
    EXPECT_FALSE(picker->_isOverPoint);
    EXPECT_FALSE(BoxSays(Localization::Get(1171)));
    RunFor(1.2f);
    EXPECT_EQ(attack._lblLevelUP->Text(), "11");
    EXPECT_NEAR(attack._twSliderUP->Value(), 1.5f / 140.0f, 1e-3) << "the rest toward level 12, which needs 140";
    EXPECT_FALSE(attack._lblLevel->GetObject()->IsActiveSelf()) << "the counted level stands in for the cap's own";
    EXPECT_TRUE(attack._goLevelUP->IsActiveSelf());
    Shot("workbench_material_picker");
}

// The equipment creator opens on the amounts entered last time, on the metal wheels, steps within the stock, and
// slides out before the back key takes it down.
TEST_F(WorkbenchViews, TheEquipmentCreatorKeepsItsAmountsAndSlidesOutOnTheBackKey) {
    store->Metal = 995;
    store->Nutrient = store->Power = 500;
    store->EquipResource() = {990, 495, 10};
    const Ref<Panel_Equipment_parts_Creator> creator =
        Make<Panel_Equipment_parts_Creator>(Panel_Equipment_parts_Creator::kTemplate);
    ASSERT_TRUE(creator);
    creator->SetEquipment(0, 0);
    Step(2);
    EXPECT_EQ(std::tuple(creator->Chosen(), creator->Entered(0), creator->Entered(1), creator->Entered(2)),
              std::tuple(0, 990, 495, 10));
    creator->OnBtn1Digits(true);
    EXPECT_EQ(creator->Entered(0), 990) << "past 990";
    creator->OnBtnMakingNutrient();
    creator->OnBtn10Digits(true);
    EXPECT_EQ(creator->Entered(1), 495) << "past the 500 held";
    creator->OnBtn1Digits(true);
    EXPECT_EQ(creator->Entered(1), 496);
    EXPECT_EQ(store->EquipResource()[1], 496) << "kept for the next opening";
    creator->OnBtnMakingPower();
    creator->OnBtn1Digits(false);
    EXPECT_EQ(creator->Entered(2), 10) << "below 10";

    RunFor(0.3f);
    int closed = 0;
    creator->OnEscBack(Unowned([&closed] { ++closed; }));
    creator->OnEscBack(Unowned([&closed] { ++closed; }));
    Step();
    EXPECT_EQ(closed, 0) << "it slides out first";
    EXPECT_TRUE(creator->_twPos->IsPlaying());
    RunFor(0.3f);
    EXPECT_EQ(closed, 1) << "then closes, once";
    creator->GetObject()->DestroyNow();
    EXPECT_FALSE(creator);
}

// A bay refreshed while its sleeper's model is still on its way stops that build part-way and starts another: the
// sleeper comes once, asleep on the bed.
TEST_F(WorkbenchViews, ABayRefreshedWhileItsSleeperLoadsBuildsItOnce) {
    const Ref<UIUnitRecovery> bay = Make<UIUnitRecovery>(UIUnitRecovery::kTemplate);
    ASSERT_TRUE(bay);
    const uint64_t start = store->GetDBTimestamp();
    bay->SetPcRecoveryInfo(0, Slot(2, start, start + 100), Unowned([](const Ref<UIUnitRecovery>&) {}));
    Step();
    ASSERT_TRUE(bay->_chr);
    EXPECT_EQ(bay->_chr->GetObject()->ChildCount(), 0) << "the model comes on a later frame";
    const Ref<Character> first = bay->_chr;
    bay->Refresh(true);
    bay->Refresh(true);
    Step(30);
    EXPECT_FALSE(first) << "the first build went with its refresh";
    ASSERT_TRUE(bay->_chr);
    EXPECT_EQ(bay->_transModelParent->GetAllInChildren<Character>(Search::All).size(), 1u) << "one sleeper";
}

// A repair confirmed while its bay is shown: the member walks out under the "Back on duty" caption, which lies on the
// bay's picture, clear of the time left and the "Repaired" plate that it was once written over.
TEST_F(WorkbenchViews, ARepairedMemberLeavesUnderACaptionOnTheBaysPicture) {
    const Ref<UIUnitRecovery> bay = Make<UIUnitRecovery>(UIUnitRecovery::kTemplate);
    ASSERT_TRUE(bay);
    const uint64_t start = store->GetDBTimestamp();
    const Shared<PCRestoreSlotInfo> slot = Slot(2, start, start + 100);
    bay->SetPcRecoveryInfo(0, slot, Unowned([](const Ref<UIUnitRecovery>&) {}));
    Step(5);
    ASSERT_TRUE(bay->_chr);
    slot->PCID = 0;
    bay->Refresh(false);
    Step();
    ASSERT_TRUE(bay->_golblRecoveryFinish->IsActive()) << "it walks out first";
    const Ref<Object> frame = bay->GetObject()->FindDescendant("frame");
    const auto rect = [&frame](std::string_view name) {
        return frame->FindDescendant(name)->Get<Widget>()->ScreenRect();
    };
    const Rect caption = rect("lblRecoveryFinish");
    const Rect picture = rect("bayWindow");
    EXPECT_GE(caption.min.x, picture.min.x);
    EXPECT_LE(caption.max.x, picture.max.x);
    EXPECT_GE(caption.min.y, picture.min.y);
    EXPECT_LE(caption.max.y, picture.max.y);
    for (const std::string_view beside : {"timeIcon", "finishPlate", "iconFrame"}) {
        EXPECT_LT(caption.max.x, rect(beside).min.x) << "the caption runs into " << beside;
    }
    Step(240);
    EXPECT_FALSE(bay->_golblRecoveryFinish->IsActive()) << "gone with the member";
    EXPECT_TRUE(bay->_goEmpty->IsActiveSelf());
}

// The workbench opened on the repair tab shows every bay in the server's order, occupied over open; on the salvage tab
// two spare units preview what they give back.
TEST_F(WorkbenchViews, TheRepairAndSalvageTabsShowTheirBaysAndTheirYield) {
    const uint64_t now = store->GetDBTimestamp();
    Reply<W2C_PCRESTORE_SLOTLIST>(fmt::format(R"({{"ErrorCode":0,"SlotList":[)"
                                              R"({{"SlotNo":0,"SlotState":1,"PCID":2,"RegDate":{},"ExpireDate":{}}},)"
                                              R"({{"SlotNo":1,"SlotState":1}},{{"SlotNo":2,"SlotState":0}}]}})",
                                              now, now + 600));
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made ? made->Get<Panel_Workbench>() : nullptr;
    ASSERT_TRUE(bench);
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_UNITRECOVERY);
    Step(3);
    ASSERT_EQ(bench->_listUnitRecovery.size(), 3u);
    EXPECT_EQ(bench->_lblUnitRecoveryRoomState->Text(), "1/2") << "one bay taken of the two open";
    EXPECT_TRUE(bench->_listUnitRecovery[2]->_goLock->IsActiveSelf());
    Step(30);
    Shot("workbench_repair_tab");

    bench->SetTab(Panel_Workbench::TABTYPE::TAB_DISASSEMBLE);
    for (const uint64_t id : {uint64_t{3}, uint64_t{4}}) bench->_dicSelectPC[id] = store->GetMyPCClient(id);
    bench->OnRefreshDisassemble();
    Step(3);
    const Shared<Table_Disassemble> row = store->GetTableDisassemble(0, 2);
    EXPECT_EQ(bench->_lblGetMetal->Text(), std::to_string(2 * row->MetalObtain));
    EXPECT_EQ(bench->_lblGet1->Text(), std::to_string(2 * row->GiveItemCount.at(0)));
    Shot("workbench_salvage_tab");

    // The equipment side lists its picks in the inventory's own cells; a tap on one takes it out again.
    Reply<W2C_INVEN_ITEMLIST>(
        R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":1,"Count":100}],"Result":[)"
        R"({"ItemSN":10,"ItemUID":10,"ItemType":0,"ItemKeyString":"Equip_AttackChip","StackCount":1,"EnchantLevel":2},)"
        R"({"ItemSN":11,"ItemUID":11,"ItemType":0,"ItemKeyString":"Equip_GuardChip","StackCount":1}]})");
    bench->OnBtnDisassembleEquip();
    for (const uint64_t sn : {uint64_t{10}, uint64_t{11}}) bench->_dicSelectItem[sn] = store->GetItem(sn);
    bench->OnRefreshDisassemble();
    Step(3);
    const std::vector<Ref<UIInvenItem>> listed =
        bench->_tableDisassembleItem->GetObject()->GetAllInChildren<UIInvenItem>();
    ASSERT_EQ(listed.size(), 2u);
    Shot("workbench_salvage_equipment");
    listed[0]->OnSelectItem();
    Step();
    EXPECT_EQ(bench->_dicSelectItem.size(), 1u);
    EXPECT_FALSE(bench->_dicSelectItem.Find(uint64_t{10}));

    bench->SetTab(Panel_Workbench::TABTYPE::TAB_ANDROIDENCHANT);
    bench->ChooseEnchantUnit(store->GetMyPCClient(uint64_t{1}));
    Step(30);
    EXPECT_TRUE(bench->_listActorAttr[4].IsNull()) << "turn speed has no row";
    Shot("workbench_unit_enchant_tab");
    bench->SetTab(Panel_Workbench::TABTYPE::TAB_ITEMENCHANT);
    Step(30);
    EXPECT_EQ(bench->_lblEnchantUpCount->Text(), "+0");
    Shot("workbench_equip_enchant_tab");
}

// A switch by SetTab (the storage-full questions' way) lights the tab and keeps what the other tabs had chosen; a tab
// button pressed by the player clears them.
TEST_F(WorkbenchViews, SetTabKeepsTheSelectionsThatATabButtonClears) {
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made ? made->Get<Panel_Workbench>() : nullptr;
    ASSERT_TRUE(bench);
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_DISASSEMBLE);
    Step(3);
    for (const uint64_t id : {uint64_t{3}, uint64_t{4}}) bench->_dicSelectPC[id] = store->GetMyPCClient(id);

    bench->SetTab(Panel_Workbench::TABTYPE::TAB_ITEMENCHANT);
    Step(2);
    EXPECT_EQ(bench->CurrentTab(), Panel_Workbench::TABTYPE::TAB_ITEMENCHANT);
    EXPECT_TRUE(bench->_Toggles[3]->IsOn());
    EXPECT_FALSE(bench->_Toggles[5]->IsOn());
    EXPECT_TRUE(bench->_Tabs[3]->IsActiveSelf());
    EXPECT_EQ(bench->_dicSelectPC.size(), 2u) << "SetTab clears no selection";

    bench->_Toggles[0]->OnClick();
    Step(2);
    EXPECT_EQ(bench->CurrentTab(), Panel_Workbench::TABTYPE::TAB_ANDROIDMAKING);
    EXPECT_TRUE(bench->_Tabs[0]->IsActiveSelf());
    EXPECT_TRUE(bench->_dicSelectPC.empty()) << "a tab button clears the selections";
}

// A collect or a Rush Order answered without a bundle, or without a unit or a piece in it, or with a piece that no
// table knows, still leaves its slot ready, and no result screen stays open.
TEST_F(WorkbenchViews, ACollectWithoutAnythingMadeLeavesTheSlotReadyAndShowsNoResult) {
    const std::string finished = R"({"ErrorCode":0,"IngInfoList":[{"MakingType":1,"SlotNo":0,"Status":2,)"
                                 R"("StartTime":900000,"EndTime":900100}]})";
    Reply<W2C_PCMAKING_LIST>(finished);
    Reply<W2C_EQUIPMAKING_LIST>(finished);
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made ? made->Get<Panel_Workbench>() : nullptr;
    ASSERT_TRUE(bench);
    Step(3);
    bench->SetTab(Panel_Workbench::TABTYPE::TAB_ITEMMAKING);
    Step(2);
    ASSERT_EQ(bench->_listUnitMake.size(), 8u);
    ASSERT_EQ(bench->_listEquipMake.size(), 8u);
    // The third names a piece that no table knows: its screen goes at once, and the workbench stays.
    for (const char* reward : {R"("RewardInfo":null)", R"("RewardInfo":{"PCRewardList":[],"ItemRewardList":[]})",
                               R"("RewardInfo":{"ItemRewardList":[{"UpdateType":1,"Info":{"ItemSN":99,)"
                               R"("ItemKeyString":"Equip_Nobody","ItemType":0,"StackCount":1}}]})"}) {
        store->GetPCMakerIngInfo(0)->Status = store->GetEquipMakerIngInfo(0)->Status = 2;
        bench->_listUnitMake[0]->SetStatus(store->GetPCMakerIngInfo(0));
        bench->_listEquipMake[0]->SetStatus(store->GetEquipMakerIngInfo(0));
        Reply<W2C_PCMAKING_RESULT>(std::string(R"({"ErrorCode":0,"SlotNo":0,)") + reward + "}");
        Reply<W2C_EQUIPMAKING_USEITEM>(std::string(R"({"ErrorCode":0,"SlotNo":0,)") + reward + "}");
        Step(2);
        EXPECT_TRUE(bench->_listUnitMake[0]->_goMake->IsActiveSelf()) << reward;
        EXPECT_FALSE(bench->_listUnitMake[0]->_goComplate->IsActiveSelf()) << reward;
        EXPECT_TRUE(bench->_listEquipMake[0]->_goReady->IsActiveSelf()) << reward;
        EXPECT_FALSE(Object::FindComponent<Panel_AndroidCreateResult>()) << reward;
        EXPECT_FALSE(Object::FindComponent<Panel_EquipCreateResult>()) << reward;
        EXPECT_TRUE(bench && bench->GetObject()->IsActive()) << reward;
    }
}

// The enchant tab's target is never its own material, and a piece at the top takes none; the research's share shows
// beside each cost; the stock is tested at the press, so that what was bought since the preview counts.
TEST_F(WorkbenchViews, TheEnchantTargetLeavesTheMaterialsAndTheStockIsTestedAtThePress) {
    Reply<W2C_INVEN_ITEMLIST>(
        R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":1,"Count":100}],"Result":[)"
        R"({"ItemSN":10,"ItemUID":10,"ItemType":0,"ItemKeyString":"Equip_AttackChip","StackCount":1},)"
        R"({"ItemSN":11,"ItemUID":11,"ItemType":0,"ItemKeyString":"Equip_AttackChip","StackCount":1},)"
        R"({"ItemSN":12,"ItemUID":12,"ItemType":0,"ItemKeyString":"Equip_AttackChip","StackCount":1,"EnchantLevel":10}]})");
    Reply<W2C_RESEARCH_LIST>(R"({"ErrorCode":0,"ResearchList":[{"UID":5,"ResearchKeyString":"Research_Cost",)"
                             R"("Status":1,"ResultType":7,"EffectValue":"0.1","StartTime":1,"EndTime":1}]})");
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made ? made->Get<Panel_Workbench>() : nullptr;
    ASSERT_TRUE(bench);
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_ITEMENCHANT);
    Step(3);
    bench->ChooseEnchantTarget(store->GetItem(10));
    bench->NeedItem = {store->GetItem(11)};
    bench->ChooseEnchantTarget(store->GetItem(11));
    EXPECT_TRUE(bench->NeedItem.empty()) << "the new target was a material";
    bench->NeedItem = {store->GetItem(10)};
    bench->ChooseEnchantTarget(store->GetItem(12));
    EXPECT_TRUE(bench->NeedItem.empty()) << "a piece at the top takes none";

    bench->ChooseEnchantTarget(store->GetItem(10));
    bench->NeedItem = {store->GetItem(11)};
    bench->OnRefreshEnchant();
    EXPECT_EQ(bench->_lblEnchantResearchDown->Text(), "10%");
    EXPECT_EQ(bench->_lblEnchantNeedMetal->Text(), Common::COLOR_RED + "27 Research -10%") << "30 less its tenth";
    const int asked = WebManager::Instance()->GetPendingCount();
    bench->OnBtnEnchantDecision();
    EXPECT_TRUE(Object::FindComponent<Panel_MessageBox>()) << "the pilot holds no metal";
    EXPECT_EQ(WebManager::Instance()->GetPendingCount(), asked);
    CloseBoxes();
    store->Metal = store->Nutrient = store->Power = 1000;  // bought since, without a refresh
    bench->OnBtnEnchantDecision();
    EXPECT_EQ(WebManager::Instance()->GetPendingCount(), asked + 1);
}

// The creator's doors to other screens tell them why they were opened: the robot lock's yes opens the lab told of the
// robot research; a blueprint's missing research opens it on that blueprint; its info opens the robot's book page.
TEST_F(WorkbenchViews, TheCreatorsLockAndBlueprintsOpenTheLabAndTheBookPageSetUp) {
    const Ref<Panel_Character_Creator> creator = Make<Panel_Character_Creator>(Panel_Character_Creator::kTemplate);
    ASSERT_TRUE(creator);
    creator->SetEquipment(0, 1, 1);
    Step(3);
    creator->GetObject()->FindDescendant("tabRobot")->Get<Toggle>()->OnClick();
    Step(3);
    const Ref<Object> lock = creator->GetObject()->FindDescendant("robotLock");
    ASSERT_TRUE(lock && lock->IsActive()) << "no robot research is done";
    lock->Get<Button>()->OnClick();
    Object::FindComponent<Panel_MessageBox>()->Click_Yes();
    Ref<Panel_ResearchLab> lab = Object::FindComponent<Panel_ResearchLab>();
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->DefaultResult(), RESEARCH_RESULT::ROBOT_RESEARCH) << "told before it starts";
    lab->GetObject()->Destroy();
    Step(1);

    const Ref<UICharacterCreatorBluePrint> cell = Object::FindComponent<UICharacterCreatorBluePrint>();
    ASSERT_TRUE(cell && cell->Row());
    const Shared<Table_RobotMaking> blueprint = cell->Row();
    cell->OnBtnNeedResearch();
    Object::FindComponent<Panel_MessageBox>()->Click_Yes();
    lab = Object::FindComponent<Panel_ResearchLab>();
    ASSERT_TRUE(lab);
    EXPECT_EQ(lab->CurrentTab(), Panel_ResearchLab::TABTYPE::TAB_ROBOT) << "set to open on its robot tab";
    lab->GetObject()->Destroy();
    Step(1);

    cell->OnBtnInfo();
    Step(2);
    const Ref<Panel_CharacterBookDetail> page = Object::FindComponent<Panel_CharacterBookDetail>();
    ASSERT_TRUE(page && page->Row());
    EXPECT_EQ(page->Row()->Char_Key, blueprint->PCKeyString);
}

// The lab's blueprint comes preselected while every filter is on all; a filter drops it for good, a rebuilt list keeps
// no selection behind, and the empty marker shows exactly when nothing passes. Puffin needs ten Normal Modules that
// the pilot lacks, so its make button stays shut.
TEST_F(WorkbenchViews, TheRobotFiltersDropTheSelectionAndMarkAnEmptyList) {
    const Ref<Panel_Character_Creator> creator = Make<Panel_Character_Creator>(Panel_Character_Creator::kTemplate);
    ASSERT_TRUE(creator);
    const Shared<Table_RobotMaking> puffin = store->GetTableRobotMaking("Blueprint_Puffin");
    ASSERT_TRUE(puffin);
    creator->SetTabType(Panel_Character_Creator::TABTYPE::TAB_MECHANICMAKING);
    creator->SetDefaultRobotMaking(puffin);
    Step(3);
    EXPECT_EQ(creator->SelectedBlueprint(), puffin);
    EXPECT_FALSE(creator->_btnRobotCreate->IsInteractable()) << "ten modules short";
    EXPECT_FALSE(creator->_goNotHave->IsActiveSelf());

    const struct {
        int grade, kind;
        int listed;
    } cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 0, 4}};
    for (const auto& c : cases) {
        creator->_popupGrade->SetIndex(c.grade);
        creator->_popupType->SetIndex(c.kind);
        Step(1);
        EXPECT_EQ(creator->_reGrid->MaxCellData(), c.listed) << c.grade << " " << c.kind;
        EXPECT_EQ(creator->_goNotHave->IsActiveSelf(), c.listed == 0);
        EXPECT_FALSE(creator->SelectedBlueprint()) << "the old choice is no longer shown, or was dropped for good";
        EXPECT_FALSE(creator->_btnRobotCreate->IsInteractable());
        EXPECT_EQ(creator->_lblRobotMetal->Text(), "0");
    }
}

// Twenty spare units go in requests of 17 and 3 under one waiting box, which stays up between them; one report shows
// the sums once the last batch is answered, and the store holds twenty units fewer.
TEST_F(WorkbenchViews, TwentyUnitsGoInTwoBatchesUnderOneWaitingBoxAndOneReport) {
    std::string roster;
    for (uint64_t id = 100; id < 120; ++id) {
        roster += fmt::format(R"({}{{"PCId":{},"Index":"Char_Puffin_N","Grade":2,"Level":1}})",
                              roster.empty() ? "" : ",", id);
    }
    Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)" + roster + "]}");
    const size_t before = store->GetAllPc().size();
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made->Get<Panel_Workbench>();
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_DISASSEMBLE);
    Step(3);
    for (uint64_t id = 100; id < 120; ++id) bench->_dicSelectPC[id] = store->GetMyPCClient(id);
    bench->OnBtnDisassemble();
    Step();
    const Ref<Panel_MessageBox> question = Object::FindComponent<Panel_MessageBox>();
    ASSERT_TRUE(question);
    question->Click_Yes();
    Step();
    ASSERT_TRUE(bench->_goDisassembleing) << "the waiting box is up for the whole run";
    const auto answer = [&](uint64_t from, uint64_t to, int metal) {
        std::string ids;
        for (uint64_t id = from; id < to; ++id) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        Reply<W2C_DISASSEMBLE_PC>(
            fmt::format(R"({{"ErrorCode":0,"RemovePCIDList":[{}],"RewardInfo":{{"AddMetal":{}}}}})", ids, metal));
    };
    answer(100, 117, 680);
    EXPECT_EQ(bench->_dicSelectPC.size(), 3u);
    EXPECT_TRUE(bench->_goDisassembleing);
    EXPECT_FALSE(Object::FindComponent<Panel_DisassembleResult>()) << "no report between the batches";
    Step(2);
    answer(117, 120, 120);
    Step(2);
    EXPECT_FALSE(bench->_goDisassembleing);
    const Ref<Panel_DisassembleResult> report = Object::FindComponent<Panel_DisassembleResult>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->_lblGetItem[0]->Text(), "800") << "the two batches' metal";
    EXPECT_EQ(store->GetAllPc().size(), before - 20);
    EXPECT_EQ(Object::FindComponents<Panel_DisassembleResult>().size(), 1u);
}

// A batch answered without removing anything ends the run, rather than being sent again for ever.
TEST_F(WorkbenchViews, ABatchThatRemovesNothingEndsTheRun) {
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made->Get<Panel_Workbench>();
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_DISASSEMBLE);
    Step(3);
    bench->_dicSelectPC[3] = store->GetMyPCClient(uint64_t{3});
    bench->OnBtnDisassemble();
    Step();
    Object::FindComponent<Panel_MessageBox>()->Click_Yes();
    Step();
    Reply<W2C_DISASSEMBLE_PC>(R"({"ErrorCode":0,"RemovePCIDList":[]})");
    Step(3);
    EXPECT_FALSE(bench->_goDisassembleing);
    EXPECT_EQ(bench->_dicSelectPC.size(), 1u) << "what was not removed stays chosen";
    EXPECT_FALSE(Object::FindComponent<Panel_DisassembleResult>()) << "nothing was gained";
}

// The cap boost's button and the unit creator's log buttons stay inside their windows, clear of the frames, whatever
// the window's shape.
TEST_F(WorkbenchViews, TheCapBoostAndTheCreatorKeepTheirButtonsInsideTheirWindowsAtEachShape) {
    const Ref<Panel_UnitMaxEnchant> boost = Make<Panel_UnitMaxEnchant>(Panel_UnitMaxEnchant::kTemplate);
    ASSERT_TRUE(boost);
    boost->SetUnitStatEnchant(store->GetMyPCClient(uint64_t{1}), Unowned([] {}));
    const Ref<Panel_Character_Creator> creator = Make<Panel_Character_Creator>(Panel_Character_Creator::kTemplate);
    ASSERT_TRUE(creator);
    creator->SetEquipment(0, 1, 1);
    Step(3);
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        Step(2);
        for (const Ref<Object>& screen : {boost->GetObject(), creator->GetObject()}) {
            EXPECT_EQ(ControlsOutside(*screen->FindDescendant("Window")), std::vector<std::string>{})
                << screen->Name() << " at " << width << "x" << height;
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// The repair tab's plate of bays in use and kits stands beside the bays, clear of them, and whole on the screen at
// every shape: at 4:3 it once ran off the right edge, its counts cut.
TEST_F(WorkbenchViews, TheRepairTabsCountsStandBesideTheBaysAndOnTheScreenAtEachShape) {
    Reply<W2C_PCRESTORE_SLOTLIST>(
        R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1},{"SlotNo":1,"SlotState":0}]})");
    const Ref<Object> made = MakeFromTemplate(Panel_Workbench::kTemplate, FirstUIRootObject());
    const Ref<Panel_Workbench> bench = made ? made->Get<Panel_Workbench>() : nullptr;
    ASSERT_TRUE(bench);
    bench->SetTabType(Panel_Workbench::TABTYPE::TAB_UNITRECOVERY);
    Step(3);
    ASSERT_FALSE(bench->_listUnitRecovery.empty());
    const Ref<Object> plate = made->FindDescendant("roomState");
    const Ref<Object> bay = bench->_listUnitRecovery[0]->GetObject()->FindDescendant("frame");
    ASSERT_TRUE(plate && bay);
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        Step(2);
        const Rect counts = plate->Get<Widget>()->ScreenRect();
        const Rect cell = bay->Get<Widget>()->ScreenRect();
        const std::string shape = fmt::format("{}x{}", width, height);
        EXPECT_GE(counts.min.x, 0) << shape;
        EXPECT_LE(counts.max.x, static_cast<float>(width)) << shape;
        EXPECT_GE(cell.min.x, 0) << shape;
        EXPECT_GT(counts.min.x, cell.max.x) << shape << ": the plate overlaps the bays";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace corvane
