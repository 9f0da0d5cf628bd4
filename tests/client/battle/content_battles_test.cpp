// Every stage of the game played on auto by the whole client against the local server: no battle stalls, at each
// round's end the HP and cells that the client shows are those that the server decided, and each round is opened by
// the one that the turn-order bar showed as acting first.
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <span>
#include <string_view>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/hud/battle_result_screen.h"
#include "client/battle/hud/panel_daily_battle_result.h"
#include "client/battle/hud/panel_mission_complete.h"
#include "client/battle/hud/panel_mission_fail.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/datastore/data_manager.h"
#include "client/road_settings.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/title_services.h"
#include "client/ui/panel_message_box.h"
#include "client/world/panel_squad_select.h"
#include "client/world/panel_world.h"
#include "drive/game_surface.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/battle/battle.h"
#include "server/battle/battle_service.h"
#include "server/local_server.h"
#include "shown_field.h"

namespace corvane {
namespace {

// The creature of the turn-order bar's first entry, where the bar says "acts first".
uint64_t ActsFirstOnTheBar() {
    const Ref<Panel_StageBattle> screen = Object::FindComponent<Panel_StageBattle>();
    if (!screen || !screen->_tbWrapper) return 0;
    for (const Ref<Object>& child : screen->_tbWrapper->GetObject()->Children()) {
        const Ref<UIBattleCreature> entry = child->Get<UIBattleCreature>();
        if (entry && entry->GetCreature() && !child->IsDoomed()) return entry->GetCreature()->GetAid();
    }
    return 0;
}

// Who opened a round, and whom the bar named as acting first when he did.
struct Opening {
    uint64_t actor = 0;
    uint64_t barFirst = 0;
};

// The whole client, which notes what it shows each time its round machine starts a round (the creatures have
// settled on the cells of the round's end), and who acts first in each round against what the bar showed.
class WatchedClient final : public drive::Subject {
public:
    WatchedClient(ClientSettings settings, const BattleService& battles) : _client(std::move(settings), &battles) {}
    void Step(float seconds) override {
        _client.Step(seconds);
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        const auto rounds = battle && battle->RoundManager() ? battle->RoundManager()->Fsm() : nullptr;
        const bool starting =
            rounds && rounds->GetCurrentState() && rounds->GetCurrentStateID() == eFSM_BattleRound_State::RoundStarting;
        if (starting && !_wasStarting) shown.push_back(Shown());
        _wasStarting = starting;
        NoteOpening(battle);
    }
    void Restart() override { _client.Restart(); }
    bool IsAwaitingReply() const override { return _client.IsAwaitingReply(); }

    std::vector<Field> shown;
    std::vector<Opening> openings;

private:
    // A round's first action is the first one named after its choosing turn.
    void NoteOpening(const Ref<BattleManager>& battle) {
        if (!battle) return;
        if (battle->TotalRound != _round) {
            _round = battle->TotalRound;
            _awaitingOpening = true;
        }
        if (!_awaitingOpening || battle->ActionDirectingFinishCreatureAid == 0) return;
        openings.push_back({battle->ActionDirectingFinishCreatureAid, ActsFirstOnTheBar()});
        _awaitingOpening = false;
    }

    drive::WholeClient _client;
    bool _wasStarting = false;
    int _round = 0;
    bool _awaitingOpening = false;
};

constexpr std::string_view kToTheMap = R"(
include parts/story_map.journey
)";

constexpr std::string_view kSortie = "include parts/sortie_squad_1.journey\n";

constexpr std::string_view kBackToTheMap = R"(
wait Scene_World 30
gone Panel_Wait(Clone) 20
run 2
)";

// Game seconds, far beyond the longest battle: the clock stands still while the server is at work, so only a battle
// that stalls reaches it.
constexpr float kLongestBattle = 2400;

struct Played {
    std::string stage;
    bool won = false;
    int rounds = 0;
    float seconds = 0;
};

class ContentBattles : public ::testing::Test {
protected:
    ContentBattles() {
        std::filesystem::create_directories(_data.Location() / "server");
        _server = std::make_unique<LocalServer>(ServerOptions{.dataFolder = _data.Location() / "server",
                                                              .bundleFolder = ExecutableFolder() / "bundles",
                                                              .gate = {.tutorialDone = true}},
                                                _clock, _random);
        _server->Battles().WatchRounds([this](const Battle& battle) {
            std::lock_guard lock(_mutex);
            _decided.push_back(Decided(battle));
        });
        const std::string gate = "127.0.0.1:" + std::to_string(_server->HttpPort());
        _client = std::make_unique<WatchedClient>(RoadSettings(_data.Location(), gate), _server->Battles());
        drive::AddGameSurface(_surface);
        _driver = std::make_unique<drive::Driver>(
            *_client, _surface,
            drive::DriveOptions{.seed = 1, .outFolder = _data.Location(), .journeyName = "content_battles"});
    }

    ~ContentBattles() override {
        GameOption::BattleAuto = _savedAuto;
        GameOption::StoryReview = _savedStoryReview;
    }

    bool Play(std::string_view script) {
        return _driver->Run(drive::ReadScript(script, Path(CORVANE_JOURNEYS) / "content_battles"));
    }

    // Enough of everything for another sortie and the whole squad mended, in the account and in the client's copy.
    void MakeReady() {
        AccountStore store(_data.Location() / "server" / "accounts.sqlite");
        std::optional<Account> account = store.Load(1);
        ASSERT_TRUE(account);
        account->Money.Metal = account->Money.Nutrient = account->Money.Power = 3000;
        account->Money.TrainingTicket = 10;
        for (const Shared<PCInfo>& pc : account->Characters) Mend(*pc);
        // A crew story's stage lets a squad in once a story that opens it is done: here every one is.
        for (const Shared<Table_PCStory>& story : Common::Tables().Store()._TableManager._Table_PCStory) {
            if (!story->DgStageOpen.empty() && !account->HasCompletedStory(story->StoryNo)) {
                account->StoriesCompleted.push_back(story->StoryNo);
            }
        }
        store.Save(*account);
        DataManager& copy = TitleServices::Store();
        copy.Metal = copy.Nutrient = copy.Power = 3000;
        copy.TrainingTicket = 10;
        for (const Shared<ClientPcInfo>& pc : copy.GetAllPc()) Mend(*pc);
    }
    static void Mend(PCInfo& pc) {
        pc.Destroyed = 0;
        pc.HP = pc.MaxHP;
    }

    // From the map into the stage's battle, on auto, to its result screen and back to the map.
    Played PlayStage(const Shared<Table_MapStage>& stage) {
        Played played{.stage = stage->Key};
        MakeReady();
        if (const Ref<Panel_SquadSelect> open = Object::FindComponent<Panel_SquadSelect>()) {
            EXPECT_TRUE(Play("back\ngone Panel_SquadSelect(Clone)\n")) << _driver->Failure();
        }
        GameManager& game = *GameManager::Instance();
        game.MapStage = stage;
        // A daily stage is a level of its day's training: "Daily_2_3" is the third level of "Daily_2".
        if (stage->GameModeType == static_cast<int32_t>(GAME_MODE::DAILY)) {
            const size_t level = stage->Key.rfind('_');
            game.MapDailyStage =
                Common::Tables().Store()._TableManager._Table_DailyStage.Find(stage->Key.substr(0, level));
            game.MapDailyStageLevelTab = std::stoi(stage->Key.substr(level + 1)) - 1;
        }
        GameOption::BattleAuto = true;
        const Ref<Panel_World> world = Object::FindComponent<Panel_World>();
        EXPECT_TRUE(world) << stage->Key;
        if (!world) return played;
        world->OnBtnEnter();
        {
            std::lock_guard lock(_mutex);
            _decided.clear();
        }
        _client->shown.clear();
        _client->openings.clear();
        if (!Play(kSortie)) {
            ADD_FAILURE() << stage->Key << ": " << _driver->Failure();
            return played;
        }
        for (; played.seconds < kLongestBattle; played.seconds += 5) {
            if (Object::FindComponent<Panel_MissionComplete>() || Object::FindComponent<Panel_DailyBattleResult>()) {
                played.won = true;
                break;
            }
            if (Object::FindComponent<Panel_MissionFail>()) break;
            if (!Play("run 5")) {
                ADD_FAILURE() << stage->Key << ": " << _driver->Failure();
                return played;
            }
        }
        EXPECT_LT(played.seconds, kLongestBattle) << stage->Key << " stalls";
        CompareRounds(stage->Key);
        EXPECT_FALSE(_client->openings.empty()) << stage->Key;
        for (size_t round = 0; round < _client->openings.size(); ++round) {
            EXPECT_EQ(_client->openings[round].actor, _client->openings[round].barFirst)
                << stage->Key << ", round " << round + 1 << ": the bar showed another as acting first";
        }
        played.rounds = static_cast<int>(_client->shown.size());
        // The stage's rewards may have notices of their own, such as an account level.
        EXPECT_TRUE(Play("run 3")) << _driver->Failure();
        // The result screen's own box (the level-up) stands above the others and is answered first.
        for (int box = 0; box < 5 && Object::FindComponent<Panel_MessageBox>(); ++box) {
            const Ref<BattleResultScreen> result = Object::FindComponent<BattleResultScreen>();
            const bool onResult = result && result->GetObject()->GetInChildren<Panel_MessageBox>();
            EXPECT_TRUE(Play(onResult ? "tap " + result->GetObject()->Name() +
                                            "/Panel_MessageBox(Clone)/window/buttons/btnOK\nrun 1"
                                      : std::string("tap \"OK\"\nrun 1")))
                << stage->Key << ": " << _driver->Failure();
        }
        // The result screen leaves by itself when its notices have held it long enough.
        if (Object::FindComponent<BattleResultScreen>()) {
            EXPECT_TRUE(Play("tap btnEscape")) << stage->Key << ": " << _driver->Failure();
        }
        EXPECT_TRUE(Play(kBackToTheMap)) << stage->Key << ": " << _driver->Failure();
        return played;
    }

    void CompareRounds(const std::string& stage) {
        std::lock_guard lock(_mutex);
        EXPECT_EQ(_client->shown.size(), _decided.size()) << stage;
        for (size_t round = 0; round < std::min(_client->shown.size(), _decided.size()); ++round) {
            EXPECT_EQ(_client->shown[round], _decided[round])
                << stage << ", round end " << round + 1 << "\n  shown:  " << Describe(_client->shown[round])
                << "\n  server: " << Describe(_decided[round]);
        }
    }

    bool _savedAuto = GameOption::BattleAuto;
    bool _savedStoryReview = GameOption::StoryReview;
    TemporaryFolder _data;
    drive::JourneyClock _clock;
    Random _random{1};
    std::unique_ptr<LocalServer> _server;
    std::mutex _mutex;
    std::vector<Field> _decided;
    std::unique_ptr<WatchedClient> _client;
    drive::Surface _surface;
    std::unique_ptr<drive::Driver> _driver;
};

// The stages are played in parts, each by a client and a server of its own: all 37 in one, the sanitizer build on a
// loaded machine took longer than a test is given. A part is the stages whose keys begin with its name; the last takes
// every stage that no other part names (the events, the crew stories and the last two days of training). The two
// chapters stay in one part, in their order: played on a fresh account, the second chapter's last two stages met a
// box over the squad pick.
class ContentBattlesInParts : public ContentBattles, public ::testing::WithParamInterface<std::string_view> {};

constexpr std::string_view kParts[] = {"Ch0", "Daily_0", "Daily_1", "Other"};

bool InPart(std::string_view key, std::string_view part) {
    if (part != kParts[std::size(kParts) - 1]) return key.starts_with(part);
    return std::ranges::none_of(std::span(kParts).first(std::size(kParts) - 1),
                                [&](std::string_view named) { return key.starts_with(named); });
}

TEST_P(ContentBattlesInParts, EveryStageIsDecidedOnAutoAndTheClientShowsWhatTheServerDecided) {
    ASSERT_TRUE(Play(kToTheMap)) << _driver->Failure();
    // Their stories are not told again: they would stop the auto battle for a reader.
    Hooks().IsStageCleared = [](std::string_view) { return true; };
    GameOption::StoryReview = false;
    std::vector<Played> plays;
    for (const Shared<Table_MapStage>& stage : Common::Tables().Store()._TableManager._Table_MapStage) {
        if (stage->Waves().empty() || !InPart(stage->Key, GetParam())) continue;
        plays.push_back(PlayStage(stage));
    }
    EXPECT_GT(plays.size(), 0u);
    for (const Played& played : plays) {
        fmt::print("{:<14} {:<5} {:>3} round ends {:>5.0f} s\n", played.stage, played.won ? "won" : "lost",
                   played.rounds, played.seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(ContentBattles, ContentBattlesInParts, ::testing::ValuesIn(kParts),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });

// A Pocket Sentry set down by hand, and a crew member who steps onto its cell the next round: the server takes both
// rounds, and the client shows the two on that one cell, each with the HP that the server decided.
TEST_F(ContentBattles, ACrewMemberStepsOntoTheSentrysCellAndTheClientShowsWhatTheServerDecided) {
    ASSERT_TRUE(Play("include sentry.journey\n")) << _driver->Failure();
    CompareRounds("Ch01Stage01");
    std::lock_guard lock(_mutex);
    ASSERT_EQ(_decided.size(), 2u);
    const auto onSentryCell =
        std::ranges::count_if(_decided.back(), [](const auto& unit) { return unit.second.second == 8; });
    EXPECT_EQ(onSentryCell, 2) << Describe(_decided.back());
}

}  // namespace
}  // namespace corvane
