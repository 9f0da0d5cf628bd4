// A store on a stepped clock, listening on the reply hub, with a host that records what the store asks of the app,
// small tables, and helpers that feed it replies as the servers send them: world replies as JSON text read by the reply
// codec, battle and chat packets as their records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"

namespace corvane::testing {

// Supplies the setting that the datastore tests share: a store created on a manual clock, a host
// that writes down what the store asks for, simple attribute rules, and builders for table rows
// and reply texts. A test adds the rows it needs, sends a reply with Reply, Battle or Chat, and
// then reads the store or the host's lists. Replies travel through the same event hub the store
// listens on, so its registered handlers do the work. The row builders must run before the replies
// that depend on those rows.
struct SentWorld {
    C2W id;
    std::vector<int32_t> storyNumbers;
};

// Keeps the title but not the message body, which SetLocalNotification drops.
struct Notification {
    int32_t taskType = 0;
    int32_t seconds = 0;
    std::string title;
};

// The lists grow in the order of the calls and are never cleared here, so a test that cares about
// one step must compare counts or look at the last entry.
class RecordingHost : public StoreHost {
public:
    void Broadcast(const StoreEvent& event) override { events.push_back(event); }
    void ShowMessageBox(std::string_view title, std::string_view message) override {
        // Title and message are joined with a bar, so that one string comparison covers both.
        messageBoxes.push_back(std::string(title) + "|" + std::string(message));
    }
    void ShowResourcesReceived(const std::vector<ResourceLine>& lines) override { resourceBoxes.push_back(lines); }
    void ShowReconnectFailed() override { ++reconnectFailures; }
    void HideWaitOverlay() override { ++waitHidden; }
    void PlayVoice(std::string_view pcKey, std::string_view, VOICETYPE voice) override {
        // Stores the character key and the number of the voice type, as in CharBB01:2. The second
        // text argument is ignored.
        voices.push_back(std::string(pcKey) + ":" + std::to_string(static_cast<int>(voice)));
    }
    void SetLocalNotification(int32_t taskType, int32_t seconds, std::string_view title, std::string_view) override {
        notifications.push_back({taskType, seconds, std::string(title)});
    }
    void CancelLocalNotification(int32_t taskType) override { cancelled.push_back(taskType); }
    // The text and the number passed with a request are dropped. Tests can check which request was
    // sent and which stories it named.
    void SendWorld(C2W id, std::string_view, uint64_t, const std::vector<int32_t>& stories) override {
        sent.push_back({id, stories});
    }
    void SendBattle(C2S id, bool skipNewTurn) override { battleSent.push_back({id, skipNewTurn}); }
    void ConnectChat(std::string_view ip, int32_t port, uint64_t wid) override {
        chat.push_back(std::string(ip) + ":" + std::to_string(port) + ":" + std::to_string(wid));
    }
    void SaveReddot() override { ++reddotSaves; }
    // Knows a single battle character, the one a test sets in battleAid. For other ids it answers
    // 0, meaning no owned character.
    uint64_t BattleCharacterPcId(uint64_t aid) const override { return aid == battleAid ? battlePcId : 0; }
    std::string Text(std::string_view key) const override {
        const auto found = texts.find(std::string(key));
        // A key without a text comes back as itself, so tests can recognise it in messages without
        // filling the map.
        return found == texts.end() ? std::string(key) : found->second;
    }

    size_t CountEvents(StoreEventType type) const {
        return static_cast<size_t>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.type == type; }));
    }
    size_t CountSent(C2W id) const {
        return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.id == id; }));
    }

    std::vector<StoreEvent> events;
    std::vector<std::string> messageBoxes;
    std::vector<std::vector<ResourceLine>> resourceBoxes;
    int reconnectFailures = 0;
    int waitHidden = 0;
    std::vector<std::string> voices;
    std::vector<Notification> notifications;
    std::vector<int32_t> cancelled;
    std::vector<SentWorld> sent;
    std::vector<std::pair<C2S, bool>> battleSent;
    std::vector<std::string> chat;
    int reddotSaves = 0;
    std::map<std::string, std::string> texts;
    uint64_t battleAid = 0;
    uint64_t battlePcId = 0;
};

// Attack 100 and HP 1000 per level, plus 10 attack for each worn piece, so that tests can tell when the grids were
// computed and from what.
class SimpleAttr : public AttrCalculator {
public:
    void UpdateAttrPC(AttrGrid& grid, const Input& input) const override {
        // The base must be written first, because it clears the grid and would wipe the bonus. At
        // level 3 with two pieces the attack is 300 + 20 = 320.
        UpdateAttrBase(grid, input);
        grid[0][static_cast<size_t>(ACTOR_ATTR_TYPE::ATK)] +=
            10.0f * static_cast<float>(input.equippedItemList->size());
    }
    void UpdateAttrBase(AttrGrid& grid, const Input& input) const override {
        // Starting from an empty grid keeps a repeated computation from adding to the last one.
        grid = {};
        // Row 0 is the one the tests read as VALUE_TYPE::ABS.
        grid[0][static_cast<size_t>(ACTOR_ATTR_TYPE::ATK)] = 100.0f * static_cast<float>(input.level);
        grid[0][static_cast<size_t>(ACTOR_ATTR_TYPE::HP)] = 1000.0f * static_cast<float>(input.level);
    }
    void UpdateAttrPCOnlyABS(AttrGrid& grid, const Input& input) const override { UpdateAttrPC(grid, input); }
    std::vector<int32_t> GetCoreValueState(const ClientPcInfo&) const override { return {}; }
    int32_t GetTotalCoreValue(const ClientPcInfo&) const override { return 0; }
    float GetFullLinkBonusValue(std::string_view, CORE_LINK_BONUS) const override { return 0; }
};

// Each test gets its own store, host and clock. What is shared by the process, such as the asset
// bundles, is put in place by the constructor and taken out by the destructor.
class StoreTest : public ::testing::Test {
protected:
    // The type of a story's unused start condition.
    static constexpr int kNoCondition = 9;

    // Members are built in the order they are declared, not in the order of this list. The host is
    // therefore ready when the store receives it.
    StoreTest() : clock_(), scoped_(clock_), store_(DataManager::Create(host_)) {
        // Set before a test can send a roster, because closing the roster computes attributes
        // through this calculator.
        store_->SetAttrCalculator(std::make_shared<SimpleAttr>());
        // The table bundle as the content build makes it, whose side file adds no row.
        Assets::Add(MakeShared<Bundle>(GameTables::kBundleName, Bundle::Files{{GameTables::kSideFile, "{}"}}));
    }
    // Bundles are kept outside the fixture, so one left behind would still be registered in the
    // next test.
    ~StoreTest() override { Assets::Remove(GameTables::kBundleName); }

    DataManager& Store() { return *store_; }
    CvTableManager& Tables() { return store_->TableManager(); }

    // One world reply, as its JSON text.
    template <class Wrapper>
    Shared<Wrapper> Reply(std::string_view json) {
        // The wrapper type cannot be deduced from text, so the caller names it. The result is the
        // decoded reply, for tests that want to look at it.
        return PlayWorldReply<Wrapper>(json);
    }

    template <class Packet>
    void Battle(Packet packet) {
        // The packet is passed by value and moved into a shared record, so a test can write it in
        // place with just the fields it needs.
        EventManager::TriggerBattleEvent(MakeShared<Packet>(std::move(packet)));
    }

    template <class Packet>
    void Chat(Packet packet) {
        EventManager::TriggerChatEvent(MakeShared<Packet>(std::move(packet)));
    }

    // The JSON of one owned character.
    static std::string PcJson(uint64_t pcid, std::string_view key, int level = 1, std::string_view extra = "") {
        // Extra is placed after HP and must begin with a comma, as in ,"IsLock":1. Doubled braces
        // are literal ones for Format, while the braces inside extra stay single. An HP of 5 is
        // below any computed maximum, which makes a repair visible.
        return Format(R"({{"PCId":{0},"Index":"{1}","Grade":2,"Level":{2},"HP":5{3}}})", pcid, key, level, extra);
    }

    static std::string ItemJson(uint64_t sn, std::string_view key, int type, int count, std::string_view extra = "") {
        // One number serves as both ItemUID and ItemSN. The tests use type 0 for equipment and 4
        // for consumables, and the type must fit the table that holds the key.
        return Format(R"({{"ItemUID":{0},"ItemSN":{0},"ItemType":{1},"ItemKeyString":"{2}","StackCount":{3}{4}}})", sn,
                      type, key, count, extra);
    }

    Shared<Table_PC> AddPcRow(std::string key, int32_t starter = 0) {
        Shared<Table_PC> row = MakeShared<Table_PC>();
        row->Key = std::move(key);
        row->Name = row->Key + " name";
        // The same grade that PcJson gives its characters, so row and owned character agree.
        row->StartGrade = 2;
        row->IsStarterSquad = starter;
        Tables()._Table_PC.Add(row);
        // The row that was added is returned, for tests that need to set more of its fields.
        return row;
    }

    Shared<Table_ItemConsumable> AddConsumable(std::string key, ITEM_SUB_TYPE subType, int32_t gift = 0) {
        Shared<Table_ItemConsumable> row = MakeShared<Table_ItemConsumable>();
        row->Key = std::move(key);
        // The table holds the subtype as a number, so the enum is converted here.
        row->ItemSubType = ToNumber(subType);
        row->IsGiftItem = gift;
        Tables()._Table_ItemConsumable.Add(row);
        return row;
    }

    Shared<Table_ItemEquip> AddEquip(std::string key) {
        Shared<Table_ItemEquip> row = MakeShared<Table_ItemEquip>();
        row->Key = std::move(key);
        Tables()._Table_ItemEquip.Add(row);
        return row;
    }

    // A story of the character whose first start condition is the one given; it ends by being shown.
    Shared<Table_PCStory> AddStory(int number, DLG_START_TRIGGER_TYPE type, std::string value, std::string sub = "",
                                   std::string character = "CharAA01") {
        Shared<Table_PCStory> story = MakeShared<Table_PCStory>();
        story->Key = "Story_" + std::to_string(number);
        // Replies name a story by this number, so AddStory(7, ...) is the story that a
        // StoryIdxList of 7 refers to.
        story->StoryNo = number;
        story->DialogPCKeyString = std::move(character);
        story->DgStartTriggerType1 = ToNumber(type);
        story->DgStartTriggerValue1 = std::move(value);
        story->DgStartTriggerValueSub1 = std::move(sub);
        // The second and third conditions are marked unused, which leaves the start of the story
        // to the first one alone.
        story->DgStartTriggerType2 = story->DgStartTriggerType3 = kNoCondition;
        story->DgEndTriggerType = ToNumber(DLG_END_TRIGGER_TYPE::DLG_REVEAL);
        // The outer call gives the data manager and the inner one its table store. Stories go in
        // through AddStory and not through a table's Add.
        Store().Store().AddStory(story);
        return story;
    }

    // Loads a roster of one page, which is its last.
    void LoadRoster(const std::vector<std::string>& pcs) {
        std::string list;
        // The comma depends on whether something was written already, so the first entry gets none
        // and an empty list gives an empty Result.
        for (const std::string& pc : pcs) list += (list.empty() ? "" : ",") + pc;
        // Keep the list under twenty entries, since a page of twenty waits for another and
        // computes nothing. A second call adds to the roster and does not replace it.
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)" + list + "]}");
    }

    void Login(uint64_t serverTime = 1'000'000, std::string_view extra = "") {
        // The account is always number 77 at level 3, with character 1 as its master. Extra lands
        // beside ServerTime, outside Result, and must begin with a comma.
        Reply<W2C_LOGIN>(Format(R"({{"ErrorCode":0,"Result":{{"WID":77,"AccessToken":"secret","AccountLevel":3,)"
                                R"("MasterPCID":1}},"ServerTime":{0}{1}}})",
                                serverTime, extra));
    }

    // The order of these four matters. The clock is in place before the store is created, and
    // since members are destroyed in reverse, the store goes first, while its host and clock still
    // exist.
    ManualClock clock_;
    ScopedClock scoped_;
    RecordingHost host_;
    Shared<DataManager> store_;
};

}  // namespace corvane::testing
