// The sortie screen's refusals leave it usable: stores too low for the chosen squad give the shortage box and nothing
// is asked for, and a stage that the battle server refuses frees the screen and the back key for another try.
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/model/battle_session_messages.h"
#include "client/squad/ui_squad_select.h"
#include "client/ui/panel_message_box.h"
#include "client/world/panel_squad_select.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/label.h"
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
    static bool BoxSays(std::string_view text) {
        return std::ranges::any_of(Object::FindComponents<Label>(), [&](const Ref<Label>& label) {
            return label->Text().find(text) != std::string::npos;
        });
    }
    static void CloseBoxes() {
        for (const Ref<Panel_MessageBox>& box : Object::FindComponents<Panel_MessageBox>())
            box->GetObject()->DestroyNow();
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

TEST_F(SortieEntry, ARefusedStageFreesTheScreenAndTheBackKeyForAnotherTry) {
    ChooseFirstSquad();
    Hold(5000);
    sortie->OnBtnBattleEnter();
    Step();
    ASSERT_TRUE(sortie->_goEnterWait);
    EXPECT_TRUE(KeyListener::Instance()->isPlaySequence);
    // The app state tells the player why; the screen lets go of its overlay and of the back key.
    EventManager::TriggerBattleEvent(MakeShared<S2C_ENTER_STAGE_FAIL>(S2C_ENTER_STAGE_FAIL{957}));
    Step();
    EXPECT_FALSE(sortie->_goEnterWait);
    EXPECT_FALSE(KeyListener::Instance()->isPlaySequence);
    CloseBoxes();
    sortie->OnBtnBattleEnter();
    Step();
    EXPECT_TRUE(sortie->_goEnterWait) << "the screen asks again";
}

}  // namespace
}  // namespace corvane
