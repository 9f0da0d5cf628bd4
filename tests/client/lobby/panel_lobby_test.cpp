/*
 * Drives the lobby menu through its own button handlers and replies played by hand, then reads the
 * widgets it fills. The cases cover the pilot's details, the fade and what ends it, the time left
 * on bought items, and the switch between backgrounds. They share the menu found in the loaded
 * lobby, and a Step is needed wherever a handler's effect shows up only in the next frame.
 */
#include "client/lobby/panel_lobby.h"

#include "client/lobby/lobby_fixture.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/tooltip_func.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/panel.h"

namespace corvane {
namespace {

class LobbyMenu : public LobbyScene {
protected:
    // The initialiser runs after the LobbyScene constructor, so the search takes place once the
    // base fixture is set up.
    Ref<Panel_Lobby> menu = Object::FindComponent<Panel_Lobby>();
};

TEST_F(LobbyMenu, TheMenuShowsThePilotAndItsRankingSaysThatItOffersNone) {
    EXPECT_EQ(menu->_lblUserName->Text(), "Kestrel");
    EXPECT_EQ(menu->_lblUserLevel->Text(), "3");
    // At level 3 the bar is measured against 120 * 3 = 360, so 40 points fill about 0.111 of it.
    EXPECT_NEAR(menu->_sprExp->Value(), 40.0f / (120 * 3), 1e-6f);
    EXPECT_EQ(menu->_goNotice.size(), Panel_Lobby::kNoticeSlots);
    Shot("lobby_menu");

    menu->OnBtnRanking();
    Step();
    const Ref<Panel_MessageBox> box = Object::FindComponent<Panel_MessageBox>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(Object::FindNamed("Panel_MessageBox(Clone)")->FindDescendant("lblMessage"));
    EXPECT_FALSE(Object::FindNamed("Panel_Ranking(Clone)"));

    // The same handler hides the menu and brings it back, so a second call must undo the first.
    menu->OnBtnSee();
    EXPECT_FALSE(menu->_goWrapper->IsActive());
    menu->OnBtnSee();
    EXPECT_TRUE(menu->_goWrapper->IsActive());
}

// The menu fades in with the scene, its resource bar as part of it; a popup that comes over it first ends the fade
// beneath its dimmer, so that nothing of the menu is left dim when the popup goes.
TEST_F(LobbyMenu, TheMenuAndItsBarFadeInAsOneAndAPopupOverThemEndsTheFade) {
    ASSERT_EQ(menu->GetObject()->GetAll<Panel>().size(), 1u) << "the panel that fades is the one the menu is drawn by";
    const Ref<Object> bar = Object::FindNamed("Panel_Resources(Clone)");
    ASSERT_TRUE(bar);
    // Read before any Step, while the fade is still under way; the later value is compared with
    // this one.
    const float fading = bar->Get<Panel>()->FinalAlpha();
    EXPECT_LT(fading, 1.0f);
    EXPECT_EQ(fading, menu->_panel->FinalAlpha());
    Step();
    EXPECT_GT(menu->_panel->FinalAlpha(), fading) << "the fade goes on while nothing covers the menu";
    menu->OnBtnMy();
    Step();
    // An exact 1 after a single step shows that the fade was ended, not merely carried one frame
    // further.
    EXPECT_EQ(menu->_panel->Alpha, 1.0f);
    EXPECT_EQ(bar->Get<Panel>()->FinalAlpha(), 1.0f);
}

TEST_F(LobbyMenu, ABoughtItemShowsItsTimeLeftUntilItsEndWithWhatItIs) {
    // End times are set against the store's clock. An item ending at now is already over, while
    // one ending at now + 1 has a single second left.
    const auto now = static_cast<int64_t>(store->GetDBTimestamp());
    Reply<W2C_SHOP_DATA>(
        R"({"ErrorCode":0,"Version":1,"ShopData":"{\"Table_Shop\":[{\"Key\":\"Kit\",\"ShopDescKeyString\":\"Shop_RepairKit\"}]}"})");
    Reply<W2C_SHOP_BUY_INFO>(fmt::format(R"({{"ErrorCode":0,"ShopAddInfoList":[)"
                                         R"({{"ShopKeyString":"Ended","ShopItemType":1,"EndTime":{}}},)"
                                         R"({{"ShopKeyString":"Kit","ShopItemType":1,"EndTime":{}}}]}})",
                                         now, now + 1));
    menu->RefreshDuration();
    // Slots follow the order of the reply: the ended item leaves slot 0 hidden, and Kit stays in
    // slot 1 without moving up.
    EXPECT_FALSE(menu->_goDurationSystem[0]->IsActiveSelf());
    ASSERT_TRUE(menu->_goDurationSystem[1]->IsActiveSelf());
    EXPECT_EQ(menu->_lblDurationTime[1]->Text(), Common::ConvertSecToTimeStringLast(1));
    const Ref<TooltipFunc> tooltip = menu->_goDurationSystem[1]->Get<TooltipFunc>();
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(std::holds_alternative<Shared<Table_ShopDesc>>(tooltip->TargetObj()));
}

TEST_F(LobbyMenu, TheBackgroundSwitchGoesRoundTheOwnedOnes) {
    menu->OnBtnLobbyBgChange();
    EXPECT_EQ(GameOption::LobbyBgType, 1);
    menu->OnBtnLobbyBgChange();
    EXPECT_EQ(GameOption::LobbyBgType, 0);
    // After the last of three, index 2, comes 0 again. With one background or none the answer is 0
    // too, so a count of zero needs its own handling: a remainder by zero is undefined.
    EXPECT_EQ(NextLobbyBackground(2, 3), 0);
    EXPECT_EQ(NextLobbyBackground(0, 1), 0);
    EXPECT_EQ(NextLobbyBackground(0, 0), 0);
}

}  // namespace
}  // namespace corvane
