// The world server fails at one step of the road from the title to a stage clear and back: it is gone, answers
// rubbish, or does the request and answers only long after the client stopped waiting. Each time the player gets the
// box that offers to try again, the road goes on to where it led, and the account ends as a road without the fault
// leaves it: nothing lost and nothing granted twice.
#include <optional>
#include <span>
#include <vector>

#include "served_client.h"

namespace corvane {
namespace {

// A stretch of the road: the player's actions, which end by sending the requests that a fault may hit, and what
// follows once they are answered.
struct Leg {
    std::string_view name;
    std::string_view actions;
    std::string_view then;
};

// The sign-in, after the download.
constexpr Leg kSignIn{"sign-in", R"(
wait Panel_Title(Clone) 15
wait "Touch to start" 10
tap goTouch
tap "Guest"
wait "Download" 20
tap "Download"
)",
                      R"(
wait Panel_Terms(Clone) 60
)"};

// The terms, then the loading of the pilot's records, the first login of the day and its reward.
constexpr Leg kLoading{"loading", R"(
tap toggleLeft
tap toggleRight
tap "Start flying"
)",
                       R"(
wait Scene_Lobby 60
wait Panel_AttendanceResult(Clone) 60
gone Panel_Wait(Clone) 10
tap "Collect"
gone Panel_AttendanceResult(Clone)
tap Panel_Attendance(Clone)/Window/body/btnClose
wait Panel_Notice(Clone) 20
tap Panel_Notice(Clone)/Window/body/btnClose
gone Panel_Notice(Clone)
gone Panel_Wait(Clone) 10
)"};

constexpr Leg kToSortieScreen{"story map", R"(
tap btnWorld
wait Panel_GameModeMenu(Clone)
tap btnStory
wait Panel_Chapter(Clone) 20
gone Panel_Wait(Clone)
tap "1-1"
tap btnEnter
)",
                              ""};

constexpr Leg kIntoBattle{"sortie", kSortie.actions, R"(
wait Scene_StageBattle 60
wait Panel_StageBattle(Clone) 40
gone UIRoundStart(Clone) 10
tap "AUTO"
)"};

constexpr Leg kBackToMap{"battle end", kBattleEnd.actions, kBattleEnd.then};

constexpr std::array kRoad{&kSignIn, &kLoading, &kToSortieScreen, &kIntoBattle, &kBackToMap};

// A fault at one request of the road, the first one whose path holds the cue after its leg has begun.
struct Case {
    std::string_view cue;
    const Leg* leg;
    Fault fault;
    // For a paused server: whether its late answer comes while the box is still up, so that the player never has to
    // try again, or only after the player tried again and the re-sent request was answered.
    bool lateUnderTheBox = false;
};

// What gtest prints of a case.
void PrintTo(const Case& fault, std::ostream* out) {
    *out << fault.leg->name << " " << fault.cue << " " << FaultName(fault.fault)
         << (fault.lateUnderTheBox ? " late" : "");
}

constexpr std::string_view kLostText = "The station is not answering";
constexpr std::string_view kTryAgainButton = "Try again";

// The road played on a client of its own, failing one request on the way.
class RoadClient : public ServedClient {
public:
    void TestBody() override {}
    using ServedClient::Account;
    using ServedClient::Failure;

    std::string Tree() { return _driver->Tree(); }
    // An account of the server's, by its number.
    std::optional<corvane::Account> Pilot(uint64_t wid) const {
        return AccountStore(_data.Location() / "server" / "accounts.sqlite").Load(wid);
    }

    // False on the first thing that went wrong; without a fault the road as a player meets it.
    bool PlayRoad(const Case* faulty) {
        for (const Leg* leg : kRoad) {
            if (faulty && faulty->leg == leg) {
                if (!FailAndGoOn(*faulty)) return false;
            } else if (!Play(leg->actions) || !Play(leg->then)) {
                return false;
            }
        }
        return true;
    }

private:
    // The request fails until the box is up; then the server comes back and the road goes on.
    bool FailAndGoOn(const Case& fault) {
        _gate.Arm(std::string(fault.cue), fault.fault);
        if (!Play(fault.leg->actions) || !Play(fmt::format("see \"{}\" 60", kLostText))) return false;
        EXPECT_GT(_gate.Failed(), 0) << "the gate never failed";
        _gate.Mend();
        if (fault.lateUnderTheBox) {
            // The answer the client still waits for closes the box by itself.
            _gate.AnswerLate();
            return Play(fmt::format("gone \"{}\" 10", kLostText)) && Play(fault.leg->then);
        }
        if (!Play(fmt::format("tap \"{}\"", kTryAgainButton))) return false;
        // The first attempt's answer arrives after the client gave it up and sent the request again.
        _gate.AnswerLate();
        return Play(fault.leg->then);
    }
};

// Every fault at the steps where the player's money or records change hands; a paused server at every step.
const Case kCases[] = {
    {"/login", &kSignIn, Fault::Gone},
    {"/login", &kSignIn, Fault::Rubbish},
    {"/login", &kSignIn, Fault::Paused},
    {"/login", &kSignIn, Fault::Paused, true},
    {"/accept_terms", &kLoading, Fault::Paused},
    {"/pclist", &kLoading, Fault::Paused, true},
    {"/currencyinfo", &kLoading, Fault::Gone},
    {"/currencyinfo", &kLoading, Fault::Rubbish},
    {"/currencyinfo", &kLoading, Fault::Paused},
    {"/set_master_squad", &kLoading, Fault::Paused},
    {"/inven_itemlist", &kLoading, Fault::Paused, true},
    {"/check_attendance", &kLoading, Fault::Gone},
    {"/check_attendance", &kLoading, Fault::Rubbish},
    {"/check_attendance", &kLoading, Fault::Paused},
    {"/check_attendance", &kLoading, Fault::Paused, true},
    {"/getbattleserver", &kIntoBattle, Fault::Gone},
    {"/getbattleserver", &kIntoBattle, Fault::Rubbish},
    {"/getbattleserver", &kIntoBattle, Fault::Paused},
    {"/getbattleserver", &kIntoBattle, Fault::Paused, true},
    {"/currencyinfo", &kBackToMap, Fault::Gone},
    {"/currencyinfo", &kBackToMap, Fault::Rubbish},
    {"/currencyinfo", &kBackToMap, Fault::Paused},
    {"/currencyinfo", &kBackToMap, Fault::Paused, true},
};

// The faults at one request of one leg, played in a row: the road without a fault is played once for them.
struct RequestCases {
    std::span<const Case> cases;
};

std::vector<RequestCases> ByRequest() {
    std::vector<RequestCases> rows;
    for (size_t first = 0, next = 0; first < std::size(kCases); first = next) {
        while (next < std::size(kCases) && kCases[next].leg == kCases[first].leg &&
               kCases[next].cue == kCases[first].cue)
            ++next;
        rows.push_back({std::span(kCases).subspan(first, next - first)});
    }
    return rows;
}

void PrintTo(const RequestCases& row, std::ostream* out) {
    *out << row.cases.front().leg->name << " " << row.cases.front().cue;
}

class WorldFaults : public ::testing::TestWithParam<RequestCases> {};

TEST_P(WorldFaults, ThePlayerGetsTheBoxAndTheAccountCountsOnce) {
    Stored clean;
    {
        RoadClient road;
        ASSERT_TRUE(road.PlayRoad(nullptr)) << road.Failure();
        clean = road.Account();
    }
    ASSERT_GT(clean.clears, 0) << "the road without a fault did not clear the stage";
    for (const Case& fault : GetParam().cases) {
        SCOPED_TRACE(::testing::PrintToString(fault));
        RoadClient client;
        if (!client.PlayRoad(&fault)) {
            ADD_FAILURE() << client.Failure() << "\n" << client.Tree();
            continue;
        }
        EXPECT_EQ(client.Account().Summary(), clean.Summary());
        EXPECT_FALSE(client.Pilot(2)) << "a second pilot was made";
    }
}

std::string RowName(const ::testing::TestParamInfo<RequestCases>& info) {
    const Case& first = info.param.cases.front();
    std::string name = fmt::format("{}_{}", first.leg->name, first.cue.substr(1));
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, WorldFaults, ::testing::ValuesIn(ByRequest()), RowName);

}  // namespace
}  // namespace corvane
