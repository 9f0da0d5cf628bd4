// The small components that templates carry: list entries, one-shot animations, switches and the instant-panel layer,
// and the lookup of a clicked tab.
#include <gmock/gmock.h>

#include "client/ui/animator_ani.h"
#include "client/ui/clicked_tab.h"
#include "client/ui/color_database.h"
#include "client/ui/content_button.h"
#include "client/ui/instant_panel_wrapper.h"
#include "client/ui/object_switches.h"
#include "client/ui/raw_texture_loader.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/bitmap.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

using SmallComponentsTest = WidgetTest;

TEST_F(SmallComponentsTest, AContentEntryShowsItsNameAndAnswersWithItsPlace) {
    const Ref<Object> entry = Object::Create("UIContentButton", root->GetObject());
    const Ref<UIContentButton> button = entry->Add<UIContentButton>();
    button->_lblContentNameOff = Object::Create("off", entry)->Add<Label>();
    button->_lblContentNameOn = Object::Create("on", entry)->Add<Label>();
    button->_lblContentObjOn = button->_lblContentNameOn->GetObject();
    // The lit caption starts hidden, so the check after the click proves that selecting switched
    // it on.
    button->_lblContentObjOn->SetActive(false);
    int chosen = -1;
    // The place, 3, is what comes back to the caller when the entry is chosen; the name is only
    // shown.
    button->SetContentData(3, "Chapter 3", Unowned([&chosen](int index) { chosen = index; }));
    button->OnBtnContentSelect();
    EXPECT_EQ(chosen, 3);
    EXPECT_TRUE(button->_lblContentObjOn->IsActiveSelf());
    EXPECT_EQ(button->_lblContentNameOff->Text(), "Chapter 3");
    button->OffContent();
    EXPECT_FALSE(button->_lblContentObjOn->IsActiveSelf());
}

TEST_F(SmallComponentsTest, AOneShotAnimationAnswersOnceKeepsItsLastingListenersAndGoes) {
    const Ref<Object> bubble = Object::Create("UIBattleStart", root->GetObject());
    // The object is kept off while the listeners are added. Switching it on starts the run, so
    // none of them can miss its end.
    bubble->SetActive(false);
    const Ref<UIAnimatorAni> ani = bubble->Add<UIAnimatorAni>();
    int ends = 0, once = 0, always = 0;
    ani->SetEventEnd(Unowned([&ends] { ++ends; }));
    // AddOnce and Add differ only if the end comes again. Here the object goes after its one end,
    // so each listener must count exactly 1.
    ani->onFinished.AddOnce(Unowned([&once] { ++once; }));
    ani->onFinished.Add(Unowned([&always] { ++always; }));
    bubble->SetActive(true);
    // No animation was given, so two frames are enough for the end to be reported and the object
    // destroyed.
    Step(2);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 1);
}

TEST_F(SmallComponentsTest, AModelsFirstEventFiresOnceAndItsCountingEventEveryTime) {
    const Ref<EveryOneAnimator> relay = Object::Create("model", root->GetObject())->Add<EveryOneAnimator>();
    int events = 0, numbers = 0;
    relay->SetCallbackEvent(Unowned([&events] { ++events; }));
    relay->SetCallbackNumberEvent(Unowned([&numbers] { ++numbers; }));
    // The first OnEvent uses up its callback, so the second finds none and must do nothing. The
    // number callback stays and counts both of its calls.
    relay->OnEvent();
    relay->OnEvent();
    relay->OnEventNumber();
    relay->OnEventNumber();
    // No callback was set for the end of the animation; the call must pass without one and leave
    // both counts alone.
    relay->OnEventAnimEnd();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(numbers, 2);
}

TEST_F(SmallComponentsTest, ASwitchTurnsItsListsWithItsOwnerAndBackWhenItHides) {
    const Ref<Object> owner = Object::Create("owner", root->GetObject());
    // Switched off before the component is added, so the lists are turned by the owner being shown
    // and not by the adding.
    owner->SetActive(false);
    const Ref<Object> on = Object::Create("on", root->GetObject());
    const Ref<Object> off = Object::Create("off", root->GetObject());
    on->SetActive(false);
    const Ref<UIActiveToogleObject> toggle = owner->Add<UIActiveToogleObject>();
    toggle->activate = {on};
    toggle->deactivate = {off};
    owner->SetActive(true);
    EXPECT_TRUE(on->IsActiveSelf());
    EXPECT_FALSE(off->IsActiveSelf());
    // Hiding the owner turns both lists the other way, which here restores the state they began
    // in.
    owner->SetActive(false);
    EXPECT_FALSE(on->IsActiveSelf());
    EXPECT_TRUE(off->IsActiveSelf());
}

TEST_F(SmallComponentsTest, AColourIsTheFirstOfItsNameAndWhiteWhenThereIsNone) {
    // COLOR_RED appears twice with different reds, ff and 00, so the red channel tells which entry
    // was found. COLOR_BAD has no colour and is dropped, leaving two items; the duplicate is kept
    // but not reached.
    const MakeColor table = MakeColor::Parse(R"([{"colorName": "COLOR_RED", "color": "#ff6d7cff"},
                                               {"colorName": "COLOR_RED", "color": "#000000ff"},
                                               {"colorName": "COLOR_BAD"}])");
    ASSERT_EQ(table.items.size(), 2u);
    EXPECT_NEAR(table.GetColor("COLOR_RED").r, 1, 1e-3);
    // An unknown name gives white and not an error, so a missing colour leaves a picture untinted.
    EXPECT_EQ(table.GetColor("COLOR_BLUE"), Color::White());
}

TEST_F(SmallComponentsTest, ABackgroundLoaderShowsThePictureOfItsName) {
    const Ref<Object> backdrop = Object::Create("backdrop", root->GetObject());
    const Ref<Picture> picture = backdrop->Add<Picture>();
    const Ref<UIRawTextureLoader> loader = backdrop->Add<UIRawTextureLoader>();
    // The four pictures are all alike in content; the checks compare which texture object is
    // shown, not its pixels.
    for (int i = 0; i < 4; ++i) loader->listTexture.push_back(Texture::FromBitmap(Bitmap(2, 2), std::to_string(i)));
    Step();
    // With no picture asked for, a new loader is expected to show the fourth.
    EXPECT_EQ(picture->Art, loader->listTexture[3]);
    // The name ending in 01 picks place 1 of the list, and the loader also keeps the name as text.
    loader->TextureChange(eTextureName::BattleMode_Bg_01);
    EXPECT_EQ(picture->Art, loader->listTexture[1]);
    EXPECT_EQ(loader->texture_name, "BattleMode_Bg_01");
}

TEST_F(SmallComponentsTest, AButtonTakesItsCaptionFromTheFixedWords) {
    const Ref<Object> object = Object::Create("btnNext", root->GetObject());
    const Ref<ButtonTextHandler> handler = object->Add<ButtonTextHandler>();
    handler->_buttonText = Object::Create("lbl", object)->Add<Label>();
    handler->SetText(EButtonText::NEXT);
    EXPECT_EQ(handler->_buttonText->Text(), "NEXT");
    // The handler switches the object it sits on, so the caption below it disappears too.
    handler->ShowButton(false);
    EXPECT_FALSE(object->IsActiveSelf());
}

TEST_F(SmallComponentsTest, AClickNamesTheTabOfItsNameAndNothingElseDoes) {
    const Ref<Object> first = Object::Create("tab_A", root->GetObject());
    const Ref<Object> second = Object::Create("tab_B", root->GetObject());
    const Ref<Object> twin = Object::Create("tab_B", root->GetObject());
    const Ref<Object> stranger = Object::Create("lblTitle", root->GetObject());
    // The empty place counts: `second` is answered as 2, not 1, so the result can index other
    // lists laid out like the tabs.
    const Refs<Object> tabs{first, nullptr, second};  // a tab the template left unbound
    EXPECT_EQ(ClickedTab(tabs, first), 0u);
    EXPECT_EQ(ClickedTab(tabs, second), 2u);
    // The twin is another object than the one in the list, yet its equal name is enough. Tabs in
    // one list therefore need different names.
    EXPECT_EQ(ClickedTab(tabs, twin), 2u) << "matched by name";
    EXPECT_EQ(ClickedTab(tabs, stranger), std::nullopt);
    // A null click must not be taken for the unbound tab at place 1.
    EXPECT_EQ(ClickedTab(tabs, nullptr), std::nullopt);
}

TEST_F(SmallComponentsTest, TheInstantPanelLayerIsMadeOnceUnderTheRoot) {
    // The first call makes the layer, with nothing set up beforehand; the second must return the
    // same object and not add another beside it.
    const Ref<Object> layer = UIInstantPanelWrapper::GetInstantPanel();
    EXPECT_EQ(layer->Parent(), root->GetObject());
    EXPECT_EQ(UIInstantPanelWrapper::GetInstantPanel(), layer);
}

}  // namespace
}  // namespace corvane
