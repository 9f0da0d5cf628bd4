// The squad row of the sortie screens: its mark follows what the screen answers to a tap, and a refused tap leaves it
// as it was, so a squad already chosen stays marked. The squad list's row leaves its members' levels and grades in
// sight under the strip of a squad away exploring.
#include <gtest/gtest.h>

#include "client/resources/resource_manager.h"
#include "client/served_account.h"
#include "client/squad/ui_squad_select.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class SquadRow : public ServedAccount {
protected:
    SquadRow() {
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":7,"Index":"Char_TU_Leader_N","Grade":3,"Level":5,"HP":500}]})");
        Reply<W2C_SQUAD_LIST>(
            R"({"ErrorCode":0,"Result":[{"SquadIndex":1,"LeaderPCID":7,"SquadSlotList":[{"PCId":0},{"PCId":0},)"
            R"({"PCId":0},{"PCId":0},{"PCId":7},{"PCId":0},{"PCId":0},{"PCId":0},{"PCId":0}]}]})");
        row = ResourceManager::LoadUIPrefab("UISquadSelectSlot")
                  ->Instantiate(Object::Create("sortie"))
                  ->Get<UISquadSelectSlot>();
        row->SetSquadInfo(store->GetAllSquadInfo().front());
        row->CallBackSelect([this] { return taken; });
        Step();
    }

    Ref<UISquadSelectSlot> row;
    bool taken = true;
};

TEST_F(SquadRow, ATakenTapMarksTheRowAndARefusedOneLeavesTheMarkAsItWas) {
    ASSERT_FALSE(row->GoSelect()->IsActiveSelf());
    row->OnSelectPC();
    EXPECT_TRUE(row->GoSelect()->IsActiveSelf());
    // The screen refuses a squad it already holds: the row keeps its mark.
    taken = false;
    row->OnSelectPC();
    EXPECT_TRUE(row->GoSelect()->IsActiveSelf());
    // A refused tap on an unmarked row marks nothing.
    row->GoSelect()->SetActive(false);
    row->OnSelectPC();
    EXPECT_FALSE(row->GoSelect()->IsActiveSelf());
}

TEST_F(SquadRow, AnExploringSquadsStripLeavesItsMembersLevelsAndGradesInSight) {
    const Ref<Object> listed =
        ResourceManager::LoadUIPrefab("UIFormationSquadList")->Instantiate(Object::Create("list"));
    const Ref<Object> strip = listed->FindDescendant("exploration", Search::All);
    ASSERT_TRUE(strip);
    strip->SetActive(true);
    const auto member = [&](std::string_view part, int index) {
        return listed->FindDescendant(std::string(part) + std::to_string(index), Search::All);
    };
    for (int index = 0; index < 5; ++index) member("lv_", index)->Get<Label>()->SetText("Lv. 99");
    Step();
    const auto area = [](const Ref<Object>& object) {
        const Bounds bounds = object->Get<Widget>()->GetBounds();
        return Rect{Vec2(bounds.min), Vec2(bounds.max)};
    };
    const Rect away = area(strip);
    for (int index = 0; index < 5; ++index) {
        const Rect level = area(member("lv_", index));
        const Rect grade = area(member("grade_", index));
        // The strip runs under the whole line of members: each level and grade stands above it.
        EXPECT_GE(level.min.y, away.max.y) << "member " << index << "'s level";
        EXPECT_GE(grade.min.y, away.max.y) << "member " << index << "'s grade";
        EXPECT_TRUE(level.Intersection(grade).IsEmpty()) << "member " << index;
    }
}

}  // namespace
}  // namespace corvane
