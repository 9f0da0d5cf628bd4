// The battle's controls keep to the window's corners whatever its shape: on a 4:3 window the extra height and on a
// 21:9 one the extra width go to the battle, not between the controls and the edges.
#include "../battle_on_stage.h"
#include "client/battle/hud/ui_creature_info.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/core/widget.h"

namespace corvane {
namespace {

class BattleScreenEdges : public BattleOnStage {
protected:
    BattleScreenEdges() : BattleOnStage(0) {}

    // How far a control stands from the nearer side of the window and from its nearer top or bottom edge, in the
    // design's units; at 16:9 that names the corner it keeps to.
    struct Distances {
        bool left = true, bottom = true;
        float across = 0, up = 0;
    };

    static Distances Measure(const std::string& name, const Distances* corner = nullptr) {
        const Ref<Object> object = Object::FindNamed(name);
        const Rect rect = object->Get<Widget>()->ScreenRect();
        const Vec2 window(Screen::Width(), Screen::Height());
        const float unit = window.x / UIRoot::Of(*object)->VisibleSize().x;
        Distances d;
        d.left = corner ? corner->left : rect.min.x < window.x - rect.max.x;
        d.bottom = corner ? corner->bottom : rect.min.y < window.y - rect.max.y;
        d.across = (d.left ? rect.min.x : window.x - rect.max.x) / unit;
        d.up = (d.bottom ? rect.min.y : window.y - rect.max.y) / unit;
        return d;
    }
};

TEST_F(BattleScreenEdges, EachControlKeepsItsDistanceToItsCornerFrom4By3To21By9) {
    ASSERT_TRUE(ReachTheFirstRound());
    battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::RoundEnding);
    // The leave and speed buttons of the buff overlay, and the battle screen's round, options, turn-order bar, order
    // panel and play button.
    const std::vector<std::string> controls{"btnBattleBack",  "btnSpeedUP", "roundPlate", "btnOption",
                                            "actsFirstPlate", "btnSkill1",  "panel",      "btnPlay"};
    std::map<std::string, Distances> at16By9;
    for (const std::string& control : controls) at16By9[control] = Measure(control);
    EXPECT_TRUE(at16By9["btnBattleBack"].left && at16By9["btnSpeedUP"].left && !at16By9["btnOption"].left);
    for (const auto& [width, height] : {std::pair{1920, 810}, std::pair{1024, 768}}) {
        Screen::SetSize(width, height);
        Step();
        for (const std::string& control : controls) {
            const Distances& expected = at16By9[control];
            const Distances now = Measure(control, &expected);
            EXPECT_NEAR(now.across, expected.across, 1) << control << " at " << width << "x" << height;
            EXPECT_NEAR(now.up, expected.up, 1) << control << " at " << width << "x" << height;
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A close-up frames a creature so tall that the point over its head can rise into the top band; its name plate then
// stops under the turn-order bar instead of being drawn beneath it.
TEST_F(BattleScreenEdges, ACreaturesNamePlateStaysUnderTheTurnOrderBar) {
    ASSERT_TRUE(ReachTheFirstRound());
    battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::RoundEnding);
    const Ref<Creature> stray = battle->ListCreature().back();
    const Ref<Object> plate = stray->GetUICreatureInfo()->GetObject()->FindDescendant("namePlate");
    const Ref<Object> bar = Object::FindNamed("tbWrapper");
    ASSERT_TRUE(plate && bar);
    const Vec3 standing = stray->GetObject()->Position();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 810}, std::pair{1024, 768}}) {
        Screen::SetSize(width, height);
        RunFor(2);
        const Rect low = plate->Get<Widget>()->ScreenRect();
        // Lifted high enough that the head's point passes the top of the window.
        for (const float lift : {1.5f, 3.0f, 6.0f}) {
            stray->GetObject()->SetPosition(standing + Vec3(0, lift, 0));
            Step();
            const Rect shown = plate->Get<Widget>()->ScreenRect();
            float barBottom = static_cast<float>(height);
            for (const Ref<Widget>& entry : bar->GetAllInChildren<Widget>()) {
                barBottom = std::min(barBottom, entry->ScreenRect().min.y);
            }
            EXPECT_LE(shown.max.y, barBottom) << "lifted " << lift << " at " << width << "x" << height;
            EXPECT_GE(shown.max.y, low.max.y) << "lifted " << lift << " at " << width << "x" << height;
        }
        stray->GetObject()->SetPosition(standing);
        Step();
        EXPECT_NEAR(plate->Get<Widget>()->ScreenRect().max.y, low.max.y, 1) << width << "x" << height;
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace corvane
