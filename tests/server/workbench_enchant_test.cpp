// The workbench's enchants and disassembly on the server: each by the workbench's own reckoning, each refusal
// changing nothing.
#include "server_fixture.h"

#include "client/tables/model/enums.h"

namespace corvane::test {
namespace {

constexpr char kChip[] = "Equip_Chip";
constexpr char kResetChip[] = "Item_ResetChip";
constexpr char kModule[] = "Normal_Module";

// Adds a row that has only its key and returns it for filling in. Callers set the other fields
// after the row is in the table, so the table and the caller must share one row.
template <class Row>
Shared<Row> Add(DataTable<Row>& table, std::string key) {
    auto row = MakeShared<Row>();
    row->Key = std::move(key);
    table.Add(row);
    return row;
}

// The fixture's pilot with four enchant chips (grade 3, 25 points each), a reset chip, and the workbench's tables:
// chip levels needing 10, 10, 10 and then 100 points; costs 3, 2 and 1 a point; 10 enchant points a level, caps from
// 5, 0.1 attack a point; a grade-2 material giving 40 points, half to attack; caps 6 and 7 needing 15 and 20.
Shared<CorvaneTable> WorkbenchStore() {
    // The six here matches the harness{6} of the fixture, and the tests count on six characters:
    // two in the squad and four free.
    Shared<CorvaneTable> store = MakeFixtureStore(6);
    CvTableManager& t = store->_TableManager;
    // Keys and counts are parallel lists, so both are extended in the same order: four of the
    // chip, one reset chip. The module is left out, so the modules seen later come from
    // disassembly alone.
    Table_StartPackage& package = *t._Table_StartPackage.Rows().at(0);
    package.DefaultGiveItemIndex.insert(package.DefaultGiveItemIndex.end(), {kChip, kResetChip});
    package.DefaultGiveItemCount.insert(package.DefaultGiveItemCount.end(), {4, 1});
    const auto chip = Add(t._Table_ItemEquip, kChip);
    chip->ItemType = static_cast<int>(ITEM_TYPE::CHIP);
    // The grade ties the chip to other rows: the enchant row with key 3 below, and the item row of
    // grade 3 in the disassembly table.
    chip->ItemGrade = 3;
    chip->EnchantUpgRate = 1;
    const auto grade = Add(t._Table_Enchant, "3");
    grade->RequireUpgrade01 = grade->RequireUpgrade02 = grade->RequireUpgrade03 = 10;
    grade->RequireUpgrade04 = 100;
    grade->OfferUpgradeValue = 25;
    // The key is the enchant level. All ten levels cost the same, so a price depends on the points
    // alone: 50 points take 150 metal and 50 power.
    for (int level = 0; level < 10; ++level) {
        const auto cost = Add(t._Table_EnchantCost, std::to_string(level));
        cost->EquipUpMetalRatio = 3;
        cost->EquipUpNutrientRatio = 2;
        cost->EquipUpPowerRatio = 1;
    }
    for (const auto& [key, subType] :
         {std::pair{kResetChip, ITEM_SUB_TYPE::PC_ENCHANT_INIT}, {kModule, ITEM_SUB_TYPE::NORMAL_MODULE}}) {
        const auto item = Add(t._Table_ItemConsumable, key);
        item->ItemType = static_cast<int>(ITEM_TYPE::CONSUMABLE);
        item->ItemSubType = static_cast<int>(subType);
    }
    // The type's number makes the key unique and is also stored in Type.
    const auto global = [&](GLOBAL_VALUE_TYPE type, double value) {
        const auto row = Add(t._Table_GlobalValue, "GV_" + std::to_string(static_cast<int>(type)));
        row->Type = static_cast<int32_t>(type);
        row->Value = value;
    };
    global(GLOBAL_VALUE_TYPE::ENCHANT_GIVE_POINT, 10);
    global(GLOBAL_VALUE_TYPE::MAX_ENCHANT_DEFAULT_VALUE, 5);
    // Row 0 is the one that attack uses: three attack points are expected to give 0.3. The other
    // rows hold clearly different values, so a mixed-up row would show in the result.
    Add(t._Table_PCEnchant_StatUpValue, "0")->StatUpValue = 0.1;
    Add(t._Table_PCEnchant_StatUpValue, "1")->StatUpValue = 1;
    Add(t._Table_PCEnchant_StatUpValue, "2")->StatUpValue = 10;
    // Two materials of 40 points give 80, of which attack gets 40 and defence and HP get 20 each.
    // Evasion has no share, so its cap must stay at 5.
    const auto shares = Add(t._Table_PCEnchant_Proportion, "Shares");
    shares->ATKPercentage = 0.5;
    shares->DEFPercentage = shares->HPPercentage = 0.25;
    Add(t._Table_PCEnchant_ReinforValue, "2")->GiveReinforceValue = 40;
    // The key is the cap to be reached, not the one held: going from 5 to 6 takes 15 points, and
    // from 6 to 7 another 20.
    Add(t._Table_PCEnchant_ReqReinforValue, "6")->NeedPoint = 15;
    Add(t._Table_PCEnchant_ReqReinforValue, "7")->NeedPoint = 20;
    // The two rows differ in metal, so the reward shows which one was used: 40 for a character of
    // grade 2, 30 for an item of grade 3. Power and modules are alike for both.
    for (const auto& [type, grade, metal] :
         {std::tuple{DISASSEMBLE_TYPE::PC, 2, 40}, {DISASSEMBLE_TYPE::ITEM, 3, 30}}) {
        const auto row = Add(t._Table_Disassemble, "Disassemble_" + std::to_string(static_cast<int>(type)));
        row->DisassembleType = static_cast<int>(type);
        row->Grade = grade;
        row->MetalObtain = metal;
        row->PowerObtain = 5;
        row->GiveItemKeyString = {kModule};
        row->GiveItemCount = {2};
    }
    return store;
}

struct Workbench : ::testing::Test {
    ServerHarness harness{6};
    // Members are initialised in the order they are declared, so this runs after the harness
    // exists and before the player logs in. Moved below the player, it would let the pilot start
    // on the plain fixture tables, without chips.
    bool restocked = Restock();
    Player player{harness, "workbench"};
    LoginResult login = player.LogIn();

    // The result is always true; it exists so that the call can initialise a member.
    bool Restock() {
        harness.Stop();
        WriteFile(harness.options.tablesFile, WorkbenchStore()->Encode());
        harness.Start();
        return true;
    }
    // Asks the server each time, so positions shift once characters are consumed. Tests that
    // remove some take their ids or records beforehand.
    Records<PCInfo> Characters() { return player.Send<C2W_PC2S_LIST>(1, 0, 20).Result; }
    // The characters of squad 1 are its first two; the master is the second; the other four are free.
    uint64_t Pc(size_t i) { return Characters().at(i)->PCId; }
    // Keeps the server's order, so after an enchant that consumed the second and third chips the
    // target is still the first.
    Records<ItemInfo> Chips() {
        Records<ItemInfo> chips;
        for (const Shared<ItemInfo>& item : player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (item->ItemKeyString == kChip) chips.push_back(item);
        }
        return chips;
    }
};

TEST_F(Workbench, AnEnchantConsumesItsMaterialsClimbsAndPays) {
    const Records<ItemInfo> chips = Chips();
    ASSERT_EQ(chips.size(), 4u);
    const auto enchant = [&](Shared<ItemInfo> target, Records<ItemInfo> materials) {
        return player.Send<C2W_ENCHANT>(target, materials);
    };
    EXPECT_EQ(enchant(chips[0], {chips[1], chips[1]}).ErrorCode, 100) << "a material named twice";
    EXPECT_EQ(enchant(chips[0], {}).ErrorCode, 100);
    EXPECT_EQ(enchant(chips[0], Records<ItemInfo>(18, chips[1])).ErrorCode, 100) << "more than 17";
    EXPECT_EQ(enchant(chips[0], {chips[1], chips[0]}).ErrorCode, 103) << "the target as its own material";
    // A copy of a real chip with only the serial number changed, so the refusal rests on that
    // number and not on the kind of item.
    auto stranger = MakeShared<ItemInfo>(*chips[1]);
    stranger->ItemSN = 999999;
    EXPECT_EQ(enchant(chips[0], {stranger}).ErrorCode, 101);
    EXPECT_EQ(Chips().size(), 4u) << "the refusals took nothing";

    const auto done = enchant(chips[0], {chips[1], chips[2]});
    ASSERT_EQ(done.ErrorCode, 0);
    EXPECT_EQ(std::tuple(done.ItemSN, done.EnchantLevel, done.EnchantPoint), std::tuple(chips[0]->ItemSN, 3, 20))
        << "50 points: three levels of 10, 20 toward the fourth";
    EXPECT_EQ(done.RewardInfo->CurrMetal, 1000u - 150u) << "3 metal a point";
    EXPECT_EQ(done.RewardInfo->CurrPower, 600u - 50u);
    // Each consumed chip has its own entry, because chips are separate items with their own serial
    // numbers, not a stack.
    ASSERT_EQ(done.RewardInfo->ItemRewardList.size(), 2u);
    EXPECT_EQ(done.RewardInfo->ItemRewardList[0]->UpdateType, 2) << "the materials are gone";
    EXPECT_EQ(Chips().size(), 2u);
    EXPECT_EQ(Chips().at(0)->EnchantLevel, 3);
}

TEST_F(Workbench, UnitPointsStayWithinTheBudgetAndTheCapsAndAResetChipTakesThemBack) {
    const uint64_t pc = Pc(2);
    const auto spend = [&](int32_t attack, int32_t defence, int32_t hp = 0) {
        return player.Send<C2W_PC_ENCHANT>(pc, MakeShared<PCEnchantInfo>(PCEnchantInfo{attack, defence, hp}));
    };
    EXPECT_EQ(Characters().at(2)->MaxEnchantCount, 10) << "level 1, ten a level";
    EXPECT_EQ(Characters().at(2)->PCMaxEnchantAttrInfo->MaxAtkValue, 5);
    EXPECT_EQ(player.Send<C2W_PCENCHANT_RESET>(pc).ErrorCode, 103) << "nothing to reset yet";
    EXPECT_EQ(spend(6, 0).ErrorCode, 103) << "past the attack cap of 5";
    EXPECT_EQ(spend(-1, 2).ErrorCode, 100);
    EXPECT_EQ(spend(0, 0).ErrorCode, 100);
    // Points add up over calls. This spends 8 of the 10: attack 3 and defence 5, the latter
    // exactly at its cap.
    const auto first = spend(3, 5);
    ASSERT_EQ(first.ErrorCode, 0);
    // Compared exactly, not nearly: in doubles, 3 * 0.1 gives 0.30000000000000004, which is not
    // equal to 0.3, so a plain product would fail here.
    EXPECT_EQ(first.Info->PCEnchantAttrInfoList.at(0)->AttrValue, 0.3) << "exactly three tenths";
    // Attack would reach 5 and HP 1, both within their caps, so only the total of 8 + 3 can refuse
    // this.
    EXPECT_EQ(spend(2, 0, 1).ErrorCode, 103) << "11 points of a budget of 10";
    // Brings attack to 5 and the total to 10, which shows that both limits may be reached exactly.
    const auto second = spend(2, 0);
    ASSERT_EQ(second.ErrorCode, 0);
    EXPECT_EQ(second.Info->PCEnchantAttrInfoList.at(0)->EnchantAfterCount, 5u);

    const auto reset = player.Send<C2W_PCENCHANT_RESET>(pc);
    ASSERT_EQ(reset.ErrorCode, 0);
    EXPECT_TRUE(reset.Info->PCEnchantAttrInfoList.empty());
    EXPECT_EQ(reset.ItemInfo->UpdateType, 2) << "the only reset chip is spent";
    // A point must be spent again first, or the second reset would be refused with 103 for having
    // nothing to reset instead of 102 for the missing chip.
    ASSERT_EQ(spend(1, 0).ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_PCENCHANT_RESET>(pc).ErrorCode, 102) << "no chip left";
}

TEST_F(Workbench, AMaxEnchantClimbsTheCapsWithUnitsThatMayBeConsumed) {
    // The ids are read before anything is consumed. The target is itself in the squad, which is
    // allowed; only the materials must be free.
    const uint64_t target = Pc(0), squadMember = Pc(1), materialA = Pc(2), materialB = Pc(3);
    EXPECT_EQ(player.Send<C2W_PC_MAXENCHANT>(target, std::vector<uint64_t>{}).ErrorCode, 100);
    EXPECT_EQ(player.Send<C2W_PC_MAXENCHANT>(target, std::vector{materialA, materialA}).ErrorCode, 100);
    EXPECT_EQ(player.Send<C2W_PC_MAXENCHANT>(target, std::vector{materialA, target}).ErrorCode, 103);
    EXPECT_EQ(player.Send<C2W_PC_MAXENCHANT>(target, std::vector{materialA, squadMember}).ErrorCode, 103)
        << "a squad member may not be consumed";
    EXPECT_EQ(Characters().size(), 6u);

    const auto raised = player.Send<C2W_PC_MAXENCHANT>(target, std::vector{materialA, materialB});
    ASSERT_EQ(raised.ErrorCode, 0);
    const PCMaxEnchantAttrInfo& caps = *raised.MaxEnchantAttrInfo;
    EXPECT_EQ(std::pair(caps.MaxAtkValue, caps.MaxAtkExp), std::pair(7, 5.0)) << "40 attack points: 15, 20, 5 left";
    // Defence has 20 points: 15 raise the cap to 6, and the 5 left over are kept toward 7.
    EXPECT_EQ(std::pair(caps.MaxDefValue, caps.MaxDefExp), std::pair(6, 5.0));
    EXPECT_EQ(std::pair(caps.MaxEvadeValue, caps.MaxEvadeExp), std::pair(5, 0.0));
    EXPECT_EQ(raised.RemovePCIDList, (std::vector{materialA, materialB}));
    EXPECT_EQ(Characters().size(), 4u);
}

TEST_F(Workbench, DisassemblyGrantsItsBatchAndRemovesEveryEntry) {
    const Records<PCInfo> characters = Characters();
    // The free character comes first in the batch, yet it must survive: one squad member refuses
    // the whole request, and six characters remain.
    EXPECT_EQ(player.Send<C2W_DISASSEMBLE_PC>(Records<PCInfo>{characters[2], characters[0]}).ErrorCode, 103)
        << "a squad member";
    EXPECT_EQ(player.Send<C2W_DISASSEMBLE_PC>(Records<PCInfo>(18, characters[2])).ErrorCode, 100);
    EXPECT_EQ(Characters().size(), 6u);

    const auto units = player.Send<C2W_DISASSEMBLE_PC>(Records<PCInfo>{characters[2], characters[3]});
    ASSERT_EQ(units.ErrorCode, 0);
    EXPECT_EQ(units.RemovePCIDList, (std::vector{characters[2]->PCId, characters[3]->PCId}));
    // Two characters at 40 metal and 5 power each, on top of the 1000 metal the pilot starts with.
    EXPECT_EQ(std::tuple(units.RewardInfo->AddMetal, units.RewardInfo->AddPower, units.RewardInfo->CurrMetal),
              std::tuple(80u, 10u, 1080u));
    ASSERT_EQ(units.RewardInfo->ItemRewardList.size(), 1u) << "one update for the modules of both";
    EXPECT_EQ(units.RewardInfo->ItemRewardList[0]->Info->StackCount, 4);
    EXPECT_EQ(Characters().size(), 4u);

    const auto items = player.Send<C2W_DISASSEMBLE_ITEM>(Records<ItemInfo>{Chips().at(0)});
    ASSERT_EQ(items.ErrorCode, 0);
    EXPECT_EQ(items.RewardInfo->AddMetal, 30u);
    // The count is the whole stack and not the gain: 4 modules from the characters and 2 from this
    // chip.
    EXPECT_EQ(items.RewardInfo->ItemRewardList.at(0)->Info->StackCount, 6);
    EXPECT_EQ(Chips().size(), 3u);
}

}  // namespace
}  // namespace corvane::test
