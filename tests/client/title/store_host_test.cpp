// The account store and the shell: a change the store makes reaches every screen listening on the client bus, and
// the app state it reads is the shell's own.
#include <gtest/gtest.h>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/character/model/actor_attr.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/title_services.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "platform/base/clock.h"

namespace corvane {
namespace {

using CVEventSystem::eType;
using CVEventSystem::Handler;

class Heard final : public CVEventSystem::Listener {
public:
    ~Heard() override { Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base& msg) override { types.push_back(msg.Type); }
    std::vector<eType> types;
};

class GameStoreHost : public EngineTest {
protected:
    ~GameStoreHost() override { TitleServices::DropStore(); }
};

// A store of the game comes with the rules and the attribute calculator bound to its tables, so that a character
// with cores or a link bonus gets its attributes.
TEST_F(GameStoreHost, TheCalculatorReadsTheStoresTables) {
    DataManager& store = TitleServices::Store();
    auto link = MakeShared<Table_CoreLinkBonus>();
    link->Key = "Link_Atk";
    link->CoreLink_Bonus = ToNumber(CORE_LINK_BONUS::STAT_ATK_RATIO);
    link->CoreLink_Bonus_Value = "0.5";
    store.TableManager()._Table_CoreLinkBonus.Add(link);
    auto pc = MakeShared<Table_PC>();
    auto ability = MakeShared<Table_PCAbility>();
    ability->AttackDmg = 100;
    AttrGrid grid{};
    AttrHandler::Instance().UpdateAttrPC(grid, *pc, *ability, 2, 1, "Link_Atk", {}, {}, {}, nullptr);
    EXPECT_EQ(grid[0][static_cast<size_t>(ACTOR_ATTR_TYPE::ATK)], 150.0f);
}

// A dropped store leaves nothing bound to it: the rules and the calculator say they have no store rather than read
// freed memory.
TEST_F(GameStoreHost, ADroppedStoreIsLetGoByTheRulesAndTheCalculator) {
    TitleServices::Store();
    ASSERT_TRUE(Common::HasStore());
    TitleServices::DropStore();
    EXPECT_FALSE(Common::HasStore());
    EXPECT_THROW(Common::Tables(), CheckedError);
    AttrGrid grid{};
    EXPECT_THROW(AttrHandler::Instance().UpdateAttrPC(grid, Table_PC{}, Table_PCAbility{}, 2, 1, "Link_Atk", {}, {}, {},
                                                      nullptr),
                 CheckedError);
}

TEST_F(GameStoreHost, ScreensHearTheResourcesTheStoreRefreshes) {
    Heard heard;
    Handler::RegListner(&heard, eType::ResourceRefresh);
    TitleServices::Store().UpdateResource(120, 80, 40);
    EXPECT_EQ(heard.types, std::vector<eType>{eType::ResourceRefresh});
    EXPECT_EQ(TitleServices::Store().Metal, 120u);
}

// The store keeps no copies of the app state: what the shell holds is what the store sees, and what it chooses
// lands there.
TEST_F(GameStoreHost, TheStoreReadsAndWritesTheAppStateOfTheShell) {
    GameManager::Instance()->CurrentLobbyBgIndex = 5;
    EXPECT_EQ(TitleServices::Store().GetLobbyBgChoice(0, 0).CurrentLobbyBgIndex, 5);
    TitleServices::Store().SetLobbyBgRandom();
    EXPECT_EQ(GameManager::Instance()->CurrentLobbyBgIndex, 0);
}

// Battles meet the store through the app state: a cleared stage waits in its queue until the battle's logout takes it,
// and the friend count that raises the friend dot is the one the options keep between runs.
TEST_F(GameStoreHost, TheStoresQueuesAndCountsAreTheShells) {
    TitleServices::Store();
    GameManager& app = *GameManager::Instance();
    auto cleared = MakeShared<S2C_STAGECLEAR_UPDATE>();
    cleared->UpdateInfo = MakeShared<StageClearInfo>();
    cleared->UpdateInfo->StageKeyString = "Ch01Stage01";
    EventManager::TriggerBattleEvent(cleared);
    EXPECT_EQ(app.StageClear, std::deque<std::string>{"Ch01Stage01"});
    EventManager::TriggerBattleEvent(MakeShared<S2C_BATTLE_LOGOUT>());
    EXPECT_TRUE(app.StageClear.empty());

    GameOption::FriendCount = 1;
    auto friends = MakeShared<W2C_FRIEND_LIST>();
    friends->result->FriendList = {MakeShared<FriendInfo>(FriendInfo{.WID = 5}),
                                   MakeShared<FriendInfo>(FriendInfo{.WID = 6})};
    EventManager::TriggerWebEvent(W2C_FRIEND_LIST::kId, friends);
    EXPECT_EQ(GameOption::FriendCount, 2);
    EXPECT_TRUE(TitleServices::Store().IsAlramFriend());
    GameOption::FriendCount = 0;
}

// The app state's questions about the account during a sortie are the store's answers.
TEST_F(GameStoreHost, TheAppStateAsksTheAccountThroughItsHooks) {
    DataManager& store = TitleServices::Store();
    auto cleared = MakeShared<S2C_STAGECLEAR_UPDATE>();
    cleared->UpdateInfo = MakeShared<StageClearInfo>();
    cleared->UpdateInfo->StageKeyString = "Ch01Stage02";
    EventManager::TriggerBattleEvent(cleared);
    EXPECT_TRUE(Hooks().IsStageCleared("Ch01Stage02"));
    EXPECT_FALSE(Hooks().IsStageCleared("Ch01Stage03"));
    Hooks().StoreCurrencies(10, 20, 30);
    EXPECT_EQ(store.Nutrient, 20u);
    Hooks().KeepChatServer("10.0.0.8", 7790);
    EXPECT_EQ(Hooks().KnownChatServer(), (std::pair<std::string, int32_t>("10.0.0.8", 7790)));
    EXPECT_EQ(Hooks().FindFriend(5), nullptr);
}

// A reply that ends a wait takes the overlay away and gives the back key back.
TEST_F(GameStoreHost, HidingTheWaitGivesTheBackKeyBack) {
    TitleServices::Store();
    KeyListener::Instance()->isPlaySequence = true;
    EventManager::TriggerWebEvent(W2C_SET_PC_TO_SQUAD::kId, MakeShared<W2C_SET_PC_TO_SQUAD>());
    EXPECT_FALSE(KeyListener::Instance()->isPlaySequence);
}

// Every frame gives the store its turn, so that a currency reply's refresh goes out when it is due.
TEST_F(GameStoreHost, TheCurrencyRefreshGoesOutWhenDue) {
    ManualClock clock;
    const ScopedClock scoped(clock);
    TitleServices::Store();
    EventManager::TriggerWebEvent(W2C_CURRENCY_INFO::kId, MakeShared<W2C_CURRENCY_INFO>());
    ASSERT_TRUE(TitleServices::Store().IsCurrencyRequestPending());
    clock.Advance(TimeSpan::FromSeconds(299));
    Step();
    EXPECT_TRUE(TitleServices::Store().IsCurrencyRequestPending());
    clock.Advance(TimeSpan::FromSeconds(1));
    Step();
    EXPECT_FALSE(TitleServices::Store().IsCurrencyRequestPending());
}

}  // namespace
}  // namespace corvane
