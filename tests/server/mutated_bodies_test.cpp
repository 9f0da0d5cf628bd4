// Every request that changes an account, sent with a body that no client would write: rubbish bytes, a field of the
// wrong type, a number too large or below zero, another pilot's ids. Each is refused with an error code, and neither
// pilot's account changes.

#include <functional>
#include <map>
#include <set>

#include "client/workbench/model/making_rules.h"
#include "platform/base/json.h"
#include "platform/base/json_value.h"
#include "server/account_store.h"
#include "server/shop_catalogue.h"
#include "server/starter_kit.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// The requests that make, spend, grant or move something.
// clang-format off
#define CHANGING_REQUESTS(X) \
    X(C2W_PCMAKING_CREATE) X(C2W_PCMAKING_ROBOT_CREATE) X(C2W_PCMAKING_RESULT) X(C2W_PCMAKING_USEITEM) \
    X(C2W_EQUIPMAKING_CREATE) X(C2W_EQUIPMAKING_RESULT) X(C2W_EQUIPMAKING_USEITEM) X(C2W_ENCHANT) \
    X(C2W_PC_ENCHANT) X(C2W_PCENCHANT_RESET) X(C2W_PC_MAXENCHANT) X(C2W_DISASSEMBLE_PC) \
    X(C2W_DISASSEMBLE_ITEM) X(C2W_PCRESTORE_ADD) X(C2W_PCRESTORE_USEITEM) X(C2W_PCRESTORE_CHECKSUCCESS) \
    X(C2W_RESEARCH_BEGIN) X(C2W_RESEARCH_CANCEL) X(C2W_RESEARCH_USEITEM) X(C2W_PC_PROMOTION) \
    X(C2W_GIFT) X(C2W_GIVE_FAVORPOINT) X(C2W_PCLOCK_CHANGE_STATE) X(C2W_ITEMLOCK_CHANGE_STATE) \
    X(C2W_SET_EQUIPITEM) X(C2W_UNSET_EQUIPITEM) X(C2W_SET_CORESLOT) X(C2W_UNSET_CORESLOT) \
    X(C2W_REMOVE_CONSUMABLE_ITEM) X(C2W_MAIL_REWARD) X(C2W_SHOP_BUY_CASH) X(C2W_EXSHOP_BUY) \
    X(C2W_QUEST_REWARD) X(C2W_USE_COUPON) X(C2W_MAIL_REWARD_ALL) X(C2W_QUEST_REWARD_ALL) \
    X(C2W_SET_COREBONUS) X(C2W_SET_CORESKIN) X(C2W_RESEARCH_UPDATE) X(C2W_FRIEND_INVITE) X(C2W_FRIEND_ACCEPT) \
    X(C2W_FRIEND_DENY) X(C2W_FRIEND_REMOVE) X(C2W_FRIEND_REQ_REMOVE) X(C2W_FRIEND_ACCEPT_ALL) \
    X(C2W_FRIEND_DENY_ALL) X(C2W_COLLECTION_REWARD) X(C2W_CHANGE_NICKNAME_USEITEM) X(C2W_PCRESTORE_OPENSLOT) \
    X(C2W_STORY_COMPLETE) X(C2W_EXPLORATION_ENTER) X(C2W_EXPLORATION_CANCEL) X(C2W_EXPLORATION_REWARD) \
    X(C2W_PCENCHANT) X(C2W_ATTENDANCE_CHECK) X(C2W_SET_SKIN) X(C2W_SET_PC_TO_SQUAD) X(C2W_SET_LEADER) \
    X(C2W_PRESET_UPDATE)
// clang-format on

// A request's path and a body of it as the client would write it for this pilot, every other field at its default
// or, for a body the server would grant, at a value that this pilot may ask for.
struct Sample {
    std::string name;
    std::string path;
    std::string body;
    // For a body that the server would grant: sends it unspoilt, giving the error code of the reply.
    std::function<int32_t()> grant;
    // Members that only echo the client's copy of what the server holds (a key beside an id, a level, a place in a
    // list): the server goes by its own records there, so they are not spoilt.
    std::vector<std::string> echoes = {};
};

template <class Request>
Sample SampleOf(std::string_view name, const std::string& token, uint64_t wid) {
    Request request;
    request.AccessToken = token;
    request.WID = wid;
    return {std::string(name), std::string(RequestPath(RequestTraits<Request>::kId)), WriteRequest(request)};
}

template <class Request>
Sample Granted(std::string_view name, Player& pilot, Request request, std::vector<std::string> echoes = {}) {
    request.AccessToken = pilot.Token();
    request.WID = pilot.Wid();
    return {std::string(name), std::string(RequestPath(RequestTraits<Request>::kId)), WriteRequest(request),
            [&pilot, request] { return pilot.Exchange(request).ErrorCode; }, std::move(echoes)};
}

// Where the value of a top-level member starts and ends in a body the codec wrote.
std::pair<size_t, size_t> ValueSpan(const std::string& body, size_t start) {
    int depth = 0;
    bool quoted = false;
    for (size_t at = start; at < body.size(); ++at) {
        const char c = body[at];
        if (quoted) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if ((c == ',' || c == '}') && depth == 0) {
            return {start, at};
        }
    }
    return {start, body.size()};
}

// A unit recipe at each position's least amount.
Records<PCMakingResInfo> LeastRecipe() {
    Records<PCMakingResInfo> recipe;
    const MakingRules::UnitAmounts least = MakingRules::LeastAmounts(false);
    for (uint8_t position = 0; position < MakingRules::kPositions; ++position) {
        recipe.push_back(MakeShared<PCMakingResInfo>(
            PCMakingResInfo{position, static_cast<uint8_t>(MakingRules::ResourceOf(position)), least[position]}));
    }
    return recipe;
}

struct Mutant {
    std::string what;
    std::string body;
};

// What a mutant puts in place of an id: ids that are another pilot's.
struct OtherIds {
    uint64_t wid = 0;
    uint64_t character = 0;
    uint64_t item = 0;
    uint64_t mail = 0;

    uint64_t For(std::string_view field) const {
        if (field.find("Mail") != std::string_view::npos) return mail;
        if (field.find("Item") != std::string_view::npos || field.find("Equip") != std::string_view::npos) return item;
        return character;
    }
};

// A pilot's WID names whom a friend request is about, and any pilot may be named: it is not another's belonging.
bool NamesAnId(std::string_view field) {
    if (field.ends_with("WID")) return false;
    return field.ends_with("ID") || field.ends_with("Id") || field.ends_with("id") || field.ends_with("UID") ||
           field.ends_with("SN") || field.ends_with("Index");
}

// The values that no field of the value's kind may hold.
std::vector<std::string> Wrong(const JsonValue& value) {
    if (value.IsText()) return {"7", "[\"x\"]", "{}", "\"" + std::string(20000, 'x') + "\"", "\"\\u0000\\ud800\""};
    if (value.IsArray()) return {"7", "\"x\"", "[\"x\",-1]", "[{}]", "[18446744073709551616]"};
    if (value.IsObject()) return {"7", "[]", "\"x\""};
    return {"-1", "-9223372036854775808", "18446744073709551616", "4294967296", "1e300", "0.5", "\"7\"", "[]", "{}"};
}

// Each member of the object that starts at `start` given every wrong value of its kind and, where it names something,
// another pilot's id; the members of an object within it too, and of the first record of a list. An item within a
// request is named by its ItemSN alone: the rest is the client's copy of the server's record, which the server does
// not read (it goes by its own), so only the name is spoilt there.
void SpoilMembers(const std::string& body, size_t start, const JsonValue& object, const OtherIds& other,
                  std::vector<Mutant>& mutants, const std::vector<std::string>& echoes, bool within = false) {
    const bool anItem = within && object.Find("ItemSN") != nullptr;
    for (const JsonMember& member : object.Members()) {
        if (member.name == "AccessToken" || member.name == "WID" || member.name == "Seq" || member.name == "Sequence")
            continue;
        if ((anItem && member.name != "ItemSN") || (!within && std::ranges::count(echoes, member.name) > 0)) continue;
        const std::string key = "\"" + member.name + "\":";
        const size_t at = body.find(key, start);
        const auto [from, to] = ValueSpan(body, at + key.size());
        std::vector<std::string> values = Wrong(member.value);
        if (member.value.IsNumber() && NamesAnId(member.name)) values.push_back(std::to_string(other.For(member.name)));
        if (member.value.IsArray() && NamesAnId(member.name))
            values.push_back("[" + std::to_string(other.For(member.name)) + "]");
        for (const std::string& value : values) {
            std::string spoilt = body;
            spoilt.replace(from, to - from, value);
            mutants.push_back({member.name + "=" + value.substr(0, 40), std::move(spoilt)});
        }
        if (member.value.IsObject()) SpoilMembers(body, from, member.value, other, mutants, echoes, true);
        if (member.value.IsArray() && !member.value.Items().empty() && member.value.Items().front().IsObject())
            SpoilMembers(body, from, member.value.Items().front(), other, mutants, echoes, true);
    }
}

// The body spoilt whole, then field by field.
std::vector<Mutant> Mutants(const Sample& sample, const OtherIds& other) {
    std::vector<Mutant> mutants{{"empty", ""},
                                {"not json", "not json"},
                                {"a list", "[1,2]"},
                                {"cut short", sample.body.substr(0, sample.body.size() / 2)},
                                {"trailing bytes", sample.body + "\xff\xfe"},
                                {"bytes", std::string("\x00\xff{\"", 4) + "AccessToken"}};
    const JsonValue parsed = ParseJson(sample.body);
    // The pilot's own token with the other pilot's WID: a request made in another's name.
    if (const JsonValue* wid = parsed.Find("WID")) {
        std::string body = sample.body;
        const std::string key = "\"WID\":";
        const auto [from, to] = ValueSpan(body, body.find(key) + key.size());
        body.replace(from, to - from, std::to_string(other.wid));
        if (wid->IsNumber()) mutants.push_back({"WID of the other pilot", std::move(body)});
    }
    SpoilMembers(sample.body, 0, parsed, other, mutants, sample.echoes);
    return mutants;
}

constexpr std::string_view kCoupon = "WELCOME-ABOARD";

struct MutatedBodies : ::testing::Test {
    ServerHarness harness;
    bool stocked = UseTheGameTables();
    Player pilot{harness, "pilot"};
    Player other{harness, "other"};

    bool UseTheGameTables() {
        harness.Stop();
        harness.options.coupons = {std::string(kCoupon) + "=Reward_Coupon_Welcome"};
        const Path tables(CORVANE_CONTENT_TABLES);
        WriteFile(harness.options.tablesFile, ReadFile(tables).value());
        WriteFile(harness.options.tablesFile.parent_path() / ShopCatalogue::kFile,
                  ReadFile(tables.parent_path() / ShopCatalogue::kFile).value());
        harness.Start();
        return true;
    }

    // Both accounts as stored, the mail that each holds, and their friends and requests.
    std::string Stored() {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        std::string stored;
        for (const uint64_t wid : {pilot.Wid(), other.Wid()}) {
            const std::optional<Account> account = store.Load(wid);
            stored += account ? ToJson(*account) : "none";
        }
        for (Player* player : {&pilot, &other}) {
            for (uint8_t category : {uint8_t{0}, uint8_t{1}}) {
                for (const auto& mail :
                     player->Send<C2W_MAIL_LIST>(uint8_t{1}, category, uint64_t{0}, uint8_t{50}).MailList)
                    stored += ToJson(*mail);
            }
            for (const auto& info : player->Send<C2W_FRIEND_LIST>(uint8_t{1}, uint64_t{0}, uint8_t{50}).FriendList)
                stored += " friend " + std::to_string(info->WID);
            for (const auto& info :
                 player->Send<C2W_FRIEND_RECVLIST>(uint8_t{1}, uint64_t{0}, uint8_t{50}).FriendRecvList)
                stored += " asked by " + std::to_string(info->WID);
            for (const auto& info :
                 player->Send<C2W_FRIEND_REQLIST>(uint8_t{1}, uint64_t{0}, uint8_t{50}).FriendReqList)
                stored += " asked " + std::to_string(info->WID);
        }
        return stored;
    }

    // Ids are counted per account, so the other pilot first claims a letter that brings a crew member and items: their
    // ids are past any that the pilot holds. Its other letter stays unclaimed.
    OtherIds IdsOfTheOther() {
        OtherIds ids{.wid = other.Wid()};
        std::vector<uint64_t> letters;
        for (uint8_t category : {uint8_t{0}, uint8_t{1}}) {
            for (const auto& mail : other.Send<C2W_MAIL_LIST>(uint8_t{1}, category, uint64_t{0}, uint8_t{10}).MailList)
                letters.push_back(mail->MailIndex);
        }
        if (letters.size() < 2) return ids;
        for (const uint64_t letter : letters) {
            if (other.Send<C2W_MAIL_REWARD>(letter).ErrorCode == 0) {
                ids.mail = letter == letters.front() ? letters.back() : letters.front();
                break;
            }
        }
        std::set<uint64_t> held;
        for (const auto& pc : pilot.Send<C2W_PC2S_LIST>(1, 0, 50).Result) held.insert(pc->PCId);
        for (const auto& item : pilot.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) held.insert(item->ItemSN);
        for (const auto& pc : other.Send<C2W_PC2S_LIST>(1, 0, 50).Result) {
            if (!held.contains(pc->PCId)) ids.character = pc->PCId;
        }
        for (const auto& item : other.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
            if (!held.contains(item->ItemSN)) ids.item = item->ItemSN;
        }
        // Stacks of the start's kinds carry the same ids in both accounts; the newcomer's id is then the one to try.
        if (ids.item == 0) ids.item = ids.character;
        return ids;
    }

    // Sends every mutant of each sample, each to be refused with neither account changed, and then each sample that
    // the server would grant unspoilt, in the order given.
    void SpoilEach(const std::vector<Sample>& samples, const OtherIds& ids) {
        std::string before = Stored();
        size_t sent = 0;
        for (const Sample& sample : samples) {
            for (const Mutant& mutant : Mutants(sample, ids)) {
                const std::string answer = harness.Post(sample.path, mutant.body);
                ++sent;
                const JsonValue reply = ParseJson(answer);
                const JsonValue* error = reply.Find("ErrorCode");
                ASSERT_NE(error, nullptr) << sample.name << " " << mutant.what;
                EXPECT_NE(error->AsSigned(), 0) << sample.name << " " << mutant.what;
            }
            const std::string after = Stored();
            if (after != before) {
                const auto [here, there] = std::ranges::mismatch(after, before);
                const size_t at = static_cast<size_t>(here - after.begin());
                ADD_FAILURE() << sample.name << " changed an account at " << after.substr(at > 80 ? at - 80 : 0, 200)
                              << "\nwhere it held " << before.substr(at > 80 ? at - 80 : 0, 200);
            }
            before = after;
        }
        EXPECT_GT(sent, samples.size() * 10);
        // Unspoilt, each body that the server would grant is granted: its mutants were refused for what spoilt them.
        for (const Sample& sample : samples) {
            if (sample.grant) {
                EXPECT_EQ(sample.grant(), 0) << sample.name;
            }
        }
    }
};

TEST_F(MutatedBodies, EveryChangingRequestRefusesThemAndChangesNeitherAccount) {
    pilot.LogIn();
    other.LogIn();
    const OtherIds ids = IdsOfTheOther();
    ASSERT_NE(ids.mail, 0u) << "the other pilot has no letter left";
    ASSERT_NE(ids.character, 0u) << "the other pilot's crew has no id of its own";
    // A request waits for the pilot's answer, which no spoilt accept, deny or accept-all may give.
    ASSERT_EQ(other.Send<C2W_FRIEND_INVITE>(pilot.Wid()).ErrorCode, 0);
    // A cup of cocoa from the exchange desk, for a gift that the server would grant.
    ASSERT_EQ(pilot.Send<C2W_EXSHOP_BUY>(std::string("9"), 1).ErrorCode, 0);
    uint64_t rushOrders = 0;
    uint64_t chip = 0;
    C2W_ENCHANT enhancement;
    for (const auto& item : pilot.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
        if (item->ItemKeyString == "Consumable_RushOrder") rushOrders = item->ItemSN;
        if (item->ItemKeyString == "Equip_AttackChip") {
            chip = item->ItemSN;
            enhancement.TargetItem = item;
        }
        if (item->ItemKeyString == "Equip_GuardChip") enhancement.NeedItems.push_back(item);
    }
    ASSERT_TRUE(enhancement.TargetItem && enhancement.NeedItems.size() == 1) << "the start's two chips";
    const uint64_t leader = pilot.Send<C2W_PC2S_LIST>(1, 0, 50).Result.at(0)->PCId;
    uint64_t letter = 0;
    for (uint8_t category : {uint8_t{0}, uint8_t{1}}) {
        for (const auto& mail : pilot.Send<C2W_MAIL_LIST>(uint8_t{1}, category, uint64_t{0}, uint8_t{10}).MailList)
            letter = mail->MailIndex;
    }
    C2W_PC_ENCHANT enchant;
    enchant.TargetPCID = leader;
    enchant.PCEnchantInfo = MakeShared<PCEnchantInfo>(PCEnchantInfo{.AtkValue = 1});
    std::vector<Sample> samples = {
#define SAMPLE(Request) SampleOf<Request>(#Request, pilot.Token(), pilot.Wid()),
        CHANGING_REQUESTS(SAMPLE)
#undef SAMPLE
        // Where a count or an amount is checked only once the rest holds.
        Granted("a stack thrown away", pilot,
                MakeRequest<C2W_REMOVE_CONSUMABLE_ITEM>("", 0, rushOrders, "Consumable_RushOrder", 1)),
        Granted("an exchange", pilot, MakeRequest<C2W_EXSHOP_BUY>("", 0, "1", 1)),
        Granted("a purchase", pilot, MakeRequest<C2W_SHOP_BUY_CASH>("", 0, "101")),
        Granted("a unit enchant", pilot, enchant),
        Granted("a forging", pilot,
                MakeRequest<C2W_EQUIPMAKING_CREATE>("", 0, uint8_t{1}, uint16_t{MakingRules::kEquipLeast},
                                                    uint16_t{MakingRules::kEquipLeast},
                                                    uint16_t{MakingRules::kEquipLeast})),
        Granted("a crew lock", pilot, MakeRequest<C2W_PCLOCK_CHANGE_STATE>("", 0, leader, uint8_t{1})),
        Granted("an item lock", pilot, MakeRequest<C2W_ITEMLOCK_CHANGE_STATE>("", 0, chip, uint8_t{1})),
        Granted("a letter claimed", pilot, MakeRequest<C2W_MAIL_REWARD>("", 0, letter)),
        Granted("a unit made", pilot,
                MakeRequest<C2W_PCMAKING_CREATE>("", 0, uint8_t{0}, uint8_t{0}, uint8_t{1}, LeastRecipe(),
                                                 MakingRules::kModuleAmounts.front())),
        Granted("a gift", pilot, MakeRequest<C2W_GIFT>("", 0, std::string("Consumable_Cocoa"), uint32_t{1}, leader)),
        Granted("a research", pilot, MakeRequest<C2W_RESEARCH_BEGIN>("", 0, std::string("Research_FieldTraining"))),
        Granted("an enhancement", pilot, enhancement),
        Granted("a coupon", pilot, MakeRequest<C2W_USE_COUPON>("", 0, std::string(kCoupon))),
        Granted("a friend accepted", pilot, MakeRequest<C2W_FRIEND_ACCEPT>("", 0, other.Wid())),
    };
    SpoilEach(samples, ids);
}

// The test start's pilot, whose crew at level 30 has equipment and core positions open, with a spare Wren and a
// Tern outside the decks; the stored account is given a wreck and Kestrel the favour of her promotion.
TEST_F(MutatedBodies, ASeasonedPilotsRequestsRefuseThemToo) {
    harness.server->UseTestStart(TestStart{.level = 30});
    pilot.LogIn();
    other.LogIn();
    const OtherIds ids = IdsOfTheOther();
    ASSERT_NE(ids.character, 0u) << "the other pilot's crew has no id of its own";
    std::map<std::string, std::vector<uint64_t>> crew;
    for (const auto& pc : pilot.Send<C2W_PC2S_LIST>(1, 0, 50).Result) crew[pc->Index].push_back(pc->PCId);
    ASSERT_EQ(crew["Char_TU_Leader_N"].size(), 2u) << "Wren and her spare";
    const uint64_t wren = crew["Char_TU_Leader_N"].front(), spare = crew["Char_TU_Leader_N"].back();
    const uint64_t tern = crew.at("Char_Tern_N").front(), kestrel = crew.at("Char_TU_Wingmate_N").front();
    const uint64_t wreck = crew.at("Char_Puffin_N").front();
    // A unit under way in the first maker, for a Rush Order to finish.
    ASSERT_EQ(pilot
                  .Send<C2W_PCMAKING_CREATE>(uint8_t{0}, uint8_t{0}, uint8_t{1}, LeastRecipe(),
                                             MakingRules::kModuleAmounts.front())
                  .ErrorCode,
              0);
    uint64_t chip = 0;
    int32_t rushOrders = -1;
    C2W_DISASSEMBLE_ITEM apart;
    for (const auto& item : pilot.Send<C2W_INVEN_ITEMLIST>(1, 0, 50).Result) {
        if (item->ItemKeyString == "Equip_AttackChip") chip = item->ItemSN;
        if (item->ItemKeyString == "Consumable_RushOrder") rushOrders = item->InvenPos;
        if (item->ItemKeyString == "Equip_GuardChip") apart.ItemInfoList.push_back(item);
    }
    ASSERT_TRUE(chip != 0 && rushOrders >= 0 && apart.ItemInfoList.size() == 1);
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        std::optional<Account> account = store.Load(pilot.Wid());
        ASSERT_TRUE(account);
        for (const Shared<PCInfo>& pc : account->Characters) {
            if (pc->PCId == kestrel) pc->FavorPoint = 100'000;
            if (pc->PCId != wreck) continue;
            pc->HP = 0;
            pc->Destroyed = 1;
        }
        store.Save(*account);
    }
    C2W_SET_EQUIPITEM equip;
    equip.ItemSN = chip;
    equip.ItemKeyString = "Equip_AttackChip";
    equip.TargetPCID = wren;
    equip.TargetPCKeyString = "Char_TU_Leader_N";
    equip.TargetEquipSlotNo = 1;  // the first position for a chip, open from level 20
    C2W_PC_MAXENCHANT caps;
    caps.TargetPCID = wren;
    caps.NeedPCIDList = {tern};
    C2W_PC_PROMOTION promotion;
    promotion.TargetPCID = kestrel;
    promotion.PCIndex = "Char_TU_Wingmate_N";
    promotion.TargetPCLevel = 30;
    const std::vector<Sample> samples = {
        Granted("a piece put on", pilot, equip, {"InvenCategory", "InvenPos", "ItemKeyString", "TargetPCKeyString"}),
        Granted("a core linked", pilot, MakeRequest<C2W_SET_CORESLOT>("", 0, wren, uint8_t{0}, spare, uint8_t{0})),
        Granted("a cap boost", pilot, caps),
        Granted("a wreck to a bay", pilot, MakeRequest<C2W_PCRESTORE_ADD>("", 0, wreck, uint8_t{0}, 0), {"MaxHP"}),
        Granted("a promotion", pilot, promotion, {"PCIndex", "TargetPCLevel", "TargetPCGrade", "FavorPoint"}),
        Granted("a making finished at once", pilot,
                MakeRequest<C2W_PCMAKING_USEITEM>("", 0, uint8_t{0}, uint8_t{1}, rushOrders)),
        Granted("a piece taken apart", pilot, apart),
    };
    SpoilEach(samples, ids);
}

}  // namespace
}  // namespace corvane::test
