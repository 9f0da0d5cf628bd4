/*
 * Checks path finding on a bare WalkableArea, then an agent built from a template that walks to
 * its goal over many frames. The events it sends are gathered in one string, so both their order
 * and their number are checked.
 */
#include "engine_test.h"
#include "platform/engine/core/template.h"
#include "platform/engine/navigation/nav_agent.h"

namespace corvane {
namespace {

using NavigationTest = EngineTest;
using Points = std::vector<Vec2>;

TEST_F(NavigationTest, PathsTakeTheShortWayRoundAndNeverCutThrough) {
    WalkableArea room{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{{4, 4}, {6, 4}, {6, 7}, {4, 7}}}};
    EXPECT_EQ(room.FindPath({1, 1}, {9, 1}), (Points{{9, 1}}));
    // The obstacle spans y from 4 to 7, so from y = 5 the way below it is shorter than the way
    // above. The path lists the corners and the goal but not the start.
    EXPECT_EQ(room.FindPath({1, 5}, {9, 5}), (Points{{4, 4}, {6, 4}, {9, 5}}));
    EXPECT_FALSE(room.IsClear({4, 4}, {6, 7}));
    EXPECT_FALSE(room.FindPath({1, 1}, {5, 5}));
    EXPECT_FALSE(room.FindPath({1, 1}, {11, 5}));

    // This obstacle reaches past both the lower and the upper edge of the room, so it cuts the
    // room in two.
    room.Obstacles.push_back({{7, -1}, {8, -1}, {8, 11}, {7, 11}});
    EXPECT_FALSE(room.FindPath({1, 5}, {9, 5}));
}

TEST_F(NavigationTest, AnAgentWalksOntoTheMapFacesItsWayAndReports) {
    const Ref<Object> room = Template::Parse(R"(
        <Object name="Room" at="100 0 0">
          <NavMap points="-10 -2|10 -2|10 2|-10 2"/>
          <Object name="Walker" at="12 0 3"><NavAgent map="#0" maxSpeed="6" mass="2"/><FaceTravel/></Object>
        </Object>)")
                                 ->Instantiate();
    const Ref<NavAgent> agent = room->GetInChildren<NavAgent>();
    std::string events;
    agent->NavigationStarted.Add(Unowned([&] { events += "started "; }));
    agent->DestinationReached.Add(Unowned([&] { events += "reached "; }));
    agent->DestinationInvalid.Add(Unowned([&] { events += "invalid "; }));

    // Destinations are in world coordinates. The room stands at x = 100, so the origin lies
    // outside its map.
    EXPECT_FALSE(agent->SetDestination({0, 0}));
    EXPECT_TRUE(agent->SetDestination({100, 1}));
    RunFor(1);
    // The walker starts at 100 + 12 = 112, beyond the map's edge at 110, and covers about 5.6 of
    // the 6 units that maxSpeed allows in one second.
    EXPECT_NEAR(agent->GetObject()->Position().x, 106.4f, 0.2f);
    EXPECT_EQ(agent->GetObject()->LocalScale().x, -1);
    RunFor(2);
    EXPECT_EQ(agent->GetObject()->Position(), Vec3(100, 1, 3));
    EXPECT_EQ(events, "invalid started reached ");
}

}  // namespace
}  // namespace corvane
