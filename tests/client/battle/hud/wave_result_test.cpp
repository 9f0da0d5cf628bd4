/*
 * Checks the rows that the wave result fills from the experience and skill gains of a wave. The
 * fixture owns three characters, answers the squad request with the third as leader, and builds by
 * hand the objects that the panel looks up by name. Each test passes gains to SetUser and reads
 * labels and visibility straight from the rows. The rows are reused from wave to wave, so several
 * tests call SetUser twice to catch state left behind.
 */
#include "client/battle/hud/panel_battle_result.h"
#include "client/net/model/battle_records.h"
#include "client/rules/account_fixture.h"
#include "client/tables/model/skill_rows.h"
#include "engine_test.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {
namespace {

using testing_rules::kBulwark;
using testing_rules::kRanger;
using testing_rules::kWarden;

class WaveResultTest : public testing_rules::AccountFixture {
protected:
    WaveResultTest() {
        Own(1, kRanger);
        Own(2, kWarden);
        Own(3, kBulwark);
        host.currentSquadIndex = 1;
        Reply<C2W_SQUAD_LIST>([](MySquadInfoResult& result) { result.Result = {Squad(1, {1, 2, 3}, 3)}; });
        const Ref<Object> object = Object::Create("Panel_BattleResult");
        // Kept inactive while it is built, so that whatever the panel does on becoming active
        // finds its rows and animator already set.
        object->SetActive(false);
        for (int row = 0; row < 4; ++row) {
            const Ref<Object> root = Object::Create("row", object);
            Object::Create("name_label", root)->Add<Label>();
            Object::Create("EXP_label", root)->Add<Label>();
            Object::Create("EXP_add", root)->Add<Label>();
            Object::Create("EXP_bar_fill", root)->Add<ProgressBar>();
            Object::Create("EXP_bouns_leader", root);
            Object::Create("LVcount_label", root)->Add<Label>();
            const Ref<Object> rise = Object::Create("levelRise", root);
            Object::Create("LVcount_label_up", rise)->Add<Label>();
            const Ref<Object> skills = Object::Create("skills", root);
            for (int n = 1; n <= Panel_BattleResult::kSkillSlots; ++n) {
                // Icon names count from 1, while rows and lists count from 0.
                Object::Create("skill_" + std::to_string(n) + "_icon", skills);
            }
            rows.push_back(root);
        }
        screen = object->Add<Panel_BattleResult>();
        screen->_transUserInfo = rows;
        screen->_animator = object->Add<Animator>();
        object->SetActive(true);
    }
    ~WaveResultTest() override {
        // The engine and the assets are torn down before the log is read, so an error logged
        // during the teardown fails the test too.
        Engine::Reset();
        Assets::Reset();
        EXPECT_THAT(errors.Take(), testing::IsEmpty());
    }

    // A gain within one level: 40 to 90 is 50 points, and the level is 30 before and after. Tests
    // change just the fields they are about.
    static Shared<PCExpAndLevelupInfo> Gain(uint64_t id) {
        auto gain = MakeShared<PCExpAndLevelupInfo>();
        gain->PCID = id;
        gain->BeforeExp = 40;
        gain->AfterExp = 90;
        gain->OffsetExp = 50;
        gain->BeforeLevel = gain->AfterLevel = 30;
        return gain;
    }
    std::string Text(int row, std::string_view name) const {
        return rows[row]->FindDescendant(name)->Get<Label>()->Text();
    }
    // Without a name it answers for the row itself. It reads the object's own flag, not its
    // parents', and an object that is not found counts as not shown.
    bool Shown(int row, std::string_view name = {}) const {
        const Ref<Object> object = name.empty() ? rows[row] : rows[row]->FindDescendant(name);
        return object && object->IsActiveSelf();
    }

    LogCapture errors;
    std::vector<Ref<Object>> rows;
    Ref<Panel_BattleResult> screen;
};

TEST_F(WaveResultTest, AnEntryOfAStrangerIsPassedOverAndTheSquadAfterItStillShows) {
    // Id 99 is owned by nobody. It takes no row, so id 3 moves up to row 2 and the fourth row
    // stays hidden.
    screen->SetUser({Gain(1), Gain(99), Gain(2), Gain(3)}, {});
    EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_EQ(Text(2, "name_label"), "Bulwark");
    EXPECT_TRUE(Shown(2, "EXP_bouns_leader")) << "the leader's row";
    EXPECT_FALSE(Shown(0, "EXP_bouns_leader"));
}

TEST_F(WaveResultTest, ALeaderMarkerHiddenInOneWaveShowsInTheNext) {
    screen->SetUser({Gain(1), Gain(3)}, {});
    ASSERT_FALSE(Shown(0, "EXP_bouns_leader"));
    // The leader, id 3, was in row 1 and is now in row 0, where the marker was hidden a wave
    // before. The row has to switch it on again, not just off.
    screen->SetUser({Gain(3), Gain(1)}, {});
    EXPECT_TRUE(Shown(0, "EXP_bouns_leader"));
}

TEST_F(WaveResultTest, ASkillWithoutARowOrOffTheSkillBarIsPassedOverAndTheSkillsAfterItStillShow) {
    // Slot types 1 and 2 are on the bar and 6 lies beyond its five icons. Sk_Unknown, used below,
    // gets no row at all.
    for (const auto& [key, slotType] : {std::pair{"Sk_Cut", 1}, std::pair{"Sk_Passive", 6}, std::pair{"Sk_Shot", 2}}) {
        auto row = MakeShared<Table_Skill>();
        row->Key = key;
        row->SkillSlotType = slotType;
        fixture.rows._Table_Skill.Add(row);
    }
    auto gains = MakeShared<PCSkillExpAndLevelupInfo>();
    gains->PCID = 1;
    for (const char* key : {"Sk_Cut", "Sk_Unknown", "Sk_Passive", "Sk_Shot"}) {
        auto skill = MakeShared<SkillLevelupInfo>();
        skill->SkillKeyString = key;
        skill->BeforeLevel = skill->AfterLevel = 1;
        gains->SkillInfo.push_back(skill);
    }
    screen->SetUser({Gain(1)}, {gains});
    const Ref<Object> skills = rows[0]->FindDescendant("skills");
    std::vector<bool> shown;
    for (int n = 1; n <= Panel_BattleResult::kSkillSlots; ++n) {
        shown.push_back(skills->FindDescendant("skill_" + std::to_string(n) + "_icon")->IsActiveSelf());
    }
    // The icon follows the skill's slot type and not its place in the list: Sk_Shot comes fourth
    // but lights icon 2.
    EXPECT_THAT(shown, testing::ElementsAre(true, true, false, false, false));
}

TEST_F(WaveResultTest, ALevelWithoutAnExperienceRowShowsAFullBarNotAnInfiniteOne) {
    // No experience row was added for level 30, so there is no amount to divide by, and the bar
    // has to be full instead.
    screen->SetUser({Gain(1)}, {});
    EXPECT_EQ(Text(0, "EXP_label"), "100%");
    EXPECT_FLOAT_EQ(rows[0]->FindDescendant("EXP_bar_fill")->Get<ProgressBar>()->Value(), 1);
}

// The gain is a plain number with thousands separators, no sign before it, and "0" for nothing gained.
TEST_F(WaveResultTest, TheGainedExperienceIsWrittenWithThousandsSeparators) {
    const Shared<PCExpAndLevelupInfo> large = Gain(1), none = Gain(2), small = Gain(3);
    large->OffsetExp = 1234567;
    none->OffsetExp = 0;
    small->OffsetExp = 60;
    screen->SetUser({large, none, small}, {});
    EXPECT_EQ(Text(0, "EXP_add"), "1,234,567");
    EXPECT_EQ(Text(1, "EXP_add"), "0");
    EXPECT_EQ(Text(2, "EXP_add"), "60");
}

// "Lv. 2 > 2" would tell of a rise that did not happen: the arrow and the level after it show only for a rise, and
// the level before stays as it was once the bar has run through the rise.
TEST_F(WaveResultTest, TheLevelArrowShowsOnlyWhereTheLevelRose) {
    const Shared<PCExpAndLevelupInfo> risen = Gain(2);
    risen->AfterLevel = 31;
    screen->SetUser({Gain(1), risen}, {});
    EXPECT_FALSE(Shown(0, "levelRise"));
    EXPECT_EQ(Text(0, "LVcount_label"), "30");
    ASSERT_TRUE(Shown(1, "levelRise"));
    EXPECT_EQ(Text(1, "LVcount_label"), "30");
    EXPECT_EQ(Text(1, "LVcount_label_up"), "31");
    // Called directly, as when the bar runs through the rise. The label for the level before must
    // not move on to 31.
    screen->_listUserInfo[1].LevelUP();
    EXPECT_EQ(Text(1, "LVcount_label"), "30");
    // The same two gains in the other order: row 1 showed the arrow a moment ago and now holds the
    // one without a rise.
    screen->SetUser({risen, Gain(1)}, {});
    EXPECT_TRUE(Shown(0, "levelRise"));
    EXPECT_FALSE(Shown(1, "levelRise")) << "a pooled row that showed a rise in one wave";
}

}  // namespace
}  // namespace corvane
