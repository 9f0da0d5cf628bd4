// The seasoned start that tests and journeys ask for: the ordinary start raised, with spares and equipment beside it.
#include "server/starter_kit.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

TEST(TestStart, RaisesTheCrewAndAddsSparesTicketsAndEquipment) {
    ServerHarness harness{2};  // a Vanguard and a Medic, the master; the Lancer is a kind the start lacks
    harness.server->UseTestStart(TestStart{.level = 30});
    Player player{harness, "seasoned"};
    player.LogIn();
    const Records<PCInfo> crew = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    ASSERT_EQ(crew.size(), 4u);
    for (const Shared<PCInfo>& pc : crew) {
        EXPECT_EQ(pc->Level, 30) << pc->Index;
        EXPECT_EQ(pc->HP, pc->MaxHP);
    }
    EXPECT_EQ(crew[2]->Index, "Char_Medic") << "a second of the master's kind";
    EXPECT_EQ(crew[3]->Index, "Char_Lancer");
    for (const Shared<SquadInfo>& squad : player.Send<C2W_SQUAD_LIST>().Result) {
        for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) {
            EXPECT_NE(cell->PCId, crew[2]->PCId);
            EXPECT_NE(cell->PCId, crew[3]->PCId);
        }
    }
    std::map<std::string, int32_t> held;
    for (const Shared<ItemInfo>& item : player.Send<C2W_INVEN_ITEMLIST>(0, 0, 50).Result) {
        held[item->ItemKeyString] += item->StackCount;
    }
    EXPECT_EQ(held["Consumable_CoreKey"], 2);
    EXPECT_EQ(held[kChip], 1);
    EXPECT_EQ(held[kOs], 1);
    EXPECT_EQ(held[kRepairKit], 2) << "the ordinary start is all there";
}

TEST(TestStart, TheOrdinaryStartAndOlderAccountsStayAsTheyAre) {
    ServerHarness harness{2};
    Player before{harness, "before"};
    before.LogIn();
    harness.server->UseTestStart(TestStart{.level = 30});
    before.LogIn();
    const Records<PCInfo> crew = before.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    ASSERT_EQ(crew.size(), 2u);
    EXPECT_EQ(crew[0]->Level, 1);
    for (const Shared<ItemInfo>& item : before.Send<C2W_INVEN_ITEMLIST>(0, 0, 50).Result) {
        EXPECT_NE(item->ItemKeyString, kChip);
    }
}

}  // namespace
}  // namespace corvane::test
