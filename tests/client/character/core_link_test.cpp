// The core link screen as the crew record opens it: a fusion that the core's lock refuses, a previewed full-link
// bonus that changes the cost but sends nothing until a reply resets it, and a core look that is sent only when it
// changes.
#include <gtest/gtest.h>

#include "client/character/panel_core_link.h"
#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/ui/window_bounds.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// A second Wren (4) at level 30 carries the locked spare Wren (5) linked in position 0 and a fused Wren in position 2.
class CoreLinkScreen : public LobbyScene {
protected:
    CoreLinkScreen() {
        Reply<W2C_PCLIST>(
            R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
            R"({"PCId":4,"Index":"Char_TU_Leader_N","Grade":3,"Level":30,"HP":500,"MaxHP":500,"PCEquipSlotList":[)"
            R"({"SlotNo":0,"EquippedItemInfo":{"ItemSN":5,"ItemType":3,"ItemKeyString":"Char_TU_Leader_N"},)"
            R"("PermanentCore_PCKeyString":"Char_TU_Leader_N"},)"
            R"({"SlotNo":2,"EquippedItemInfo":{"ItemSN":6,"ItemType":3,"ItemKeyString":"Char_TU_Leader_N"},)"
            R"("IsPermanentCoreSlot":1,"PermanentCore_PCKeyString":"Char_TU_Leader_N"}]},)"
            R"({"PCId":5,"Index":"Char_TU_Leader_N","Grade":3,"Level":30,"HP":500,"MaxHP":500,"IsLock":1}]})");
        target = store->GetMyPCClient(4);
        screen = ResourceManager::LoadUIPrefab(Panel_CoreLink::kTemplate)
                     ->Instantiate(FirstUIRootObject())
                     ->Get<Panel_CoreLink>();
        screen->SetCharacter(target);
        Step();
    }

    static Ref<Panel_MessageBox> TopBox() {
        const Refs<Panel_MessageBox> boxes = Object::FindComponents<Panel_MessageBox>();
        return boxes.empty() ? nullptr : boxes.back();
    }
    // The screen shows its wait overlay just before each request it sends.
    bool Sent() const { return static_cast<bool>(screen->waitMessageDialog); }

    Shared<ClientPcInfo> target;
    Ref<Panel_CoreLink> screen;
};

TEST_F(CoreLinkScreen, ALockedLinkedCoreIsNotFused) {
    screen->OnBtnPermanentCore(0);
    Step();
    ASSERT_TRUE(TopBox());
    EXPECT_TRUE(BoxSays(Localization::Get(970)));
    TopBox()->Click_Yes();
    Step();
    EXPECT_TRUE(BoxSays(Localization::Get(995))) << "the refusal of a locked core";
    EXPECT_FALSE(Sent()) << "nothing was sent";
    EXPECT_TRUE(store->GetMyPCClient(5)) << "the core is still in the roster";
}

TEST_F(CoreLinkScreen, APreviewedBonusChangesTheCostsAloneUntilAReplyResetsIt) {
    const std::string plain = screen->_lblCostMetal->Text();
    screen->SetSelectFullLink("Link_Cost");
    Step();
    EXPECT_EQ(screen->PreviewedBonus(), "Link_Cost");
    const std::string cheaper = Localization::Get(994);
    for (const Ref<Label>& cost : {screen->_lblCostMetal, screen->_lblCostNut, screen->_lblCostPower}) {
        EXPECT_TRUE(cost->Text().starts_with(cheaper)) << "the three costs share the colour decided on metal";
    }
    EXPECT_NE(screen->_lblCostMetal->Text(), plain);
    EXPECT_FALSE(Sent()) << "a preview sends nothing";

    Reply<W2C_SET_CORESKIN>(R"({"ErrorCode":0,"TargetPCID":4,"TargetCoreSlotNo":2,"SetSkinKeyString":""})");
    Step();
    EXPECT_EQ(screen->PreviewedBonus(), "") << "every reply of the screen resets the preview to the chosen bonus";
    EXPECT_EQ(screen->_lblCostMetal->Text(), plain);
}

TEST_F(CoreLinkScreen, ACoreLookIsSentOnlyWhenItChanges) {
    const Records<Table_CharSkin>& skins = target->ListCharSkin();
    ASSERT_GE(skins.size(), 2u);
    screen->OnCoreSkinChosen(2, skins.front());
    Step();
    EXPECT_FALSE(Sent()) << "the default look is the one the core wears";
    screen->OnCoreSkinChosen(2, skins.back());
    Step();
    EXPECT_TRUE(Sent()) << "another look goes out";
}

// The status tab, the positions' buttons, the close button and the five full-link bonuses stay inside the window, clear
// of its frame, whatever the window's shape.
TEST_F(CoreLinkScreen, EveryControlStandsInsideTheWindowAtEachShape) {
    const Ref<Object> window = screen->GetObject()->FindDescendant("Window");
    ASSERT_TRUE(window);
    for (const auto& [width, height] : kWindowShapes) {
        Screen::SetSize(width, height);
        Step(2);
        EXPECT_EQ(ControlsOutside(*window), std::vector<std::string>{}) << "at " << width << "x" << height;
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace corvane
