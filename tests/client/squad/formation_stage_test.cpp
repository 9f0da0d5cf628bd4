// The formation stage's markers in time: the columns an attack reaches light one after another, and the add markers
// of a second call, or a full squad, replace those of a first call still on its way.
#include <gtest/gtest.h>

#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "engine_test.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

// Builds a bare stage in memory, two sides of nine cells with hidden markers, and hands the same
// marker objects to a FormationSet. The tests call the stage, advance time with RunFor, and read
// back through LitColumns and ShownAdds which markers are active. Times add up within a test, so
// each check depends on the calls and waits before it.
class FormationStageTest : public EngineTest {
protected:
    FormationStageTest() {
        const Ref<Object> root = Object::Create("formation");
        for (const char* side : {"character", "monster"}) {
            const Ref<Object> sideObject = Object::Create(side, root);
            for (int cell = 0; cell < 9; ++cell) {
                // Rows and columns count from one: cell 5 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3,
                // so "line2-3".
                const Ref<Object> line = Object::Create(
                    "line" + std::to_string(cell / 3 + 1) + "-" + std::to_string(cell % 3 + 1), sideObject);
                Object::Create("base_ATKRange", line)->SetActive(false);
                if (std::string_view(side) == "character") {
                    stage_characterlines.push_back(line);
                    const Ref<Object> add = Object::Create("add", line);
                    add->SetActive(false);
                    const Ref<FormationAddCharacter> marker = add->Add<FormationAddCharacter>();
                    marker->lineSpot = cell;
                    // Pushed in cell order, so ShownAdds lists its spots in ascending order, as
                    // the expectations are written.
                    adds.push_back(marker);
                    buffs.push_back(Hidden("buff", line));
                } else {
                    splashes.push_back(Hidden("splash", line));
                    targets.push_back(Hidden("target", line));
                }
            }
        }
        stage = root->Add<FormationSet>();
        // The lists are filled before the first Step, so the stage never runs a frame without its
        // markers.
        stage->characterlines = stage_characterlines;
        stage->_listAddCharacter = adds;
        stage->_listBuffSplashRange = buffs;
        stage->_listAttackSplashRange = splashes;
        stage->_listAttackSplashRangeTab = targets;
        Step();
    }

    static Ref<Object> Hidden(std::string name, const Ref<Object>& parent) {
        const Ref<Object> marker = Object::Create(std::move(name), parent);
        marker->SetActive(false);
        return marker;
    }
    std::vector<int> LitColumns() const {
        std::vector<int> lit;
        // The first range stands for its whole column; front() needs at least one range in every
        // column.
        for (const auto& [column, ranges] : stage->AttackRanges()) {
            if (ranges.front().Range->IsActiveSelf()) lit.push_back(column);
        }
        return lit;
    }
    std::vector<int> ShownAdds() const {
        std::vector<int> shown;
        for (const Ref<FormationAddCharacter>& add : adds) {
            if (add->GetObject()->IsActiveSelf()) shown.push_back(add->lineSpot);
        }
        return shown;
    }

    std::vector<Ref<Object>> stage_characterlines, buffs, splashes, targets;
    std::vector<Ref<FormationAddCharacter>> adds;
    Ref<FormationSet> stage;
};

TEST_F(FormationStageTest, AnAttackLightsItsColumnsAFifthOfASecondApart) {
    stage->ShowAttackRange(2, 2);
    RunFor(0.1f);
    EXPECT_TRUE(LitColumns().empty());
    // Now 0.3 s after the call: column 3 came up at about 0.2 s and the next is not due until
    // about 0.4 s.
    RunFor(0.2f);
    EXPECT_EQ(LitColumns(), std::vector<int>{3});
    RunFor(0.5f);
    EXPECT_TRUE(LitColumns().empty()) << "the blast that follows the last column finds no skill chosen and clears all";
    EXPECT_TRUE(stage->ListTarget.empty());

    stage->ShowAttackRange(0, 2);
    RunFor(1);
    EXPECT_EQ(LitColumns(), (std::vector<int>{1, 2})) << "from the back column the reach stays on the squad's side";
    EXPECT_TRUE(stage->ListTarget.empty()) << "and brings no blast";
    stage->FormaiontInit();
    Step();
    EXPECT_TRUE(LitColumns().empty());
}

TEST_F(FormationStageTest, ASecondCallForAddMarkersReplacesTheFirst) {
    stage->ShowAddCharacter({0, 1});
    RunFor(0.25f);
    EXPECT_EQ(ShownAdds(), (std::vector<int>{0, 1}));
    stage->ShowAddCharacter({2, 5});
    RunFor(0.05f);
    // This comes 0.05 s after the call for 2 and 5, before their markers are up, so those two must
    // never show.
    stage->ShowAddCharacter({6});
    RunFor(0.15f);
    EXPECT_TRUE(ShownAdds().empty()) << "the shown ones close a tenth of a second after the last call";
    // In all 0.25 s after the last call, the same wait that brought up 0 and 1 at the start.
    RunFor(0.1f);
    EXPECT_EQ(ShownAdds(), std::vector<int>{6});
    stage->ShowAddCharacter({});
    RunFor(0.3f);
    EXPECT_TRUE(ShownAdds().empty());
    // A full squad shown before the markers of the squad before it came up: none comes up.
    stage->ShowAddCharacter({0, 3});
    // Short enough that 0 and 3 are still pending when AddCharacterInit cancels them; the 0.3 s
    // after it would otherwise show them.
    RunFor(0.05f);
    stage->AddCharacterInit();
    RunFor(0.3f);
    EXPECT_TRUE(ShownAdds().empty());
}

}  // namespace
}  // namespace corvane
