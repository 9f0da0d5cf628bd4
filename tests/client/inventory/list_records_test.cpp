#include <algorithm>

#include <gtest/gtest.h>

#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/item_cell_inven_item.h"
#include "client/rules/account_fixture.h"

namespace corvane {
namespace {

class ListRecordsTest : public testing_rules::AccountFixture {};

TEST_F(ListRecordsTest, CharacterRecordsReadTheirCharacterLive) {
    const Shared<ClientPcInfo> ranger = Own(1, testing_rules::kRanger, 3, 12);
    const Shared<ClientPcInfo> warden = Own(2, testing_rules::kWarden, 5, 12);
    Reply<C2W_SQUAD_LIST>([&](MySquadInfoResult& result) { result.Result = {Squad(3, {0, 2})}; });
    ItemCellInvenCharacter first, second;
    first.pcInfo = ranger;
    second.pcInfo = warden;
    EXPECT_EQ(first.GetUse(), -1);
    EXPECT_EQ(second.GetUse(), 3);
    EXPECT_EQ(second.GetName(), "Warden");
    EXPECT_EQ(first.GetTargetType(), 0);
    EXPECT_TRUE(first.IsCharUpGradeView);
    // Level 12 at grade 3: 100 + 11 × 5.5 = 160.5 attack, shown from the store's own grid.
    EXPECT_EQ(first.GetAtt(), 160.5f);
    EXPECT_EQ(first.GetApply(), 0.9f);

    // The list orders compare records through the list's interface: equal levels, the higher grade first.
    std::vector<IReuseCellData*> list{&first, &second};
    std::sort(list.begin(), list.end(),
              [](const IReuseCellData* a, const IReuseCellData* b) { return Common::SortLevel(*a, *b, 1) < 0; });
    EXPECT_EQ(list.front()->GetPCID(), 2u);
    ranger->Level = 40;
    std::sort(list.begin(), list.end(),
              [](const IReuseCellData* a, const IReuseCellData* b) { return Common::SortLevel(*a, *b, 1) < 0; });
    EXPECT_EQ(list.front()->GetPCID(), 1u);
}

TEST_F(ListRecordsTest, ItemRecordsStandTheSerialForTheirTime) {
    ItemInfo info;
    info.ItemSN = 5005;
    info.ItemKeyString = fixture.rifle->Key;
    info.ItemType = ToNumber(ITEM_TYPE::CHIP);
    info.EnchantLevel = 3;
    fixture.rifle->ItemName = "Marksman Rifle";
    ItemCellInvenItem rifle;
    rifle.itemInfo = MakeShared<ClientItemInfo>(info, *account);
    EXPECT_EQ(rifle.GetGrade(), 3);
    EXPECT_EQ(rifle.GetName(), "Marksman Rifle");
    EXPECT_EQ(rifle.GetGetTime(), 5005u);
    EXPECT_EQ(rifle.GetPCID(), 5005u);
    EXPECT_EQ(rifle.GetUse(), 0);
    rifle.itemInfo->EquippedPCID = 7;
    EXPECT_EQ(rifle.GetUse(), 1);

    info.ItemKeyString = "Mat_Alloy";
    ItemCellInvenItem material;
    material.itemInfo = MakeShared<ClientItemInfo>(info, *account);
    EXPECT_EQ(material.GetGrade(), 0);
    EXPECT_EQ(material.GetName(), "");
}

}  // namespace
}  // namespace corvane
