// The workbench's maker slots on the server: what a making takes, when it may be collected, and what is refused.
#include "server/account_store.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// These keys tie the table rows below to the requests and expected results in the tests, so both
// sides must use the same constant.
constexpr char kAndroidCore[] = "Item_AndroidCore";
constexpr char kRobotCore[] = "Item_RobotCore";
constexpr char kEquipKit[] = "Item_EquipKit";
constexpr char kRushOrder[] = "Item_RushOrder";
constexpr char kChip[] = "Equip_Chip";
constexpr char kBlueprint[] = "Blueprint_Lancer";

// The fixture's tables with making rows: the first kind takes 1800 s to make, a chip 600 s, and the robot blueprint
// waits for two researches that the pilot has not done.
Shared<CorvaneTable> MakingStore() {
    Shared<CorvaneTable> store = MakeFixtureStore();
    CvTableManager& t = store->_TableManager;
    Table_PCMaking vanguard;
    vanguard.Key = "Char_Vanguard";
    vanguard.PCMakingPercentage = 30;
    // In seconds; the unit test expects exactly this gap between StartTime and EndTime.
    vanguard.PCMakingTime = 1800;
    vanguard.StartGrade = 2;
    AddRow(t._Table_PCMaking, vanguard);
    // The four items differ only in key and subtype, and the subtype is what marks the job each
    // one does in a making.
    for (auto [key, subType] :
         {std::pair{kAndroidCore, ITEM_SUB_TYPE::PC_MAKING_ANDROID},
          std::pair{kRobotCore, ITEM_SUB_TYPE::PC_MAKING_ROBOT}, std::pair{kEquipKit, ITEM_SUB_TYPE::EQUIP_MAKING},
          std::pair{kRushOrder, ITEM_SUB_TYPE::FAST_MAKING}}) {
        Table_ItemConsumable item;
        item.Key = key;
        item.ItemType = static_cast<int>(ITEM_TYPE::CONSUMABLE);
        item.ItemSubType = static_cast<int>(subType);
        AddRow(t._Table_ItemConsumable, item);
    }
    Table_ItemEquip chip;
    chip.Key = kChip;
    chip.ItemType = static_cast<int>(ITEM_TYPE::CHIP);
    chip.ItemGrade = 2;
    AddRow(t._Table_ItemEquip, chip);
    Table_EquipMaking making;
    // The same key as the chip's equipment row above, which joins the making to the item it
    // yields.
    making.Key = kChip;
    making.EquipMakingPercentage = 10;
    making.EquipMakingTime = 600;
    AddRow(t._Table_EquipMaking, making);
    Table_RobotMaking blueprint;
    blueprint.Key = kBlueprint;
    // A blueprint has a key of its own and names its unit here; a robot request sends the
    // blueprint's key, not the unit's.
    blueprint.PCKeyString = "Char_Lancer";
    blueprint.PCMakingTime = 3600;
    blueprint.MetalCost = 100;
    blueprint.NeedAICore = 1;
    blueprint.ReqResearch = {"Research_Robotics"};
    AddRow(t._Table_RobotMaking, blueprint);
    // A unit's enchantment: ten points a level, stats capped at 5.
    AddGlobalValue(t, GLOBAL_VALUE_TYPE::ENCHANT_GIVE_POINT, 10);
    AddGlobalValue(t, GLOBAL_VALUE_TYPE::MAX_ENCHANT_DEFAULT_VALUE, 5);
    // The fixture's first package is changed in place. Its item and count lists run in parallel,
    // so both must grow by the same number of entries in the same order: two Android Cores, one
    // equipment kit and one Rush Order.
    Table_StartPackage& package = *t._Table_StartPackage.Rows().front();
    package.DefaultGiveItemIndex.insert(package.DefaultGiveItemIndex.end(), {kAndroidCore, kEquipKit, kRushOrder});
    package.DefaultGiveItemCount.insert(package.DefaultGiveItemCount.end(), {2, 1, 1});
    return store;
}

struct Making : ::testing::Test {
    // The members are built before this body runs, so the server is already up with the fixture's
    // plain tables and has to be restarted on the new ones. The log-in comes last, so that the
    // account is created with the start package extended above.
    Making() {
        harness.Stop();
        WriteFile(harness.options.tablesFile, MakingStore()->Encode());
        harness.Start();
        player.LogIn();
    }

    // Position 0 is metal, 1 to 3 are nutrient and 4 is power. {190, 30, 30, 30, 90} thus costs
    // 190 metal, 90 nutrient and 90 power, which takes 1000, 800 and 600 down to 810, 710 and 510.
    Records<PCMakingResInfo> Recipe(std::array<uint16_t, 5> amounts) {
        Records<PCMakingResInfo> recipe;
        for (uint8_t p = 0; p < 5; ++p) {
            const uint8_t currency = p == 0 ? 0 : p == 4 ? 2 : 1;
            recipe.push_back(MakeShared<PCMakingResInfo>(PCMakingResInfo{p, currency, amounts[p]}));
        }
        return recipe;
    }
    // Asks the server anew on each call, as the place may change when items are spent or gained.
    // It looks at the first 50 items only and gives -1 if none of them is a Rush Order.
    int32_t RushOrderPlace() {
        for (const Shared<ItemInfo>& item : player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (item->ItemKeyString == kRushOrder) return item->InvenPos;
        }
        return -1;
    }
    // Reads the account from the data file and not from a reply, so it shows what was really
    // saved. The result is dereferenced unchecked, which relies on the constructor having logged
    // the pilot in.
    Account Stored() {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        return *store.Load(player.Wid());
    }

    // The harness must stay declared before the player, which is built from it and has to be
    // destroyed first.
    ServerHarness harness;
    Player player{harness, "maker"};
};

TEST_F(Making, EightSlotsOfEachKindAreListedOnceFromZeroWithTwoOpen) {
    const Records<PCMakingIngInfo> units = player.Send<C2W_PCMAKING_LIST>().IngInfoList;
    const Records<EquipMakingIngInfo> equipment = player.Send<C2W_EQUIPMAKING_LIST>().IngInfoList;
    ASSERT_EQ(units.size(), 8u);
    ASSERT_EQ(equipment.size(), 8u);
    for (uint8_t slot = 0; slot < 8; ++slot) {
        const uint8_t status = slot < 2 ? 0 : 3;
        EXPECT_EQ(std::tuple(units[slot]->SlotNo, units[slot]->Status), std::tuple(slot, status));
        EXPECT_EQ(std::tuple(equipment[slot]->SlotNo, equipment[slot]->Status), std::tuple(slot, status));
    }
}

TEST_F(Making, AUnitIsMadeOnTheClockAndCollectedOnce) {
    const auto made =
        player.Send<C2W_PCMAKING_CREATE>(uint8_t{0}, uint8_t{0}, uint8_t{1}, Recipe({190, 30, 30, 30, 90}), 10);
    ASSERT_EQ(made.ErrorCode, 0);
    EXPECT_EQ(made.IngInfo->Status, 1);
    EXPECT_EQ(made.IngInfo->MakingType, 1) << "a normal making";
    EXPECT_EQ(made.IngInfo->EndTime - made.IngInfo->StartTime, 1800u);
    EXPECT_EQ(std::tuple(made.RewardInfo->CurrMetal, made.RewardInfo->CurrNutrient, made.RewardInfo->CurrPower),
              std::tuple(810u, 710u, 510u));
    // The package gave two cores and this making took one.
    EXPECT_EQ(made.RewardInfo->ItemRewardList.at(0)->Info->StackCount, 1) << "one Android Core spent";

    EXPECT_EQ(player.Send<C2W_PCMAKING_RESULT>(uint8_t{0}).ErrorCode, 104) << "not done";
    harness.clock.Advance(TimeSpan::FromSeconds(1800));
    // At the exact end time the list still says 1, yet the collection below succeeds at that same
    // moment: the two treat the boundary differently.
    EXPECT_EQ(player.Send<C2W_PCMAKING_LIST>().IngInfoList.at(0)->Status, 1) << "finished only after the end";
    // Counted after the making was started, so the one extra character can only come from
    // collecting it.
    const size_t before = Stored().Characters.size();
    const auto collected = player.Send<C2W_PCMAKING_RESULT>(uint8_t{0});
    ASSERT_EQ(collected.ErrorCode, 0);
    ASSERT_EQ(collected.RewardInfo->PCRewardList.size(), 1u);
    EXPECT_EQ(collected.RewardInfo->PCRewardList[0]->Index, "Char_Vanguard");
    EXPECT_EQ(Stored().Characters.size(), before + 1);
    // The code is 103 and no longer the 104 of an unfinished making, because the slot is now
    // empty.
    EXPECT_EQ(player.Send<C2W_PCMAKING_RESULT>(uint8_t{0}).ErrorCode, 103) << "nothing is granted twice";
    EXPECT_EQ(player.Send<C2W_PCMAKING_LIST>().IngInfoList.at(0)->Status, 0);
    // The new unit comes with its enchantment budget and caps, the same as every later request finds it with.
    const PCInfo& given = *collected.RewardInfo->PCRewardList[0];
    // The pointer is copied, since the account it comes from is a temporary. A new character is
    // stored last.
    const Shared<PCInfo> kept = Stored().Characters.back();
    EXPECT_EQ(std::tuple(given.MaxEnchantCount, given.PCMaxEnchantAttrInfo->MaxAtkValue), std::tuple(10, 5));
    EXPECT_EQ(std::tuple(kept->MaxEnchantCount, kept->PCMaxEnchantAttrInfo->MaxAtkValue), std::tuple(10, 5));

    const auto log = player.Send<C2W_PCMAKING_LOG>(uint8_t{0}, uint8_t{3}, uint8_t{3}, uint8_t{0});
    ASSERT_EQ(log.ErrorCode, 0);
    ASSERT_FALSE(log.PCMakingLogList.empty());
    EXPECT_EQ(std::tuple(log.PCMakingLogList[0]->WID, log.PCMakingLogList[0]->MetalUsed), std::tuple(player.Wid(), 190))
        << "the newest making first";
    EXPECT_EQ(std::tuple(log.PCClassType, log.PCRoleType, log.PCGrade), std::tuple(3, 3, 0)) << "the filters echoed";
}

TEST_F(Making, ARushOrderFinishesAMakingAtOnce) {
    ASSERT_EQ(player.Send<C2W_EQUIPMAKING_CREATE>(uint8_t{1}, uint16_t{10}, uint16_t{500}, uint16_t{10}).ErrorCode, 0);
    // The refused try comes first and must not use up the single Rush Order, which the next
    // request needs.
    EXPECT_EQ(player.Send<C2W_EQUIPMAKING_USEITEM>(uint8_t{1}, uint8_t{1}, RushOrderPlace() + 1000).ErrorCode, 102)
        << "no Rush Order at that place";
    const auto rushed = player.Send<C2W_EQUIPMAKING_USEITEM>(uint8_t{1}, uint8_t{1}, RushOrderPlace());
    ASSERT_EQ(rushed.ErrorCode, 0);
    EXPECT_EQ(rushed.RewardInfo->ItemRewardList.at(0)->Info->ItemKeyString, kChip) << "the made item first";
    // Slot 1 is free again straight away: the Rush Order also hands the item over, so there is
    // nothing left to collect on the next line.
    EXPECT_EQ(player.Send<C2W_EQUIPMAKING_LIST>().IngInfoList.at(1)->Status, 0);
    EXPECT_EQ(player.Send<C2W_EQUIPMAKING_RESULT>(uint8_t{1}).ErrorCode, 103);
}

TEST_F(Making, ARefusedMakingChangesNothing) {
    // Unless a case names a module count it gets 10, which is a valid one, so each refusal has
    // only its intended cause.
    const auto make = [&](uint8_t special, uint8_t slot, std::array<uint16_t, 5> amounts, int32_t modules = 10) {
        return player.Send<C2W_PCMAKING_CREATE>(special, slot, uint8_t{1}, Recipe(amounts), modules).ErrorCode;
    };
    // The cases below run in a set order: those refused by rule come first, then the one making
    // that is accepted, then those that depend on its slot being busy and its metal being gone.
    const Account before = Stored();
    EXPECT_EQ(make(0, 8, {90, 30, 30, 30, 90}), 100) << "no slot 8";
    EXPECT_EQ(make(0, 0, {89, 30, 30, 30, 90}), 100) << "below the least metal";
    // 400 + 400 + 200 makes 1000; the limit holds for the sum of the three nutrient amounts.
    EXPECT_EQ(make(0, 0, {90, 400, 400, 200, 90}), 100) << "nutrient past 990";
    // Slots 0 and 1 are open, so 2 is the first locked one.
    EXPECT_EQ(make(0, 2, {90, 30, 30, 30, 90}), 103) << "a locked slot";
    EXPECT_EQ(make(1, 0, {900, 300, 300, 300, 900}, 30), 100) << "no such module count";
    EXPECT_EQ(make(0, 0, {90, 30, 30, 30, 90}, -10), 100) << "nor for a normal making, which spends none";
    // The same recipe as with 30 modules above, so there the count alone was at fault. It also
    // asks for 900 nutrient where the pilot has 800, so the research is checked ahead of the
    // price.
    EXPECT_EQ(make(1, 0, {900, 300, 300, 300, 900}), 103) << "special making waits for its research";
    EXPECT_EQ(make(0, 0, {990, 30, 30, 30, 90}), 0);
    // Only 10 metal is left by now, yet the answer is 103: a busy slot is reported before a lack
    // of money. The next case uses the free slot 1 and gets 102.
    EXPECT_EQ(make(0, 0, {90, 30, 30, 30, 90}), 103) << "the slot is busy";
    EXPECT_EQ(make(0, 1, {90, 30, 30, 30, 90}), 102) << "the metal is spent";
    EXPECT_EQ(player.Send<C2W_EQUIPMAKING_CREATE>(uint8_t{0}, uint16_t{9}, uint16_t{10}, uint16_t{10}).ErrorCode, 100);
    EXPECT_EQ(player.Send<C2W_PCMAKING_ROBOT_CREATE>(std::string(kBlueprint), uint8_t{1}).ErrorCode, 103)
        << "the robot research is not done";
    // An unknown blueprint gives 101, unlike the known one above that is merely not yet unlocked.
    EXPECT_EQ(player.Send<C2W_PCMAKING_ROBOT_CREATE>(std::string("Blueprint_None"), uint8_t{1}).ErrorCode, 101);
    const Account after = Stored();
    EXPECT_EQ(after.Money.Metal, before.Money.Metal - 990) << "only the one making was paid for";
    EXPECT_EQ(after.UnitMakers.at(1)->ResultKey, "");
}

TEST_F(Making, TheLogsListTheStandInPilotsAndRefuseUnknownFilters) {
    const auto equipment = player.Send<C2W_EQUIPMAKING_LOG>(uint8_t{6}, uint8_t{0});
    ASSERT_EQ(equipment.ErrorCode, 0);
    EXPECT_FALSE(equipment.EquipMakingLogList.empty());
    for (const Shared<EquipMakingLogInfo>& entry : equipment.EquipMakingLogList) {
        EXPECT_GE(entry->MetalUsed, 10);
        EXPECT_LE(entry->PowerUsed, 990);
    }
    // A filter that is known but matches nothing gives an empty list, whereas the unknown value 4
    // below is an error.
    EXPECT_TRUE(player.Send<C2W_EQUIPMAKING_LOG>(uint8_t{1}, uint8_t{0}).EquipMakingLogList.empty())
        << "no special chips are made";
    EXPECT_EQ(player.Send<C2W_EQUIPMAKING_LOG>(uint8_t{4}, uint8_t{0}).ErrorCode, 100);
    // The first three filters are the ones accepted in the unit test above, so the 7 alone causes
    // the refusal.
    EXPECT_EQ(player.Send<C2W_PCMAKING_LOG>(uint8_t{0}, uint8_t{3}, uint8_t{3}, uint8_t{7}).ErrorCode, 100);
}

}  // namespace
}  // namespace corvane::test
