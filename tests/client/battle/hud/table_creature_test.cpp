/*
 * Checks how a one-column table places its children: at once, sliding, or flying in one after
 * another as a feed. The fixture builds the boxes and the table, and each test sets the table's
 * switches, asks for a layout, lets time run and reads the children's positions. Adding the table
 * already causes a layout at the first step, so tests that count callbacks take that step first
 * and then set their counters back to 0.
 */
#include "client/battle/hud/ui_table_creature.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

using testing::ElementsAre;

class TableCreatureTest : public WidgetTest {
protected:
    // The boxes exist before the table is added, so its first layout already finds them.
    Ref<UITableCreature> MakeTable(int count, Vec2 size) {
        holder = Object::Create("table", root->GetObject());
        for (int i = 0; i < count; ++i) children.push_back(MakeBox(holder, {0, 0}, size)->GetObject());
        const Ref<UITableCreature> table = holder->Add<UITableCreature>();
        table->columns = 1;
        return table;
    }
    std::vector<float> Ys() const {
        std::vector<float> ys;
        // Rounded, so that float residue from tweens and scaling does not break the exact
        // comparisons.
        for (const Ref<Object>& child : children) ys.push_back(std::round(child->LocalPosition().y));
        return ys;
    }

    Ref<Object> holder;
    std::vector<Ref<Object>> children;
};

TEST_F(TableCreatureTest, LayingOutAgainKeepsEveryChildInItsPlaceWhateverItsScale) {
    const Ref<UITableCreature> table = MakeTable(3, {200, 100});
    children[1]->SetLocalScale(Vec3(0.5f));
    table->padding = {0, 10};
    table->Reposition();
    const std::vector<float> first = Ys();
    table->Reposition();
    table->Reposition();
    EXPECT_EQ(Ys(), first);
    // Padding adds 10 above and below. The first cell is 120 high with its centre at -60; the
    // second is 50 + 20 = 70, centred at -120 - 35 = -155; the third starts at -190 and is centred
    // at -250.
    EXPECT_THAT(first, ElementsAre(-60, -155, -250)) << "the half-size child takes half a cell";
}

TEST_F(TableCreatureTest, AFeedFliesInOneByOneAndPushesTheEarlierOnesUpFromTheSixth) {
    const Ref<UITableCreature> table = MakeTable(7, {100, 100});
    table->popIn = true;
    int arrived = 0;
    table->onReposition = Unowned([&arrived] { ++arrived; });
    Step();
    arrived = 0;
    table->SetRepositionNow();
    Step();
    EXPECT_FLOAT_EQ(children[6]->LocalPosition().x, -100) << "waits at the side";
    RunFor(1.9f);
    EXPECT_THAT(Ys(), ElementsAre(-50, -150, -250, -350, -450, -450, -450)) << "five placed, the rest waiting";
    RunFor(0.35f);  // the sixth starts: the first five rise
    const std::vector<float> risen = Ys();
    // Each of the five stands 140 above its place, still 100 apart. The last two are left out, as
    // they are still arriving.
    EXPECT_THAT(std::vector<float>(risen.begin(), risen.begin() + 5), ElementsAre(90, -10, -110, -210, -310));
    EXPECT_EQ(arrived, 0);
    EXPECT_FALSE(table->popInEnd);
    RunFor(0.5f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(table->popInEnd);
    EXPECT_FLOAT_EQ(children[6]->LocalPosition().y, -450) << "the seventh takes the fifth's place";
    EXPECT_FLOAT_EQ(children[6]->LocalPosition().x, 50);
}

TEST_F(TableCreatureTest, OnlyAnImmediateLayoutReportsAtItsEndAndSlidesReportEachChild) {
    const Ref<UITableCreature> table = MakeTable(3, {100, 100});
    // With y left alone, the slides leave the children at 0.
    table->ySetting = false;
    int reported = 0, completed = 0;
    table->onReposition = Unowned([&reported] { ++reported; });
    table->SetOnComplete(Unowned([&completed] { ++completed; }));
    Step();
    reported = 0;
    table->SetRepositionNow();
    RunFor(0.5f);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(completed, 3);
    EXPECT_THAT(Ys(), ElementsAre(0, 0, 0));
    table->SetRepositionRightNow();
    Step();
    EXPECT_EQ(reported, 1);
}

TEST_F(TableCreatureTest, AnEmptyTableEndsItsPopInAtOnceButNotWithoutResettingTheScrollView) {
    const Ref<UITableCreature> table = MakeTable(0, {100, 100});
    // Both calls find no children; only the second marks the pop-in as ended.
    table->RepositionNotScrollView();
    EXPECT_FALSE(table->popInEnd);
    table->Reposition();
    EXPECT_TRUE(table->popInEnd);
}

}  // namespace
}  // namespace corvane
