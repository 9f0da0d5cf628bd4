#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "client/net/model/battle_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "client/rules/model/friend_squad_lock.h"
#include "server/account_store.h"
#include "server/battle/battle_fixture.h"
#include "server/battle/battle_service.h"
#include "server/favour.h"
#include "server/server_fixture.h"

using namespace std::chrono_literals;

namespace corvane::test {
namespace {

// The client's end of one battle link, as the game's network layer speaks it.
class BattleLink {
public:
    explicit BattleLink(int port) : _socket(TcpSocket::Connect("127.0.0.1", port, 2000ms)) {}

    template <class Packet>
    void Send(const Packet& packet) {
        std::string bytes = AssemblePacket(packet);
        while (!bytes.empty()) {
            const std::optional<size_t> sent = _socket.Send(bytes);
            ASSERT_TRUE(sent);
            bytes.erase(0, *sent);
        }
    }

    // The next frame; none when two seconds pass or the server closes the link.
    std::optional<std::pair<S2C, std::string>> Next() {
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::optional<Frame> frame = _buffer.NextFrame()) {
                return std::pair{static_cast<S2C>(frame->pktId), std::string(frame->body)};
            }
            const std::array waits = {SocketWait{&_socket}};
            WaitForSockets(waits, 50ms);
            const std::optional<size_t> received = _socket.Receive(_buffer.Space());
            if (!received) return std::nullopt;
            _buffer.Filled(*received);
        }
        return std::nullopt;
    }

    template <class Packet>
    Shared<Packet> Expect() {
        const auto frame = Next();
        if (!frame) {
            ADD_FAILURE() << "no packet " << static_cast<int>(Packet::kId);
            return MakeShared<Packet>();
        }
        EXPECT_EQ(frame->first, Packet::kId);
        return frame->first == Packet::kId ? ParsePacket<Packet>(frame->second) : MakeShared<Packet>();
    }

    void Cut() { _socket.Close(); }

private:
    TcpSocket _socket;
    ReceiveBuffer _buffer;
};

struct BattleServer {
    // `more` adds to the tables before the server starts.
    explicit BattleServer(const std::function<void(CvTableManager&)>& more = {}) {
        harness.Stop();
        // The world's test account, whose squad 1 is the gunner and the brawler of the battle tables.
        Shared<CorvaneTable> store = MakeFixtureStore();
        AddBattleRows(store->_TableManager, 60);
        if (more) more(store->_TableManager);
        const Shared<Table_StartPackage> start = store->_TableManager._Table_StartPackage.Find("Start");
        start->DefaultGivePC = {kGunner, kBrawler};
        start->DefaultDeck1 = {"0", "0", "0", "0", kGunner, kBrawler, "0", "0", "0"};
        start->DefaultMasterPC = kGunner;
        // Every member of every grade costs the same to send out.
        for (int grade = 1; grade <= 6; ++grade) {
            store->_TableManager._Table_RequireResource.Add(
                MakeShared<Table_RequireResource>(Table_RequireResource{.Key = "Cost" + std::to_string(grade),
                                                                        .Grade = grade,
                                                                        .ReqMetal = 40,
                                                                        .ReqNutrient = 30,
                                                                        .ReqPower = 20}));
        }
        WriteFile(harness.options.tablesFile, store->Encode());
        harness.Start();
        player = std::make_unique<Player>(harness, "pilot");
        wid = player->LogIn().Result->WID;
    }

    // Stops the server and reads the account as it was left.
    Account StoredAccount() {
        harness.Stop();
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        return *store.Load(wid);
    }

    ServerHarness harness;
    std::unique_ptr<Player> player;
    uint64_t wid = 0;
};

// A new address, the version and the login, then the entry of the stage with squad 1: the server's first answer.
std::pair<S2C, std::string> Enter(BattleServer& server, std::unique_ptr<BattleLink>& link, const std::string& stage,
                                  uint64_t friendWid = 0, int32_t friendSquad = 0) {
    const BattleServerResult address = server.player->Send<C2W_GET_BATTLE_SERVER>(nullptr);
    EXPECT_EQ(address.ErrorCode, 0);
    EXPECT_EQ(address.ServerPort, server.harness.server->BattlePort());
    link = std::make_unique<BattleLink>(address.ServerPort);
    link->Send(C2S_PACKET_VERSION{1, 1});
    link->Expect<S2C_PACKET_VERSION_SUCCESS>();
    link->Send(C2S_BATTLE_LOGIN{server.wid, address.InstantKey, friendWid, friendSquad, 0});
    link->Expect<S2C_BATTLE_LOGIN_SUCCESS>();
    link->Send(C2S_ENTER_STAGE{stage, 1, {1}});
    return link->Next().value_or(std::pair{S2C{}, std::string()});
}

// The address and key that the world server hands out, version, login, entry into the battle stage and the first
// turn of choices.
Shared<S2C_START_NEW_TURN> Sortie(BattleServer& server, std::unique_ptr<BattleLink>& link) {
    const auto [id, body] = Enter(server, link, kBattleStage);
    EXPECT_EQ(id, S2C::S2C_LOAD_STAGE_RESOURCE);
    const Shared<S2C_LOAD_STAGE_RESOURCE> resources = ParsePacket<S2C_LOAD_STAGE_RESOURCE>(body);
    EXPECT_EQ(resources->PCEnterInfoList.size(), 2u);
    std::vector<int> waves;
    for (const auto& monster : resources->MonsterEnterInfoList) waves.push_back(monster->WaveStep);
    EXPECT_EQ(waves, (std::vector<int>{0, 0, 1, 1}));
    link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{60});
    link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
    EXPECT_GT(link->Expect<S2C_ENTER_STAGE_SUCCESS>()->CurrMetal, 0u);
    link->Send(C2S_REQUEST_START_TURN_PLAY{});
    EXPECT_EQ(link->Expect<S2C_APPLY_BUFFLIST>()->ApplyBuffList.size(), 2u);  // the gunner's passive
    return link->Expect<S2C_START_NEW_TURN>();
}

// The buffs that the server's frames leave worn, as the client keeps them: buff id to rounds left. A buff named again
// takes its rounds, and a removal takes it off.
using Buffs = std::map<uint64_t, int32_t>;

void TakeBuffs(Buffs& buffs, S2C id, const std::string& body) {
    switch (id) {
        case S2C::S2C_APPLY_BUFF: {
            const auto applied = ParsePacket<S2C_APPLY_BUFF>(body);
            buffs[applied->BuffID] = applied->LeftRoundCount;
            return;
        }
        case S2C::S2C_APPLY_BUFFLIST: {
            const auto list = ParsePacket<S2C_APPLY_BUFFLIST>(body);
            for (const auto& applied : list->ApplyBuffList) buffs[applied->BuffID] = applied->LeftRoundCount;
            return;
        }
        case S2C::S2C_UPDATE_BUFF: {
            const auto update = ParsePacket<S2C_UPDATE_BUFF>(body);
            buffs[update->BuffID] = update->LeftRoundCount;
            return;
        }
        case S2C::S2C_REMOVE_BUFF: buffs.erase(ParsePacket<S2C_REMOVE_BUFF>(body)->BuffID); return;
        case S2C::S2C_REMOVE_BUFFLIST: {
            const auto list = ParsePacket<S2C_REMOVE_BUFFLIST>(body);
            for (const auto& removal : list->RemoveBuffList) buffs.erase(removal->BuffID);
            return;
        }
        default: return;
    }
}

struct Play {
    Buffs buffs;
    std::vector<Shared<S2C_PC_LEVEL>> levels;
    Shared<S2C_STAGE_CLEAR> clear;
    Shared<S2C_ETERNITY_STAGE_CLEAR_INFO> climb;
    // Each favour notice, and whether it came straight after the blow that struck its character down.
    std::vector<std::pair<Shared<S2C_CURRENT_FAVORPOINT>, bool>> favour;
    int waves = 0;
    int actions = 0;
    bool cut = false;
    std::string told;  // every frame the server sent, ids and bodies in the order they came
};

// Answers the server as the client does until the stage ends or, with `cutAfter`, that many actions have been
// shown. On a choosing turn the gunner shoots the first monster named and everyone else stands, unless on auto.
Play PlayOn(BattleLink& link, Shared<S2C_START_NEW_TURN> turn, std::set<uint64_t> gunners, bool automatic,
            int cutAfter = -1, const std::function<void()>& betweenWaves = {},
            const std::function<void(const S2C_ETERNITY_STAGE_SQUAD_CHANGE&)>& squadLost = {}) {
    Play play;
    std::set<uint64_t> trids;
    std::set<uint64_t> living;
    Shared<S2C_HP> lastHp;  // the frame just before, when it was a hit
    while (true) {
        if (turn) {
            EXPECT_FALSE(turn->TurnList.empty());
            if (turn->IsSkillSelectTurn == 1 && !automatic) {
                C2S_SKILL_SELECT_COMPLETE select;
                const auto monster = std::ranges::find(turn->TurnList, 1, &TurnInfo::TeamType);
                for (const auto& entry : turn->TurnList) {
                    if (entry->TeamType != 0) continue;
                    const bool shoots = gunners.contains(entry->Aid) && monster != turn->TurnList.end();
                    select.SkillSelectList.push_back(
                        MakeShared<SkillSelectInfo>(shoots ? SkillSelectInfo{entry->Aid, kShot, (*monster)->Aid, 0}
                                                           : SkillSelectInfo{entry->Aid, kStandOrder, 0, 0}));
                }
                link.Send(select);
            }
            turn.reset();
        }
        const auto frame = link.Next();
        if (!frame) {
            ADD_FAILURE() << "the server fell silent";
            return play;
        }
        const auto& [id, body] = *frame;
        play.told += std::to_string(static_cast<int>(id)) + ":" + body;
        TakeBuffs(play.buffs, id, body);
        const Shared<S2C_HP> hitBefore = std::exchange(lastHp, nullptr);
        switch (id) {
            case S2C::S2C_START_NEW_TURN: turn = ParsePacket<S2C_START_NEW_TURN>(body); break;
            case S2C::S2C_HP:
                lastHp = ParsePacket<S2C_HP>(body);
                EXPECT_TRUE(trids.insert(lastHp->Trid).second);
                break;
            case S2C::S2C_CURRENT_FAVORPOINT: {
                const auto favour = ParsePacket<S2C_CURRENT_FAVORPOINT>(body);
                play.favour.emplace_back(favour, hitBefore && hitBefore->Aid == favour->ActorID && hitBefore->HP <= 0);
                break;
            }
            case S2C::S2C_ATTACK_TARGET: {
                const auto attack = ParsePacket<S2C_ATTACK_TARGET>(body);
                ++play.actions;
                if (play.actions == cutAfter) {
                    play.cut = true;
                    return play;
                }
                link.Send(C2S_SKILL_PLAY_TIME_ENDED{attack->AttackTargetList.at(0)->AttackerAid});
                break;
            }
            case S2C::S2C_ENTER_SUMMONINFO: {
                // A summoning shown as an action of its own is acknowledged like one.
                const auto summons = ParsePacket<S2C_ENTER_SUMMONINFO>(body);
                if (summons->IsSkip != 0) break;
                if (++play.actions == cutAfter) {
                    play.cut = true;
                    return play;
                }
                link.Send(C2S_SKILL_PLAY_TIME_ENDED{summons->ParentActorAID});
                break;
            }
            case S2C::S2C_CHANGE_ROUND: link.Send(C2S_ROUND_CHANGE_ENDED{}); break;
            case S2C::S2C_PC_LEVEL: play.levels.push_back(ParsePacket<S2C_PC_LEVEL>(body)); break;
            case S2C::S2C_CHANGE_WAVE_BEGIN: {
                const auto wave = ParsePacket<S2C_CHANGE_WAVE_BEGIN>(body);
                ++play.waves;
                EXPECT_FALSE(wave->pcExpAndLevelupList.empty());
                if (wave->NextWaveStep == 255) break;
                if (betweenWaves) betweenWaves();
                link.Send(C2S_WAVE_CHANGE_ENDED{});
                break;
            }
            case S2C::S2C_ETERNITY_STAGE_SQUAD_CHANGE:
                if (!squadLost) {
                    ADD_FAILURE() << "a squad change asked for outside the endless war";
                    return play;
                }
                squadLost(*ParsePacket<S2C_ETERNITY_STAGE_SQUAD_CHANGE>(body));
                break;
            case S2C::S2C_ETERNITY_STAGE_CLEAR_INFO:
                play.climb = ParsePacket<S2C_ETERNITY_STAGE_CLEAR_INFO>(body);
                break;
            case S2C::S2C_STAGE_CLEAR: play.clear = ParsePacket<S2C_STAGE_CLEAR>(body); return play;
            default: break;
        }
    }
}

std::set<uint64_t> GunnersOf(const Shared<S2C_START_NEW_TURN>& turn) {
    // The gunner entered first, so it has the smaller id among the player's units.
    std::set<uint64_t> players;
    for (const auto& entry : turn->TurnList) {
        if (entry->TeamType == 0) players.insert(entry->Aid);
    }
    return players.empty() ? players : std::set<uint64_t>{*players.begin()};
}

TEST(BattleSession, ASortieFromTheVersionToTheStageClear) {
    BattleServer server;
    // The account knows the brawler weaker than the field does, as a record made before its numbers grew would.
    server.harness.Stop();
    {
        AccountStore store(server.harness.options.dataFolder / "accounts.sqlite");
        Account account = *store.Load(server.wid);
        const Shared<PCInfo> brawler = account.FindCharacter(account.Squads.at(0)->SquadSlotList.at(5)->PCId);
        brawler->HP = brawler->MaxHP = 300;
        store.Save(account);
    }
    server.harness.Start();
    server.player->LogIn();
    std::unique_ptr<BattleLink> connection;
    const Shared<S2C_START_NEW_TURN> first = Sortie(server, connection);
    BattleLink& link = *connection;
    EXPECT_EQ(first->IsSkillSelectTurn, 1);
    EXPECT_EQ(first->TurnList.size(), 4u);
    link.Send(C2S_CHECK_CONNECTION{77});
    EXPECT_EQ(link.Expect<S2C_CHECK_CONNECTION>()->TRID, 77u);

    // An order beyond the gunner's points is refused, and the round is chosen again.
    C2S_SKILL_SELECT_COMPLETE wrong;
    wrong.SkillSelectList.push_back(
        MakeShared<SkillSelectInfo>(SkillSelectInfo{*GunnersOf(first).begin(), kSnipe, 0, 2}));
    link.Send(wrong);
    EXPECT_EQ(link.Expect<S2C_SKILL_SELECT_FAIL>()->nErrCode, BattleError::kNoPoints);
    const Shared<S2C_START_NEW_TURN> again = link.Expect<S2C_START_NEW_TURN>();
    EXPECT_EQ(again->IsSkillSelectTurn, 1);

    // A character left without an action is named with an empty key: that is no order, and the round is played.
    const auto crab = std::ranges::find(again->TurnList, 1, &TurnInfo::TeamType);
    ASSERT_NE(crab, again->TurnList.end());
    C2S_SKILL_SELECT_COMPLETE partly;
    for (const auto& entry : again->TurnList) {
        if (entry->TeamType != 0) continue;
        partly.SkillSelectList.push_back(MakeShared<SkillSelectInfo>(
            GunnersOf(first).contains(entry->Aid) ? SkillSelectInfo{entry->Aid, kShot, (*crab)->Aid, 0}
                                                  : SkillSelectInfo{entry->Aid, "", 0, 0}));
    }
    link.Send(partly);
    EXPECT_EQ(link.Expect<S2C_START_NEW_TURN>()->IsSkillSelectTurn, 0);

    const Play play = PlayOn(link, nullptr, GunnersOf(first), false);
    ASSERT_TRUE(play.clear);
    EXPECT_EQ(play.waves, 2);
    EXPECT_EQ(play.clear->IsSuccess, 1);
    EXPECT_EQ(play.clear->MissionInfoList.size(), 2u);
    link.Send(C2S_BATTLE_LOGOUT{});
    link.Expect<S2C_BATTLE_LOGOUT>();
    EXPECT_FALSE(link.Next()) << "the server closes the link after the logout";
    // The world server lists the clear with the missions won.
    const StageClearListResult clears = server.player->Send<C2W_STAGECLEAR_LIST>(1, 0, 20);
    ASSERT_EQ(clears.Result.size(), 1u);
    EXPECT_EQ(clears.Result[0]->StageKeyString, kBattleStage);
    EXPECT_EQ(clears.Result[0]->ClearCount, 1);
    ASSERT_EQ(clears.Result[0]->MissionInfoList.size(), 2u);
    EXPECT_EQ(clears.Result[0]->MissionInfoList[0]->SuccessYN, 1);
    EXPECT_EQ(clears.Result[0]->MissionInfoList[1]->SuccessYN, 0);

    const Account account = server.StoredAccount();
    EXPECT_EQ(account.Money.Coin, play.clear->StageClearRewardInfo->Coin);
    EXPECT_GT(account.FindCharacter(account.Squads.at(0)->SquadSlotList.at(4)->PCId)->Level, 1);
    // The survivors come home whole, as the client shows them, with nothing left to repair.
    const Shared<PCInfo> brawler = account.FindCharacter(account.Squads.at(0)->SquadSlotList.at(5)->PCId);
    EXPECT_GT(brawler->MaxHP, 300);
    EXPECT_EQ(brawler->HP, brawler->MaxHP);
}

TEST(BattleSession, TheEntryPaysForTheSquadOnceAndARetreatEarnsNothingMore) {
    BattleServer server;
    const CurrencyResult before = server.player->Send<C2W_CURRENCY_INFO>();
    std::unique_ptr<BattleLink> link;
    Sortie(server, link);
    link->Send(C2S_BATTLE_LOGOUT{});
    link->Expect<S2C_BATTLE_LOGOUT>();
    const CurrencyResult after = server.player->Send<C2W_CURRENCY_INFO>();
    EXPECT_EQ(after.Metal, before.Metal - 80);
    EXPECT_EQ(after.Nutrient, before.Nutrient - 60);
    EXPECT_EQ(after.Power, before.Power - 40);
    EXPECT_EQ(after.Cash, before.Cash);
    const Account account = server.StoredAccount();
    EXPECT_TRUE(account.StageClears.empty());
}

TEST(BattleSession, AnAccountThatCannotPayIsRefusedAndKeepsItsMoney) {
    BattleServer server;
    for (int sortie = 0;; ++sortie) {
        ASSERT_LT(sortie, 100) << "the account never ran short";
        const BattleServerResult address = server.player->Send<C2W_GET_BATTLE_SERVER>(nullptr);
        BattleLink link(address.ServerPort);
        link.Send(C2S_PACKET_VERSION{1, 1});
        link.Expect<S2C_PACKET_VERSION_SUCCESS>();
        link.Send(C2S_BATTLE_LOGIN{server.wid, address.InstantKey, 0, 0, 0});
        link.Expect<S2C_BATTLE_LOGIN_SUCCESS>();
        const CurrencyResult before = server.player->Send<C2W_CURRENCY_INFO>();
        link.Send(C2S_ENTER_STAGE{kBattleStage, 1, {1}});
        const auto frame = link.Next();
        ASSERT_TRUE(frame);
        if (frame->first == S2C::S2C_LOAD_STAGE_RESOURCE) {
            link.Send(C2S_BATTLE_LOGOUT{});
            link.Expect<S2C_BATTLE_LOGOUT>();
            continue;
        }
        ASSERT_EQ(frame->first, S2C::S2C_ENTER_STAGE_FAIL);
        EXPECT_EQ(ParsePacket<S2C_ENTER_STAGE_FAIL>(frame->second)->nErrCode, BattleError::kCannotPay);
        EXPECT_TRUE(before.Metal < 80 || before.Nutrient < 60 || before.Power < 40);
        const CurrencyResult after = server.player->Send<C2W_CURRENCY_INFO>();
        EXPECT_EQ(after.Metal, before.Metal);
        EXPECT_EQ(after.Power, before.Power);
        return;
    }
}

TEST(BattleSession, KeysAreCheckedAndSpentOnce) {
    BattleServer server;
    const std::string key = server.harness.server->BattleLogins().Issue(server.wid);
    BattleLink stranger(server.harness.server->BattlePort());
    stranger.Send(C2S_PACKET_VERSION{1, 1});
    stranger.Expect<S2C_PACKET_VERSION_SUCCESS>();
    stranger.Send(C2S_BATTLE_LOGIN{server.wid, "guessed", 0, 0, 0});
    EXPECT_EQ(stranger.Expect<S2C_BATTLE_LOGIN_FAIL>()->nErrCode, BattleError::kBadKey);
    for (const int expected : {0, 1}) {
        BattleLink link(server.harness.server->BattlePort());
        link.Send(C2S_PACKET_VERSION{1, 1});
        link.Expect<S2C_PACKET_VERSION_SUCCESS>();
        link.Send(C2S_BATTLE_LOGIN{server.wid, key, 0, 0, 0});
        if (expected == 0) {
            link.Expect<S2C_BATTLE_LOGIN_SUCCESS>();
            link.Send(C2S_ENTER_STAGE{"Stage_Nowhere", 1, {1}});
            EXPECT_EQ(link.Expect<S2C_ENTER_STAGE_FAIL>()->nErrCode, BattleError::kUnknownStage);
        } else {
            link.Expect<S2C_BATTLE_LOGIN_FAIL>();
        }
    }
    BattleLink old(server.harness.server->BattlePort());
    old.Send(C2S_PACKET_VERSION{1, 0});
    EXPECT_EQ(old.Expect<S2C_PACKET_VERSION_FAIL>()->nErrCode, BattleError::kWrongVersion);
}

// A driver that steps its own clock holds it while the service is at work: through a slow round's end, and not once
// the service has nothing left to do.
TEST(BattleSession, TheServiceIsAnsweringOnlyWhileItIsAtWork) {
    BattleServer server;
    BattleService& battles = server.harness.server->Battles();
    const auto settles = [&] {
        for (int wait = 0; wait < 200 && battles.IsAnswering(); ++wait) std::this_thread::sleep_for(10ms);
        return !battles.IsAnswering();
    };
    std::promise<void> release;
    std::atomic<bool> watching = false;
    battles.WatchRounds([&, go = release.get_future().share()](const Battle&) {
        if (watching.exchange(true)) return;
        go.wait();
    });
    std::unique_ptr<BattleLink> link;
    Sortie(server, link);
    EXPECT_TRUE(settles());

    link->Send(C2S_SET_AUTO{1});
    std::thread player([&] { EXPECT_TRUE(PlayOn(*link, nullptr, {}, true).clear); });
    for (int wait = 0; wait < 100 && !watching; ++wait) std::this_thread::sleep_for(10ms);
    const bool watched = watching;
    std::this_thread::sleep_for(50ms);
    const bool answering = battles.IsAnswering();
    release.set_value();
    player.join();
    ASSERT_TRUE(watched);
    EXPECT_TRUE(answering) << "the round's end is still being worked out";
    EXPECT_TRUE(settles());
}

TEST(BattleSession, ABattleRepeatsOnTheSameSeedWhateverLinksCameBefore) {
    // Two servers alike play the same orders; before the second's sortie a link comes and goes, as a connect given up
    // on or the fresh link of a reconnection would.
    const auto fight = [](bool strayLink) {
        BattleServer server;
        if (strayLink) {
            BattleLink stray(server.harness.server->BattlePort());
            stray.Send(C2S_PACKET_VERSION{1, 1});
            stray.Expect<S2C_PACKET_VERSION_SUCCESS>();
            stray.Cut();
        }
        std::unique_ptr<BattleLink> link;
        const Shared<S2C_START_NEW_TURN> first = Sortie(server, link);
        return PlayOn(*link, first, GunnersOf(first), false);
    };
    const Play alone = fight(false);
    ASSERT_TRUE(alone.clear);
    EXPECT_EQ(alone.told, fight(false).told);
    EXPECT_EQ(alone.told, fight(true).told) << "the battle's seed must not hang on the links before it";
}

// The sync hands the client the buffs as they are worn: those it was told of and that came off meanwhile go, and the
// others come with their rounds, also those of the rest of the round that it is not shown.
TEST(BattleSession, ACutLinkReconnectsFinishesAndIsRewardedOnce) {
    BattleServer server;
    Buffs wornAtTheSync;
    server.harness.server->Battles().WatchRounds([&](const Battle& battle) {
        wornAtTheSync.clear();
        for (const BattleUnit& unit : battle.Units()) {
            for (const UnitBuff& buff : unit.IsAlive() ? unit.buffs : std::vector<UnitBuff>{})
                wornAtTheSync[buff.id] = buff.leftRounds;
        }
    });
    const int port = server.harness.server->BattlePort();
    std::unique_ptr<BattleLink> link;
    Sortie(server, link);
    // Auto battle from the first round: the server plays on without orders; the gunner's first blast burns.
    link->Send(C2S_SET_AUTO{1});
    Play before = PlayOn(*link, nullptr, {}, true, 2);
    ASSERT_TRUE(before.cut);
    link->Cut();
    for (int wait = 0; wait < 200 && !server.harness.server->Battles().HasDroppedBattle(server.wid); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(server.harness.server->Battles().HasDroppedBattle(server.wid));

    BattleLink nobody(port);
    nobody.Send(C2S_RECONNECT{server.wid + 1});
    EXPECT_EQ(nobody.Expect<S2C_RECONNECT>()->nErrCode, BattleError::kNoBattleToResume);

    link = std::make_unique<BattleLink>(port);
    link->Send(C2S_RECONNECT{server.wid});
    EXPECT_EQ(link->Expect<S2C_RECONNECT>()->nErrCode, 0);
    link->Send(C2S_SYNC_START{});
    // The summons standing come first (the gunner sets its drone down on auto), then the crew.
    auto actors = link->Next();
    while (actors && actors->first == S2C::S2C_ENTER_SUMMONINFO) actors = link->Next();
    ASSERT_TRUE(actors && actors->first == S2C::S2C_SYNC_ACTORINFO_NTF);
    EXPECT_EQ(ParsePacket<S2C_SYNC_ACTORINFO_NTF>(actors->second)->PCEnterInfoList.size(), 2u);
    const Buffs told = before.buffs;
    for (auto frame = link->Next(); frame && frame->first != S2C::S2C_SYNC_END_NTF; frame = link->Next()) {
        TakeBuffs(before.buffs, frame->first, frame->second);
    }
    EXPECT_NE(told, wornAtTheSync) << "the round's end, not shown, counted the burns down";
    EXPECT_EQ(before.buffs, wornAtTheSync);
    link->Send(C2S_SYNC_COMPLETE{0});
    const Play after = PlayOn(*link, nullptr, {}, true);
    ASSERT_TRUE(after.clear);
    EXPECT_EQ(after.clear->IsSuccess, 1);
    link->Send(C2S_BATTLE_LOGOUT{});
    link->Expect<S2C_BATTLE_LOGOUT>();

    // The battle is over: nothing is left to take up, and the reward stands once in the account.
    BattleLink late(port);
    late.Send(C2S_RECONNECT{server.wid});
    EXPECT_EQ(late.Expect<S2C_RECONNECT>()->nErrCode, BattleError::kNoBattleToResume);
    const Account account = server.StoredAccount();
    EXPECT_EQ(account.Money.Coin, after.clear->StageClearRewardInfo->Coin);
}

// The sync names the summons standing, to be placed at once with their HP and cells, before the rest of the field.
TEST(BattleSession, TheSyncNamesTheSummonsStanding) {
    // The crabs also know the gunner's drone, and set one down first.
    BattleServer server([](CvTableManager& t) { t._Table_SkillGroup.Find("Group_Crab")->SkillIndex2 = kDrone; });
    std::map<uint64_t, std::pair<int, int>> standing;  // actor id to HP and cell
    server.harness.server->Battles().WatchRounds([&](const Battle& battle) {
        standing.clear();
        for (const BattleUnit& unit : battle.Units()) {
            if (unit.kind == UnitKind::Summon && unit.IsAlive()) standing[unit.aid] = {unit.hp, unit.cell};
        }
    });
    const int port = server.harness.server->BattlePort();
    std::unique_ptr<BattleLink> link;
    Sortie(server, link);
    link->Send(C2S_SET_AUTO{1});
    ASSERT_TRUE(PlayOn(*link, nullptr, {}, true, 4).cut);
    link->Cut();
    for (int wait = 0; wait < 200 && !server.harness.server->Battles().HasDroppedBattle(server.wid); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    link = std::make_unique<BattleLink>(port);
    link->Send(C2S_RECONNECT{server.wid});
    link->Expect<S2C_RECONNECT>();
    link->Send(C2S_SYNC_START{});
    const Shared<S2C_ENTER_SUMMONINFO> summons = link->Expect<S2C_ENTER_SUMMONINFO>();
    EXPECT_EQ(summons->IsSkip, 1) << "placed, not summoned again";
    std::map<uint64_t, std::pair<int, int>> named;
    for (const auto& summon : summons->EnterInfoList) named[summon->Aid] = {summon->HP, summon->GridPosIndex};
    link->Expect<S2C_SYNC_ACTORINFO_NTF>();
    EXPECT_FALSE(standing.empty());
    EXPECT_EQ(named, standing);
}

// A link lost while the client still loads the stage (a story may play first) is taken up like any other: the
// client tells of its loading again after the sync, and the battle begins.
TEST(BattleSession, ALinkCutWhileTheStageLoadsIsTakenUp) {
    BattleServer server;
    const int port = server.harness.server->BattlePort();
    std::unique_ptr<BattleLink> link;
    ASSERT_EQ(Enter(server, link, kBattleStage).first, S2C::S2C_LOAD_STAGE_RESOURCE);
    link->Cut();
    for (int wait = 0; wait < 200 && !server.harness.server->Battles().HasDroppedBattle(server.wid); ++wait) {
        std::this_thread::sleep_for(10ms);
    }
    link = std::make_unique<BattleLink>(port);
    link->Send(C2S_RECONNECT{server.wid});
    ASSERT_EQ(link->Expect<S2C_RECONNECT>()->nErrCode, 0);
    link->Send(C2S_SYNC_START{});
    link->Expect<S2C_SYNC_ACTORINFO_NTF>();
    link->Expect<S2C_SYNC_END_NTF>();
    link->Send(C2S_SYNC_COMPLETE{0});
    link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
    link->Expect<S2C_ENTER_STAGE_SUCCESS>();
    link->Send(C2S_REQUEST_START_TURN_PLAY{});
    link->Expect<S2C_APPLY_BUFFLIST>();
    EXPECT_EQ(link->Expect<S2C_START_NEW_TURN>()->IsSkillSelectTurn, 1);
}

// The first clear pays the stage's first-clear reward, and a clear with every mission achieved its all-missions
// reward; neither is paid again. The clear lists what they paid beside the stage's drops.
TEST(BattleSession, TheFirstClearAndTheAllMissionsRewardsArePaidOnce) {
    constexpr int32_t kFirstCash = 7;
    constexpr int32_t kFirstBolts = 3;
    constexpr int32_t kAllMissionsCash = 100;
    BattleServer server([](CvTableManager& t) {
        const Shared<Table_MapStage> stage = t._Table_MapStage.Find(kBattleStage);
        stage->Stage_FirstClear_Reward = "Reward_First";
        stage->Stage_AllMissionClear_Reward = "Reward_AllMissions";
        stage->StageMission2.clear();  // the slow mission cannot be won on auto
        const auto bolt = MakeShared<Table_ItemMaterial>();
        bolt->Key = "Material_Bolt";
        bolt->ItemType = static_cast<int>(ITEM_TYPE::MATERIAL);
        bolt->MaxStackCount = 999;
        t._Table_ItemMaterial.Add(bolt);
        t._Table_Reward.Add(MakeShared<Table_Reward>(Table_Reward{.Key = "Reward_First",
                                                                  .CashMin = kFirstCash,
                                                                  .CashMax = kFirstCash,
                                                                  .ItemCount = {kFirstBolts},
                                                                  .ItemIndexString = {"Material_Bolt"},
                                                                  .CharIndexString = {kBrawler}}));
        t._Table_Reward.Add(MakeShared<Table_Reward>(
            Table_Reward{.Key = "Reward_AllMissions", .CashMin = kAllMissionsCash, .CashMax = kAllMissionsCash}));
    });
    uint32_t cash = server.player->Send<C2W_CURRENCY_INFO>().Cash;
    for (const int32_t expected : {kFirstCash + kAllMissionsCash, 0}) {
        std::unique_ptr<BattleLink> link;
        Sortie(server, link);
        link->Send(C2S_SET_AUTO{1});
        const Play play = PlayOn(*link, nullptr, {}, true);
        ASSERT_TRUE(play.clear);
        link->Send(C2S_BATTLE_LOGOUT{});
        link->Expect<S2C_BATTLE_LOGOUT>();
        const uint32_t now = server.player->Send<C2W_CURRENCY_INFO>().Cash;
        // The stage drops no cash of its own: all that came is the milestones', and the clear lists it.
        EXPECT_EQ(now - cash, static_cast<uint32_t>(expected));
        EXPECT_EQ(play.clear->StageClearRewardInfo->Cash, static_cast<uint32_t>(expected));
        cash = now;
        const Records<ItemInfo>& listed = play.clear->StageClearRewardInfo->ItemRewardList;
        const auto firstClearBolts = std::ranges::count_if(listed, [](const Shared<ItemInfo>& item) {
            return item->ItemKeyString == "Material_Bolt" && static_cast<int64_t>(item->StackCount) == kFirstBolts;
        });
        EXPECT_EQ(firstClearBolts, expected == 0 ? 0 : 1);
        // The first clear's crew member joins and the clear lists it.
        const Records<GiveRewardPCInfo>& crew = play.clear->StageClearRewardInfo->PCRewardList;
        EXPECT_EQ(std::ranges::count(crew, std::string(kBrawler), &GiveRewardPCInfo::PCKeyString),
                  expected == 0 ? 0 : 1);
    }
    const Account account = server.StoredAccount();
    EXPECT_EQ(std::ranges::count(account.Characters, std::string(kBrawler), &PCInfo::Index), 2)
        << "the starting brawler and the one that joined";
}

// Each clear fills the account's experience and raises its level by the account table; the login after it tells it.
TEST(BattleSession, ClearsRaiseTheAccountLevel) {
    BattleServer server([](CvTableManager& t) {
        const Shared<Table_Reward> reward = t._Table_Reward.Find("Reward_Pier");
        reward->AccountExpMin = reward->AccountExpMax = 40;
        for (const auto& [level, need] : {std::pair{1, 25}, {2, 50}, {3, 200}}) {
            t._Table_AccountExp.Add(MakeShared<Table_AccountExp>(
                Table_AccountExp{.Key = "Acc" + std::to_string(level), .Level = level, .NeedExp = need}));
        }
    });
    for (const auto& [level, exp] : {std::pair{2, 15}, {3, 5}}) {
        std::unique_ptr<BattleLink> link;
        Sortie(server, link);
        link->Send(C2S_SET_AUTO{1});
        ASSERT_TRUE(PlayOn(*link, nullptr, {}, true).clear);
        link->Send(C2S_BATTLE_LOGOUT{});
        link->Expect<S2C_BATTLE_LOGOUT>();
        const Shared<UserInfo> user = server.player->LogIn().Result;
        EXPECT_EQ(std::pair(user->AccountLevel, user->AccountExp), std::pair(level, exp));
    }
}

// A level that a wave's experience fills is told at once, before the wave's record, with the enchant points of that
// level; the account keeps the last level told.
TEST(BattleSession, ALevelGainedInBattleIsToldAtOnceWithItsEnchantPoints) {
    BattleServer server([](CvTableManager& t) {
        t._Table_GlobalValue.Add(MakeShared<Table_GlobalValue>(
            Table_GlobalValue{.Key = "EnchantGivePoint",
                              .Type = static_cast<int32_t>(GLOBAL_VALUE_TYPE::ENCHANT_GIVE_POINT),
                              .Value = 3}));
    });
    std::unique_ptr<BattleLink> link;
    Sortie(server, link);
    link->Send(C2S_SET_AUTO{1});
    const Play play = PlayOn(*link, nullptr, {}, true);
    ASSERT_TRUE(play.clear);
    ASSERT_FALSE(play.levels.empty());
    for (const Shared<S2C_PC_LEVEL>& level : play.levels) {
        EXPECT_EQ(level->MaxEnchantCount, 3 * level->CurrentLevel);
    }
    const std::string levelTold = std::to_string(static_cast<int>(S2C::S2C_PC_LEVEL)) + ":";
    const std::string waveTold = std::to_string(static_cast<int>(S2C::S2C_CHANGE_WAVE_BEGIN)) + ":";
    EXPECT_NE(play.told.find(waveTold, play.told.rfind(levelTold)), std::string::npos)
        << "the last level comes before its wave's record";
    const Account account = server.StoredAccount();
    const Shared<S2C_PC_LEVEL>& last = play.levels.back();
    EXPECT_EQ(account.FindCharacter(last->PCID)->Level, last->CurrentLevel);
}

// A friend's lent squad comes with the entry and is brought on between waves by its own request; it earns the
// account nothing of its own. A squad that the friend does not have lends nobody.
TEST(BattleSession, AFriendsLentSquadJoinsBetweenWaves) {
    constexpr uint64_t kFriend = 900000001;  // the first stand-in friend, who lends squad 1
    BattleServer server;
    const size_t characters = server.player->Send<C2W_PC2S_LIST>(1, 0, 20).Result.size();
    std::unique_ptr<BattleLink> stranger;
    ASSERT_EQ(Enter(server, stranger, kBattleStage, kFriend, 2).first, S2C::S2C_LOAD_STAGE_RESOURCE);
    const Shared<S2C_LOAD_STAGE_FRIENDINFO> nobody = stranger->Expect<S2C_LOAD_STAGE_FRIENDINFO>();
    EXPECT_TRUE(nobody->FriendPCInfoList.empty());
    EXPECT_EQ(nobody->FriendWid, 0u);
    stranger->Send(C2S_BATTLE_LOGOUT{});
    stranger->Expect<S2C_BATTLE_LOGOUT>();

    std::unique_ptr<BattleLink> link;
    const auto [id, body] = Enter(server, link, kBattleStage, kFriend, 1);
    ASSERT_EQ(id, S2C::S2C_LOAD_STAGE_RESOURCE);
    // The entry names the lent characters with the squad's own, so that the client can make them when they come on.
    std::set<uint64_t> lentAids;
    const Shared<S2C_LOAD_STAGE_RESOURCE> resources = ParsePacket<S2C_LOAD_STAGE_RESOURCE>(body);
    for (const auto& entry : resources->PCEnterInfoList) {
        if (entry->IsFriend == 1) lentAids.insert(entry->Aid);
    }
    EXPECT_EQ(lentAids.size(), 3u);
    const Shared<S2C_LOAD_STAGE_FRIENDINFO> lent = link->Expect<S2C_LOAD_STAGE_FRIENDINFO>();
    EXPECT_EQ(lent->FriendWid, kFriend);
    ASSERT_EQ(lent->FriendPCInfoList.size(), 3u);
    std::set<uint64_t> lentIds;
    for (const auto& pc : lent->FriendPCInfoList) {
        EXPECT_GT(pc->HP, 0);
        EXPECT_FALSE(pc->HaveSkillList.empty());
        lentIds.insert(pc->PCId);
    }
    link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
    link->Expect<S2C_ENTER_STAGE_SUCCESS>();
    // Before the first wave is over the friend's squad cannot come on.
    link->Send(C2S_CHANGE_FRIENDSQUAD{});
    EXPECT_EQ(link->Expect<S2C_CHANGE_FRIENDSQUAD>()->nErrCode, BattleError::kNotNow);
    link->Send(C2S_REQUEST_START_TURN_PLAY{});
    link->Send(C2S_SET_AUTO{1});
    bool joined = false;
    const Play play = PlayOn(*link, nullptr, {}, true, -1, [&] {
        link->Send(C2S_CHANGE_SQUAD{kLentSquadNo});
        EXPECT_EQ(link->Expect<S2C_CHANGE_SQUAD>()->nErrCode, BattleError::kNoSquad);
        link->Send(C2S_CHANGE_FRIENDSQUAD{});
        const Shared<S2C_PCENTER_INFO> entries = link->Expect<S2C_PCENTER_INFO>();
        ASSERT_EQ(entries->PCEnterInfoList.size(), 3u);
        for (const auto& entry : entries->PCEnterInfoList) {
            EXPECT_TRUE(lentIds.contains(entry->PCID));
            EXPECT_TRUE(lentAids.contains(entry->Aid));
        }
        const Shared<S2C_CHANGE_FRIENDSQUAD> changed = link->Expect<S2C_CHANGE_FRIENDSQUAD>();
        EXPECT_EQ(changed->nErrCode, 0);
        EXPECT_EQ(changed->LeftChangeSquadCount, 0);
        joined = true;
    });
    EXPECT_TRUE(joined);
    ASSERT_TRUE(play.clear);
    link->Send(C2S_BATTLE_LOGOUT{});
    link->Expect<S2C_BATTLE_LOGOUT>();
    EXPECT_EQ(server.player->Send<C2W_PC2S_LIST>(1, 0, 20).Result.size(), characters)
        << "the friend's characters stay his";
}

// A pilot who is a friend lends his support squad as he holds it, at full health; the same pilot lends nobody before
// the two are friends. Lent, the squad rests a day: the friend list tells when it was borrowed, and until a day has
// passed it lends nobody to that pilot.
TEST(BattleSession, ARealFriendLendsHisSupportSquadOnceADayAndAStrangerNobody) {
    BattleServer server;
    Player lender(server.harness, "lender");
    const uint64_t lenderWid = lender.LogIn().Result->WID;
    ASSERT_EQ(lender.Send<C2W_SET_MASTER_SQUAD>(1, 0).ErrorCode, 0);
    std::unique_ptr<BattleLink> link;
    ASSERT_EQ(Enter(server, link, kBattleStage, lenderWid, 1).first, S2C::S2C_LOAD_STAGE_RESOURCE);
    EXPECT_TRUE(link->Expect<S2C_LOAD_STAGE_FRIENDINFO>()->FriendPCInfoList.empty()) << "not a friend yet";
    link->Send(C2S_BATTLE_LOGOUT{});
    link->Expect<S2C_BATTLE_LOGOUT>();

    ASSERT_EQ(server.player->Send<C2W_FRIEND_INVITE>(lenderWid).ErrorCode, 0);
    ASSERT_EQ(lender.Send<C2W_FRIEND_ACCEPT>(server.wid).ErrorCode, 0);
    ASSERT_EQ(Enter(server, link, kBattleStage, lenderWid, 1).first, S2C::S2C_LOAD_STAGE_RESOURCE);
    const Shared<S2C_LOAD_STAGE_FRIENDINFO> lent = link->Expect<S2C_LOAD_STAGE_FRIENDINFO>();
    EXPECT_EQ(lent->FriendWid, lenderWid);
    ASSERT_EQ(lent->FriendPCInfoList.size(), 2u) << "the gunner and the brawler of his squad 1";
    for (const auto& pc : lent->FriendPCInfoList) EXPECT_EQ(pc->HP, pc->MaxHP);
    link->Send(C2S_BATTLE_LOGOUT{});
    link->Expect<S2C_BATTLE_LOGOUT>();

    const uint64_t borrowed = static_cast<uint64_t>(server.harness.clock.UtcNow().UnixSeconds());
    const auto lastUse = [&] {
        for (const Shared<FriendInfo>& info : server.player->Send<C2W_FRIEND_LIST>(1, 0, 50).FriendList) {
            if (info->WID == lenderWid) return info->LastUseTime;
        }
        ADD_FAILURE() << "the lender is not on the friend list";
        return uint64_t{0};
    };
    EXPECT_EQ(lastUse(), borrowed);
    const auto lentNow = [&] {
        EXPECT_EQ(Enter(server, link, kBattleStage, lenderWid, 1).first, S2C::S2C_LOAD_STAGE_RESOURCE);
        const size_t members = link->Expect<S2C_LOAD_STAGE_FRIENDINFO>()->FriendPCInfoList.size();
        link->Send(C2S_BATTLE_LOGOUT{});
        link->Expect<S2C_BATTLE_LOGOUT>();
        return members;
    };
    server.harness.clock.Advance(TimeSpan::FromSeconds(kFriendSquadLockSeconds));
    EXPECT_EQ(lentNow(), 0u) << "a day to the second after the borrowing";
    EXPECT_EQ(lastUse(), borrowed) << "a borrowing refused is no borrowing";
    server.harness.clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(lentNow(), 2u);
    EXPECT_EQ(lastUse(), borrowed + kFriendSquadLockSeconds + 1);
}

// A daily level that costs two of the three tickets of the start: the first entry pays, the second is refused.
TEST(BattleSession, ADailyLevelIsPaidInTicketsAtTheEntry) {
    BattleServer server([](CvTableManager& t) {
        Table_DailyStage daily;
        daily.Key = "Daily_Pier";
        daily.Daily_StageKey_1 = kBattleStage;
        daily.TokenCost_1 = 2;
        t._Table_DailyStage.Add(MakeShared<Table_DailyStage>(daily));
        const Shared<Table_StartPackage> start = t._Table_StartPackage.Find("Start");
        start->DefaultGiveCurrencyType7 = static_cast<int>(CURRENCY_TYPE::TRAINING_TICKET);
        start->DefaultGiveCurrencyValue7 = 3;
    });
    std::unique_ptr<BattleLink> link;
    EXPECT_EQ(Enter(server, link, kBattleStage).first, S2C::S2C_LOAD_STAGE_RESOURCE);
    const auto refused = Enter(server, link, kBattleStage);
    ASSERT_EQ(refused.first, S2C::S2C_ENTER_STAGE_FAIL);
    EXPECT_EQ(ParsePacket<S2C_ENTER_STAGE_FAIL>(refused.second)->nErrCode, BattleError::kNoTickets);
    EXPECT_EQ(server.StoredAccount().Money.TrainingTicket, 1u);
}

// Two floors whose waves are the battle stage's groups by their difficulty: the second is closed until the first
// is cleared, and the world server reports the climb that the battle server told the client.
TEST(BattleSession, TheEndlessWarIsClimbedFloorByFloor) {
    BattleServer server([](CvTableManager& t) {
        t._Table_MobGroup.Find("MG_Front")->mobGroupDifficulty = 1;
        t._Table_MobGroup.Find("MG_Pair")->mobGroupDifficulty = 2;
        for (const char* key : {"Floor_1", "Floor_2"}) {
            Table_MapStageEW floor;
            floor.Key = key;
            floor.GameModeType = static_cast<int>(GAME_MODE::ENDLESSWAR);
            floor.mobGroupDifficulty01 = {1};
            floor.mobGroupDifficulty02 = {2};
            t._Table_MapStageEW.Add(MakeShared<Table_MapStageEW>(floor));
        }
    });
    std::unique_ptr<BattleLink> link;
    const auto locked = Enter(server, link, "Floor_2");
    ASSERT_EQ(locked.first, S2C::S2C_ENTER_STAGE_FAIL);
    EXPECT_EQ(ParsePacket<S2C_ENTER_STAGE_FAIL>(locked.second)->nErrCode, BattleError::kStageLocked);

    const auto entered = Enter(server, link, "Floor_1");
    ASSERT_EQ(entered.first, S2C::S2C_LOAD_STAGE_RESOURCE);
    const Shared<S2C_LOAD_STAGE_RESOURCE> resources = ParsePacket<S2C_LOAD_STAGE_RESOURCE>(entered.second);
    std::vector<int> waves;
    for (const auto& monster : resources->MonsterEnterInfoList) waves.push_back(monster->WaveStep);
    EXPECT_EQ(waves, (std::vector<int>{0, 0, 1, 1})) << "each wave drawn from the groups of its difficulty";
    const auto climbFloorOne = [&] {
        link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
        link->Expect<S2C_ENTER_STAGE_SUCCESS>();
        link->Send(C2S_SET_AUTO{1});
        link->Expect<S2C_SET_AUTO>();
        link->Send(C2S_REQUEST_START_TURN_PLAY{});
        const Play play = PlayOn(*link, nullptr, {}, true);
        link->Send(C2S_BATTLE_LOGOUT{});
        link->Expect<S2C_BATTLE_LOGOUT>();
        return play;
    };
    const Play play = climbFloorOne();
    ASSERT_TRUE(play.clear);
    ASSERT_TRUE(play.climb);
    EXPECT_EQ(play.climb->lastStageKey, "Floor_1");
    EXPECT_EQ(play.climb->lastWave, 2);
    EXPECT_EQ(play.climb->isClear, 1);
    // The same floor cleared again is no new record, and the client is told of none.
    ASSERT_EQ(Enter(server, link, "Floor_1").first, S2C::S2C_LOAD_STAGE_RESOURCE);
    const Play again = climbFloorOne();
    ASSERT_TRUE(again.clear);
    EXPECT_FALSE(again.climb);

    const auto standing = server.player->Send<C2W_ETERNITY_STAGE_CLEAR_INFO>();
    EXPECT_EQ(standing.LastEternityStageKey, "Floor_1");
    EXPECT_EQ(standing.LastEternityStageWave, 2);
    EXPECT_EQ(standing.IsClear, 1);
    EXPECT_EQ(Enter(server, link, "Floor_2").first, S2C::S2C_LOAD_STAGE_RESOURCE);
}

// In the endless war a fallen squad is followed by another of the sortie: the server offers those left, without the
// one that fell, brings on the one chosen and goes on with the wave from a new round of choices.
TEST(BattleSession, InTheEndlessWarTheSquadThatFallsIsFollowedByAnother) {
    constexpr uint64_t kFriend = 900000001;  // lends squad 1, the second squad of this sortie
    BattleServer server([](CvTableManager& t) {
        t._Table_MonsterAbility.Find(kCrab)->AttackDmg = 5000;
        t._Table_MobGroup.Find("MG_Front")->mobGroupDifficulty = 1;
        Table_MapStageEW floor;
        floor.Key = "Floor_1";
        floor.GameModeType = static_cast<int>(GAME_MODE::ENDLESSWAR);
        floor.mobGroupDifficulty01 = {1};
        t._Table_MapStageEW.Add(MakeShared<Table_MapStageEW>(floor));
    });
    std::unique_ptr<BattleLink> link;
    const auto [id, body] = Enter(server, link, "Floor_1", kFriend, 1);
    ASSERT_EQ(id, S2C::S2C_LOAD_STAGE_RESOURCE);
    std::set<uint64_t> lentAids;
    const Shared<S2C_LOAD_STAGE_RESOURCE> resources = ParsePacket<S2C_LOAD_STAGE_RESOURCE>(body);
    for (const auto& entry : resources->PCEnterInfoList) {
        if (entry->IsFriend == 1) lentAids.insert(entry->Aid);
    }
    ASSERT_FALSE(lentAids.empty());
    link->Expect<S2C_LOAD_STAGE_FRIENDINFO>();
    link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
    link->Expect<S2C_ENTER_STAGE_SUCCESS>();
    link->Send(C2S_SET_AUTO{1});
    link->Expect<S2C_SET_AUTO>();
    link->Send(C2S_REQUEST_START_TURN_PLAY{});
    int offers = 0;
    const Play play = PlayOn(*link, nullptr, {}, true, -1, {}, [&](const S2C_ETERNITY_STAGE_SQUAD_CHANGE& offer) {
        ++offers;
        ASSERT_EQ(offer.RemainSquadIndexList, std::vector<int32_t>{kLentSquadNo}) << "the fallen squad is not offered";
        // The squad that fell cannot be sent again, and nothing restarts before a squad is brought on.
        link->Send(C2S_ETERNITY_STAGE_RESTART{});
        link->Send(C2S_ETERNITY_STAGE_SQUAD_CHANGE{1});
        EXPECT_EQ(link->Expect<S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE>()->nErrCode, BattleError::kNoSquad);
        link->Send(C2S_ETERNITY_STAGE_SQUAD_CHANGE{kLentSquadNo});
        link->Expect<S2C_PCENTER_INFO>();
        const Shared<S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE> brought =
            link->Expect<S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE>();
        EXPECT_EQ(brought->nErrCode, 0);
        EXPECT_EQ(brought->SquadIndex, kLentSquadNo);
        link->Send(C2S_ETERNITY_STAGE_RESTART{});
        const Shared<S2C_START_NEW_TURN> turn = link->Expect<S2C_START_NEW_TURN>();
        EXPECT_EQ(turn->IsSkillSelectTurn, 1);
        std::set<uint64_t> players;
        for (const auto& entry : turn->TurnList) {
            if (entry->TeamType == 0) players.insert(entry->Aid);
        }
        EXPECT_EQ(players, lentAids) << "the wave goes on with the squad brought on";
    });
    // With no squad left the battle is lost.
    EXPECT_EQ(offers, 1);
    ASSERT_TRUE(play.clear);
    EXPECT_EQ(play.clear->IsSuccess, 0);
}

// The favour that a battle moves, by the reaction rows of a clear and a wreck and each kind's own ratio of them.
TEST(CrewFavour, AClearAndAWreckMoveFavourByTheKindsRatioWithinTheCapAndTheFloor) {
    Shared<CorvaneTable> store = MakeShared<CorvaneTable>();
    AddBattleRows(store->_TableManager);
    GameTables bare;
    bare.InstallStore(store);
    EXPECT_EQ(CrewFavour(bare, kGunner, FAVOR_EVENT::BATTLE_CLEAR), 0) << "no reaction row, no favour";
    for (const auto& [kind, value] : {std::pair{FAVOR_EVENT::BATTLE_CLEAR, "100"}, {FAVOR_EVENT::DEATH, "-50"}}) {
        store->_TableManager._Table_FavorReact.Add(
            MakeShared<Table_FavorReact>(Table_FavorReact{.Key = "Favor_" + std::to_string(static_cast<int>(kind)),
                                                          .FavorEvent = static_cast<int32_t>(kind),
                                                          .FavorValue = value}));
    }
    Table_PC& gunner = *store->_TableManager._Table_PC.Find(kGunner);
    gunner.BattleClearFavorRatio = 1;
    gunner.DeathFavorRatio = 1;
    Table_PC& brawler = *store->_TableManager._Table_PC.Find(kBrawler);
    brawler.BattleClearFavorRatio = 1.5;
    brawler.DeathFavorRatio = 0.25;
    GameTables tables;
    tables.InstallStore(store);
    struct Case {
        const char* kind;
        FAVOR_EVENT event;
        int32_t change;
    };
    for (const Case& c : {Case{kGunner, FAVOR_EVENT::BATTLE_CLEAR, 100}, Case{kGunner, FAVOR_EVENT::DEATH, -50},
                          Case{kBrawler, FAVOR_EVENT::BATTLE_CLEAR, 150}, Case{kBrawler, FAVOR_EVENT::DEATH, -12},
                          Case{kGunner, FAVOR_EVENT::ASSISTANT_LOGIN, 0}, Case{"Char_Nobody", FAVOR_EVENT::DEATH, 0}}) {
        EXPECT_EQ(CrewFavour(tables, c.kind, c.event), c.change) << c.kind << " " << static_cast<int>(c.event);
    }
    brawler.ActorBodyType = static_cast<int32_t>(ACTOR_BODY_TYPE::ROBOT);
    EXPECT_EQ(CrewFavour(tables, kBrawler, FAVOR_EVENT::BATTLE_CLEAR), 0) << "robots feel nothing";
    struct Held {
        uint32_t favour;
        int64_t change;
        uint32_t after;
    };
    for (const Held& h : {Held{4000, 100, 4100}, Held{9950, 100, 10000}, Held{10000, 100, 10000}, Held{4000, -50, 3950},
                          Held{30, -50, 0}, Held{0, -50, 0}, Held{5, -5000000000, 0}}) {
        EXPECT_EQ(FavourAfter(h.favour, h.change), h.after) << h.favour << " " << h.change;
    }
}

// A server whose tables give favour for a clear and take it for a wreck, and whose crew starts with the favour given.
struct FavourServer : BattleServer {
    FavourServer(uint32_t gunnerFavour, uint32_t brawlerFavour, double crabAttack)
        : BattleServer([&](CvTableManager& t) {
              t._Table_MonsterAbility.Find(kCrab)->AttackDmg = crabAttack;
              for (const auto& [kind, value] :
                   {std::pair{FAVOR_EVENT::BATTLE_CLEAR, "100"}, {FAVOR_EVENT::DEATH, "-50"}}) {
                  t._Table_FavorReact.Add(MakeShared<Table_FavorReact>(
                      Table_FavorReact{.Key = "Favor_" + std::to_string(static_cast<int>(kind)),
                                       .FavorEvent = static_cast<int32_t>(kind),
                                       .FavorValue = value}));
              }
              for (const char* key : {kGunner, kBrawler}) {
                  t._Table_PC.Find(key)->BattleClearFavorRatio = 1;
                  t._Table_PC.Find(key)->DeathFavorRatio = 1;
              }
          }) {
        Account account = StoredAccount();
        gunner = account.Squads.at(0)->SquadSlotList.at(4)->PCId;
        brawler = account.Squads.at(0)->SquadSlotList.at(5)->PCId;
        {
            AccountStore store(harness.options.dataFolder / "accounts.sqlite");
            account.FindCharacter(gunner)->FavorPoint = gunnerFavour;
            account.FindCharacter(brawler)->FavorPoint = brawlerFavour;
            store.Save(account);
        }
        harness.Start();
        player->LogIn();
    }

    // Squad 1 sorties into the stage and plays it on auto to its end.
    Play FightOnAuto() {
        const auto [id, body] = Enter(*this, link, kBattleStage);
        EXPECT_EQ(id, S2C::S2C_LOAD_STAGE_RESOURCE);
        if (id != S2C::S2C_LOAD_STAGE_RESOURCE) return {};
        entries = ParsePacket<S2C_LOAD_STAGE_RESOURCE>(body)->PCEnterInfoList;
        link->Send(C2S_STAGE_RESOURCE_LOADING_STATE{100});
        link->Expect<S2C_ENTER_STAGE_SUCCESS>();
        link->Send(C2S_SET_AUTO{1});
        link->Expect<S2C_SET_AUTO>();
        link->Send(C2S_REQUEST_START_TURN_PLAY{});
        return PlayOn(*link, nullptr, {}, true);
    }

    // Cuts the link, takes the battle up again on a new one and counts the rises told before the result comes again.
    size_t ComeBack() {
        link->Cut();
        for (int wait = 0; wait < 200 && !harness.server->Battles().HasDroppedBattle(wid); ++wait) {
            std::this_thread::sleep_for(10ms);
        }
        link = std::make_unique<BattleLink>(harness.server->BattlePort());
        link->Send(C2S_RECONNECT{wid});
        EXPECT_EQ(link->Expect<S2C_RECONNECT>()->nErrCode, 0);
        link->Send(C2S_SYNC_START{});
        auto synced = link->Next();
        while (synced && synced->first != S2C::S2C_SYNC_END_NTF) synced = link->Next();
        link->Send(C2S_SYNC_COMPLETE{0});
        size_t rises = 0;
        for (auto frame = link->Next(); frame && frame->first != S2C::S2C_STAGE_CLEAR; frame = link->Next()) {
            if (frame->first == S2C::S2C_CURRENT_FAVORPOINT)
                rises += ParsePacket<S2C_CURRENT_FAVORPOINT>(frame->second)->OffSet > 0 ? 1 : 0;
        }
        return rises;
    }

    uint64_t gunner = 0;
    uint64_t brawler = 0;
    std::unique_ptr<BattleLink> link;
    Records<PCEnterInfo> entries;
};

// On a clear each crew member standing gains the clear's favour up to the cap, told over him before the result. Each
// one struck down loses the wreck's down to none, told straight after the blow so that the client shows it as he
// falls; one with nothing to lose is told nothing. The account takes what was told with the battle's end, once: the
// last acknowledgement sent again and the logout give nothing more.
TEST(BattleSession, ABattleMovesTheCrewsFavourOnceByItsEnd) {
    using Favour = std::map<std::string, std::pair<uint32_t, int32_t>>;  // by kind: the favour now, and the change
    struct Case {
        const char* name;
        uint32_t gunner, brawler;  // the favour at the sortie
        double crabAttack;
        bool won;
        Favour told;
        uint32_t gunnerAfter, brawlerAfter;
    };
    for (const Case& c : {Case{"a clear, one gain held by the cap", 9950, 4000, 0, true,
                               Favour{{kGunner, {10000, 50}}, {kBrawler, {4100, 100}}}, 10000, 4100},
                          Case{"both wrecked, one with nothing to lose", 0, 4030, 5000, false,
                               Favour{{kBrawler, {3980, -50}}}, 0, 3980}}) {
        FavourServer server(c.gunner, c.brawler, c.crabAttack);
        const Play play = server.FightOnAuto();
        ASSERT_TRUE(play.clear) << c.name;
        ASSERT_EQ(play.clear->IsSuccess, c.won ? 1 : 0) << c.name;
        Favour told;
        for (const auto& [notice, afterFall] : play.favour) {
            const auto entry = std::ranges::find_if(
                server.entries, [&](const Shared<PCEnterInfo>& info) { return info->Aid == notice->ActorID; });
            ASSERT_NE(entry, server.entries.end()) << c.name;
            told[(*entry)->Index] = {notice->CurrentFavorPoint, notice->OffSet};
            EXPECT_TRUE(notice->OffSet > 0 || afterFall) << c.name << ": a loss is told straight after its blow";
        }
        EXPECT_EQ(told, c.told) << c.name;
        // A client that drops and comes back before its logout is told the clear's gains again with the result.
        const size_t gains = static_cast<size_t>(
            std::ranges::count_if(play.favour, [](const auto& notice) { return notice.first->OffSet > 0; }));
        EXPECT_EQ(server.ComeBack(), gains) << c.name;
        server.link->Send(C2S_SKILL_PLAY_TIME_ENDED{0});
        server.link->Send(C2S_BATTLE_LOGOUT{});
        server.link->Expect<S2C_BATTLE_LOGOUT>();
        const Account account = server.StoredAccount();
        EXPECT_EQ(account.FindCharacter(server.gunner)->FavorPoint, c.gunnerAfter) << c.name;
        EXPECT_EQ(account.FindCharacter(server.brawler)->FavorPoint, c.brawlerAfter) << c.name;
        EXPECT_EQ(account.FindCharacter(server.brawler)->Destroyed, c.won ? 0 : 1) << c.name;
    }
}

}  // namespace
}  // namespace corvane::test
