// The core-link rules of the world server: linking and making permanent, removal for a release ticket, the
// full-link bonus at a total of exactly 500, and the skins of permanent cores. Every refusal leaves the account as
// it was.
#include <gtest/gtest.h>

#include <functional>

#include "client/rules/model/core_link.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "server/world_handlers.h"

namespace corvane::test {
namespace {

// Runs core requests straight through the world server's handlers, with tables and an account
// built in memory and no network between. CoreTables makes the rows, and the fixture installs them
// and fills the account with one character for each role the tests need. Link, Unlink, Bonus and
// Skin only build requests; Send carries one out on the account, and RefusalCode does the same
// while checking that a refusal changed nothing. Each test gets a fresh fixture, but within a test
// every accepted request stays in effect for the next.
constexpr char kHero[] = "Char_Hero";          // start grade 3: core units of kind 1 fit it
constexpr char kOther[] = "Char_Other";        // another role and class
constexpr char kUnit[] = "Char_UnitOne";       // a core unit of kind 1
constexpr char kMisfit[] = "Char_UnitTwo";     // a core unit of kind 2, for the highest start grade only
constexpr char kStarter[] = "Char_Starter";    // of the starter crew
constexpr char kMaterial[] = "Char_Material";  // enchant-only
constexpr char kTicket[] = "Item_ReleaseTicket";
constexpr char kFullRange[] = "Full_Range";
constexpr char kFullExp[] = "Full_Exp";
constexpr char kCoat[] = "Skin_Hero_Coat";

Shared<CorvaneTable> CoreTables() {
    auto store = MakeShared<CorvaneTable>();
    CvTableManager& t = store->_TableManager;
    // Adds a character row together with a slot layout under the same key, so every kind has the
    // same positions and differs only in role, core unit kind, starter crew and enchant-only
    // flags.
    const auto kind = [&](const char* key, int role, int coreUnit, int starter = 0, int material = 0) {
        auto pc = MakeShared<Table_PC>();
        pc->Key = key;
        pc->StartGrade = 3;
        pc->RoleType = role;
        pc->Is_CoreUnit = coreUnit;
        pc->IsStarterSquad = starter;
        pc->Enchant_Exclusive = material;
        t._Table_PC.Add(pc);
        auto layout = MakeShared<Table_EquipSlot>();
        layout->Key = key;
        layout->PCKeyString = key;
        // Positions count from 0 while the fields count from 01, so the type 3 of Slot01, 03, 05,
        // 07 and 09 makes positions 0, 2, 4, 6 and 8 the ones that take cores.
        layout->Slot01Type = layout->Slot03Type = layout->Slot05Type = layout->Slot07Type = layout->Slot09Type = 3;
        layout->Slot02Type = layout->Slot08Type = 0;
        layout->Slot04Type = 1;
        layout->Slot06Type = 2;
        t._Table_EquipSlot.Add(layout);
    };
    // The hero and kOther have different roles, which is why a kOther core is worth less than 100
    // to the hero, while another kHero made permanent is worth the full 100.
    kind(kHero, 1, 0);
    kind(kOther, 2, 0);
    kind(kUnit, 3, 1);
    kind(kMisfit, 3, 2);
    kind(kStarter, 2, 0, 1);
    kind(kMaterial, 2, 0, 0, 1);
    auto link = MakeShared<Table_CoreLink>();
    link->Key = "Link_Hero";
    link->PC_Key = kHero;
    link->FullLink_Bonus_Type1 = kFullRange;
    link->FullLink_Bonus_Type2 = kFullExp;
    link->FullLink_Bonus_Type3 = "Full_Missing";  // names no bonus row
    t._Table_CoreLink.Add(link);
    for (const char* key : {kFullRange, kFullExp}) {
        auto bonus = MakeShared<Table_CoreLinkBonus>();
        bonus->Key = key;
        bonus->CoreLink_Bonus_Value = "1";
        t._Table_CoreLinkBonus.Add(bonus);
    }
    // The ticket is recognised by a consumable row, so the stack that GiveTickets adds needs this
    // row with the same key.
    auto ticket = MakeShared<Table_ItemConsumable>();
    ticket->Key = kTicket;
    ticket->ItemType = ToNumber(ITEM_TYPE::CONSUMABLE);
    ticket->ItemSubType = ToNumber(ITEM_SUB_TYPE::UNLOCK_CORE);
    t._Table_ItemConsumable.Add(ticket);
    auto coat = MakeShared<Table_CharSkin>();
    coat->Key = kCoat;
    coat->Skin_Equip_Char = kHero;
    coat->SkinName = "Coat";
    t._Table_CharSkin.Add(coat);
    return store;
}

struct Cores : ::testing::Test {
    TemporaryFolder folder;
    // Declared after the folder because its path is built from it.
    AccountStore store{folder / "accounts.sqlite"};
    GameTables tables;
    Random random{3};
    // Must stand before the ids below: their initializers call Add, which takes an id from this
    // account and appends the character to it.
    Account account;
    // The holder at level 50 (positions 0, 2 and 4 open), and characters to link.
    uint64_t hero = Add(kHero, 50), spare = Add(kHero), other = Add(kOther), unit = Add(kUnit), misfit = Add(kMisfit),
             inSquad = Add(kOther), master = Add(kOther), locked = Add(kHero);

    Cores() {
        tables.InstallStore(CoreTables());
        auto squad = MakeShared<SquadInfo>();
        squad->SquadIndex = 1;
        // All nine cells exist but only cell 4 is filled, so a join to another cell cannot fail
        // for being occupied.
        for (int cell = 0; cell < 9; ++cell) squad->SquadSlotList.push_back(MakeShared<SquadSlotInfo>());
        squad->SquadSlotList[4]->PCId = inSquad;
        account.Squads.push_back(squad);
        account.User->MasterPCID = master;
        account.FindCharacter(locked)->IsLock = 1;
        GiveTickets(1);
    }

    // Returns the id and not the character, because requests name characters by id and a permanent
    // link may remove the character later. Level 1 is enough for a core; only the holder's level
    // opens positions.
    uint64_t Add(const char* key, uint8_t level = 1) {
        auto pc = MakeShared<PCInfo>();
        pc->PCId = account.NextId();
        pc->Index = key;
        pc->Grade = 3;
        pc->Level = level;
        account.Characters.push_back(pc);
        return pc->PCId;
    }
    // Sets the number of tickets and does not add to it: the old stack is erased first. A count of
    // 0 leaves no stack at all, not a stack of zero.
    void GiveTickets(int count) {
        std::erase_if(account.Items, [](const Shared<ItemInfo>& item) { return item->ItemKeyString == kTicket; });
        if (count == 0) return;
        auto item = MakeShared<ItemInfo>();
        item->ItemSN = account.NextId();
        item->ItemType = ToNumber(ITEM_TYPE::CONSUMABLE);
        item->ItemKeyString = kTicket;
        item->StackCount = count;
        account.Items.push_back(item);
    }
    int Tickets() const {
        const Shared<ItemInfo> stack = account.FindStack(kTicket);
        return stack ? stack->StackCount : 0;
    }
    // The id must still be on the account, since the result is dereferenced unchecked; a core that
    // was made permanent no longer is.
    PCInfo& Pc(uint64_t id) { return *account.FindCharacter(id); }
    // Returns null for a position without an entry. The list holds entries only for filled
    // positions, so it has to be searched by SlotNo and not indexed.
    Shared<PCEquipSlotInfo> SlotAt(uint64_t holder, int position) {
        for (const Shared<PCEquipSlotInfo>& slot : Pc(holder).PCEquipSlotList) {
            if (slot->SlotNo == position) return slot;
        }
        return nullptr;
    }

    // Answers one request in a turn of its own, at the same fixed time for each. A refusal leaves
    // here as an exception, which fails a test that expected success.
    template <class Request>
    ResultOf<Request> Send(Request request) {
        Turn turn{account, store, tables, DateTime::FromUnixSeconds(1'800'000'000), random};
        return Answer(turn, request);
    }
    // Returns the refusal's code, or 0 when the request was accepted, in which case its change
    // stays on the account. The whole account is compared as JSON, so a partial change before the
    // refusal shows up whichever field it touched.
    template <class Request>
    int RefusalCode(Request request) {
        const std::string before = ToJson(account);
        try {
            Send(request);
        } catch (const corvane::Refusal& refusal) {
            EXPECT_EQ(ToJson(account), before) << "refused for '" << refusal.Reason() << "' yet changed";
            return static_cast<int>(refusal.Code());
        }
        return 0;
    }
    // A holder of 0 means the hero; a default argument cannot name the fixture's own member, so
    // the choice is made in the body.
    C2W_SET_CORESLOT Link(uint64_t core, uint8_t position, uint8_t permanent = 0, uint64_t holder = 0) {
        C2W_SET_CORESLOT request;
        request.TargetPCID = holder ? holder : hero;
        request.TargetCoreSlotNo = position;
        request.CorePCID = core;
        request.IsPermanentCore = permanent;
        return request;
    }
    C2W_UNSET_CORESLOT Unlink(uint64_t core, uint8_t position) {
        C2W_UNSET_CORESLOT request;
        request.TargetPCID = hero;
        request.TargetCoreSlotNo = position;
        request.CorePCID = core;
        return request;
    }
    C2W_SET_COREBONUS Bonus(std::string key) {
        C2W_SET_COREBONUS request;
        request.TargetPCID = hero;
        request.ChoiceBunusKeyString = std::move(key);
        return request;
    }
    C2W_SET_CORESKIN Skin(uint8_t position, std::string key) {
        C2W_SET_CORESKIN request;
        request.TargetPCID = hero;
        request.TargetCoreSlotNo = position;
        request.SkinKeyString = std::move(key);
        return request;
    }
};

TEST_F(Cores, ALinkedCoreStaysInTheRosterAndIsKeptFromSquadsAndRepairs) {
    const auto reply = Send(Link(spare, 2));
    EXPECT_EQ(reply.PermanentPCKeyString, kHero) << "named for linked cores too";
    EXPECT_EQ(reply.RemovePCID, 0u);
    ASSERT_TRUE(account.FindCharacter(spare));
    const Shared<PCEquipSlotInfo> slot = SlotAt(hero, 2);
    ASSERT_TRUE(slot);
    // A linked core's slot refers to the character through the item serial field, which holds the
    // PCId.
    EXPECT_EQ(slot->EquippedItemInfo->ItemSN, spare);
    EXPECT_EQ(slot->IsPermanentCoreSlot, 0);
    EXPECT_TRUE(IsLinkedCore(account, spare));

    C2W_SET_PC_TO_SQUAD join;
    join.TargetPCID = spare;
    join.TargetSquadIndex = 1;
    // Cell 0 of the squad is empty, so the link is what the refusal rests on.
    join.TargetSlotNo = 0;
    EXPECT_EQ(RefusalCode(join), 103);
    // Wrecks the character and adds a bay, so that the repair has something to do and somewhere to
    // do it, and the link is left as the ground for refusal.
    Pc(spare).HP = 0;
    Pc(spare).Destroyed = 1;
    auto bay = MakeShared<PCRestoreSlotInfo>();
    bay->SlotState = 1;
    account.RepairSlots.push_back(bay);
    C2W_PCRESTORE_ADD repair;
    repair.PCID = spare;
    EXPECT_EQ(RefusalCode(repair), 103);
}

TEST_F(Cores, MakingALinkedCorePermanentConsumesItInItsOwnPosition) {
    Send(Link(spare, 0));
    // Position 0 is already taken, yet this is accepted because the same core holds it; a
    // different core there is refused with 103.
    const auto reply = Send(Link(spare, 0, 1));
    EXPECT_EQ(reply.RemovePCID, spare);
    EXPECT_EQ(reply.PCGrade, 3);
    EXPECT_FALSE(account.FindCharacter(spare));
    // Still one entry: the linked slot becomes the permanent one and no second slot is added for
    // position 0.
    EXPECT_EQ(Pc(hero).PCEquipSlotList.size(), 1u);
    EXPECT_EQ(SlotAt(hero, 0)->IsPermanentCoreSlot, 1);
    // The character is gone by now, so the slot itself keeps the key of what it was made from.
    EXPECT_EQ(SlotAt(hero, 0)->PermanentCore_PCKeyString, kHero);
    // The unit goes straight to permanent without being linked first, as a core unit may not be
    // merely linked.
    EXPECT_EQ(Send(Link(unit, 4, 1)).RemovePCID, unit) << "a core unit that fits, for good";
}

TEST_F(Cores, LinksThatAreRefused) {
    // An entry with default values is enough to count as wearing something.
    Pc(other).PCEquipSlotList.push_back(MakeShared<PCEquipSlotInfo>());  // wears a piece of equipment
    const uint64_t holder = Add(kOther, 30);
    Send(Link(Add(kHero), 0, 0, holder));  // `holder` carries a core, and its core is taken
    const uint64_t linkedElsewhere = SlotAt(holder, 0)->EquippedItemInfo->ItemSN;
    Send(Link(Add(kHero), 0));  // position 0 of the hero is taken
    const uint64_t starter = Add(kStarter);
    // The flag and not the kind sets the starter crew apart: the recruit below shares the key,
    // lacks the flag and is accepted at the end.
    Pc(starter).IsFirstGainPC = 1;
    const uint64_t recruit = Add(kStarter);  // of the starter's kind, but a later recruit
    // Code 100 goes with requests malformed in themselves, 101 with ids the account does not have,
    // and 103 with rules broken by the present state. The cases about the core itself aim at
    // position 2, which is open and empty, so the position cannot be the cause.
    const struct {
        const char* what;
        C2W_SET_CORESLOT request;
        int code;
    } cases[] = {
        {"an odd position", Link(spare, 1), 100},
        {"beyond the layout", Link(spare, 10), 100},
        {"neither kept nor permanent", Link(spare, 2, 2), 100},
        {"not open at level 50", Link(spare, 6), 103},
        {"a position taken", Link(spare, 0), 103},
        {"the holder itself", Link(hero, 2), 103},
        {"not the account's", Link(987654, 2), 101},
        {"a holder not the account's", Link(spare, 2, 0, 987654), 101},
        {"in a squad", Link(inSquad, 2), 103},
        {"the lobby's character", Link(master, 2), 103},
        {"wearing equipment", Link(other, 2), 103},
        {"holding a core", Link(holder, 2), 103},
        {"another's core", Link(linkedElsewhere, 2), 103},
        {"a core unit only linked", Link(unit, 2), 103},
        {"a core unit of the other kind", Link(misfit, 2, 1), 103},
        {"a locked core for good", Link(locked, 2, 1), 103},
        {"one of the starter crew", Link(starter, 2), 103},
        {"enchant-only", Link(Add(kMaterial), 2), 103},
    };
    // The order of the cases does not matter, since RefusalCode also checks that each one left the
    // account unchanged.
    for (const auto& c : cases) EXPECT_EQ(RefusalCode(c.request), c.code) << c.what;
    // The same core was refused for good above: the lock protects it from being consumed, and a
    // plain link consumes nothing.
    EXPECT_EQ(Send(Link(locked, 2)).CorePCID, locked) << "a locked core may be linked";
    Pc(hero).Level = 50;
    EXPECT_EQ(Send(Link(recruit, 4)).CorePCID, recruit) << "a later recruit of the starter's kind";
}

TEST_F(Cores, RemovalSpendsATicketAndDropsTheChosenBonus) {
    Send(Link(spare, 2));
    // Written directly, without the total of 500 that a request would need, because only its
    // clearing by the removal matters here.
    Pc(hero).CoreLinkBonus_KeyString = kFullRange;
    EXPECT_EQ(RefusalCode(Unlink(other, 2)), 101) << "not the core of the position";
    EXPECT_EQ(RefusalCode(Unlink(spare, 4)), 101) << "an empty position";
    // The two refusals above came with a ticket in hand, so the 101 was about the core; now the
    // right core is named and only the ticket is lacking.
    GiveTickets(0);
    EXPECT_EQ(RefusalCode(Unlink(spare, 2)), 102) << "no ticket";
    // Two tickets and not one, so that the 1 left shows a single ticket was spent and not the
    // whole stack.
    GiveTickets(2);
    Send(Unlink(spare, 2));
    EXPECT_EQ(Tickets(), 1);
    EXPECT_FALSE(SlotAt(hero, 2));
    EXPECT_TRUE(Pc(hero).CoreLinkBonus_KeyString.empty());
    EXPECT_FALSE(IsLinkedCore(account, spare)) << "free again";
}

TEST_F(Cores, TheFullLinkBonusNeedsExactly500AndAChangeCostsATicket) {
    // Opens all five core positions, up to 8.
    Pc(hero).Level = 90;
    // Fills positions 0, 2, 4 and 6 with permanent cores of the hero's own kind, 4 x 100 = 400.
    for (uint8_t position = 0; position < 8; position += 2) Send(Link(Add(kHero), position, 1));
    Send(Link(other, 8));  // worth less than 100
    EXPECT_LT(rules::TotalCoreValue(*tables.GetTablePC(kHero), Pc(hero).PCEquipSlotList, tables), 500.0f);
    EXPECT_EQ(RefusalCode(Bonus(kFullRange)), 103) << "short of a full link";
    GiveTickets(1);
    Send(Unlink(other, 8));
    // Takes the place of the weaker core, whose removal spent the ticket: 5 x 100 = 500.
    Send(Link(spare, 8, 1));

    EXPECT_EQ(RefusalCode(Bonus("Full_Missing")), 101) << "offered, but without a bonus row";
    // This key is not among the three the hero's link row offers, whereas the one before is
    // offered and fails on its missing row.
    EXPECT_EQ(RefusalCode(Bonus("Link_Elsewhere")), 101);
    GiveTickets(0);
    Send(Bonus(kFullRange));
    EXPECT_EQ(Pc(hero).CoreLinkBonus_KeyString, kFullRange) << "the first choice is free";
    EXPECT_EQ(RefusalCode(Bonus(kFullExp)), 102) << "a change without a ticket";
    GiveTickets(1);
    // With a ticket in hand the code is 103 and not 102, so the repeated choice is refused for
    // itself.
    EXPECT_EQ(RefusalCode(Bonus(kFullRange)), 103) << "the same again would spend a ticket for nothing";
    Send(Bonus(kFullExp));
    EXPECT_EQ(Tickets(), 0);
    EXPECT_EQ(Pc(hero).CoreLinkBonus_KeyString, kFullExp);
}

TEST_F(Cores, OnlyAPermanentCoreOfFullValueWearsTheHoldersSkins) {
    Send(Link(spare, 0, 1));  // the holder's own kind: 100
    Send(Link(other, 2));     // linked
    Pc(hero).Level = 70;
    const uint64_t low = Add(kOther);
    Send(Link(low, 4, 1));  // permanent but worth less
    // The empty key asks for the default look, which needs no owned skin, so these refusals depend
    // on the core alone.
    EXPECT_EQ(RefusalCode(Skin(2, "")), 103) << "a linked core";
    EXPECT_EQ(RefusalCode(Skin(4, "")), 103) << "permanent, below 100";
    EXPECT_EQ(RefusalCode(Skin(6, "")), 101) << "no core there";
    EXPECT_EQ(RefusalCode(Skin(0, kCoat)), 101) << "a skin the holder does not own";
    // The request refused just above is sent again with nothing changed but this skin, which shows
    // that ownership decided it.
    Pc(hero).HaveSkinList.push_back(MakeShared<SkinInfo>(SkinInfo{kCoat}));
    EXPECT_EQ(Send(Skin(0, kCoat)).SetSkinKeyString, kCoat);
    EXPECT_EQ(SlotAt(hero, 0)->SkinKeyString, kCoat);
    Send(Skin(0, ""));
    EXPECT_TRUE(SlotAt(hero, 0)->SkinKeyString.empty()) << "the default look";
}

}  // namespace
}  // namespace corvane::test
