// The squad row of the sortie screens: its mark follows what the screen answers to a tap, and a refused tap leaves it
// as it was, so a squad already chosen stays marked.
#include <gtest/gtest.h>

#include "client/resources/resource_manager.h"
#include "client/served_account.h"
#include "client/squad/ui_squad_select.h"
#include "platform/engine/core/template.h"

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

}  // namespace
}  // namespace corvane
