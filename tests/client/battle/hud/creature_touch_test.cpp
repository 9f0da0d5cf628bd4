/*
 * Sends grid and touch messages to a Panel_CreatureTouch and reads back which slots are lit, which
 * take a pick or a tap, and which markers stand. The fixture builds nine enemy and nine player
 * slots, hands them to the panel and steps one frame before a message goes out. Handler::Broadcast
 * is the way in; the results are read from the slots' components and the panel's own lists.
 */
#include "../battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/hud/panel_creature_touch.h"
#include "client/battle/hud/ui_cha_select.h"
#include "engine_test.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::ElementsAre;

class CreatureTouchTest : public BattleFixture {
protected:
    CreatureTouchTest() {
        previous = Hooks().AddTemplate;
        // Each marker is named after the template asked for, which lets Markers tell the kinds
        // apart.
        Hooks().AddTemplate = [](std::string_view name, const Ref<Object>& parent) {
            const Ref<Object> marker = Object::Create(std::string(name), parent);
            marker->Add<UIChaSelect>();
            return marker;
        };
        const Ref<Object> object = Object::Create("Panel_CreatureTouch");
        for (int p = 0; p < 9; ++p) {
            enemy.push_back(Slot("enemy", object));
            player.push_back(Slot("pc", object));
        }
        // _listPcGirdButton is not set here: the panel fills it by itself, and the step below
        // gives it a first frame.
        touch = object->Add<Panel_CreatureTouch>();
        touch->_listEnemyGird = enemy;
        touch->_listPcGird = player;
        Step();
    }
    ~CreatureTouchTest() override { Hooks().AddTemplate = previous; }

    static Ref<Object> Slot(const std::string& side, const Ref<Object>& parent) {
        const Ref<Object> slot = Object::Create(side, parent);
        slot->Add<Animator>();
        const Ref<Object> hit = Object::Create("hit", slot);
        hit->Add<Image>();
        // The picker sits on a child of the slot, not on the slot, which is why the tests look for
        // it with GetInChildren.
        hit->Add<UIChaSelect>()->_collider = hit->Get<Image>();
        return slot;
    }
    static std::vector<int> Lit(const std::vector<Ref<Object>>& slots) {
        std::vector<int> lit;
        for (size_t p = 0; p < slots.size(); ++p) {
            // A slot counts as lit while it carries a CorvaneAnimator; Slot adds a plain Animator,
            // so an untouched slot is dark.
            if (slots[p]->Get<CorvaneAnimator>()) lit.push_back(static_cast<int>(p));
        }
        return lit;
    }
    std::vector<std::string> Markers() const {
        std::vector<std::string> names;
        for (const Ref<Object>& marker : touch->_listTouchUI) names.push_back(marker->Name());
        return names;
    }

    std::vector<Ref<Object>> enemy, player;
    Ref<Panel_CreatureTouch> touch;
    decltype(Hooks().AddTemplate) previous;
};

TEST_F(CreatureTouchTest, AHitAreaLightsOnlyTheSlotsItStrikesAndMakesThemPickers) {
    const Ref<TestEnemy> first = Place<TestEnemy>(11, 2);
    // Line data 1 and 5 light slots 1 and 5: the lines and the slot lists share one zero-based
    // index.
    Handler::Broadcast(Msg::CreatureGridOn{.gridIndex = {stage->GetMonsterLineData(1), stage->GetMonsterLineData(5)},
                                           .creatureType = eCreatureType::MONSTER,
                                           .hit = true});
    EXPECT_THAT(Lit(enemy), ElementsAre(1, 5));
    EXPECT_TRUE(enemy[5]->GetInChildren<UIChaSelect>(Search::All)->SelectLineData);
    EXPECT_FALSE(enemy[0]->GetInChildren<UIChaSelect>(Search::All)->SelectLineData);
    (void)first;

    Step();  // the highlights hear the grid from their first frame
    Handler::Broadcast(Msg::CreatureGridOff{});
    // Gives the highlights a frame to end and leave their slots before Lit looks.
    Step();
    EXPECT_TRUE(Lit(enemy).empty()) << "every highlight ends";
    EXPECT_FALSE(enemy[5]->GetInChildren<UIChaSelect>(Search::All)->SelectLineData);
}

TEST_F(CreatureTouchTest, APlayerPassLightsEverySlotFromTheBackAndOnlyTheListedOnesTakeAPick) {
    // Here the list does not limit the light, as it does for a hit: all nine slots light up, and
    // the list decides who becomes a picker.
    Handler::Broadcast(
        Msg::CreatureGridOn{.gridIndex = {stage->GetCharacterLineData(4)}, .creatureType = eCreatureType::CHARACTER});
    EXPECT_EQ(Lit(player).size(), 9u);
    EXPECT_TRUE(player[4]->GetInChildren<UIChaSelect>(Search::All)->SelectLineData);
    EXPECT_FALSE(player[3]->GetInChildren<UIChaSelect>(Search::All)->SelectLineData);
}

TEST_F(CreatureTouchTest, SlotsTakeTapsOnlyWhereAMoveMayGo) {
    for (const Ref<Button>& button : touch->_listPcGirdButton) ASSERT_FALSE(button->IsEnabled());
    // The move opens the listed cells for taps and leaves the other seven closed; the selection
    // message further down closes them all again.
    Handler::Broadcast(Msg::CreatureGridMove{.gridIndex = {0, 4}});
    std::vector<int> open;
    for (size_t p = 0; p < 9; ++p) {
        if (touch->_listPcGirdButton[p]->IsEnabled()) open.push_back(static_cast<int>(p));
    }
    EXPECT_THAT(open, ElementsAre(0, 4));
    Handler::Broadcast(Msg::BattleSelectCreature{});
    for (const Ref<Button>& button : touch->_listPcGirdButton) EXPECT_FALSE(button->IsEnabled());
}

TEST_F(CreatureTouchTest, TheAllClearKeepsPlainSelectionMarksAndDropsTargetOffers) {
    const Ref<TestCharacter> hero = Place<TestCharacter>(1, 5);
    const Ref<TestEnemy> foe = Place<TestEnemy>(11, 2);
    Handler::Broadcast(Msg::CreatureTouch{.targetCreature = hero, .create = true});
    // A repeat of the same plain mark adds nothing, so the two messages leave one marker.
    Handler::Broadcast(Msg::CreatureTouch{.targetCreature = hero, .create = true});
    // As a target the same hero gets a second marker from another template, beside the plain one.
    Handler::Broadcast(Msg::CreatureTouch{.targetCreature = hero, .create = true, .IsAttackeSelect = true});
    Handler::Broadcast(Msg::CreatureTouch{.targetCreature = foe, .create = true, .IsAttackeSelect = true});
    // A line with no creature named gets the enemy marker as well.
    Handler::Broadcast(Msg::CreatureTouch{.targetLine = stage->GetMonsterLineData(0), .create = true});
    EXPECT_THAT(Markers(), ElementsAre("UI_Cha_select_icon_player", "UI_Cha_select_icon_player2",
                                       "UI_Cha_select_icon_Enemy", "UI_Cha_select_icon_Enemy"));
    // Three of the four markers are target offers and go; the plain mark stays, and with it the
    // hero in _listTouchChr.
    Handler::Broadcast(Msg::CreatureTouch{.allRemove = true});
    EXPECT_THAT(Markers(), ElementsAre("UI_Cha_select_icon_player"));
    EXPECT_EQ(touch->_listTouchChr, (std::vector<Ref<Creature>>{hero}));
}

}  // namespace
}  // namespace corvane
