// The pickers that the workbench, the lab and the crew record open, reached as their openers reach them: by their
// setters before they start, then by taps and replies.
#include <gtest/gtest.h>

#include "client/app/key_listener.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/inventory/panel_item_equip_inventory.h"
#include "client/inventory/panel_item_inventory.h"
#include "client/inventory/panel_item_mat_inventory.h"
#include "client/inventory/panel_item_warehouse.h"
#include "client/inventory/panel_pc_warehouse.h"
#include "client/inventory/ui_inven_item.h"
#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/ui/reuse_grid.h"
#include "platform/base/format.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Wren (1) leads the lobby; Rook (2) and a spare Wren (3) stand beside her. The hold has B-grade Attack Chips from
// serial 10 on, Wren wearing serial 10 in her first chip position, and a Guard Chip (serial 40).
class Pickers : public LobbyScene {
protected:
    // Wren herself is not in this reply: she comes with LobbyScene, and these two rows join her in
    // the store.
    Pickers() {
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":2,"Index":"Char_Rook_N","Grade":3,"Level":30,"HP":500,"MaxHP":500},)"
                          R"({"PCId":3,"Index":"Char_TU_Leader_N","Grade":3,"Level":1,"HP":500,"MaxHP":500}]})");
    }

    // Fills the hold with chips from serial 10 upwards and the Guard Chip. The enchant values go
    // to serial 10 alone: Hold(6, 75, 9) gives it level 9 with 75 points. Keep chips at 30 or
    // fewer, since a 31st would take serial 40, which is the Guard Chip's.
    void Hold(int chips, int enchantPoint = 0, int targetLevel = 0) {
        std::string items;
        for (int i = 0; i < chips; ++i) {
            // Each row ends in a comma because the Guard Chip's row is appended after the loop, so
            // the array is valid JSON even with no chips at all. The doubled braces are literal
            // ones to fmt.
            items += fmt::format(
                R"({{"ItemSN":{0},"ItemUID":{0},"ItemType":0,"ItemKeyString":"Equip_AttackChip",)"
                R"("StackCount":1{1}}},)",
                10 + i,
                i == 0 ? fmt::format(R"(,"EnchantLevel":{},"EnchantPoint":{})", targetLevel, enchantPoint) : "");
        }
        items += R"({"ItemSN":40,"ItemUID":40,"ItemType":0,"ItemKeyString":"Equip_GuardChip","StackCount":1})";
        Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":1,"Count":100}],"Result":[)" + items +
                                  "]}");
    }

    // Builds the panel from its own template but runs no frame, so a test can call the setter
    // before the first Step.
    template <class Panel>
    static Ref<Panel> Make() {
        return ResourceManager::LoadUIPrefab(Panel::kTemplate)->Instantiate(FirstUIRootObject())->template Get<Panel>();
    }
    static int Boxes() { return static_cast<int>(Object::FindComponents<Panel_MessageBox>().size()); }
    static std::vector<std::shared_ptr<ItemCellInvenItem>> Listed(const Ref<UIReuseGrid>& grid) {
        std::vector<std::shared_ptr<ItemCellInvenItem>> records;
        for (const ReuseCellRecord& record : grid->GetCellData()) {
            // Records of another cell type are passed over, so the size of the result counts item
            // cells alone.
            if (const auto item = std::dynamic_pointer_cast<ItemCellInvenItem>(record)) records.push_back(item);
        }
        return records;
    }
    // Returns null when the serial is not listed, which a test can also use to show that a piece
    // was left out.
    static std::shared_ptr<ItemCellInvenItem> RecordOf(const Ref<UIReuseGrid>& grid, uint64_t itemSN) {
        for (const auto& record : Listed(grid)) {
            if (record->itemInfo->ItemSN == itemSN) return record;
        }
        return nullptr;
    }
    static void Tap(const std::shared_ptr<ItemCellInvenItem>& record) {
        // An ASSERT in a helper ends the helper alone: after a missing record the test goes on,
        // with the failure noted and no tap made.
        ASSERT_TRUE(record);
        record->callbackSelect(true);
        Step();
    }
};

TEST_F(Pickers, TheMaterialPreviewGainsALevelForExactlyItsWorthAndStopsAtTheTop) {
    Hold(3);
    const Ref<Panel_ItemMatInventory> picker = Make<Panel_ItemMatInventory>();
    // No handover is given, as this test never presses the decision button.
    picker->SetMaterial(store->GetItem(10), {}, nullptr);
    Step();
    EXPECT_EQ(picker->_lblEnchantUpCount->Text(), "+0");
    EXPECT_FALSE(picker->_goAfterStat->IsActiveSelf());
    EXPECT_EQ(picker->_lblEnchantNeedMetal->Text(), "-");
    EXPECT_EQ(RecordOf(picker->_gridItemList, 10), nullptr) << "the target is no material";

    Tap(RecordOf(picker->_gridItemList, 11));  // a B chip is worth exactly the first level
    EXPECT_EQ(picker->UpCount(), 1);
    EXPECT_EQ(picker->_lblEnchantUpCount->Text(), "+1");
    EXPECT_TRUE(picker->_goAfterStat->IsActiveSelf());
    // The chip's worth is used up by the level it buys, so the points start from 0 again. The
    // number after the slash is left open, as it comes from the tables.
    EXPECT_EQ(picker->_lblEnchantExp->Text().substr(0, 4), "0 / ");
    EXPECT_EQ(picker->_lblEnchantNeedMetal->Text(), Common::COLOR_RED + "30") << "the pilot holds no metal";
    Tap(RecordOf(picker->_gridItemList, 11));
    EXPECT_EQ(picker->UpCount(), 0) << "a chosen piece goes back without a question";
}

// From level 9 with 75 points a single chip reaches level 10. Serials 11 to 15 are the candidates
// of the press, so one is taken and the other four are refused together; a later tap on its own is
// refused again.
TEST_F(Pickers, PastTheTopEveryFurtherMaterialIsRefusedOnceAPress) {
    Hold(6, 75, 9);
    const Ref<Panel_ItemMatInventory> picker = Make<Panel_ItemMatInventory>();
    picker->SetMaterial(store->GetItem(10), {}, nullptr);
    Step();
    picker->OnBtnBRankSelect();
    Step();
    EXPECT_EQ(picker->SimulatedLevel(), 10);
    EXPECT_EQ(picker->UpCount(), 1);
    EXPECT_EQ(picker->Chosen().size(), 1u);
    EXPECT_EQ(Boxes(), 1) << "one box for the press, not one for each refused candidate";
    // The box of the press is closed first, so message 849 can only come from the tap that
    // follows.
    CloseBoxes();
    Tap(RecordOf(picker->_gridItemList, 13));
    EXPECT_TRUE(BoxSays(Localization::Get(849)));
}

TEST_F(Pickers, TheBGradeButtonTakesSeventeenThenSaysSoAndASecondPressPutsThemBack) {
    // The target is the Guard Chip this time, and 21 Attack Chips (serials 10 to 30) leave
    // candidates over once the button has taken 17.
    Hold(21);
    const Ref<Panel_ItemMatInventory> picker = Make<Panel_ItemMatInventory>();
    Records<ClientItemInfo> handed;
    picker->SetMaterial(store->GetItem(40), {}, Unowned([&](Records<ClientItemInfo> chosen) { handed = chosen; }));
    Step();
    picker->OnBtnBRankSelect();
    Step();
    EXPECT_EQ(picker->Chosen().size(), 17u);
    EXPECT_EQ(Boxes(), 1);
    CloseBoxes();
    picker->OnBtnBRankSelect();
    Step();
    EXPECT_TRUE(picker->Chosen().empty());
    CloseBoxes();
    // One piece is chosen after the clearing press, so the handover would show anything left of
    // the first seventeen. The callback runs inside OnBtnMatrialDecision, which is why handed is
    // read without a Step.
    Tap(RecordOf(picker->_gridItemList, 12));
    picker->OnBtnMatrialDecision();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0]->ItemSN, 12u);
}

TEST_F(Pickers, TheSlotPickerListsWhatFitsPreselectsTheSlotAndARefusedTakingOffEndsTheChange) {
    Hold(2);
    // Puts serial 11 on the spare Wren, so the picker, which is opened for Wren, finds the piece
    // worn by someone else.
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":11,"TargetPCID":3,"TargetEquipSlotNo":1})");
    const Ref<Panel_ItemEquipInventory> picker = Make<Panel_ItemEquipInventory>();
    picker->SetEquipPc(ITEM_TYPE::CHIP, 1, "Char_TU_Leader_N", 1, 0);
    Step();
    EXPECT_EQ(Listed(picker->_gridItemList).size(), 3u) << "both Attack Chips and the Guard Chip fit a chip slot";
    EXPECT_EQ(picker->_currentItemName->Text(), "-");
    Tap(RecordOf(picker->_gridItemList, 11));  // worn by the spare Wren
    EXPECT_TRUE(picker->_goBtnEquip->IsActiveSelf());
    picker->OnBtnEquip();
    Step();
    ASSERT_TRUE(BoxSays(Localization::Get(851)));
    // The yes starts the take-off alone. changeEquip is true from here until its reply comes,
    // because the fitting may only follow a take-off that succeeded.
    for (const Ref<Panel_MessageBox>& box : Object::FindComponents<Panel_MessageBox>()) box->Click_Yes();
    Step();
    EXPECT_TRUE(picker->changeEquip);
    // A refusal has to clear both flags, or the picker would go on waiting for a change that will
    // not come. In the older picker's test the same reply with ErrorCode 0 leaves
    // waitMessageDialog true instead.
    Reply<W2C_UNSET_EQUIPITEM>(R"({"ErrorCode":103})");
    Step(2);
    EXPECT_FALSE(picker->changeEquip);
    EXPECT_FALSE(picker->waitMessageDialog);
    EXPECT_TRUE(picker->GetObject()) << "left open for another try";
}

// One panel class plays two parts here, decided by the setter called: SetCharUpGrade hands over a
// single crew member at a tap, while SetDisassemble gathers a selection and hands it over after
// the decision button and a yes.
TEST_F(Pickers, TheCrewPickersHandOverAndALockedChoiceLeavesTheDisassembly) {
    const Ref<Panel_PcWarehouse> promotion = Make<Panel_PcWarehouse>();
    Shared<ClientPcInfo> promoted;
    promotion->SetCharUpGrade(Unowned([&](Shared<ClientPcInfo> pc) { promoted = pc; }));
    Step();
    const auto first = std::dynamic_pointer_cast<ItemCellInvenCharacter>(promotion->_reUseGrid->GetCellData().at(0));
    first->callbackSelect();
    Step(30);
    // This compares pointers: the caller receives the very record the cell shows, not an equal
    // copy.
    EXPECT_EQ(promoted, first->pcInfo);

    const Ref<Panel_PcWarehouse> apart = Make<Panel_PcWarehouse>();
    Records<ClientPcInfo> handed;
    apart->SetDisassemble({}, Unowned([&](Records<ClientPcInfo> chosen) { handed = chosen; }));
    Step();
    apart->OnBtnAllSelect();
    const size_t all = apart->DisassembleSelection().size();
    // The call to front() below needs at least one chosen member, so an empty selection ends the
    // test here.
    ASSERT_GE(all, 1u);
    const uint64_t locked = apart->DisassembleSelection().front()->PCId;
    // The lock arrives as a server reply while the picker is open, so the selection has to follow
    // the store and not just the taps. The count in all was read before it, which makes all - 1
    // the number expected from here on.
    Reply<W2C_PCLOCK_CHANGE_STATE>(fmt::format(R"({{"ErrorCode":0,"Pcid":{},"State":1}})", locked));
    Step();
    EXPECT_EQ(apart->DisassembleSelection().size(), all - 1);
    apart->OnBtnDecision();
    Step();
    ASSERT_TRUE(BoxSays(Localization::Get(300))) << "a crew member of grade A or more is asked about";
    for (const Ref<Panel_MessageBox>& box : Object::FindComponents<Panel_MessageBox>()) box->Click_Yes();
    Step(30);
    EXPECT_EQ(handed.size(), all - 1);
}

TEST_F(Pickers, TheCorePickerPutsTheBestFitFirstLeavesTheTargetOutAndAsksWithTheFit) {
    const Ref<Panel_PcWarehouse> picker = Make<Panel_PcWarehouse>();
    // The first argument is the crew member who takes the core, here Wren (1), and so the one
    // missing from the list.
    picker->SetEquipPc(1, 2, 0);
    Step();
    const std::vector<ReuseCellRecord>& listed = picker->_reUseGrid->GetCellData();
    ASSERT_EQ(listed.size(), 2u) << "Rook and the spare Wren; Wren herself is the target";
    const auto first = std::dynamic_pointer_cast<ItemCellInvenCharacter>(listed[0]);
    EXPECT_EQ(first->pcInfo->PCId, 3u) << "a second of her own kind fits best";
    first->callbackSelect();
    Step();
    // The fit goes into message 335 as a whole percentage, 100 for the spare Wren.
    EXPECT_TRUE(BoxSays(Format(Localization::Get(335), "100")));
    EXPECT_TRUE(BoxSays(Common::COLOR_GREEN)) << "the bonuses take the colour of the fit";
}

TEST_F(Pickers, TheEquipmentPickersHandOverOnePieceOrEveryPieceAlike) {
    // Serial 10 starts at +2 while 11 and 12 stay plain, so the double click below must group by
    // kind and not by enchant level.
    Hold(3, 0, 2);
    const Ref<Panel_ItemInventory> enchant = Make<Panel_ItemInventory>();
    Shared<ClientItemInfo> target;
    enchant->SetEnchant(Unowned([&](Shared<ClientItemInfo> item) { target = item; }));
    Step();
    Tap(RecordOf(enchant->_gridItemList, 40));
    Step(30);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->ItemSN, 40u);

    const Ref<Panel_ItemInventory> apart = Make<Panel_ItemInventory>();
    Records<ClientItemInfo> handed;
    apart->SetDisassemble({}, Unowned([&](Records<ClientItemInfo> chosen) { handed = chosen; }));
    Step();
    // A double click on one piece chooses its whole kind: serials 10, 11 and 12, three of the four
    // pieces in the hold, with the Guard Chip left out.
    RecordOf(apart->_gridItemList, 11)->callbackDoubleClick();
    EXPECT_EQ(apart->DisassembleSelection().size(), 3u) << "every Attack Chip, the +2 one too";
    apart->OnBtnMatrialDecision();
    Step();
    ASSERT_TRUE(BoxSays(Localization::Get(294))) << "a +2 piece is asked about";
    for (const Ref<Panel_MessageBox>& box : Object::FindComponents<Panel_MessageBox>()) box->Click_Yes();
    Step(30);
    EXPECT_EQ(handed.size(), 3u);
}

// Here a tap alone starts the exchange, without the equip button and the question that
// Panel_ItemEquipInventory puts before it.
TEST_F(Pickers, TheOlderPickerTakesAWornPieceOffItsWearerBeforeFittingIt) {
    Hold(2);
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":11,"TargetPCID":3,"TargetEquipSlotNo":1})");
    const Ref<Panel_ItemWarehouse> picker = Make<Panel_ItemWarehouse>();
    picker->SetEquipPc(ITEM_TYPE::CHIP, 1, "Char_TU_Leader_N", 1, 0);
    Step(2);
    Ref<UIInvenItem> worn;
    // This picker is read through its views and not through grid records, so the piece is found by
    // the serial a view reports.
    for (const Ref<UIInvenItem>& view : picker->Views()) {
        if (view->GetItemSN() == 11) worn = view;
    }
    ASSERT_TRUE(worn);
    worn->OnSelectItem();
    Step();
    EXPECT_TRUE(picker->changeEquip) << "the tap reaches the selection and starts the exchange";
    // With the piece off the spare Wren the picker can send the fitting. changeEquip drops because
    // the take-off is settled, and waitMessageDialog is up because the fitting's own reply is
    // still to come.
    Reply<W2C_UNSET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":11,"TargetPCID":3,"TargetEquipSlotNo":1})");
    Step(2);
    EXPECT_FALSE(picker->changeEquip) << "the fitting went out once the piece came off";
    EXPECT_TRUE(picker->waitMessageDialog);
}

}  // namespace
}  // namespace corvane
