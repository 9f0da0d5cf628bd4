/*
 * Checks the battle overlay: its speed button, the row of wave markers and the banner for a
 * special action. The fixture builds the panel by hand and replaces the template hook, so that
 * markers come from code instead of assets. The stage row and the starting speed are set before
 * the panel becomes active, and the tests then press the button or broadcast messages and read the
 * widgets.
 */
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/battle/hud/panel_buff_effect.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/tables/model/stage_rows.h"
#include "engine_test.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

class BuffOverlayTest : public EngineTest {
protected:
    BuffOverlayTest() {
        Assets::Add(MakeShared<Bundle>("tbaricon", Bundle::Files{}));
        // The hook is shared beyond this fixture, so the old one is kept here and put back by the
        // destructor.
        previous = Hooks().AddTemplate;
        Hooks().AddTemplate = [](std::string_view name, const Ref<Object>& parent) {
            const Ref<Object> marker = Object::Create(std::string(name), parent);
            // Kept inactive until every part is assigned, so the marker does not become active
            // with empty references. The panel below is built the same way.
            marker->SetActive(false);
            const Ref<UIStageWave> wave = marker->Add<UIStageWave>();
            wave->_goLine = Object::Create("line", marker);
            wave->_goStartPoint = Object::Create("start", marker);
            wave->_goEnemy = Object::Create("enemy", marker);
            wave->_goPlayerPoint = Object::Create("player", marker);
            wave->_goFinish = Object::Create("finish", marker);
            marker->SetActive(true);
            return marker;
        };
        auto stage = MakeShared<Table_MapStage>();
        // The second group stays empty on purpose, to show that it gets no marker.
        stage->WaveMobGroup1 = {"a"};
        stage->WaveMobGroup3 = {"b"};
        stage->BossMobGroup = {"c"};
        GameManager::Instance()->MapStage = stage;
        GameOption::BattleSpeed = 1;
        const Ref<Object> root = Object::Create("Panel_BuffEffect");
        root->SetActive(false);
        overlay = root->Add<Panel_BuffEffect>();
        overlay->_btnBattleBack = Object::Create("back", root)->Add<Button>();
        overlay->_tweenBack = overlay->_btnBattleBack->GetObject()->Add<TweenPosition>();
        overlay->_lblPressSpeedUP = Object::Create("speed", root)->Add<Label>();
        overlay->_tableLeftPassive = Object::Create("left", root)->Add<UITableCreature>();
        overlay->_tableRightPassive = Object::Create("right", root)->Add<UITableCreature>();
        overlay->_transPlayerTarget = Object::Create("playerTarget", root);
        overlay->_transEnemyTarget = Object::Create("enemyTarget", root);
        overlay->_tableStageWave = Object::Create("waves", root)->Add<Table>();
        overlay->_goStageWave = Object::Create("squad", root);
        root->SetActive(true);
        Step();
    }
    ~BuffOverlayTest() override {
        Hooks().AddTemplate = previous;
        GameManager::Instance()->MapStage = nullptr;
    }

    Ref<Panel_BuffEffect> overlay;
    decltype(Hooks().AddTemplate) previous;
};

// Four presses make a full round from x1 back to x1, and the stored option returns to 1 with it.
TEST_F(BuffOverlayTest, TheSpeedButtonCyclesAndKeepsItsChoiceWhileAPassingSpeedDoesNot) {
    EXPECT_EQ(overlay->_lblPressSpeedUP->Text(), "x1");
    std::vector<std::string> labels;
    for (int press = 0; press < 4; ++press) {
        overlay->OnBtnSpeedUP();
        labels.push_back(overlay->_lblPressSpeedUP->Text());
    }
    EXPECT_THAT(labels, testing::ElementsAre("x2", "x3", "x0.5", "x1"));
    EXPECT_EQ(GameOption::BattleSpeed, 1);
    // Changes the running time scale but not the player's choice, so the next press goes on from
    // x1 to x2.
    Handler::Broadcast(Msg::GameSpeed{.gameSpeedIndex = 3});
    EXPECT_FLOAT_EQ(Time::Scale(), 2.25f);
    overlay->OnBtnSpeedUP();
    EXPECT_EQ(overlay->_lblPressSpeedUP->Text(), "x2") << "steps on from the chosen speed";
    // Steps the chosen speed on just as a press does, here from x2 to x3.
    Handler::Broadcast(Msg::ChangedNextTimeScale{});
    EXPECT_EQ(overlay->_lblPressSpeedUP->Text(), "x3");
}

TEST_F(BuffOverlayTest, AStageShowsAStartAndOneMarkerPerFilledWaveTheLastWithoutItsLine) {
    // The start, groups 1 and 3 and the boss group make four markers.
    ASSERT_EQ(overlay->_listMobWave.size(), 4u);
    EXPECT_TRUE(overlay->_listMobWave[2]->_goLine->IsActiveSelf());
    EXPECT_FALSE(overlay->_listMobWave[3]->_goLine->IsActiveSelf());
    EXPECT_EQ(overlay->_curWave, overlay->_listMobWave[0]);
    // The move comes first, so the end of the wave is marked on the marker at index 1 and not on
    // the start.
    Handler::Broadcast(Msg::NextSpotWaveUIMove{.moveSpeed = 1});
    Handler::Broadcast(Msg::WaveEnd{});
    EXPECT_TRUE(overlay->_listMobWave[1]->_goFinish->IsActiveSelf());
}

TEST_F(BuffOverlayTest, ASpecialActionBannerStaysThreeSecondsThenFadesAndGoes) {
    const Ref<Object> object = Object::Create("UIBuffSpecialAction");
    object->SetActive(false);
    const Ref<Image> plate = object->Add<Image>();
    const Ref<UIBuffSpecialAction> banner = object->Add<UIBuffSpecialAction>();
    banner->_texPcIcon = Object::Create("icon", object)->Add<Picture>();
    banner->_lblEffect = Object::Create("text", object)->Add<Label>();
    object->SetActive(true);
    // On the game's clock, as its fade and its slide are, at the quickest speed.
    Time::SetScale(2.25f);
    // Dividing by the scale turns game seconds into real ones. The three checks fall at 2.5, 3.5
    // and 4.5 game seconds: before the fade that begins at 3, halfway through it, and after the
    // end at 4.
    RunFor(2.5f / 2.25f);
    EXPECT_FLOAT_EQ(plate->Alpha(), 1) << "still fully shown before its fade";
    RunFor(1 / 2.25f);
    EXPECT_GT(plate->Alpha(), 0);
    EXPECT_LT(plate->Alpha(), 1);
    RunFor(1 / 2.25f);
    // The reference tests false once the banner has been destroyed, so this proves that it was
    // removed and not merely made invisible.
    EXPECT_FALSE(banner) << "gone four seconds after it came";
}

}  // namespace
}  // namespace corvane
