// The sortie screen's refusals leave it usable: stores too low for the chosen squad give the shortage box and nothing
// is asked for, and every refusal on the way to the battle frees the screen and the back key for another try. One
// entry runs at a time, a friend of an earlier try never comes along, the repeat notice stops both options, and the
// rows made again after the shop keep their squads' marks.
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/model/battle_session_messages.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/mode_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/world/panel_squad_select.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

class SortieEntry : public LobbyScene {
protected:
    SortieEntry() {
        // A fit member with room in every hold.
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":7,"Index":"Char_TU_Leader_N","Grade":3,"Level":5}]})");
        // The fixture's tables give no figures to compute a health from: the member is simply fit.
        store->GetMyPCClient(7)->HP = 500;
        Reply<W2C_INVEN_ITEMLIST>(
            R"({"ErrorCode":0,"SlotInfo":[{"InvenCategory":0,"Count":50},{"InvenCategory":1,"Count":50}],"Result":[]})");
        Reply<W2C_SQUAD_LIST>(
            R"({"ErrorCode":0,"Result":[{"SquadIndex":1,"LeaderPCID":7,"SquadSlotList":[{"PCId":0},{"PCId":0},)"
            R"({"PCId":0},{"PCId":0},{"PCId":7},{"PCId":0},{"PCId":0},{"PCId":0},{"PCId":0}]}]})");
        Open();
    }

    void Open() {
        if (sortie) sortie->GetObject()->DestroyNow();
        sortie = nullptr;
        GameManager::Instance()->MapStage = store->GetTableChapterStage("Ch01Stage01");
        sortie = WorldUi::OpenScreen<Panel_SquadSelect>();
        sortie->SetMapStage(GameManager::Instance()->MapStage);
        Step(2);
    }

    void Hold(uint32_t metal) {
        Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0,"Metal":)" + std::to_string(metal) +
                                 R"(,"Nutrient":5000,"Power":5000,"TrainingTicket":3,"Cash":0})");
        Step();
    }
    void ChooseFirstSquad() {
        sortie->_botUISlotList.at(0)->OnSelectPC();
        Step();
    }
    static void Step(int frames = 1) { EngineTest::Step(frames); }

    Ref<Panel_SquadSelect> sortie;
};

TEST_F(SortieEntry, TooLittleMetalGivesTheShortageBoxAndTheSameSquadEntersOnceTheStoresHoldIt) {
    ChooseFirstSquad();
    ASSERT_LT(sortie->_reqMetal, 0) << "the squad costs metal";
    Hold(static_cast<uint32_t>(-sortie->_reqMetal) - 1);
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_TRUE(BoxSays(Localization::Get(733)));
    EXPECT_FALSE(sortie->_goEnterWait) << "nothing was asked for";
    CloseBoxes();
    // Holding exactly the cost passes.
    Hold(static_cast<uint32_t>(-sortie->_reqMetal));
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_FALSE(BoxSays(Localization::Get(733)));
    EXPECT_TRUE(sortie->_goEnterWait);
}

TEST_F(SortieEntry, EveryRefusalOnTheWayToTheBattleFreesTheScreenAndTheBackKeyForAnotherTry) {
    const struct {
        const char* refusal;
        void (*refuse)();
    } cases[] = {
        {"no battle server", [] { Reply<W2C_GET_BATTLE_SERVER>(R"({"ErrorCode":7})"); }},
        {"the version",
         [] { EventManager::TriggerBattleEvent(MakeShared<S2C_PACKET_VERSION_FAIL>(S2C_PACKET_VERSION_FAIL{3})); }},
        {"the login",
         [] { EventManager::TriggerBattleEvent(MakeShared<S2C_BATTLE_LOGIN_FAIL>(S2C_BATTLE_LOGIN_FAIL{4})); }},
        {"the stage",
         [] { EventManager::TriggerBattleEvent(MakeShared<S2C_ENTER_STAGE_FAIL>(S2C_ENTER_STAGE_FAIL{957})); }},
    };
    ChooseFirstSquad();
    Hold(5000);
    for (const auto& refused : cases) {
        sortie->OnBtnBattleEnter();
        Step();
        ASSERT_TRUE(sortie->_goEnterWait) << refused.refusal;
        EXPECT_TRUE(KeyListener::Instance()->isPlaySequence);
        refused.refuse();
        Step();
        EXPECT_FALSE(sortie->_goEnterWait) << refused.refusal;
        EXPECT_FALSE(KeyListener::Instance()->isPlaySequence) << refused.refusal << ": the back key is free";
        CloseBoxes();
    }
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_TRUE(sortie->_goEnterWait) << "the screen asks again";
}

TEST_F(SortieEntry, OneEntryAtATimeAndNoFriendOfAnEarlierTry) {
    GameManager& game = *GameManager::Instance();
    game.FriendWID = 42;
    game.FriendSquadIndex = 3;
    ChooseFirstSquad();
    Hold(5000);
    sortie->CallAfter(Panel_SquadSelect::kRepeatEnterCall, 6.0f, [this] { sortie->OnBtnBattleEnter(); });
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_EQ(game.FriendWID, 0u) << "no friend chosen, none logs in";
    EXPECT_EQ(game.FriendSquadIndex, 0);
    EXPECT_FALSE(sortie->HasCall(Panel_SquadSelect::kRepeatEnterCall)) << "the entry replaces the repeat's timer";
    const Ref<Object> wait = sortie->_goEnterWait;
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_EQ(sortie->_goEnterWait, wait) << "a second press while entering asks for nothing";
    EXPECT_EQ(std::ranges::count_if(sortie->GetObject()->Children(),
                                    [](const Ref<Object>& child) {
                                        return child->Name() == "Panel_BattleEnterWait(Clone)" && !child->IsDoomed();
                                    }),
              1);
}

TEST_F(SortieEntry, AnOrdinarySortieNeverLogsInAsTheEndlessWar) {
    GameManager::Instance()->MapStageEW = store->GetTableEWStageFirst();
    Open();
    EXPECT_FALSE(GameManager::Instance()->MapStageEW);
}

TEST_F(SortieEntry, TheRepeatNoticesOkSwitchesBothOptionsOff) {
    Reply<W2C_RESEARCH_LIST>(
        R"({"ErrorCode":0,"ResearchList":[{"ResearchKeyString":"R","Status":1,"ResultType":16}]})");
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":1}]})");
    GameManager::Instance()->CurrentSquadIndex = 1;
    Hold(5000);
    // The screen comes back after a battle entered with both options on.
    sortie->GetObject()->DestroyNow();
    GameOption::BattleAuto = GameOption::BattleRepeatAuto = true;
    Open();
    ASSERT_TRUE(sortie->_msgbox) << "the screen came back for a repeat";
    ASSERT_TRUE(sortie->HasCall(Panel_SquadSelect::kRepeatEnterCall));
    sortie->_msgbox->GetObject()->DestroyNow();  // an OK box runs its OK as it goes
    Step();
    EXPECT_FALSE(GameOption::BattleAuto);
    EXPECT_FALSE(GameOption::BattleRepeatAuto);
    EXPECT_FALSE(sortie->_toggleAutoBattle->IsOn());
    EXPECT_FALSE(sortie->_toggleRepeatAutoBattle->IsOn());
    EXPECT_FALSE(sortie->HasCall(Panel_SquadSelect::kRepeatEnterCall));
}

// A squad that cannot go says why, in a box of the scene's own, even where nothing has asked for the scene's
// controller before: a tap that shows nothing leaves a new pilot stuck on the screen.
TEST_F(SortieEntry, AWreckedMembersSquadIsRefusedWithTheRepairBox) {
    const ShellHooks saved = Hooks();
    std::vector<std::string> boxes;
    Hooks().ShowMessageBox = [&](MessageBoxRequest request) {
        boxes.push_back(request.message);
        return Ref<Object>();
    };
    store->GetMyPCClient(7)->HP = 0;
    sortie->RefreshBotSquadInfo();
    Step();
    ChooseFirstSquad();
    Hooks() = saved;
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "A member of that squad is wrecked and must be repaired first. Go to the repairs?"});
    EXPECT_FALSE(sortie->_topUIList.at(0)->GetSquadInfo());
}

TEST_F(SortieEntry, RowsMadeAgainAfterTheShopKeepTheChosenSquadsMark) {
    ChooseFirstSquad();
    sortie->RefreshBotSquadInfo();
    Step();
    const Ref<UISquadSelectSlot> row = sortie->_botUISlotList.at(0);
    EXPECT_TRUE(row->GoSelect()->IsActiveSelf());
    // Taking the squad out through its cell reaches the new row.
    const Ref<UISquadSelect> cell = sortie->_topUIList.at(0);
    cell->OnRemoveSelectPC();
    Step();
    EXPECT_FALSE(cell->GetSquadInfo());
    EXPECT_FALSE(row->GoSelect()->IsActiveSelf());
}

}  // namespace
}  // namespace corvane
