// The workbench's views on an account played from replies: a repair bay through a repair's life, the disassembly
// cells filled and the salvage report, and the cap boost's preview, its removal of a material and its one callback.
#include <gtest/gtest.h>

#include "client/datastore/client_records.h"
#include "client/lobby/lobby_fixture.h"
#include "client/webapi/model/records.h"
#include "client/workbench/panel_disassemble_result.h"
#include "client/workbench/panel_unit_max_enchant.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_disassemble_cells.h"
#include "client/workbench/ui_unit_recovery.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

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
}

}  // namespace
}  // namespace corvane
