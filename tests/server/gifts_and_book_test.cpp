// Gifts by the kind of item, the collection's troop rewards and the lobby character, each refusal leaving the
// account as it was.
#include <functional>

#include "client/tables/model/enums.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

constexpr char kRecord[] = "Item_Record";      // 100 experience
constexpr char kArchive[] = "Item_Archive";    // 1000 experience
constexpr char kDrill[] = "Item_Drill";        // 40 skill experience
constexpr char kTome[] = "Item_Tome";          // 1000 skill experience
constexpr char kLocket[] = "Item_Locket";      // 60 shown points of favour before the ratio
constexpr char kMedicTea[] = "Item_MedicTea";  // favour, for the medic only
constexpr char kHollow[] = "Item_Hollow";      // a favour item without a value

// The fixture's tables with experience curves, gifts of every kind, an enchant-only character in the start package
// and a collection of four kinds in two troops, the second needing a kind nobody holds.
Shared<CorvaneTable> GiftAndBookStore() {
    Shared<CorvaneTable> store = MakeFixtureStore();
    CvTableManager& t = store->_TableManager;
    // Levels 1 to 3 need 100, 200 and 300 experience, and 30, 60 and 90 skill experience. The
    // level tests below count with these numbers.
    for (int level = 1; level <= 3; ++level) {
        AddRow(
            t._Table_PCExp,
            Table_PCExp{.Key = "Exp_2_" + std::to_string(level), .Grade = 2, .Level = level, .NeedExp = 100 * level});
        AddRow(t._Table_SkillLevelExp,
               Table_SkillLevelExp{.Key = std::to_string(level), .RequireSkillExp = 30 * level});
    }
    // Both caps are 4, one above the last level that has a row, so the curve covers every step up
    // to the cap and none beyond it.
    for (const GLOBAL_VALUE_TYPE cap : {GLOBAL_VALUE_TYPE::PC_LEVEL_MAX, GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX}) {
        Table_GlobalValue row;
        row.Key = "GV_" + std::to_string(static_cast<int>(cap));
        row.Type = static_cast<int32_t>(cap);
        row.Value = 4;
        AddRow(t._Table_GlobalValue, row);
    }
    // Adds an item and, for a value above 0, the function row that gives it its effect. With a
    // value of 0 the item keeps an empty FunctionIndex, which is how kHollow becomes a gift worth
    // nothing.
    const auto gift = [&](const char* key, ITEM_SUB_TYPE subType, FUNCTION_TYPE type, int value,
                          std::string usable = "") {
        Table_ItemConsumable item;
        item.Key = key;
        item.ItemType = static_cast<int>(ITEM_TYPE::CONSUMABLE);
        item.ItemSubType = static_cast<int>(subType);
        item.IsGiftItem = 1;
        // An empty text leaves the gift open to everyone; kMedicTea names the one kind that may
        // take it.
        item.Usable_PC = std::move(usable);
        if (value > 0) {
            item.FunctionIndex = std::string("Func_") + key;
            Table_Function function;
            function.Key = item.FunctionIndex;
            function.FuncType1 = static_cast<int32_t>(type);
            function.FuncParam1 = std::to_string(value);
            AddRow(t._Table_Function, function);
        }
        AddRow(t._Table_ItemConsumable, item);
    };
    gift(kRecord, ITEM_SUB_TYPE::TACTIC_RECORD, FUNCTION_TYPE::GIVE_PCEXP, 100);
    gift(kArchive, ITEM_SUB_TYPE::TACTIC_RECORD, FUNCTION_TYPE::GIVE_PCEXP, 1000);
    gift(kDrill, ITEM_SUB_TYPE::TRAINING_MANUAL, FUNCTION_TYPE::GIVE_PCSKILLEXP, 40);
    gift(kTome, ITEM_SUB_TYPE::TRAINING_MANUAL, FUNCTION_TYPE::GIVE_PCSKILLEXP, 1000);
    gift(kLocket, ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, 6000);
    gift(kMedicTea, ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, 100, "Char_Medic");
    gift(kHollow, ITEM_SUB_TYPE::FAVOR_ITEM, FUNCTION_TYPE::GIVE_FAVOR, 0);

    Table_PC plating;
    plating.Key = "Char_Plating";
    plating.StartGrade = 2;
    plating.DefaultLevel = 1;
    plating.Enchant_Exclusive = 1;
    AddRow(t._Table_PC, plating);
    // Appended last to the start package, so a new account holds this character after the other
    // three, as Pc(3). The tables must be in place before the account is made.
    t._Table_StartPackage.Find("Start")->DefaultGivePC.push_back(plating.Key);

    int number = 0;
    for (const char* kind : {"Char_Vanguard", "Char_Medic", "Char_Lancer", "Char_Stranger"}) {
        Table_CharCollection row;
        row.Key = std::string("Book_") + kind;
        row.Char_Key = kind;
        row.Char_Number = ++number;
        AddRow(t._Table_CharCollection, row);
    }
    // Each troop asks for two members and has a reward row of its own. Equal least and greatest
    // metal leave nothing to chance, so the test can expect exactly 25.
    const auto troop = [&](const char* key, int index, std::vector<std::string> members) {
        Table_TroopCategory row;
        row.Key = key;
        row.Squad_Index = index;
        row.Squad_Member = std::move(members);
        row.Req_Squad_Member = 2;
        row.Squad_CompleteReward = {std::string("Reward_") + key};
        AddRow(t._Table_TroopCategory, row);
        Table_Reward reward;
        reward.Key = row.Squad_CompleteReward[0];
        reward.MetalMin = reward.MetalMax = 25;
        reward.ItemIndexString = {kRepairKit};
        reward.ItemCount = {1};
        AddRow(t._Table_Reward, reward);
    };
    troop("Troop_Pair", 1, {"Char_Vanguard", "Char_Medic"});
    // Char_Stranger is not among the characters a new account holds, so this troop stays one
    // short.
    troop("Troop_Far", 2, {"Char_Medic", "Char_Stranger"});
    return store;
}

// The tables are swapped between stop and start, so the server comes up with the new ones. The
// returned true only lets the call stand as the initialiser of a member.
bool Restock(ServerHarness& harness) {
    harness.Stop();
    WriteFile(harness.options.tablesFile, GiftAndBookStore()->Encode());
    harness.Start();
    return true;
}

struct GiftsAndBook : ::testing::Test {
    ServerHarness harness;
    // The order of these members is the set-up: the tables are replaced before the player logs in,
    // so his start package comes from them, and his characters are listed after that.
    bool restocked = Restock(harness);
    Player player{harness, "book"};
    LoginResult login = player.LogIn();
    Records<PCInfo> characters = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;

    // Indexes the list taken at set-up: 0 is the vanguard, 1 the medic, 2 the lancer and 3 the
    // plating. The ids stay good while levels and favour change, and an index past the end throws.
    uint64_t Pc(size_t i) const { return characters.at(i)->PCId; }

    // What the account holds, as the login chain lists it.
    std::string Snapshot() {
        auto pcs = player.Send<C2W_PC2S_LIST>(1, 0, 20);
        auto items = player.Send<C2W_INVEN_ITEMLIST>(1, 0, 50);
        auto money = player.Send<C2W_CURRENCY_INFO>();
        auto troops = player.Send<C2W_COLLECTION_REWARD_SQLIST>();
        // The sequence belongs to the reply and not to the account. Without zeroing it two
        // snapshots of an unchanged account could differ.
        pcs.Sequence = items.Sequence = money.Sequence = troops.Sequence = 0;
        return WriteReply<C2W_PC2S_LIST>(pcs) + WriteReply<C2W_INVEN_ITEMLIST>(items) +
               WriteReply<C2W_CURRENCY_INFO>(money) + WriteReply<C2W_COLLECTION_REWARD_SQLIST>(troops) +
               std::to_string(player.LogIn().Result->MasterPCID);
    }

    // Sends the gift; a refusal must carry the code and change nothing.
    GiftResult Gift(const char* item, uint32_t count, uint64_t pc, int32_t refusal = 0) {
        // The snapshot is taken only when a refusal is expected, since a granted gift is meant to
        // change the account.
        const std::string before = refusal != 0 ? Snapshot() : std::string();
        GiftResult reply = player.Send<C2W_GIFT>(item, count, pc);
        EXPECT_EQ(reply.ErrorCode, refusal) << item << " x" << count;
        if (refusal != 0) {
            EXPECT_EQ(Snapshot(), before) << item << " x" << count << " changed the account";
        }
        return reply;
    }
};

TEST_F(GiftsAndBook, FavourGiftsFollowRatioValueAndCountUpToTheCap) {
    const uint64_t vanguard = Pc(0), medic = Pc(1), robot = Pc(2);
    EXPECT_EQ(Gift(kGift, 3, medic).RewardInfo->FavorRewardList.at(0)->GiveFavorPoint, 600u) << "2 x 100 x 3";
    // 600 points are there already, so only 10000 - 600 = 9400 fit, and the reply names what was
    // given and not what the gift was worth.
    const GiftResult full = Gift(kLocket, 1, medic);
    EXPECT_EQ(full.RewardInfo->FavorRewardList.at(0)->GiveFavorPoint, 9400u) << "capped at 10000";
    struct Refused {
        const char* item;
        uint32_t count;
        uint64_t pc;
        int32_t code;
    } const refusals[] = {
        {kGift, 1, medic, 103},                                                                 // favour full
        {kGift, 1, robot, 103},                                                                 // robots take no favour
        {kMedicTea, 1, vanguard, 103},                                                          // meant for the medic
        {kGift, 0, vanguard, 100},      {kGift, 21, vanguard, 100}, {kGift, 6, vanguard, 102},  // five held
        {kRepairKit, 1, vanguard, 101},                                                         // not a gift
        {kOutfit, 1, vanguard, 103},  // unlocks nothing for this kind
        {kOutfit, 2, medic, 100},     // outfits go one at a time
    };
    // The first refusal needs the medic's favour filled by the gifts above. The rest can run in
    // any order, since each must leave the account as it found it.
    for (const Refused& refused : refusals) Gift(refused.item, refused.count, refused.pc, refused.code);
    // A gift without a value is still accepted with code 0; only its list of favour rewards is
    // empty.
    EXPECT_TRUE(Gift(kHollow, 1, vanguard).RewardInfo->FavorRewardList.empty()) << "worth nothing";
}

TEST_F(GiftsAndBook, ExperienceGiftsLevelAsThePreviewDoes) {
    const uint64_t vanguard = Pc(0), medic = Pc(1);
    const auto after = [&](const GiftResult& reply) {
        const Shared<PCInfo>& pc = reply.RewardInfo->PCUpdateList.at(0);
        return std::pair{int{pc->Level}, pc->CurrentExp};
    };
    EXPECT_EQ(after(Gift(kRecord, 1, vanguard)), std::pair(1, 100u)) << "a full level's worth stays in the level";
    // A level is passed only by going over its need. 100 + 400 = 500, less 100 for level 1 and 200
    // for level 2, leaves 200 in level 3, which needs 300.
    EXPECT_EQ(after(Gift(kRecord, 4, vanguard)), std::pair(3, 200u));
    const GiftResult capped = Gift(kArchive, 1, medic);
    // 1000 - 100 - 200 - 300 = 400 left over at level 4. It stays on the character, but the next
    // gift to him is refused.
    EXPECT_EQ(after(capped), std::pair(4, 400u)) << "at the cap the rest is kept";
    EXPECT_GT(capped.RewardInfo->PCUpdateList.at(0)->MaxHP, 0);
    Gift(kArchive, 1, medic, 103);
}

TEST_F(GiftsAndBook, SkillGiftsGoToEverySkillAndStopAtTheCap) {
    const uint64_t vanguard = Pc(0), medic = Pc(1);
    const GiftResult drilled = Gift(kDrill, 1, vanguard);
    const Records<SkillInfo>& skills = drilled.RewardInfo->UpdateSkillUpList.at(0)->HaveSkillList;
    ASSERT_EQ(skills.size(), 2u);
    // Every skill gets the full 40 and not a share of it: 40 - 30 = 10 left in level 2 for both.
    for (const Shared<SkillInfo>& skill : skills) {
        EXPECT_EQ(skill->SkillLevel, 2);
        EXPECT_EQ(skill->SkillExp, 10u);
    }
    const GiftResult topped = Gift(kTome, 1, vanguard);
    // 10 + 1000 is far more than the 60 + 90 that levels 2 and 3 need, so the skill stops at 4 and
    // the next manual is refused.
    EXPECT_EQ(topped.RewardInfo->UpdateSkillUpList.at(0)->HaveSkillList.at(1)->SkillLevel, 4);
    Gift(kDrill, 1, vanguard, 103);
    Gift(kDrill, 1, medic, 103);  // no skills at all
}

TEST_F(GiftsAndBook, ATroopRewardComesOnceWhenTheTroopIsComplete) {
    const auto book = player.Send<C2W_COLLECTION_LIST>(1, 0, 20);
    // What counts is what the account holds: Char_Plating is listed although no collection row is
    // added for it above, and Char_Stranger is missing although it has one.
    EXPECT_EQ(book.CollectPCKeyString,
              (std::vector<std::string>{"Char_Vanguard", "Char_Medic", "Char_Lancer", "Char_Plating"}));
    EXPECT_EQ(book.UIDList, (std::vector<uint64_t>{1, 2, 3, 4}));

    // Like Gift, this compares the account before and after, so a refused claim cannot have paid
    // out or marked the troop as claimed.
    const auto refused = [&](const char* troop, int32_t code) {
        const std::string before = Snapshot();
        EXPECT_EQ(player.Send<C2W_COLLECTION_REWARD>(troop).ErrorCode, code) << troop;
        EXPECT_EQ(Snapshot(), before) << troop;
    };
    // The account holds the medic but not the stranger, one member of the two required, hence 103.
    // A troop that no table names is answered with 101.
    refused("Troop_Far", 103);
    refused("Troop_Nowhere", 101);
    const auto claimed = player.Send<C2W_COLLECTION_REWARD>("Troop_Pair");
    ASSERT_EQ(claimed.ErrorCode, 0);
    EXPECT_EQ(claimed.TroopKeyString, "Troop_Pair");
    EXPECT_EQ(claimed.RewardInfo->AddMetal, 25u);
    EXPECT_EQ(claimed.RewardInfo->ItemRewardList.at(0)->Info->ItemKeyString, kRepairKit);
    // The troop is still complete, so what refuses the second claim is the record of the first.
    refused("Troop_Pair", 103);

    // The claim and the collection's numbers are read back after a restart, so they must come from
    // the stored account.
    harness.Stop();
    harness.Start();
    player.LogIn();
    // Claimed troops are listed by their Squad_Index, which is 1 for Troop_Pair.
    EXPECT_EQ(player.Send<C2W_COLLECTION_REWARD_SQLIST>().SqIdxList, std::vector<int32_t>{1});
    EXPECT_EQ(player.Send<C2W_COLLECTION_LIST>(1, 0, 20).UIDList, book.UIDList) << "the numbers are kept";
}

TEST_F(GiftsAndBook, AnEnchantOnlyCharacterCannotStandInTheLobby) {
    const std::string before = Snapshot();
    EXPECT_EQ(player.Send<C2W_SET_MASTER_PC>(Pc(3)).ErrorCode, 103);
    EXPECT_EQ(Snapshot(), before);
    // The same request with an ordinary character goes through, so the refusal above is about the
    // kind of character.
    EXPECT_EQ(player.Send<C2W_SET_MASTER_PC>(Pc(0)).MasterPCID, Pc(0));
}

}  // namespace
}  // namespace corvane::test
