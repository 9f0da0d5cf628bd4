/*
 * Builds a mission-complete panel by hand from bare objects, feeds it a stage-clear packet and
 * checks which objects end up active. The fixture constructor wires the panel, the test drives it
 * through SetStageClearData, and the destructor tears the engine down and then fails the test if
 * errors holds anything.
 */
#include "client/battle/hud/panel_mission_complete.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/account_fixture.h"
#include "engine_test.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {
namespace {

class StageClearTest : public testing_rules::AccountFixture {
protected:
    StageClearTest() {
        const Ref<Object> root = Object::Create("Panel_MissionComplete");
        // Kept inactive until the fields below are filled, so the panel is first activated with
        // its references and lists complete.
        root->SetActive(false);
        screen = root->Add<Panel_MissionComplete>();
        const auto part = [&](const std::string& name) { return Object::Create(name, root); };
        screen->_tableIcon = part("crew")->Add<Grid>();
        screen->_btnEscape = part("escape")->Add<Button>();
        screen->_animator = part("animator")->Add<Animator>();
        screen->_goPcNone = part("none");
        // One pass adds one entry to each list, so index i means the same row in all five; the
        // test's four missions match this count.
        for (int i = 0; i < 4; ++i) {
            screen->_listStar.push_back(part("star"));
            screen->_listMission.push_back(part("mark"));
            screen->_listlblMission.push_back(part("label")->Add<Label>());
            screen->_listGo.push_back(part("row"));
            screen->_listItemIcon.push_back(part("item")->Add<Image>());
        }
        root->SetActive(true);
    }
    ~StageClearTest() override {
        Engine::Reset();
        Assets::Reset();
        // Checked after both resets so that anything captured during teardown counts too. EXPECT
        // is required here, since gtest's fatal ASSERT macros cannot be used in a destructor.
        EXPECT_THAT(errors.Take(), testing::IsEmpty());
    }

    // Results keep the order of the input, so a position in the expected list is an index into the
    // panel's list.
    static std::vector<bool> Shown(const std::vector<Ref<Object>>& objects) {
        std::vector<bool> shown;
        for (const Ref<Object>& object : objects) shown.push_back(object->IsActiveSelf());
        return shown;
    }
    static Shared<MissionInfo> Mission(bool met) {
        auto mission = MakeShared<MissionInfo>();
        mission->SuccessYN = met ? 1 : 0;
        return mission;
    }

    LogCapture errors;
    Ref<Panel_MissionComplete> screen;
};

TEST_F(StageClearTest, StarsAreLitInOrderOneForEachMissionMetWhicheverMissionItWas) {
    S2C_STAGE_CLEAR clear;
    clear.MissionInfoList = {Mission(false), Mission(true), Mission(false), Mission(true)};
    screen->SetStageClearData(clear, nullptr);
    // Missions 1 and 3 (counting from 0) are met, which makes two: stars fill from the left as 0
    // and 1, while the marks below stay at 1 and 3.
    EXPECT_THAT(Shown(screen->_listStar), testing::ElementsAre(true, true, false, false));
    EXPECT_THAT(Shown(screen->_listMission), testing::ElementsAre(false, true, false, true));
    EXPECT_THAT(Shown(screen->_listGo), testing::ElementsAre(true, true, true, true));
    EXPECT_FALSE(screen->_btnEscape->IsInteractable()) << "the way out waits for the animation";
}

}  // namespace
}  // namespace corvane
