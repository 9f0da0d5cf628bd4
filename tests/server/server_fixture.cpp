/*
 * Builds a small set of game tables and runs a server on them, which tests reach over loopback
 * HTTP. The harness writes the encoded tables to a file before it starts the server, and holds the
 * clock, the random source and the options itself, so a restart finds the same data and time. A
 * player logs in first and keeps the token and account number that its later requests carry. Table
 * rows refer to one another by key, so a key changed in one row must change in the rows that name
 * it. The socket helpers turn partial sends and receives into whole messages.
 */
#include "server_fixture.h"

#include "client/net/model/frame.h"
#include "client/tables/model/enums.h"
#include "server/account_store.h"

namespace corvane::test {
namespace {

// The order matters, as other rows pick a kind by its index: the first has the skill group and the
// promotion, the second the skin and a chip of its own, and the third is the robot.
const char* const kKinds[] = {"Char_Vanguard", "Char_Medic", "Char_Lancer"};

}  // namespace

// The key is made from the type's number, so two rows of one type would share a key.
void AddGlobalValue(CvTableManager& tables, GLOBAL_VALUE_TYPE type, double value) {
    Table_GlobalValue row;
    row.Key = "GV_" + std::to_string(static_cast<int>(type));
    row.Type = static_cast<int32_t>(type);
    row.Value = value;
    AddRow(tables._Table_GlobalValue, row);
}

// Only fills the store in memory. A server sees it after the caller has encoded it to the tables
// file and started the server, so rows added later need both steps again.
Shared<CorvaneTable> MakeFixtureStore(int characters) {
    auto store = MakeShared<CorvaneTable>();
    CvTableManager& t = store->_TableManager;
    for (const char* key : kKinds) {
        Table_PC pc;
        pc.Key = key;
        // The same grade that the promotion row below requires, so a new vanguard fails that row
        // only on level, favour and modules.
        pc.StartGrade = 2;
        pc.DefaultLevel = 1;
        pc.RoleType = 0;
        pc.ActorClassType = 0;
        pc.GivePresentFavorRatio = 2;
        pc.AssistantLoginFavorRatio = 1;
        // This compares pointers, which works because the loop takes its keys from this same
        // array; an equal text from elsewhere would not match.
        if (key == kKinds[2]) pc.ActorBodyType = static_cast<int>(ACTOR_BODY_TYPE::ROBOT);
        if (key == kKinds[0]) pc.SkillGroupIndex = "Group_Vanguard";
        AddRow(t._Table_PC, pc);
        Table_PCAbility ability;
        ability.Key = key;
        ability.DefaultHP = 500;
        ability.AttackDmg = 40;
        ability.DefenseDmg = 10;
        ability.TurnSpeed = 12;
        AddRow(t._Table_PCAbility, ability);
    }
    Table_SkillGroup group;
    group.Key = "Group_Vanguard";
    group.SkillIndex1 = "Skill_Strike";
    group.SkillIndex2 = "Skill_Guard";
    group.SkillIndex3 = "Skill_Unknown";  // names no row, so nobody learns it
    group.SkillIndex4 = "Skill_Rally";    // learnt by a promotion to the third grade
    group.SkillActiveType4 = static_cast<int>(SKILL_ACTIVE_TYPE::GRADE);
    group.SkillActiveValue4 = 3;
    AddRow(t._Table_SkillGroup, group);
    for (const char* key : {"Skill_Strike", "Skill_Guard", "Skill_Rally"}) {
        Table_Skill skill;
        skill.Key = key;
        AddRow(t._Table_Skill, skill);
    }
    Table_StartPackage package;
    package.Key = "Start";
    // Deals the kinds in turn, so four characters are a vanguard, a medic, a lancer and a second
    // vanguard. The 3 is the length of the array of kinds and must follow it.
    for (int i = 0; i < characters; ++i) package.DefaultGivePC.push_back(kKinds[i % 3]);
    package.DefaultDeck1 = {"0", "0", "0", kKinds[0], kKinds[1], "0", "0", "0", "0"};
    package.DefaultMasterPC = kKinds[1];
    package.DefaultGiveCurrencyType1 = static_cast<int>(CURRENCY_TYPE::METAL);
    package.DefaultGiveCurrencyValue1 = 1000;
    package.DefaultGiveCurrencyType2 = static_cast<int>(CURRENCY_TYPE::NUTRIENT);
    package.DefaultGiveCurrencyValue2 = 800;
    package.DefaultGiveCurrencyType3 = static_cast<int>(CURRENCY_TYPE::POWER);
    package.DefaultGiveCurrencyValue3 = 600;
    package.DefaultGiveItemIndex = {kRenameTicket, kRepairKit};
    package.DefaultGiveItemCount = {1, 2};
    // Item keys and counts pair up by position, one rename ticket and two repair kits, so both
    // lists must stay the same length. In the deck, "0" marks an empty place.
    AddRow(t._Table_StartPackage, package);

    const auto consumable = [&](const char* key, ITEM_SUB_TYPE subType, bool gift) {
        Table_ItemConsumable item;
        item.Key = key;
        item.ItemType = static_cast<int>(ITEM_TYPE::CONSUMABLE);
        item.ItemSubType = static_cast<int>(subType);
        item.IsGiftItem = gift ? 1 : 0;
        AddRow(t._Table_ItemConsumable, item);
    };
    consumable(kGift, ITEM_SUB_TYPE::FAVOR_ITEM, true);
    consumable(kOutfit, ITEM_SUB_TYPE::CHAR_SKIN, true);
    // A bolt is worth a shown point of favour before the character's ratio, an outfit half of one.
    const auto favour = [&](const char* item, double value) {
        Table_Function function;
        function.Key = std::string("Func_") + item;
        function.FuncType1 = static_cast<int32_t>(FUNCTION_TYPE::GIVE_FAVOR);
        // The cast drops the decimals, since std::to_string of a double would write 100 as
        // "100.000000"; a fraction given here would be lost.
        function.FuncParam1 = std::to_string(static_cast<int>(value));
        AddRow(t._Table_Function, function);
        // Looks up a row that must already be in the table, so the item is added with consumable
        // before favour is called for it.
        t._Table_ItemConsumable.Find(item)->FunctionIndex = function.Key;
    };
    favour(kGift, 100);
    favour(kOutfit, 50);
    Table_CharSkin skin;
    skin.Key = "Skin_Medic_Parade";
    skin.Skin_Equip_Char = kKinds[1];
    skin.SkinUnlockItem = kOutfit;
    AddRow(t._Table_CharSkin, skin);
    consumable(kRenameTicket, ITEM_SUB_TYPE::CHANGE_NICKNAME, false);
    consumable(kRepairKit, ITEM_SUB_TYPE::PC_RESTORE_FAST, false);
    consumable("Consumable_CoreKey", ITEM_SUB_TYPE::UNLOCK_CORE, false);
    const auto equipment = [&](const char* key, int kind, int role, const char* onlyFor) {
        Table_ItemEquip row;
        row.Key = key;
        row.ItemType = kind;
        row.ItemGrade = 2;
        row.RoleLimit = role;
        row.ClassLimit = 3;
        row.PCLimit = onlyFor;
        AddRow(t._Table_ItemEquip, row);
    };
    equipment(kChip, 0, 3, "");
    equipment(kOs, 1, 3, "");
    equipment(kMedicChip, 0, 3, kKinds[1]);
    // Limited to role 1, while the three kinds above all have role 0.
    equipment(kStrikerChip, 0, 1, "");
    for (const char* key : kKinds) {
        Table_EquipSlot slots;
        slots.Key = slots.PCKeyString = key;
        // Slots 2 and 8 share a type, so that type has two places on a character, while the types
        // of slots 4 and 6 have one each.
        slots.Slot01Type = slots.Slot03Type = slots.Slot05Type = slots.Slot07Type = slots.Slot09Type = 3;
        slots.Slot02Type = slots.Slot08Type = 0;
        slots.Slot04Type = 1;
        slots.Slot06Type = 2;
        AddRow(t._Table_EquipSlot, slots);
    }

    Table_Research autoBattle;
    autoBattle.Key = "Research_AutoBattle";
    autoBattle.Research_Result = static_cast<int>(RESEARCH_RESULT::AUTO_BATTLE);
    AddRow(t._Table_Research, autoBattle);
    // After auto battle: a drill of a minute for 100 metal and two modules, then a locked one, and one waiting for a
    // quest. A promotion of the first kind from grade 2 asks for level 20, favour 10 and five modules.
    const auto research = [&](const char* key, std::vector<std::string> unlock, std::vector<std::string> quests) {
        Table_Research row;
        row.Key = key;
        row.Research_Result = static_cast<int>(RESEARCH_RESULT::PC_EXP_UP);
        row.Research_ResultTypeValue = "0.1";
        // The lists come in by value and are moved into the row, so they must not be read again
        // after this.
        row.Unlock_Condition = std::move(unlock);
        row.Research_ReqQuest = std::move(quests);
        row.MetalCost = 100;
        row.NutrientCost = -5;  // a need below zero asks for nothing
        row.NeedItemKeyString = {kModule};
        row.NeedItemCount = {2};
        row.Research_Time = 60;
        AddRow(t._Table_Research, row);
    };
    // The drill opens once auto battle is done, and the second drill once the first is, which
    // gives the tests a chain to walk in order.
    research(kDrill, {"Research_AutoBattle"}, {});
    research(kDrillTwo, {kDrill}, {});
    // No research has the key "0", so it holds nothing back; the start waits for the quest alone.
    research("Research_Quest", {"0"}, {"", "Quest_Harbour"});
    consumable(kModule, ITEM_SUB_TYPE::NORMAL_MODULE, false);
    consumable(kNotes, ITEM_SUB_TYPE::INS_RESEARCH, false);
    // The only promotion row: the other kinds find none, and neither does a vanguard that has
    // reached grade 3. The favour is kept in hundredths, so 1000 is the 10 that is shown.
    Table_PCPromotion promotion;
    promotion.Key = "Promo_Vanguard_2";
    promotion.Promotion_CharIdx = kKinds[0];
    promotion.Req_CharGrade = 2;
    promotion.Promotion_CharLv = 20;
    promotion.Req_CharFavor = 1000;
    promotion.PromotionGrade = 3;
    promotion.Req_ConsumableItem = {kModule};
    promotion.Req_ConsumableItemQty = {5};
    AddRow(t._Table_PCPromotion, promotion);
    Table_LobbyBG background;
    background.Key = kBackground;
    background.Is_DefaultBG = 1;
    AddRow(t._Table_LobbyBG, background);
    // A repair costs a metal and takes two seconds for each missing point of HP, halved for the second grade; a wreck
    // costs and takes twice as much, and finishing at once costs the repair over again.
    Table_PCRestore repair;
    repair.Key = "Repair_Any";
    repair.MetalCost = 1;
    repair.TimeCost = 2;
    AddRow(t._Table_PCRestore, repair);
    const auto global = [&](GLOBAL_VALUE_TYPE type, double value) {
        Table_GlobalValue row;
        row.Key = "GV_" + std::to_string(static_cast<int>(type));
        row.Type = static_cast<int32_t>(type);
        row.Value = value;
        AddRow(t._Table_GlobalValue, row);
    };
    // By the rule above, 100 missing points at the second grade cost 50 metal and 100 seconds, and
    // a wreck missing 500 points costs 500 metal and 1,000 seconds.
    global(GLOBAL_VALUE_TYPE::PCRESTORE_REPAIR_RATIO_B, 0.5);
    global(GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_COSTRATE, 2);
    global(GLOBAL_VALUE_TYPE::PC_RESTORE_DEAD_TIMERATE, 2);
    global(GLOBAL_VALUE_TYPE::PC_RESTORE_LOBBY_COSTRATE, 1);
    Table_MapStage stage;
    stage.Key = kStage;
    stage.Search_Enable = 1;
    stage.RequireSearchNo = 1;
    stage.GetTimeNeeds = 3600;
    stage.GetMetal = 50;
    stage.TicketReward1 = "Reward_Explore_1";
    AddRow(t._Table_MapStage, stage);
    Table_Reward tickets;
    // Takes its key from the stage, so the stage's reward always finds this row.
    tickets.Key = stage.TicketReward1;
    tickets.ItemIndexString = {kGift};
    tickets.ItemCount = {2};
    AddRow(t._Table_Reward, tickets);
    // Covers the whole month that the test clock starts in, so a test that moves the clock past
    // the month's end leaves the season.
    Table_EWRewardDay season;
    season.Key = "Season_203001";
    season.EW_StartDay = "2030-01-01 00:00:00";
    season.EW_EndDay = "2030-01-31 23:59:59";
    AddRow(t._Table_EWRewardDay, season);
    // The first of the month that the test clock starts in pays 30 metal and a gift.
    Table_LoginReward day;
    day.Key = "Login_2030_01_01";
    day.Login_Reward_Year = 2030;
    day.Login_Reward_Month = 1;
    day.Login_Reward_Day = 1;
    day.Login_Reward = "Reward_Login_1";
    AddRow(t._Table_LoginReward, day);
    Table_Reward reward;
    reward.Key = day.Login_Reward;
    // An equal minimum and maximum leave nothing to chance, so tests can count on the exact sum.
    reward.MetalMin = reward.MetalMax = 30;
    reward.ItemIndexString = {kGift};
    reward.ItemCount = {1};
    AddRow(t._Table_Reward, reward);
    Table_Forbidden word;
    word.Key = "grief";
    AddRow(t._Table_Forbidden, word);
    return store;
}

// The paths must be set and the tables written before the start, because the server is built from
// these options.
ServerHarness::ServerHarness(int characters) {
    options.dataFolder = folder / "data";
    options.bundleFolder = folder / "bundles";
    options.tablesFile = folder / "data.bin";
    WriteFile(options.tablesFile, MakeFixtureStore(characters)->Encode());
    Start();
}

// The new server is built before the assignment drops an old one, so a running server must be
// stopped first or two would use the same data folder and port settings at once. The accounts
// outlast the restart because the folder stays the same.
void ServerHarness::Start() {
    server = std::make_unique<LocalServer>(options, clock, random);
}

// Writes straight to the account file and neither stops nor starts the server, which is left to
// the caller. The account must exist, so its player has logged in before. A second call for the
// same stage adds a second record with an id of its own.
void GiveClear(const ServerHarness& harness, uint64_t wid, std::string_view stageKey) {
    AccountStore store(harness.options.dataFolder / "accounts.sqlite");
    Account account = *store.Load(wid);
    auto clear = MakeShared<StageClearInfo>();
    clear->UID = account.NextId();
    clear->StageKeyString = stageKey;
    clear->ClearCount = 1;
    account.StageClears.push_back(clear);
    store.Save(account);
}

// Asks the server for its port at each call, so an address made after a restart fits the new
// server. The path must bring its own leading slash.
std::string ServerHarness::Url(std::string_view path) const {
    return fmt::format("http://127.0.0.1:{}{}", server->HttpPort(), path);
}

// Blocks until the reply is there. A refused request is expected to come back with status 200 too,
// as its refusal is the ErrorCode in the body, so callers must read that.
std::string ServerHarness::Post(std::string_view path, std::string_view body) const {
    HttpExchange exchange({.method = HttpMethod::Post, .url = Url(path), .body = std::string(body)});
    const HttpResponse& response = exchange.Wait();
    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    return response.body;
}

// Requests that need a token have to come after this. Calling it again, as after a restart,
// replaces the token and account number kept from before.
LoginResult Player::LogIn() {
    const auto version = Exchange(MakeRequest<C2W_CHECK_VERSION>(397, 1, _deviceId, ""));
    EXPECT_EQ(version.ErrorCode, 0);
    const auto login = Exchange(MakeRequest<C2W_LOGIN>(_deviceId, "", "", "KR", 1, 2, "KR", "Desk", _deviceId, ""));
    EXPECT_EQ(login.ErrorCode, 0);
    _token = login.Result->AccessToken;
    _wid = login.Result->WID;
    return login;
}

// Returns when enough frames have come, the time is up or the socket gives no more. The result can
// be shorter than the count, or longer when one receive completes several frames, so callers check
// its size. Bytes of an unfinished frame are not kept for the next call.
ChatFrames ReadFrames(const TcpSocket& socket, size_t count, std::chrono::milliseconds wait) {
    ReceiveBuffer buffer;
    ChatFrames frames;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (frames.size() < count && std::chrono::steady_clock::now() < deadline) {
        const std::array waits = {SocketWait{&socket}};
        // Waits in slices of 100 ms so that the deadline is looked at again on a silent socket;
        // the call can overrun it by about one slice.
        WaitForSockets(waits, std::chrono::milliseconds(100));
        const std::optional<size_t> received = socket.Receive(buffer.Space());
        // No value ends the reading, and the frames gathered so far are still returned; a count of
        // zero only goes round again.
        if (!received) break;
        buffer.Filled(*received);
        while (std::optional<Frame> frame = buffer.NextFrame()) frames.emplace_back(frame->pktId, frame->body);
    }
    return frames;
}

// A socket may take only part of the bytes, so what was sent is cut from the front of this copy
// until nothing is left. A failed send ends this function only, and the calling test carries on
// with the failure recorded.
void SendAll(const TcpSocket& socket, std::string bytes) {
    while (!bytes.empty()) {
        const std::optional<size_t> sent = socket.Send(bytes);
        ASSERT_TRUE(sent);
        bytes.erase(0, *sent);
    }
}

}  // namespace corvane::test
