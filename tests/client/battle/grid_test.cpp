/*
 * Checks the two 3 by 3 battle grids: how cells are numbered, which of them skills, summons and
 * moves may reach, and what a tap on a cell does. Slots run from 1 to 9 row by row, while
 * accessors and move lists use indices 0 to 8, so slot 6 is index 5. Stage tests compare the
 * returned cells and also the messages that the queries broadcast, which the StageGrid fixture
 * collects as a listener. Tap tests look at the planned move, the chosen target or the frames sent
 * to the server.
 */
#include <algorithm>

#include "battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "server_link.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Keeps the order of the cells, so comparisons against the result check the order as well as the
// membership.
std::vector<int> Slots(const Cells& cells) {
    std::vector<int> slots;
    for (const Ref<LineData>& cell : cells) slots.push_back(cell->LineSlot());
    return slots;
}

// Slot 6, for example, is in row (6 - 1) / 3 + 1 = 2 and cell column 2. That makes it creature
// column 2 for a monster but column 0 for a character or a summon, whose columns count the other
// way.
TEST(GridNumbering, ColumnsCountFromEachSidesFrontLine) {
    for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(grid::Row(slot), (slot - 1) / 3 + 1);
        EXPECT_EQ(grid::CreatureColumn(eCreatureType::MONSTER, slot), grid::CellColumn(slot));
        // The player's front line is cell column 2, which is creature column 0.
        EXPECT_EQ(grid::CreatureColumn(eCreatureType::CHARACTER, slot), 2 - grid::CellColumn(slot));
        EXPECT_EQ(grid::CreatureColumn(eCreatureType::SUMMON, slot), 2 - grid::CellColumn(slot));
    }
}

TEST(GridNumbering, AnAreaStampedOnACellKeepsOnlyThePositionsOnTheGrid) {
    struct Case {
        // The row counts from 1 and the column from 0. The anchor is the 0-based index of the area
        // position that lies on that cell.
        int row, column, anchor;
        std::vector<int> covered;  // indices for positions 1..9, -1 where the position falls off
    };
    // In the second case position 5 lies on cell 0. Position 9 is one row down and one column
    // right of it, so it lands on cell 4, while position 7 is one row down but one column left and
    // falls off.
    const std::vector<Case> cases = {
        {2, 1, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}},          // anchored on its centre, on the centre cell
        {1, 0, 4, {-1, -1, -1, -1, 0, 1, -1, 3, 4}},     // the same area on the top-left corner
        {3, 2, 0, {8, -1, -1, -1, -1, -1, -1, -1, -1}},  // anchored on its first position, on the last cell
        {1, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        for (int position = 1; position <= 9; ++position) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column << " position " << position);
            EXPECT_EQ(grid::StampArea(c.row, c.column, position, c.anchor).value_or(-1), c.covered[position - 1]);
        }
    }
}

// Records the grid messages in the order they arrive. Highlights, out-of-reach signs and hit
// delays pile up, so a test can prove that a call sent exactly one message or none; the move list
// holds just the latest one.
class StageGrid : public BattleFixture, public CVEventSystem::Listener {
protected:
    StageGrid() {
        for (auto type : {CVEventSystem::eType::CreatureGridOn, CVEventSystem::eType::CreatureGridViewOn,
                          CVEventSystem::eType::CreatureGridMove, CVEventSystem::eType::CreatureTouchHit}) {
            CVEventSystem::Handler::RegListner(this, type);
        }
    }
    // The bus was given a pointer to this fixture, so the registrations must end before it is
    // destroyed.
    ~StageGrid() override { CVEventSystem::Handler::RemoveListner(this); }

    void OnEvent(CVEventSystem::Msg::Base& msg) override {
        using namespace CVEventSystem;
        // The type tag decides the cast, so each case must name the message struct that belongs to
        // its tag.
        switch (msg.Type) {
            case eType::CreatureGridOn:
                highlighted.push_back(Slots(static_cast<Msg::CreatureGridOn&>(msg).gridIndex));
                break;
            case eType::CreatureGridViewOn:
                outOfReach.push_back(static_cast<Msg::CreatureGridViewOn&>(msg).creatureType);
                break;
            case eType::CreatureGridMove: moves = static_cast<Msg::CreatureGridMove&>(msg).gridIndex; break;
            case eType::CreatureTouchHit:
                hitDelays.push_back(static_cast<Msg::CreatureTouchHit&>(msg).delayTime);
                break;
            default: break;
        }
    }

    Shared<Table_BuffEffect_Client> buff = MakeShared<Table_BuffEffect_Client>();
    std::vector<std::vector<int>> highlighted;
    std::vector<eCreatureType> outOfReach;
    std::vector<int> moves;
    std::vector<float> hitDelays;
};

TEST_F(StageGrid, SpotsAreTheChildrenWithMarkersAndMonsterRowsLineUpWithThePlayersRows) {
    ASSERT_EQ(stage->GetSpotData().size(), 3u);
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(stage->GetMonsterSwapnTransform(index)->LocalPosition().y,
                  stage->GetSwapnTransform(index)->LocalPosition().y);
        EXPECT_EQ(stage->GetCharacterLineData(index)->CreatureType(), eCreatureType::CHARACTER);
        EXPECT_FALSE(stage->GetSwapnTransform(index)->Get<SpriteRenderer>()->IsEnabled());
    }
    // Indices run from 0 to 8. One past either end gives no cell.
    EXPECT_FALSE(stage->GetCharacterLineData(9));
    EXPECT_FALSE(stage->GetCharacterLineData(-1));
    EXPECT_FALSE(stage->GetMonsterLineData(9));
}

TEST_F(StageGrid, TheSpotIndexStaysWithinTheMapAndTheLastSpotHasNoWalk) {
    EXPECT_FLOAT_EQ(stage->SpotLength(), 10);
    // Three spots mean indices 0 to 2, so two steps reach the last one, where no road is left and
    // the length is 0. The third step must change neither the index nor the grid in use.
    stage->NextSpot();
    stage->NextSpot();
    const Ref<LineData> lastCell = stage->GetCharacterLineData(0);
    EXPECT_FLOAT_EQ(stage->SpotLength(), 0);
    stage->NextSpot();
    EXPECT_EQ(stage->CurrentSpot(), 2);
    EXPECT_EQ(stage->GetCharacterLineData(0), lastCell);
    EXPECT_FLOAT_EQ(stage->SpotLength(), 0);

    // An index below the first spot ends up as 0 once the spot is set up.
    stage->SetCurrentSpot(-1);
    stage->SpotSetting();
    EXPECT_EQ(stage->CurrentSpot(), 0);
    EXPECT_FLOAT_EQ(stage->SpotLength(), 10);
}

// The endless war has no story stage, yet its own row names the backdrop: every spot has one, or the battle would
// be fought on an empty field.
TEST_F(StageGrid, EveryModeLaysItsStagesBackdropAlongTheRoad) {
    // Both templates are available in each case, so only the stage row in force decides which one
    // is laid.
    Assets::Add(MakeShared<Bundle>(
        "battlestage", Bundle::Files{{"StormSpire.template", "<Object/>"}, {"Ch01Stage01.template", "<Object/>"}}));
    GameManager& game = *GameManager::Instance();
    struct Case {
        Shared<Table_MapStage> stage;
        Shared<Table_MapStageEW> endless;
        const char* laid;
    };
    for (const Case& c :
         {Case{MakeShared<Table_MapStage>(Table_MapStage{.StageBG = "Ch01Stage01"}), nullptr, "Ch01Stage01(Clone)"},
          Case{nullptr, MakeShared<Table_MapStageEW>(Table_MapStageEW{.StageBG = "StormSpire"}),
               "StormSpire(Clone)"}}) {
        // One of the two rows is null in each case, and the other has to supply the name of the
        // backdrop.
        game.MapStage = c.stage;
        game.MapStageEW = c.endless;
        const Ref<Object> field = Object::Create("field");
        for (int spot = 0; spot < 2; ++spot) {
            Object::Create("character", Object::Create("spot" + std::to_string(spot), field));
        }
        const Ref<StageMapData> map = field->Add<StageMapData>();
        map->_goBG = Object::Create("backdrop", field);
        Step();
        map->LoadBg();
        // Loading twice must not lay a second copy.
        map->LoadBg();
        // One copy, its layers repeated along the whole road.
        const auto laid = map->_goBG->Children();
        ASSERT_EQ(laid.size(), 1u) << c.laid;
        EXPECT_EQ(laid[0]->Name(), c.laid);
        field->Destroy();
        Step();
    }
    // The game manager and the asset list outlive this test, so both are put back for the ones
    // that follow.
    game.MapStage = nullptr;
    game.MapStageEW = nullptr;
    Assets::Remove("battlestage");
}

// The number of columns is the distance minus the caster's column, taken from the enemy's front. A
// caster in column 0 with distance 2 reaches columns 0 and 1, slots 1, 4, 7 and then 2, 5, 8.
// Column 2 with distance 2 leaves zero columns, an empty list, and with distance 1 the result is
// negative, so there is no list at all.
TEST_F(StageGrid, EnemyReachGrowsAColumnPerPointOfDistanceBeyondTheCastersDepth) {
    struct Case {
        int casterColumn, distance;
        std::optional<std::vector<int>> slots;
    };
    const std::vector<Case> cases = {
        {0, 1, std::vector{1, 4, 7}},
        {0, 2, std::vector{1, 4, 7, 2, 5, 8}},
        {0, 3, std::vector{1, 4, 7, 2, 5, 8, 3, 6, 9}},
        {2, 2, std::vector<int>{}},  // at the back, two points reach nothing, yet the grid is shown
        {2, 1, std::nullopt},        // too deep: only the out-of-reach sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.casterColumn << " " << c.distance);
        highlighted.clear();
        outOfReach.clear();
        // Both variants must return the same cells, yet the pair together may leave only one
        // message, either a highlight or an out-of-reach sign.
        const std::optional<Cells> auto_ = stage->CellEnemyDistAuto(c.casterColumn, c.distance);
        const std::optional<Cells> shown = stage->CellEnemyDist(c.casterColumn, c.distance);
        ASSERT_EQ(shown.has_value(), c.slots.has_value());
        ASSERT_EQ(auto_.has_value(), c.slots.has_value());
        if (c.slots) {
            EXPECT_EQ(Slots(*shown), *c.slots);
            EXPECT_EQ(Slots(*auto_), *c.slots);
            EXPECT_THAT(highlighted, ElementsAre(*c.slots));
            EXPECT_THAT(outOfReach, IsEmpty());
        } else {
            EXPECT_THAT(highlighted, IsEmpty());
            EXPECT_THAT(outOfReach, ElementsAre(eCreatureType::MONSTER));
        }
    }
}

TEST_F(StageGrid, FriendlyReachMirrorsThePlayersColumnsAndSkipsThoseTheBuffCannotTake) {
    const Ref<TestCharacter> caster = Place<TestCharacter>(1, 6);  // column 0, row 2
    EXPECT_EQ(caster->Cell(), 0);
    EXPECT_EQ(caster->Row(), 2);
    EXPECT_EQ(stage->GetCharacterLineData(5)->LineCreature(), caster);

    // From column 0, distance 1 takes in the player's columns 0 and 1. Mirrored, these are cell
    // columns 2 and 1, hence slots 3, 6, 9 and 2, 5, 8, listed in slot order.
    stage->CellPcDist(*caster, 1, buff);
    EXPECT_THAT(highlighted, ElementsAre(ElementsAre(2, 3, 5, 6, 8, 9)));
    EXPECT_EQ(Slots(*stage->CellPcDistAuto(*caster, 1, buff)), (std::vector{2, 3, 5, 6, 8, 9}));

    // Only slot 6, where the caster itself stands, drops out. Empty cells have nobody to refuse
    // the buff and stay.
    caster->takesBuffs = false;
    EXPECT_EQ(Slots(*stage->CellPcDistAuto(*caster, 1, buff)), (std::vector{2, 3, 5, 8, 9}));

    const Ref<TestCharacter> deep = Place<TestCharacter>(2, 4);  // column 2
    // A caster in column 2 needs a distance of at least 2 here; with 1 there is no list.
    EXPECT_FALSE(stage->CellPcDistAuto(*deep, 1, buff));
    EXPECT_TRUE(stage->CellPcDistAuto(*deep, 2, buff));
}

TEST_F(StageGrid, ASummonIsOfferedOnlyCellsWithNothingPlannedOrPlacedAndAnAutopilotOnlyEmptyOnes) {
    const Ref<TestCharacter> caster = Place<TestCharacter>(1, 9);  // column 0, row 3
    Place<TestCharacter>(2, 8);
    // Indices 5, 4 and 3 are slots 6, 5 and 4: one has a planned move, one a planned summon and
    // one a summon already placed. The whole middle row is thereby closed to both kinds of summon.
    stage->GetCharacterLineData(5)->MoveCreature = caster;
    stage->GetCharacterLineData(4)->CreateSummon = MakeShared<Table_Summon>();
    const Ref<TestSummon> placed = Object::Create("placed")->Add<TestSummon>();
    stage->GetCharacterLineData(3)->ListLineSummon().push_back(placed);

    const int installation = static_cast<int>(SUMMON_TYPE::INSTALLATION);
    const int autopilot = static_cast<int>(SUMMON_TYPE::AUTOPILOT);
    EXPECT_EQ(Slots(*stage->CellIsSummonAuto(installation, *caster, 2, buff)), (std::vector{1, 2, 3, 7, 8, 9}));
    // The autopilot also loses slots 8 and 9, where characters stand, though an installation may
    // share those.
    EXPECT_EQ(Slots(*stage->CellIsSummonAuto(autopilot, *caster, 2, buff)), (std::vector{1, 2, 3, 7}));
    // From row 3, distance 1 also leaves out slots 2 and 3 in row 1, which distance 2 took in.
    EXPECT_EQ(Slots(*stage->CellIsSummonAuto(installation, *caster, 1, buff)), (std::vector{8, 9}));
    // Every cell in reach is taken, which gives an empty list. That differs from a caster standing
    // too deep, who gets no list.
    EXPECT_THAT(*stage->CellIsSummonAuto(autopilot, *caster, 1, buff), IsEmpty());
    // The Auto calls above highlighted nothing, so this call accounts for the single entry checked
    // next.
    stage->CellIsSummon(autopilot, *caster, 2, buff);
    EXPECT_THAT(highlighted, ElementsAre(ElementsAre(1, 2, 3, 7)));

    const Ref<TestCharacter> deep = Place<TestCharacter>(3, 1);  // column 2
    EXPECT_FALSE(stage->CellIsSummonAuto(installation, *deep, 1, buff));
    // Unlike the highlight, the out-of-reach sign is sent by the Auto variant too.
    EXPECT_THAT(outOfReach, ElementsAre(eCreatureType::CHARACTER));
}

// The results are indices, not slots. Characters stand on 0 and 4, a move is planned to 2 and a
// summon to 3, which leaves 1, 5, 6, 7 and 8.
TEST_F(StageGrid, MovesGoToFreeCellsAndAvoidAnAutopilotSummon) {
    Place<TestCharacter>(1, 1);
    stage->GetCharacterLineData(2)->MoveCreature = Place<TestCharacter>(2, 5);
    stage->GetCharacterLineData(3)->CreateSummon = MakeShared<Table_Summon>();
    const Ref<TestSummon> autopilot = Object::Create("autopilot")->Add<TestSummon>();
    autopilot->TableSummon = MakeShared<Table_Summon>();
    autopilot->TableSummon->SummonType = static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT);
    stage->GetCharacterLineData(8)->ListLineSummon().push_back(autopilot);

    EXPECT_THAT(stage->GetMovePossible(), ElementsAre(1, 5, 6, 7, 8));
    // Cell 8 holds the autopilot summon. SetMovePossible drops it and broadcasts the same list
    // that it returns, while GetMovePossible still counts the cell as free.
    EXPECT_THAT(stage->SetMovePossible(), ElementsAre(1, 5, 6, 7));
    EXPECT_THAT(moves, ElementsAre(1, 5, 6, 7));
}

TEST_F(StageGrid, LineQueriesAndTheSplashMarksFollowTheColumns) {
    EXPECT_EQ(Slots(stage->GetMonsterLine(1)), (std::vector{2, 5, 8}));
    // This takes a cell column, not a creature column: 2 gives slots 3, 6 and 9, the player's
    // front line.
    EXPECT_EQ(Slots(stage->GetPCLine(2)), (std::vector{3, 6, 9}));
    EXPECT_EQ(Slots(stage->GetMonsterLineDistance(0, 2)), (std::vector{1, 2, 4, 5, 7, 8}));
    EXPECT_FALSE(stage->isMonsterColData(1));
    // Slot 8 lies in column (8 - 1) % 3 = 1, the one asked about before and after.
    Place<TestEnemy>(10, 8);
    EXPECT_TRUE(stage->isMonsterColData(1));

    stage->SetGridViewSplashTarget(stage->GetMonsterLineDistance(0, 3));
    // The delay grows by 0.1 per column and starts again in each row, so a whole column is hit at
    // the same moment.
    EXPECT_THAT(hitDelays, ElementsAreArray({0.0f, 0.1f, 0.2f, 0.0f, 0.1f, 0.2f, 0.0f, 0.1f, 0.2f}));
    EXPECT_EQ(battle->SkillSelectEnmey.size(), 9u);
}

TEST_F(StageGrid, ADelayedSkillAimedAtACellShowsWhereItsAreaLands) {
    GameTables tables;
    Common::BindTables(tables);
    const auto cross = AreaGrid("cross", "010111010", 4);
    // The skill level names its area by key, so the row must be in the bound tables before a cell
    // is aimed at.
    tables.TableManager()._Table_Grid.Add(cross);
    const auto skill = MakeShared<Table_Skill>(Table_Skill{.TargetType = 4});
    const auto level = MakeShared<Table_SkillLevel>(Table_SkillLevel{.GridIndex = "cross"});

    stage->GetMonsterLineData(0)->OnGridSelectTarget(skill, level);  // the corner: half the cross falls off
    stage->GetMonsterLineData(4)->OnGridSelectTarget(skill, level);  // the centre: all of it lands
    // Each list starts with the aimed slot, followed by the slots the area covers, so the aimed
    // slot appears twice. On the corner the cross loses its upper and left arms, leaving 1, 2 and
    // 4.
    EXPECT_THAT(highlighted, ElementsAre(ElementsAre(1, 1, 2, 4), ElementsAre(5, 2, 4, 5, 6, 8)));
}

class CellTaps : public BattleFixture {
protected:
    ServerLink link;
};

TEST_F(CellTaps, ATapPlansTheSelectedCharactersMove) {
    const Ref<TestCharacter> hero = Place<TestCharacter>(1, 6);
    battle->SetSelectCharacter(hero);
    stage->OnBtnPosition(2);
    EXPECT_EQ(stage->GetCharacterLineData(2)->MoveCreature, hero);
    EXPECT_EQ(hero->MoveTarget, stage->GetSwapnTransform(2));
    EXPECT_EQ(hero->ActionType, eActionType::TARGETMOVE);
    EXPECT_EQ(hero->CurrentTurnValue, 8);
    // The tap only plans the move on the client; nothing goes to the server yet.
    EXPECT_THAT(link.Sent(), IsEmpty());

    stage->AllMoveCreatureInit();
    EXPECT_FALSE(stage->GetCharacterLineData(2)->MoveCreature);
}

TEST_F(CellTaps, ACellMarkedAsATargetIsChosenByItsTap) {
    struct Overlay : Component, CVEventSystem::Listener {
        std::vector<CVEventSystem::Msg::CreatureTouch> marks;
        void OnEvent(CVEventSystem::Msg::Base& msg) override {
            marks.push_back(static_cast<CVEventSystem::Msg::CreatureTouch&>(msg));
        }
    };
    const Ref<Overlay> overlay = Object::Create("overlay")->Add<Overlay>();
    CVEventSystem::Handler::RegListner(overlay.Get(), CVEventSystem::eType::CreatureTouch);
    stage->SetGridTarget({stage->GetMonsterLineData(1), stage->GetMonsterLineData(4)});
    // One message clears all earlier marks, then one follows for each cell offered.
    ASSERT_EQ(overlay->marks.size(), 3u);
    EXPECT_TRUE(overlay->marks[0].allRemove);
    EXPECT_EQ(overlay->marks[2].targetLine, stage->GetMonsterLineData(4));
    // Runs the callback carried by the second cell's mark, as a tap on it would. Of the two cells
    // offered, only this one becomes the target.
    overlay->marks[2].EventSelect();
    EXPECT_THAT(battle->GridTarget(), ElementsAre(stage->GetMonsterLineData(4)));
}

TEST_F(CellTaps, BetweenWavesATapAsksTheServerToMoveOrSwap) {
    const Ref<TestCharacter> hero = Place<TestCharacter>(1, 6);
    Place<TestCharacter>(2, 3);
    battle->SelectChangeCharacter = hero;
    // Cell 0 is empty, so this is a plain move. Cell 2 holds the other character, so the next tap
    // asks for a swap that sends that one to the hero's index 5. The hero still counts as standing
    // there, because the first request alone moves nobody.
    stage->OnBtnPosition(0);
    stage->OnBtnPosition(2);
    const auto place = [](uint64_t aid, uint16_t index) {
        return MakeShared<GridPosInfo>(GridPosInfo{.Aid = aid, .GridPosIndex = index});
    };
    const int squad = GameManager::Instance()->CurrentSquadIndex;
    EXPECT_THAT(
        link.Sent(),
        ElementsAre(ServerLink::Frame(C2S_CHANGE_GRIDPOS{.SquardIndex = squad, .ChangeGridPosList = {place(1, 0)}}),
                    ServerLink::Frame(
                        C2S_CHANGE_GRIDPOS{.SquardIndex = squad, .ChangeGridPosList = {place(1, 2), place(2, 5)}})));

    battle->SelectChangeCharacter = nullptr;
    stage->OnBtnPosition(4);
    // The earlier check already took the two frames out of the link, so this sees only what the
    // last tap sent.
    EXPECT_THAT(link.Sent(), IsEmpty());
}

}  // namespace
}  // namespace corvane
