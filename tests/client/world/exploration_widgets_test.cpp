// The small exploration and stage pieces that a screen may put on its template: the squad row with its marks keeps
// the first number it was given and shows its squad's average level, or a dash without a leader; the stage marker
// shows its status; the drop tooltip hands the toolkit's show and hide to its callback; the dispatch screen shows the
// haul as the two scouting researches raise it.
#include <gtest/gtest.h>

#include "client/lobby/lobby_fixture.h"
#include "client/tables/model/reward_rows.h"
#include "client/webapi/model/squad_records.h"
#include "client/world/panel_resource_research.h"
#include "client/world/stage_markers.h"
#include "client/world/ui_resource_research.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class ExplorationWidgets : public LobbyScene {
protected:
    ExplorationWidgets() {
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":7,"Index":"Char_TU_Leader_N","Grade":3,"Level":5},)"
                          R"({"PCId":8,"Index":"Char_Tern_N","Grade":2,"Level":8}]})");
    }
    static Shared<SquadInfo> Squad(uint64_t leader) {
        auto squad = MakeShared<SquadInfo>();
        squad->SquadIndex = 3;
        squad->LeaderPCID = leader;
        for (const uint64_t pc : {0, 7, 0, 8, 0, 0, 0, 0, 0}) {
            auto cell = MakeShared<SquadSlotInfo>();
            cell->PCId = pc;
            squad->SquadSlotList.push_back(cell);
        }
        return squad;
    }
};

TEST_F(ExplorationWidgets, ASquadRowKeepsItsFirstNumberAndShowsItsSquadsAverageLevel) {
    const Ref<Object> made = WorldUi::Open(UIResourceResearch::kTemplate);
    ASSERT_TRUE(made);
    const Ref<UIResourceResearch> row = made->Get<UIResourceResearch>();
    Step();
    row->SetSquadInfo(nullptr, 2);
    EXPECT_TRUE(row->_goEmpty->IsActiveSelf());
    EXPECT_EQ(row->_lblSelectSquadNumber->Text(), "2");
    row->SetSquadInfo(Squad(7), 5);
    EXPECT_EQ(row->_lblSelectSquadNumber->Text(), "2") << "the first number stays";
    EXPECT_FALSE(row->_goEmpty->IsActiveSelf());
    EXPECT_EQ(row->GetAverageLevel(), 6);
    EXPECT_EQ(row->_lblAttack->Text(), "6");
    EXPECT_EQ(row->GetPersonCount(), 2);
    EXPECT_EQ(row->GetSquadIndex(), 3);
    row->SetSquadInfo(Squad(99), 5);
    EXPECT_EQ(row->_lblAttack->Text(), "-") << "no leader on the grid";

    int selected = 0;
    row->CallBackSelect([&] { return ++selected > 0; });
    row->OnSelectPC();
    EXPECT_EQ(selected, 1);
    row->SetSelected(true);
    EXPECT_TRUE(row->IsSelect());
    EXPECT_TRUE(row->_goSelected->IsActiveSelf());
    row->HideConllider();
    EXPECT_FALSE(row->_boxCollider->IsEnabled());
}

// The first stage's ticket row holds a material, which the screen does not show, and 2 modules here; half as many
// again come home with the item research, and a tenth more metal with the resource one.
TEST_F(ExplorationWidgets, TheDispatchScreenShowsTheHaulAndTheItemsAsTheResearchesRaiseThem) {
    const Shared<Table_Reward> tickets = store->GetTableReward("Reward_Explore_Ch01Stage02");
    ASSERT_TRUE(tickets);
    ASSERT_EQ(tickets->ItemIndexString, (std::vector<std::string>{"Material_Saltglass", "Normal_Module"}));
    tickets->ItemCount = {2, 2};
    const auto dispatch = [] {
        const Ref<Panel_ResourceResearch> screen = WorldUi::OpenScreen<Panel_ResourceResearch>();
        screen->SetStageIndex("Ch01Stage02");
        Step();
        return screen;
    };
    const Ref<Panel_ResourceResearch> plain = dispatch();
    EXPECT_FALSE(plain->_goGetTicket[0]->IsActiveSelf()) << "a material";
    ASSERT_TRUE(plain->_goGetTicket[1]->IsActiveSelf());
    EXPECT_EQ(plain->_lblGetTicket[1]->Text(), "x 2");
    EXPECT_EQ(plain->_lblGetMetal->Text(), "60");
    EXPECT_FALSE(plain->_goAddItem->IsActiveSelf());
    plain->GetObject()->DestroyNow();

    Reply<W2C_RESEARCH_LIST>(
        R"({"ErrorCode":0,"ResearchList":[)"
        R"({"UID":1,"ResearchKeyString":"Research_Scouting","Status":1,"ResultType":3,"EffectValue":"0.1"},)"
        R"({"UID":2,"ResearchKeyString":"Research_TicketScouting","Status":1,"ResultType":11,"EffectValue":"0.5"}]})");
    const Ref<Panel_ResourceResearch> raised = dispatch();
    EXPECT_EQ(raised->_lblGetTicket[1]->Text(), "x 3");
    EXPECT_EQ(raised->_lblItemAddPercentage->Text(), "50%");
    EXPECT_TRUE(raised->_goAddItem->IsActiveSelf());
    EXPECT_EQ(raised->_lblGetMetal->Text(), "66");
    EXPECT_EQ(raised->_lblAddResource->Text(), "10%");
}

TEST_F(ExplorationWidgets, TheStageMarkerAndTheDropTooltipDoWhatTheyAreTold) {
    const Ref<Object> marker = Object::Create("marker");
    const Ref<Object> status = Object::Create("status", marker);
    const Ref<UIChapterStageFind> find = marker->Add<UIChapterStageFind>();
    find->_lblStatus = status->Add<Label>();
    find->SetStatus("Exploring");
    EXPECT_EQ(find->_lblStatus->Text(), "Exploring");

    const Ref<UIWorldDropItemTooltip> tooltip = marker->Add<UIWorldDropItemTooltip>();
    tooltip->OnTooltip(true);  // nothing to tell
    std::vector<bool> told;
    tooltip->SetCallbackTooltip(Unowned([&told](bool show) { told.push_back(show); }));
    tooltip->OnTooltip(true);
    tooltip->OnTooltip(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace corvane
