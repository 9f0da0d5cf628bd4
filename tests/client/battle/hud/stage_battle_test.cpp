/*
 * Plays rounds on the battle screen and checks both what the player sees and what the server
 * receives. A test opens a round with OpenRound, presses the screen's buttons or entries, and has
 * SetPlay send the list; ServerLink::Deliver brings the server's packets back in. Until then the
 * orders stand on the bar's entries, and a creature's CurrentTurnValue falls as they are made.
 * RunFor between a press and its check lets tweens and messages finish, so the order of the two
 * matters.
 */
#include "client/app/game_manager.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/hud/battle_orders.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/battle/hud/panel_creature_touch.h"
#include "client/battle/hud/ui_creature_turn_ap_effect.h"
#include "client/battle/hud/ui_mission_info.h"
#include "client/battle/hud/ui_round_start.h"
#include "client/battle/hud/ui_skill_tooltip.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/character/panel_skill_level_up.h"
#include "client/net/network_shell.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/table_store.h"
#include "client/title/title_services.h"
#include "client/ui/extend_button.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/window_bounds.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"
#include "stage_battle_fixture.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Compares one sent order in all its parts. An order without a target carries 0 for both target
// and cell: a stand is "Wait", 0, 0, while a move to cell 6 is "Move", 0, 6.
bool Ordered(const Shared<SkillSelectInfo>& order, uint64_t aid, std::string_view skill, uint64_t target,
             uint8_t cell) {
    return order->Aid == aid && order->SkillKeyString == skill && order->TargetAid == target &&
           order->TargetGridPos == cell;
}

TEST_F(StageBattleScreen, TheBarShowsWhoActsAndTheFirstCharacterIsChosenFor) {
    // The server names a creature that left the field: the bar goes on without it.
    OpenRound({Turn(kLeader, 14), Turn(999, 13), Turn(kStray, 12), Turn(kWingmate, 10)});
    EXPECT_EQ(battle->SelectCharacter(), leader);
    // Four turns were sent and 999 has no creature, so three entries stand, still in the server's
    // order.
    ASSERT_THAT(screen->_listRound, SizeIs(3));
    EXPECT_EQ(screen->_listRound[0]->GetCreature(), leader);
    EXPECT_EQ(screen->_listRound[1]->GetCreature(), stray);
    EXPECT_EQ(screen->_listRound[2]->GetCreature(), wingmate);
    EXPECT_EQ(screen->_lblAp->Text(), "14");
    // Play stays closed while a character still waits for an order; here neither of the two has
    // one.
    EXPECT_FALSE(screen->_btnPlay->IsInteractable());
    Shot("battle_choosing");
    // Every control of the choice is the thing a tap in its middle reaches.
    for (const Ref<Object>& control : {screen->_btnSkill1->GetObject(), screen->_btnSkill2->GetObject(),
                                       screen->_btnMove->GetObject(), screen->_btnStand->GetObject(),
                                       screen->_btnPlay->GetObject(), screen->_listRound[0]->_texIcon->GetObject()}) {
        // A hit on a child of the control counts too. The null check comes first, since a point
        // that nothing covers gives no object.
        const Ref<Object> reached = UICamera::ObjectAt(control->Get<Widget>()->ScreenRect().Center());
        EXPECT_TRUE(reached && (reached == control || reached->IsUnder(control))) << control->Path();
    }

    // The tooltip is asked for directly, without a pointer; half a second lets it appear before
    // the picture is taken.
    screen->_btnSkill2->GetObject()->Get<UISkillButton>()->OnTooltip(true);
    RunFor(0.5f);
    EXPECT_TRUE(UISkillToolTip::isVisible());
    Shot("battle_skill_tooltip");
}

// Each order button's caption stands below the highlight that frames a chosen button and inside the order panel, and
// the action points' caption inside its plate, at every window shape: the highlight's edge once crossed the captions.
TEST_F(StageBattleScreen, TheOrderCaptionsStandClearOfTheHighlightAndInsideThePanel) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12)});
    // The object that slides in and out with the order buttons is the root under which the panel
    // and its captions are looked up.
    const Ref<Object> panel = screen->_tweenSkill.at(0)->GetObject();
    const auto rect = [](const Ref<Object>& object) { return object->Get<Widget>()->ScreenRect(); };
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        RunFor(0.5f);
        const Rect frame = rect(panel->FindDescendant("panel"));
        const std::string shape = fmt::format("{}x{}", width, height);
        for (const Ref<Object>& highlight : screen->_gobtnHighlightSkill) {
            // A highlight is a child of the button it frames, so the caption is searched for under
            // the highlight's parent.
            const Ref<Object> button = highlight->Parent();
            const Rect caption = rect(button->FindDescendant("lblCaption"));
            // Screen y grows upward: the caption's top edge may touch the highlight's bottom edge
            // but not pass it.
            EXPECT_LE(caption.max.y, rect(highlight).min.y) << button->Name() << " at " << shape;
            EXPECT_GE(caption.min.y, frame.min.y) << button->Name() << " at " << shape;
        }
        const Rect ap = rect(panel->FindDescendant("lblApCaption"));
        const Rect plate = rect(panel->FindDescendant("apPlate"));
        // Only the left and right edges are compared here, as the plate limits the caption's
        // width.
        EXPECT_GE(ap.min.x, plate.min.x) << shape;
        EXPECT_LE(ap.max.x, plate.max.x) << shape;
    }
    // The window size is shared by the whole program, so the default is put back.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

TEST_F(StageBattleScreen, TheRoundSeparatorsStandBeforeTheFirstEntryOfTheirRound) {
    // The bar as the table lays it out: "1|2" and "2|3" for the separators, the round number for an entry.
    const auto bar = [this] {
        std::string order;
        for (const Ref<Object>& child : screen->_tbWrapper->GetObject()->Children()) {
            // Entries replaced by the last message can still hang under the table until they are
            // destroyed; they are no part of the new bar.
            if (child->IsDoomed()) continue;
            if (child == screen->_transLineRound1_2) {
                order += "1|2 ";
            } else if (child == screen->_transLineRound2_3) {
                order += "2|3 ";
            } else if (const Ref<UIBattleCreature> entry = child->Get<UIBattleCreature>()) {
                // An entry writes the round its turn belongs to, so "1 1 1|2 2 " means two turns
                // of round 1, the separator and one turn of round 2.
                order += std::to_string(entry->ReserveRound) + " ";
            }
        }
        return order;
    };
    struct Case {
        std::vector<Shared<TurnInfo>> turns;
        std::string bar;
    };
    // A separator whose round has no entry goes to the end of the bar. In the second case nobody
    // acts in round 2, so "2|3" stands before the 3 and "1|2" comes last; in the third both end up
    // behind the entries of round 1.
    const Case cases[] = {
        {{Turn(kLeader, 14, 1), Turn(kStray, 12, 1), Turn(kWingmate, 10, 2), Turn(kLeader, 8, 2), Turn(kStray, 6, 3)},
         "1 1 1|2 2 2 2|3 3 "},
        {{Turn(kLeader, 14, 1), Turn(kStray, 12, 1), Turn(kWingmate, 10, 3)}, "1 1 2|3 3 1|2 "},
        {{Turn(kLeader, 14, 1), Turn(kStray, 12, 1)}, "1 1 1|2 2|3 "},
    };
    for (const Case& c : cases) {
        // The cases run on one screen, so each also checks that the separators move away from
        // where the case before left them.
        Handler::Broadcast(Msg::BattleRoundCreature{.turnInfo = c.turns});
        EXPECT_EQ(bar(), c.bar);
    }
}

TEST_F(StageBattleScreen, AWaveWonWithoutExperienceStillLetsTheSquadWalkOn) {
    // No experience record, or no record at all: no wave result, but the squad walks on, once.
    for (const Shared<S2C_CHANGE_WAVE_BEGIN>& wave :
         {MakeShared<S2C_CHANGE_WAVE_BEGIN>(), Shared<S2C_CHANGE_WAVE_BEGIN>()}) {
        // Switched on again for each pass, because the pass before has hidden it and the check
        // below would otherwise prove nothing.
        screen->_goBottom->SetActive(true);
        int walkedOn = 0;
        // The callback is what lets the squad go on. It has to run although no result window
        // opens, or the battle would wait for a window that never closes.
        Handler::Broadcast(Msg::WaveEnd{.waveEndData = wave, .eventEnd = screen->Bind([&walkedOn] { ++walkedOn; })});
        RunFor(1);
        EXPECT_EQ(walkedOn, 1);
        EXPECT_FALSE(screen->uiResult);
        EXPECT_FALSE(screen->_goBottom->IsActiveSelf());
        EXPECT_FALSE(screen->_goBtnBattleLog->IsActiveSelf());
    }
}

TEST_F(StageBattleScreen, EachCreaturesPointsFillOverItAndFlyIntoItsEntry) {
    // Stops 2.6 s into the round, while the effects still stand over the creatures; the full 8 s
    // would show them gone.
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)}, 2.6f);
    EXPECT_THAT(screen->_listTurnApEffect, SizeIs(3));
    Shot("battle_round_start");
    // They fly in the bar's order, one every 0.3 s.
    const auto effectOf = [this](const Ref<Creature>& creature) {
        // Effects are looked up by creature, so the checks do not depend on the order in which the
        // effects were made.
        for (const Ref<UICreatureTurnApEffect>& effect : screen->_listTurnApEffect) {
            if (effect->GetCreature() == creature) return effect->GetObject();
        }
        return Ref<Object>();
    };
    const Ref<Object> second = effectOf(stray);
    const Ref<Object> third = effectOf(wingmate);
    // Scale 1 means that an effect has not set off yet; it shrinks as it flies.
    ASSERT_EQ(second->LocalScale().x, 1);
    // Runs up to the very frame in which the second effect sets off, and gives up after 600
    // frames, so that an effect that never flies fails the test instead of hanging it.
    for (int frame = 0; frame < 600 && second->LocalScale().x == 1; ++frame) Step();
    EXPECT_LT(effectOf(leader)->LocalScale().x, 1);
    // Measured from the second's start, the third is still at rest after 0.25 s and on its way
    // after 0.35 s, which encloses the 0.3 s step.
    RunFor(0.25f);
    EXPECT_EQ(third->LocalScale().x, 1);
    RunFor(0.1f);
    EXPECT_LT(third->LocalScale().x, 1);
    RunFor(6);
    // An effect that has arrived leaves the list, and an empty list means that all three have
    // landed.
    EXPECT_THAT(screen->_listTurnApEffect, IsEmpty());
    EXPECT_TRUE(screen->_listRound[0]->_goTurnApEffect->IsActiveSelf()) << "the pips now show on the entry";
}

TEST_F(StageBattleScreen, AnEntryShowsItsPointsItsCostAndTheRoundsLeftOfADelayedSkill) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    const Ref<UIBattleCreature> entry = EntriesOf(wingmate)[0];
    // Draws the first ten pips as text, 'o' for a lit one and '.' for a dark one.
    const auto shown = [](const std::vector<Ref<Object>>& pips) {
        std::string row;
        for (const Ref<Object>& pip : pips) row += pip->IsActiveSelf() ? 'o' : '.';
        return row.substr(0, 10);
    };
    // 9.75 counts as 9 whole points. A cost of 3 leaves pips 1 to 6 in the first row and marks
    // pips 7 to 9 in the second.
    entry->SetTurnValue(9.75);
    entry->TurnApUse(3);
    EXPECT_EQ(shown(entry->_goTurnAps), "oooooo....") << "six left of the nine whole points";
    EXPECT_EQ(shown(entry->_goTurnUseAps), "......ooo.") << "three about to be spent";
    // The preview is capped at what is there: 12 against 9 points marks nine pips, not twelve.
    entry->TurnApUse(12);
    EXPECT_EQ(shown(entry->_goTurnUseAps), "ooooooooo.") << "a cost above the points spends them all";
    entry->SetTurnValue(0);
    entry->TurnApUse(0);
    EXPECT_EQ(shown(entry->_goTurnUseAps), "ooooooooo.") << "no points: the preview is left as it was";

    // A delayed skill due in round 7 counts down on each choosing turn, and says nothing once due.
    entry->SetDelaySkillIcon("Skill_Wren_1", 1);
    entry->ReserveRound = 7;
    // The tag is the due round less the current one: 7 - 5 gives "2r", and 7 - 7 gives no text.
    for (const auto& [round, tag] : {std::pair{5, "2r"}, std::pair{7, ""}}) {
        entry->HandlerPacketStartNewTurn(
            S2C_START_NEW_TURN{.CurrentRound = static_cast<uint8_t>(round), .IsSkillSelectTurn = 1});
        EXPECT_EQ(entry->_lblTag->Text(), tag);
    }
}

// A delayed strike that the server's lists name stands in the delay table with the rounds it has left, once however
// many lists name it. In its round the bar shows it with its skill just before its user's own turn, which is still the
// one chosen for, and it leaves the table as it strikes.
TEST_F(StageBattleScreen, AStrikeToComeStandsInTheDelayTableUntilItStrikes) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    // Makes an ordinary turn of the leader into a delayed strike due in the given round; the flag
    // and the skill key are what set it apart.
    const auto strike = [](int round) {
        Shared<TurnInfo> turn = Turn(kLeader, 14, round);
        turn->IsReserveSkill = 1;
        turn->ReserveSkillKeyString = "Skill_Wren_2";
        return turn;
    };
    const auto table = [this] {
        std::vector<Ref<UIBattleCreature>> shown;
        // Reads the table's children directly and leaves out those already marked for destruction,
        // which would otherwise count as entries.
        for (const Ref<UIBattleCreature>& entry :
             screen->_tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
            if (!entry->GetObject()->IsDoomed()) shown.push_back(entry);
        }
        return shown;
    };
    // The leader gathers himself in round 1: the play-back turns after it name his strike in round 2.
    for (int turn = 0; turn < 2; ++turn) {
        // The same list arrives twice, as on two turns of the play-back, and must still give a
        // single table entry.
        ServerLink::Deliver(S2C_START_NEW_TURN{
            .CurrentRound = 1, .TurnList = {Turn(kStray, 10), Turn(kWingmate, 8), strike(2)}, .IsSkillSelectTurn = 0});
    }
    RunFor(0.5f);
    ASSERT_THAT(table(), SizeIs(1));
    EXPECT_EQ(table()[0]->GetCreature(), leader);
    EXPECT_TRUE(table()[0]->IsDelayActor());
    // Due in round 2 while round 1 is played: 2 - 1 = 1 round left.
    EXPECT_EQ(table()[0]->_lblTag->Text(), "1r");

    // One due further ahead is listed two rounds on until it comes nearer: its entry follows, once.
    for (const int listed : {3, 4}) {
        // The same strike is named for round 3 and then for round 4. The second list moves the
        // existing entry, so the table holds two entries and not three, and the tag reads 4 - 1 =
        // "3r".
        Shared<TurnInfo> later = Turn(kWingmate, 8, listed);
        later->IsReserveSkill = 1;
        later->ReserveSkillKeyString = "Skill_Wren_2";
        ServerLink::Deliver(S2C_START_NEW_TURN{
            .CurrentRound = 1, .TurnList = {Turn(kStray, 10), Turn(kWingmate, 8), later}, .IsSkillSelectTurn = 0});
    }
    ASSERT_THAT(table(), SizeIs(2));
    EXPECT_EQ(table()[1]->GetCreature(), wingmate);
    EXPECT_EQ(table()[1]->ReserveRound, 4);
    EXPECT_EQ(table()[1]->_lblTag->Text(), "3r");

    // The strike and the leader's own turn are separate entries of one list, with the strike
    // first.
    const std::vector<Shared<TurnInfo>> due = {strike(2), Turn(kLeader, 14, 2), Turn(kStray, 12, 2),
                                               Turn(kWingmate, 10, 2)};
    // The deliveries above were turns of a play-back; the flag is lowered by hand before a turn
    // that opens a choice.
    battle->IsBattle = false;
    ServerLink::Deliver(
        S2C_START_NEW_TURN{.CurrentRound = 2, .TurnList = due, .DisplayTurnList = due, .IsSkillSelectTurn = 1});
    RunFor(8);
    ASSERT_THAT(screen->_listRound, SizeIs(4));
    EXPECT_TRUE(screen->_listRound[0]->IsDelayActor());
    EXPECT_EQ(screen->_listRound[0]->GetCreature(), leader);
    EXPECT_EQ(battle->SelectCharacter(), leader);
    // Both of the first two entries belong to the leader, so the selection has to pass over the
    // delayed one to reach the one that can take an order.
    EXPECT_EQ(screen->_CurrentSelectUI, screen->_listRound[1]) << "his own turn, not the strike";
    // The lookup by creature leaves the strike out, which keeps it from being taken for an order
    // of this round.
    EXPECT_THAT(EntriesOf(leader), ElementsAre(screen->_listRound[1]));
    // The due strike stays in the table through the choosing and leaves it when it is carried out.
    ASSERT_THAT(table(), SizeIs(2));
    EXPECT_EQ(table()[0]->_lblTag->Text(), "") << "due now";
    // The wingmate's strike for round 4 is now 4 - 2 = 2 rounds away.
    EXPECT_EQ(table()[1]->_lblTag->Text(), "2r");
    Shot("battle_delayed_strike");

    // The end type Delay says that it was the strike that ended, not the leader's own turn, so the
    // strike's entries go from both table and bar.
    Handler::Broadcast(Msg::RoundActionEndCreateure{.endCreature = leader, .endActionType = EndActionType::Delay});
    ASSERT_THAT(table(), SizeIs(1)) << "the wingmate's is still to come";
    EXPECT_EQ(table()[0]->GetCreature(), wingmate);
    EXPECT_FALSE(screen->_listRound[0]->IsDelayActor()) << "the strike's entry went with it";
}

TEST_F(StageBattleScreen, StandAndMoveGoOutAsOneOrderListWithTheirKeysAndCells) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    screen->OnBtnStand();
    // A stand costs 2 points: 14 - 2 = 12.
    EXPECT_EQ(leader->CurrentTurnValue, 12);
    EXPECT_EQ(battle->SelectCharacter(), wingmate) << "a stand ends the leader's orders";

    screen->OnBtnMove();
    EXPECT_EQ(screen->_lblSkillInfo->Text(), Localization::Get(329)) << "a move names no skill";
    // The cell is tapped on the stage after the move was chosen; the move is ordered with this
    // tap, without a confirm button.
    stage->OnBtnPosition(6);
    EXPECT_FALSE(battle->SelectCharacter()) << "after the move the choice goes on with nobody left, not the mover";
    EXPECT_TRUE(screen->_btnPlay->IsInteractable());

    // Pressed twice on purpose: the second press must not send the list again.
    screen->SetPlay();
    screen->SetPlay();
    RunFor(1);
    const auto orders = OrdersSent();
    ASSERT_THAT(orders, SizeIs(1)) << "one order list a round, however often play is pressed";
    ASSERT_THAT(orders[0]->SkillSelectList, SizeIs(2));
    // The list follows the order in which the characters were chosen for. A stand goes out under
    // the key "Wait" with neither target nor cell.
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[0], kLeader, "Wait", 0, 0));
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[1], kWingmate, "Move", 0, 6));
}

TEST_F(StageBattleScreen, TheButtonTappedIsTheOneLitAndAMoveNamesNoSkill) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    const auto lit = [&] {
        std::vector<std::string> buttons;
        // Collects the names of all lit buttons, so a highlight left on from the button before
        // shows up as a second name.
        for (const Ref<Object>& highlight : screen->_gobtnHighlightSkill) {
            if (highlight->IsActiveSelf()) buttons.push_back(highlight->Parent()->Name());
        }
        return buttons;
    };
    const std::string noSkill = Localization::Get(329);
    // Goes through the button's own click rather than the screen's handler, so the link between
    // the two is checked as well.
    screen->_btnSkill1->OnClick();
    EXPECT_THAT(lit(), ElementsAre("btnSkill1"));

    screen->_btnSkill2->OnClick();
    EXPECT_THAT(lit(), ElementsAre("btnSkill2"));
    EXPECT_NE(screen->_lblSkillInfo->Text(), noSkill);
    EXPECT_TRUE(screen->_sprSkillAttr->GetObject()->IsActiveSelf());

    // Coming from a skill, the move has to clear the skill's text and attribute sign, which were
    // still shown a line ago.
    screen->_btnMove->OnClick();
    EXPECT_THAT(lit(), ElementsAre("btnMove"));
    EXPECT_EQ(screen->_lblSkillInfo->Text(), noSkill) << "no skill is being aimed while a cell is chosen";
    EXPECT_FALSE(screen->_sprSkillAttr->GetObject()->IsActiveSelf());
}

TEST_F(StageBattleScreen, TheConfirmMarkerNeverCoversTheOrderPanel) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    screen->OnBtnSkill1(false);
    const Ref<Widget> panel = screen->_goBottom->FindDescendant("panel")->Get<Widget>();
    const Ref<Widget> marker = screen->_btnSkillConfirm->GetObject()->Get<Widget>();
    const Rect edge = panel->ScreenRect();
    const float middle = Screen::kDefaultHeight * 0.5f;
    // Takes whichever horizontal edge of the panel lies nearer the middle of the window, so the
    // test does not rely on where the panel stands.
    const float top = std::abs(edge.min.y - middle) < std::abs(edge.max.y - middle) ? edge.min.y : edge.max.y;
    // The direction from that edge toward the middle of the window: +1 when the edge lies in the
    // lower half, -1 otherwise.
    const float inward = top < middle ? 1.0f : -1.0f;
    // A target high on the field, and one standing just clear of the panel's top edge.
    const Ref<LineData> target = stage->GetCharacterLineData(8);
    for (const float clearance : {300.0f, 10.0f}) {
        // The camera stands at z = -10, so a depth of 10 puts the target on the plane z = 0.
        const Vec3 onScreen{edge.Center().x, top + inward * clearance, 10};
        target->GetObject()->SetPosition(Camera::Main()->ScreenToWorldPoint(onScreen));
        Handler::Broadcast(Msg::SKillConfirm{.targetLine = target});
        RunFor(1);
        EXPECT_TRUE(marker->ScreenRect().Intersection(edge).IsEmpty()) << clearance;
        // With 300 of clearance the marker has to hang below its target, at a negative local y.
        // With 10 there is no room below, so it must not, or it would cover the panel.
        EXPECT_EQ(marker->GetObject()->LocalPosition().y<0, clearance> 200) << "it hangs under a target up the field";
    }
}

TEST_F(StageBattleScreen, ASkillAimedAtACreatureLeavesRoomForASecondOrder) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 9)});
    screen->OnBtnSkill1(false);
    // The three steps of an aimed skill: choose it, tap the enemy, confirm. The order counts once
    // it is confirmed.
    stray->OnTargetCreature();
    screen->OnBtnSkillConfirm();
    RunFor(1);
    // Skill 1 costs 4 points: 14 - 4 = 10.
    EXPECT_EQ(leader->CurrentTurnValue, 10);
    EXPECT_THAT(EntriesOf(leader), SizeIs(2)) << "10 points left after a 4-point skill";
    EXPECT_EQ(battle->SelectCharacter(), leader);

    // A move chosen on the second entry becomes the first entry's order, aimed at nothing but its cell; had the first
    // order planned a summon, that summon is no longer coming.
    const Ref<UIBattleCreature> first = EntriesOf(leader)[0]->Order == 1 ? EntriesOf(leader)[0] : EntriesOf(leader)[1];
    // Plants the traces of a summon by hand: the cell with its planned summon, a level marked as a
    // summoning skill, and the cell at the head of the first entry's targets.
    const Ref<LineData> planned = stage->GetCharacterLineData(1);
    planned->CreateSummon = MakeShared<Table_Summon>();
    first->ActionSkillLevel = MakeShared<Table_SkillLevel>(Table_SkillLevel{.IsSummonSkill = 1});
    first->MultiTarget.insert(first->MultiTarget.begin(), planned);
    // The move is chosen while the second entry is the open one; it takes over the first entry, so
    // the second has nothing left to order and goes.
    screen->OnBtnMove();
    stage->OnBtnPosition(6);
    ASSERT_THAT(EntriesOf(leader), SizeIs(1));
    // A planned summon left on its cell would announce a creature that the replaced order no
    // longer calls.
    EXPECT_FALSE(planned->CreateSummon);
    // The move ended the leader's orders, so this stand belongs to the wingmate.
    screen->OnBtnStand();
    screen->SetPlay();
    RunFor(1);
    const auto orders = OrdersSent();
    ASSERT_THAT(orders, SizeIs(1));
    // Neither the skill nor the enemy it was aimed at shows up in the list: the move carries
    // target 0 and cell 6.
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[0], kLeader, "Move", 0, 6));
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[1], kWingmate, "Wait", 0, 0));
}

TEST_F(StageBattleScreen, ReopeningTheFirstEntryTakesTheSecondBackAndTheSecondKeepsTheFirstPaid) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    screen->OnBtnSkill1(false);
    stray->OnTargetCreature();
    screen->OnBtnSkillConfirm();
    // Time for the second entry to join the bar before both are looked up.
    RunFor(1);
    const std::vector<Ref<UIBattleCreature>> entries = EntriesOf(leader);
    ASSERT_THAT(entries, SizeIs(2));
    const Ref<UIBattleCreature> second = entries[0]->Order == 2 ? entries[0] : entries[1];
    const Ref<UIBattleCreature> first = entries[0]->Order == 1 ? entries[0] : entries[1];

    // Reopening the second entry gives back what that entry spent and leaves the 4 points of the
    // first order paid, so 10 of 14 remain.
    second->OnBtnCreatureClick();
    EXPECT_EQ(leader->CurrentTurnValue, 10) << "the first order is still paid for";
    EXPECT_THAT(EntriesOf(leader), SizeIs(2));

    // Reopening the first entry refunds its 4 points, back to 14. The second entry existed on the
    // points left over from it, so it goes too.
    first->OnBtnCreatureClick();
    RunFor(0.1f);
    EXPECT_EQ(leader->CurrentTurnValue, 14);
    EXPECT_THAT(EntriesOf(leader), ElementsAre(first));
}

TEST_F(StageBattleScreen, AutoConfirmSendsOnceWhenNobodyIsLeftAndNeverDuringPlayBack) {
    // With this option the list goes out by itself once both characters have their orders; SetPlay
    // is not called in this test. The fixture switches the option off again for the next one.
    GameOption::BattleConfirm = true;
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    screen->OnBtnStand();
    screen->OnBtnStand();
    RunFor(1);
    ASSERT_THAT(OrdersSent(), SizeIs(1));

    // The play-back's first turn clears the selection: nothing more goes out.
    ServerLink::Deliver(
        S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = {Turn(kLeader, 12), Turn(999, 11)}, .IsSkillSelectTurn = 0});
    RunFor(1);
    // OrdersSent returned the first list already, so an empty result here means that nothing was
    // sent since.
    EXPECT_THAT(OrdersSent(), IsEmpty());
    EXPECT_THAT(screen->_listRound, SizeIs(1)) << "the play-back bar of the server's list, less who left the field";
    // The index is the entry's place in the server's list, which the play-back uses to find it.
    EXPECT_EQ(screen->_listRound[0]->ServerIndex, 0);
    // The button itself is disabled, not merely hidden, so a late tap gives no order.
    EXPECT_FALSE(screen->_btnSkill1->IsEnabled()) << "nothing can be ordered while the round plays";
    Shot("battle_playing");
}

// A ring is placed once over a crew member and does not follow him: one left over a round that the server plays
// would stay on the cell he walks, jumps or is carried off.
TEST_F(StageBattleScreen, ARoundPlayedOnAutoLeavesNoRingsOverTheCrew) {
    // The touch panel has to exist before the round opens, since the rings are asked for by
    // messages sent during the opening.
    const Ref<Panel_CreatureTouch> touch =
        UIRoot::AddChild(Assets::Get<Template>("Panel_CreatureTouch"))->Get<Panel_CreatureTouch>();
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    EXPECT_THAT(touch->_listTouchChr, SizeIs(2)) << "a round chosen by hand rings the crew";

    // Auto is switched on during the choice, and the server plays the round without orders.
    GameOption::BattleAuto = true;
    // A turn with IsSkillSelectTurn at 0 starts the play-back although no orders were sent.
    ServerLink::Deliver(S2C_START_NEW_TURN{
        .CurrentRound = 1, .TurnList = {Turn(kLeader, 12), Turn(kWingmate, 8)}, .IsSkillSelectTurn = 0});
    RunFor(1);
    // The markers and the creatures they belong to are kept in two lists, and both have to be
    // emptied.
    EXPECT_THAT(touch->_listTouchUI, IsEmpty());
    EXPECT_THAT(touch->_listTouchChr, IsEmpty());
    GameOption::BattleAuto = false;
}

TEST_F(StageBattleScreen, TheOrderButtonsComeForAChoiceOnly) {
    const Ref<Object> buttons = screen->_tweenSkill.front()->GetObject();
    // The waiting place is measured before anything has moved and serves as the reference for the
    // rest of the test.
    const float below = buttons->LocalPosition().y;
    // A round that the server plays on auto, with no choice before it: the buttons stay where they wait.
    ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = {Turn(kLeader, 12)}, .IsSkillSelectTurn = 0});
    // Checked after every frame, because buttons that slid in and out again would pass a single
    // check at the end.
    for (int frame = 0; frame < 30; ++frame, Step()) ASSERT_EQ(buttons->LocalPosition().y, below) << frame;

    // The round above set the battle going; the flag is lowered so that the next one can open with
    // a choice.
    battle->IsBattle = false;
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    EXPECT_GT(buttons->LocalPosition().y, below) << "in for the choice";
    screen->OnBtnStand();
    screen->OnBtnStand();
    screen->SetPlay();
    RunFor(1);
    // Compared exactly: the slide out has to end on the starting place, not near it, or the
    // buttons would drift from round to round.
    EXPECT_EQ(buttons->LocalPosition().y, below) << "out once the orders are sent";
}

TEST_F(StageBattleScreen, ARefusedOrderListLetsThePlayerChooseTheRoundAgain) {
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    screen->OnBtnStand();
    screen->OnBtnStand();
    screen->SetPlay();
    RunFor(1);
    ASSERT_THAT(OrdersSent(), SizeIs(1));
    // Sent orders leave a waiting message open, which only a reply from the server ends; the
    // refusal has to close it.
    ASSERT_TRUE(screen->waitMessageDialog);

    // The box says why, when the server's code has words.
    struct Worded : NetworkShell {
        std::optional<std::string> ServerErrorText(int32_t code) const override {
            return code == 916 ? std::optional<std::string>("That cell is taken.") : std::nullopt;
        }
    };
    InstallShell(std::make_shared<Worded>());
    ServerLink::Deliver(S2C_SKILL_SELECT_FAIL{.nErrCode = 916});
    // Put back at once, so the reason must be read while the refusal is being delivered and not
    // when the box is drawn.
    InstallShell(std::make_shared<NetworkShell>());
    RunFor(0.5f);
    const Ref<Panel_MessageBox> box = Object::FindComponent<Panel_MessageBox>();
    ASSERT_TRUE(box);
    // The server's reason stands on the first line and the general text below it.
    EXPECT_EQ(box->labelMessage->Text(), "That cell is taken.\n" + Localization::Get(339));
    EXPECT_FALSE(screen->waitMessageDialog);
    // The round is open for choosing again: no battle runs, the leader is first, and the 2 points
    // of his stand are back, 14 in all.
    EXPECT_FALSE(battle->IsBattle);
    EXPECT_EQ(battle->SelectCharacter(), leader);
    EXPECT_EQ(leader->CurrentTurnValue, 14);
    screen->OnBtnStand();
    screen->OnBtnStand();
    screen->SetPlay();
    RunFor(1);
    // The second list has to go out as the first did; a guard against double sending that was not
    // reset would hold it back.
    EXPECT_THAT(OrdersSent(), SizeIs(1));
}

// A summon that acts by itself holds its cell: a move there is not offered, and a tap on it says why instead of
// doing nothing. A free cell still takes the move.
TEST_F(StageBattleScreen, AMoveOntoACellThatASummonHoldsIsRefusedInWords) {
    // Made before the round opens, so that it hears the grid messages of the move.
    const Ref<Panel_CreatureTouch> touch =
        UIRoot::AddChild(Assets::Get<Template>("Panel_CreatureTouch"))->Get<Panel_CreatureTouch>();
    // Slot 3 is cell index 2, the index used for the line, the highlight and the button in the
    // rest of the test.
    const Ref<TestSummon> mite = Place<TestSummon>(201, 3);
    mite->TableSummon = Common::Tables().GetTableSummon("Summon_Mite_N");
    ASSERT_TRUE(mite->TableSummon);
    // The cell counts as held through its line's own list of summons, which is filled here by
    // hand.
    stage->GetCharacterLineData(2)->ListLineSummon().emplace_back(mite);
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    ASSERT_EQ(battle->SelectCharacter(), leader);

    screen->OnBtnMove();
    EXPECT_FALSE(touch->_listPcGird[2]->Get<CorvaneAnimator>()) << "the summon's cell is not lit for the move";
    EXPECT_FALSE(touch->_listPcGirdButton[4]->IsEnabled()) << "the leader's own cell takes no tap";
    // The cell stays open for taps although it is dark; a disabled button could not explain why
    // the move is refused.
    ASSERT_TRUE(touch->_listPcGirdButton[2]->IsEnabled());
    touch->OnBtnPosition(2);
    EXPECT_TRUE(screen->_lblCenterDesc->GetObject()->IsActiveSelf());
    EXPECT_EQ(screen->_lblCenterDesc->Text(), Localization::Get(1265));
    Shot("battle_move_refused");
    EXPECT_EQ(battle->SelectCharacter(), leader) << "the refused move leaves the choice where it was";
    // The refusal must come before anything is written to the entry: the action is still NONE and
    // the points are still 14.
    EXPECT_EQ(EntriesOf(leader)[0]->ActionType, eActionType::NONE);
    EXPECT_EQ(leader->CurrentTurnValue, 14);

    touch->OnBtnPosition(0);
    // The free cell 0 takes the move, which shows that the refusal before has not ended the
    // choosing of a cell.
    EXPECT_EQ(EntriesOf(leader)[0]->ActionType, eActionType::TARGETMOVE);
    EXPECT_FALSE(touch->_listPcGirdButton[2]->IsEnabled()) << "once the move is chosen the cell says nothing more";
}

// The details show a creature's points from the turn list; one made since that list (a squad come in between waves,
// a summon, a member brought back) shows the points it holds, not an empty row.
TEST_F(StageBattleScreen, TheDetailsShowThePointsOfEveryCreatureAlsoOneMadeSinceTheTurnList) {
    // 7.9 points light 7 pips: a part of a point is not shown.
    leader->SetViewTurnInfo(Turn(kLeader, 7.9));
    stray->SetViewTurnInfo(Turn(kStray, 12));
    // The summon and the newcomer get no turn info, so their pips have to come from the points
    // they hold: 10 for the summon as placed, 6 for the newcomer as set below.
    const Ref<TestSummon> sentry = Place<TestSummon>(202, 4);
    const Ref<TestCharacter> newcomer = Place<TestCharacter>(3, 6);
    newcomer->NetTurnValue = 6;
    struct Case {
        Ref<Creature> creature;
        int pips;
        const char* percent;  // empty when the count is under 10
    };
    // Ten points are 100%, so 12 points read "120%"; 10 is the first count at which the percentage
    // appears.
    for (const Case& c :
         {Case{leader, 7, ""}, Case{stray, 12, "120%"}, Case{sentry, 10, "100%"}, Case{newcomer, 6, ""}}) {
        const Ref<Panel_BattleCharacterDetail> detail =
            UIRoot::AddChild(Assets::Get<Template>(Panel_BattleCharacterDetail::kTemplate))
                ->Get<Panel_BattleCharacterDetail>();
        detail->SetCharacterDetail(c.creature);
        Step();
        const auto shown =
            std::ranges::count_if(detail->sprAp, [](const Ref<Object>& pip) { return pip->IsActiveSelf(); });
        EXPECT_EQ(shown, c.pips) << c.creature->GetAid();
        // Looks at the first character of the text: an empty string begins with its end mark,
        // which is 0.
        const bool full = *c.percent != 0;
        EXPECT_EQ(detail->_lblAp->GetObject()->IsActiveSelf(), full) << c.creature->GetAid();
        if (full) {
            EXPECT_EQ(detail->_lblApPersent->Text(), c.percent);
        }
        // Removed at once, so that the next creature's panel does not open beside this one.
        detail->GetObject()->DestroyNow();
    }
}

TEST_F(StageBattleScreen, AFixedAreaOrASkillWithNoTargetStepIsOrderedWithoutATarget) {
    // A column of the enemy grid, struck wherever the enemies stand; the skill carries no buff.
    CvTableManager& tables = store->TableManager();
    // The ones in Pos3, Pos6 and Pos9 mark cell indexes 2, 5 and 8, which are the three lines
    // expected in GridTarget below. The struck cells come from the table and not from a tapped
    // enemy.
    tables._Table_Grid.Add(MakeShared<Table_Grid>(Table_Grid{.Key = "Test_Column",
                                                             .UsePoint = 0,
                                                             .Pos1 = "0",
                                                             .Pos2 = "0",
                                                             .Pos3 = "1",
                                                             .Pos4 = "0",
                                                             .Pos5 = "0",
                                                             .Pos6 = "1",
                                                             .Pos7 = "0",
                                                             .Pos8 = "0",
                                                             .Pos9 = "1"}));
    tables._Table_Skill.Add(
        MakeShared<Table_Skill>(Table_Skill{.Key = "Test_Sweep", .SkillName = "Sweep", .TargetType = 4}));
    tables._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(Table_SkillLevel{.Key = "Test_Sweep_Lv01",
                                                                               .SkillIndex = "Test_Sweep",
                                                                               .SkillLevel = 1,
                                                                               .NeedActionPoint = 6,
                                                                               .GridIndex = "Test_Column",
                                                                               .Distance = 3}));
    // And a rally of the whole squad, which has no target step at all.
    tables._Table_Skill.Add(
        MakeShared<Table_Skill>(Table_Skill{.Key = "Test_Rally", .SkillName = "Rally", .TargetType = 5}));
    // This level names no grid, so unlike the sweep it has no cells to mark.
    tables._Table_SkillLevel.Add(MakeShared<Table_SkillLevel>(
        Table_SkillLevel{.Key = "Test_Rally_Lv01", .SkillIndex = "Test_Rally", .SkillLevel = 1, .NeedActionPoint = 4}));
    // Skill button 1 uses the first entry of the list, so replacing it puts the test skill on that
    // button. This happens before the round opens and the buttons are filled.
    leader->PC()->HaveSkillList[0] = MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "Test_Sweep", .SkillLevel = 1});
    wingmate->PC()->HaveSkillList[0] =
        MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "Test_Rally", .SkillLevel = 1});
    // A line outside the column: had the list been added to instead of replaced, cell 0 would
    // appear beside 2, 5 and 8.
    battle->GridTarget().push_back(stage->GetMonsterLineData(0));  // left over from an earlier choice
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});

    screen->OnBtnSkill1(false);
    RunFor(0.5f);
    EXPECT_THAT(battle->GridTarget(),
                ElementsAre(stage->GetMonsterLineData(2), stage->GetMonsterLineData(5), stage->GetMonsterLineData(8)));
    // No enemy was tapped. For these skills the choice of the skill is enough to make the confirm
    // button usable.
    EXPECT_TRUE(screen->_btnSkillConfirm->IsInteractable()) << "the confirm marker stands over the caster";
    EXPECT_FALSE(screen->_goSkillBuffWrapper->IsActiveSelf());
    screen->OnBtnSkillConfirm();
    RunFor(1);
    // The sweep costs 6 of the leader's 14 points, and the choice goes on to the wingmate instead
    // of opening a second entry.
    ASSERT_EQ(battle->SelectCharacter(), wingmate);
    screen->OnBtnSkill1(false);
    RunFor(0.5f);
    EXPECT_TRUE(screen->_btnSkillConfirm->IsInteractable()) << "the rally's confirm marker stands over its caster";
    screen->OnBtnSkillConfirm();
    screen->SetPlay();
    RunFor(1);
    const auto orders = OrdersSent();
    ASSERT_THAT(orders, SizeIs(1));
    ASSERT_THAT(orders[0]->SkillSelectList, SizeIs(2));
    // Neither skill was aimed at a creature, so target and cell go out as 0, and the skill key
    // alone says what is done.
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[0], kLeader, "Test_Sweep", 0, 0));
    EXPECT_TRUE(Ordered(orders[0]->SkillSelectList[1], kWingmate, "Test_Rally", 0, 0));
}

TEST_F(StageBattleScreen, ASkillLevelUpInTheLogOpensTheSkillAtItsNewLevel) {
    ServerLink::Deliver(S2C_SKILL_LEVELUP{
        .PCID = kLeader,
        .UpdateSkillInfo = MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = "Skill_Wren_1", .SkillLevel = 2})});
    ASSERT_THAT(screen->_listSkillUp, SizeIs(1));
    // The link in the log line carries the index of its record in _listSkillUp, and the first
    // record has index 0.
    EXPECT_THAT(screen->_listBattleLog.back()->Get<Label>()->Text(), testing::HasSubstr("[url=0]"));

    // Index 1 is one past the only record and must be ignored, not read.
    Handler::Broadcast(Msg::BattleLogLink{.LogIndex = 1});
    EXPECT_FALSE(screen->uiSkillUP) << "no record of that index";
    Handler::Broadcast(Msg::BattleLogLink{.LogIndex = 0});
    RunFor(0.5f);
    ASSERT_TRUE(screen->uiSkillUP);
    // The viewer shows level 2 from the server's record, while the list the fixture loaded still
    // said level 1.
    EXPECT_EQ(screen->uiSkillUP->_lblSkillLevel->Text(), "Lv. 2");
    Shot("skill_viewer");
}

TEST_F(StageBattleScreen, PointsBeyondTheRowOfPipsStillFillAndSayReady) {
    const Ref<UICreatureTurnApEffect> effect =
        UIRoot::AddChild(Assets::Get<Template>("UICreatureTurnApEffect"))->Get<UICreatureTurnApEffect>();
    Step();
    // Both values exceed the row of pips, so an effect that waited for a pip with the number of
    // its last point would never finish.
    effect->SetTurnApEffect(24, 30, leader);
    effect->InitTurnApEffect();
    RunFor(1);
    EXPECT_TRUE(effect->End) << "a creature with more points than pips does not hold the round up";
    EXPECT_TRUE(effect->_lblEffect->GetObject()->IsActiveSelf());

    // Emptied just before the call, so that the handler meets a list of length 0.
    screen->allList.clear();
    screen->OnBtnTest2d();  // nothing to show, and no division by an empty list

    // The entry's own choice, which no flow runs, makes a character stand.
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});
    const Ref<UIBattleCreature> entry = EntriesOf(wingmate)[0];
    entry->gogo();
    EXPECT_EQ(entry->ActionType, eActionType::STAND);
    // The entry marks itself finished as well, so it no longer waits for an order.
    EXPECT_TRUE(entry->Actionfinish);
}

TEST_F(StageBattleScreen, TheStageIsNamedInTheLogAndItsMissionsInTheMissionWindow) {
    // The stage has to be set before InitStageBattle, which takes the stage's name and waves from
    // it for the log.
    GameManager::Instance()->MapStage = Common::Tables().GetTableChapterStage("Ch01Stage01");
    screen->InitStageBattle();
    ASSERT_THAT(screen->_listBattleLog, SizeIs(1));
    EXPECT_THAT(screen->_listBattleLog[0]->Get<Label>()->Text(), testing::HasSubstr("wave"));

    screen->OnBtnMissionInfo();
    RunFor(0.5f);
    const Ref<UIMissionInfo> window = Object::FindComponent<UIMissionInfo>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->_lblStageTitle->Text(), "The Quay");
    // Condition texts are filled by place, and an unused one must be emptied so that no template
    // text or stray value shows.
    EXPECT_EQ(window->_lblWinCondition[1]->Text(), "") << "a condition of \"0\" is no condition";
    EXPECT_THAT(window->_lblMissionClearCondition[0]->Text(), testing::HasSubstr("☆")) << "not met yet";
    // The window has more mission lines than this stage has missions; the fourth line loses its
    // star along with its text.
    EXPECT_EQ(window->_lblMissionClearCondition[3]->Text(), "") << "a stage with three missions: no lone star";
    Shot("battle_missions");
}

TEST_F(StageBattleScreen, TheRoundBannerRollsIntoTheRoundAndEndsOnce) {
    int ended = 0;
    // From 9 to 10 both digits change: the ones roll from 9 to 0 and the tens from 0 to 1.
    battle->Round = 10;
    screen->RoundEffect(screen->Bind([&ended] { ++ended; }));
    // Stops in the middle of the roll, where the old and the new digit are both on the banner.
    RunFor(0.6f);
    const Ref<UIRoundStart> banner = Object::FindComponent<UIRoundStart>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->_lblCurRound->Text(), "0");
    EXPECT_EQ(banner->_lblBeforeRound->Text(), "9");
    EXPECT_TRUE(banner->_goDigit10_On->IsActiveSelf()) << "round 10 rolls its tens digit too";
    EXPECT_EQ(banner->_lbl10DigitBeforeRound->Text(), "0");
    EXPECT_EQ(screen->_lblRound->Text(), "10");
    Shot("battle_round_banner");
    RunFor(2);
    // Checked well after the banner has ended, so that a second call of the callback would be
    // counted.
    EXPECT_EQ(ended, 1);

    // The plain banner holds its round for 2 s, fades over 2.5 s, and is gone by the time it tells its opener.
    const Ref<Object> plain = Object::Create("Panel_RoundStart", UIRoot::First()->GetObject());
    const Ref<Panel_RoundStart> round = plain->Add<Panel_RoundStart>();
    round->_lblRound = Object::Create("lblRound", plain)->Add<Label>();
    bool goneFirst = false;
    // The callback notes whether the banner is already marked for destruction at the moment it is
    // called, which a check after the call could not tell.
    round->SetRound(7, screen->Bind([&goneFirst, plain] { goneFirst = plain->IsDoomed(); }));
    EXPECT_EQ(round->_lblRound->Text(), "Round 7");
    // Still inside the 2 s of hold, so the text is fully opaque.
    RunFor(1.9f);
    EXPECT_EQ(round->_lblRound->Alpha(), 1);
    // 3.1 s in all, that is 1.1 s into the fade of 2.5 s, so the text is partly transparent.
    RunFor(1.2f);
    EXPECT_GT(round->_lblRound->Alpha(), 0);
    EXPECT_LT(round->_lblRound->Alpha(), 1);
    // 4.7 s in all, past the end at 2 + 2.5 = 4.5 s.
    RunFor(1.6f);
    EXPECT_TRUE(goneFirst);
}

TEST(BattleOrderRules, AnEntryBecomesTheOrderOfItsChoice) {
    // The time between the two moments, in milliseconds and rounded to the nearest: 2000.6 gives
    // 2001 and 2000.4 gives 2000. Cutting the fraction off would give 2000 for both.
    EXPECT_EQ(BattleOrders::ChoiceMilliseconds(0, 2.0006f), 2001u);
    EXPECT_EQ(BattleOrders::ChoiceMilliseconds(0, 2.0004f), 2000u);
    // 50 of the 200 points needed is a quarter of the bar.
    EXPECT_EQ(BattleOrders::ExperienceShare(50, 200), 0.25f);
    EXPECT_EQ(BattleOrders::ExperienceShare(50, 0), 1.0f) << "a level with no requirement is full, not infinite";
}

}  // namespace
TEST_F(StageBattleScreen, TheTutorialsFirstBattleLeadsFromOrderToOrderWithoutTheBarReopeningThem) {
    const auto row = MakeShared<Table_Tutorial>();
    row->Key = "Tu_Test";
    // The row's index has to equal the TutorialSqIndex set below, since that is how the running
    // step is tied to its guide type.
    row->Index = 3;
    row->Guide_Type = static_cast<int32_t>(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
    // The row goes into the title's store and not into the fixture's own one, so it needs its own
    // cleanup at the end.
    TitleServices::Store().TableManager()._Table_Tutorial.Add(row);
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->TutorialSqIndex = 3;
    tutorial->SetSkip(true);  // its steps stay where they are
    OpenRound({Turn(kLeader, 14), Turn(kStray, 12), Turn(kWingmate, 10)});

    const std::vector<Ref<UIBattleCreature>> wingmates = EntriesOf(wingmate);
    ASSERT_THAT(wingmates, SizeIs(1));
    // During the guided battle a tap on another portrait must not change who is chosen for, or the
    // guide would point at the wrong orders.
    wingmates[0]->OnBtnCreatureClick();
    EXPECT_EQ(battle->SelectCharacter(), leader);
    // Ends the tutorial and repeats the same tap, so the index and the skip flag are what makes
    // the difference.
    tutorial->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
    tutorial->SetSkip(false);
    wingmates[0]->OnBtnCreatureClick();
    EXPECT_EQ(battle->SelectCharacter(), wingmate) << "out of the tutorial the portrait reopens his orders";
    // Drops the store with the added row, so that the next test does not find a tutorial step in
    // it.
    TitleServices::DropStore();
}

}  // namespace corvane
