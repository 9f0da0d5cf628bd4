/*
 * Opens the lobby's menus and dialogs over a running lobby and works them as a player would: set a
 * field, press a button, play the server's reply, read the widgets. The wait overlay ties the
 * steps together: it goes up when a request is sent and has to be gone once the reply is handled.
 * The screens read the account from the shared store, so values that a screen shows at its start
 * are set before it opens or before its first frame. Message boxes are found by their text across
 * the whole screen, and are closed between two checks that would otherwise see each other's.
 */
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/lobby/lobby_backdrop_view.h"
#include "client/lobby/lobby_fixture.h"
#include "client/lobby/panel_lobby.h"
#include "client/lobby/panel_nickname.h"
#include "client/lobby/panel_preset_inventory.h"
#include "client/lobby/panel_preset_setting.h"
#include "client/lobby/panel_profile.h"
#include "client/resources/resource_manager.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_wait.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/text_input.h"

namespace corvane {
namespace {

class LobbyScreens : public LobbyScene {
protected:
    // The empty list ends the entry sequence, so no calendar or notice opens over the screen under
    // test.
    LobbyScreens() { Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})"); }

    // Runs no frame itself, so a test can still hand the screen its data before the first Step().
    template <class Panel>
    static Ref<Panel> Open(std::string_view name) {
        return ResourceManager::LoadUIPrefab(name)->Instantiate(FirstUIRootObject())->template Get<Panel>();
    }
};

TEST_F(LobbyScreens, AFriendsCardShowsWhatTheyWroteAsWrittenAndHidesThePlayersOwn) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(Panel_Profile::kTemplate);
    const Ref<Object> card = prefab->Instantiate(FirstUIRootObject());
    const Ref<Panel_Profile> profile = card->Get<Panel_Profile>();
    // Given before the first frame, so the card comes up as a friend's and not as the player's
    // own.
    profile->FriendInfo = MakeShared<FriendInfo>(FriendInfo{.WID = 9,
                                                            .NickName = "[ff0000]Red",
                                                            .MasterPCKeyString = "Char_Rook_N",
                                                            .AccountLevel = 12,
                                                            .ProfileText = "[b]hello",
                                                            .EventMedalCount = 4});
    Step();
    EXPECT_EQ(profile->_lblName->Text(), "[ff0000]Red");
    // With markup on, the bracketed part would be read as a colour and vanish from the name.
    EXPECT_FALSE(profile->_lblName->Markup);
    // The introduction is shown as the input's placeholder, which leaves the typed value empty.
    EXPECT_EQ(profile->_inputIntroduction->Placeholder, "[b]hello");
    EXPECT_EQ(profile->_lblUID->Text(), "UID 9");
    EXPECT_EQ(profile->_lblMedalCount->Text(), "x4");
    EXPECT_EQ(profile->_lblChrGetCount->Text(), "Hidden");
    EXPECT_FALSE(profile->_goExpLine->IsActiveSelf());
    EXPECT_FALSE(profile->_goMy->IsActiveSelf());
    EXPECT_FALSE(profile->_goNickNameChange->IsActiveSelf());
}

TEST_F(LobbyScreens, TheCardSendsATextOfThirtyLettersAndRefusesOneMore) {
    const Ref<Panel_Profile> profile = Open<Panel_Profile>(Panel_Profile::kTemplate);
    Step();
    profile->_inputIntroduction->SetValue(std::string(31, 'a'));
    profile->OnBtnProfileConfirm();
    Step();
    // The limit is checked before anything is sent: a box comes up and no overlay.
    EXPECT_TRUE(BoxSays("30 letters"));
    EXPECT_FALSE(Panel_Wait::GetInstance());
    // The search for a box's text looks at each label on the screen, so the first box is taken
    // away before the second attempt.
    CloseBoxes();
    profile->_inputIntroduction->SetValue(std::string(30, 'a'));
    profile->OnBtnProfileConfirm();
    EXPECT_TRUE(profile->ShowWaitMessage(true, false));
    Reply<W2C_SET_PROFILE_TEXT>(R"({"ErrorCode":0,"ProfileText":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})");
    Step();
    // The saved text comes back in the reply and becomes the new placeholder.
    EXPECT_EQ(profile->_inputIntroduction->Placeholder, std::string(30, 'a'));
    EXPECT_TRUE(BoxSays("updated"));
}

TEST_F(LobbyScreens, AnAccountLevelWithoutItsRowLeavesTheLineEmptyAndTheCardWorking) {
    store->GetUserInfo()->AccountLevel = 250;
    const Ref<Panel_Profile> profile = Open<Panel_Profile>(Panel_Profile::kTemplate);
    Step();
    EXPECT_EQ(profile->_lblAccountExp->Text(), "");
    // With no row to measure against, the bar stands full instead of being divided by a missing
    // value.
    EXPECT_FLOAT_EQ(profile->_sprAccountExp->Value(), 1.0f);
    // The reply handlers were registered: a saved text takes the overlay away.
    profile->ShowWaitMessage(true, false);
    Reply<W2C_SET_PROFILE_TEXT>(R"({"ErrorCode":0,"ProfileText":"Hi"})");
    Step();
    EXPECT_FALSE(Panel_Wait::GetInstance());
}

TEST_F(LobbyScreens, TheSupportSquadChooserOpensOnTheLentSquadAndLendsTheChosenOne) {
    // Squad 1 has an empty first cell and the master in its second; squad 2 has no members, which
    // tells the two apart on the card.
    Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[{"SquadIndex":1,"SquadSlotList":[{"PCId":0},{"PCId":1}]},)"
                          R"({"SquadIndex":2,"SquadSlotList":[]}]})");
    store->GetUserInfo()->MasterSquadIndex = 2;
    const Ref<Panel_Profile> profile = Open<Panel_Profile>(Panel_Profile::kTemplate);
    Step();
    EXPECT_FALSE(profile->_supprotSquad->IsActiveSelf());
    // Squad 2 is the lent one and it is empty, so not even the first place is filled.
    EXPECT_FALSE(profile->_goSupportHave[0]->IsActiveSelf());
    profile->OnBtnSetting();
    Step();
    const std::vector<Ref<UISupportSquad>> rows = profile->SupportSquadRows();
    ASSERT_EQ(rows.size(), 2u);
    // The rows follow the order of the list, so rows[1] is squad 2.
    EXPECT_EQ(profile->SelectedSupportSquad(), rows[1]);
    // Opened again, the chooser keeps its rows and chooses the lent squad once more.
    rows[0]->OnBtnSelect();
    profile->OnBtnSettingBack();
    profile->OnBtnSetting();
    // Counted over the whole scene, so rows built a second time would show up as four.
    EXPECT_EQ(Object::FindComponents<UISupportSquad>().size(), 2u);
    EXPECT_EQ(profile->SelectedSupportSquad(), rows[1]);
    EXPECT_FALSE(rows[0]->_goSelect->IsActiveSelf());
    rows[0]->OnBtnSelect();
    EXPECT_TRUE(rows[0]->_goSelect->IsActiveSelf());
    EXPECT_FALSE(rows[1]->_goSelect->IsActiveSelf());
    profile->OnBtnOK();
    // OnBtnOK() only asks the server; the card changes when the reply names the squad.
    EXPECT_TRUE(Panel_Wait::GetInstance());
    Reply<W2C_SET_MASTER_SQUAD>(R"({"ErrorCode":0,"SquadIndex":1})");
    Step();
    EXPECT_FALSE(Panel_Wait::GetInstance());
    EXPECT_FALSE(profile->_supprotSquad->IsActiveSelf());
    // The member in the squad's second cell takes the card's first place.
    EXPECT_TRUE(profile->_goSupportHave[0]->IsActiveSelf());
    EXPECT_FALSE(profile->_goSupportHave[1]->IsActiveSelf());
}

TEST_F(LobbyScreens, ANewNameIsAnnouncedAsTypedEvenWithBrackets) {
    const Ref<Panel_NickNameChange> rename = Open<Panel_NickNameChange>(Panel_NickNameChange::kTemplate);
    Step();
    Reply<W2C_CHANGE_NICKNAME_USEITEM>(R"({"ErrorCode":0,"NickName":"[ff0000]Red"})");
    Step(2);
    // The store keeps the name exactly as typed; the replacement of brackets below is for showing
    // it inside marked-up text.
    EXPECT_EQ(store->GetUserNickName(), "[ff0000]Red");
    // The reference turns empty when its object is destroyed, so this says that the dialog has
    // closed itself.
    EXPECT_FALSE(rename);
    // Full-width brackets look alike but are not read as markup, so the name appears whole and
    // colours nothing. A name without brackets passes unchanged.
    EXPECT_EQ(LiteralInMarkup("[ff0000]Red"), "\uFF3Bff0000\uFF3DRed");
    EXPECT_EQ(LiteralInMarkup("Kestrel"), "Kestrel");
}

TEST_F(LobbyScreens, ChoosingAViewAnnouncesItAndReloadsTheLobby) {
    const Ref<Panel_Profile> profile = Open<Panel_Profile>(Panel_Profile::kTemplate);
    Step();
    EXPECT_FALSE(profile->_goMasterViewTypeMsg->IsActiveSelf());
    // Setting the index acts like a player's choice: the option is stored and the message appears
    // without a frame in between.
    profile->_popUpMaster->SetIndex(2);
    EXPECT_EQ(GameOption::MasterViewType, 2);
    EXPECT_TRUE(profile->_goMasterViewTypeMsg->IsActiveSelf());
    EXPECT_EQ(profile->_lblMasterViewTypeMsg->Text(), "The lamp room shows a different crew member each visit.");
    // The option is static and would carry over into the tests that follow.
    GameOption::MasterViewType = 0;
}

TEST_F(LobbyScreens, RefusedNamesAnswerByTheirCode) {
    struct Case {
        int32_t code;
        bool ticket;
        int text;
    };
    // The ticket matters for 5830, which gives 868 with one and 108 without. An unlisted code such
    // as 1234 falls back to 108, and 25 gives 0.
    for (const Case c : {Case{24, true, 757}, Case{26, false, 758}, Case{25, true, 0}, Case{5830, true, 868},
                         Case{5830, false, 108}, Case{1234, true, 108}}) {
        EXPECT_EQ(NickNameErrorText(c.code, c.ticket), c.text) << c.code;
    }
    EXPECT_EQ(MasterViewTypeText(4), 1263);
    // A view type outside the known ones gives 0 and not a neighbour's text.
    EXPECT_EQ(MasterViewTypeText(9), 0);
}

// The account link can only fail where no account service signs anyone in: its icon leaves the tool row, which closes
// up, and it comes back where a service can.
TEST_F(LobbyScreens, TheAccountLinkIconShowsOnlyWhereAnAccountServiceCanSignIn) {
    const TemporaryFolder folder;
    const Ref<Object> link = Object::FindComponent<Panel_Lobby>()->_goAccountBind;
    const Ref<Object> settings = Object::FindNamed("btnSetting");
    ASSERT_TRUE(link && settings);
    // Hidden first and then offered, so the second pass also proves that the icon comes back.
    for (const bool offered : {false, true}) {
        ServiceSettings services;
        if (offered) services.SignInTestIdentity = {"user-1", "Vera", "vera@example.org", "code-1"};
        Services::StartDesktop(services, folder / "data");
        const float before = Object::FindNamed("btnNotice")->LocalPosition().x;
        // This message makes the menu look at the services again and lay out its tool row.
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgChangeBtn{});
        EXPECT_EQ(link->IsActiveSelf(), offered);
        EXPECT_FLOAT_EQ(Object::FindNamed("btnNotice")->LocalPosition().x, before);
        // Icons stand 100 apart. With the link shown, settings is two places from the notice
        // button; with it hidden, settings moves into the gap, one place away. The notice button
        // itself must stay where it was.
        EXPECT_FLOAT_EQ(settings->LocalPosition().x, before + (offered ? 200.0f : 100.0f)) << offered;
    }
}

TEST_F(LobbyScreens, LinkingAGuestChangesNothingStoredUntilTheServerHasLinkedIt) {
    const TemporaryFolder folder;
    Services::StartDesktop(ServiceSettings{}, folder / "data");
    const Ref<Panel_Lobby> menu = Object::FindComponent<Panel_Lobby>();
    // Stand for an earlier guest sign-in; a link that wrote its new kind before succeeding would
    // overwrite them.
    Preferences::Get().SetInt("OPTION_AUTH_TYPE_LAST", 1);
    Preferences::Get().SetText("OPTION_AUTH_DEVICE", "device");
    store->mAuthType = AUTH_TYPE::DEVICE;
    menu->OnBtnAccountBind();
    // Gives the failed sign-in time to report back and take its overlay down.
    Step(3);
    // The desktop has no platform sign-in: it fails, and the guest stays as it was.
    EXPECT_EQ(Preferences::Get().GetInt("OPTION_AUTH_TYPE_LAST"), 1);
    EXPECT_EQ(Preferences::Get().GetText("OPTION_AUTH_DEVICE"), "device");
    EXPECT_FALSE(Panel_Wait::GetInstance());
    // No other sign-in kind reaches the lobby; the button leaves one alone, with no overlay and no box.
    store->mAuthType = AUTH_TYPE::FACEBOOK;
    menu->OnBtnAccountBind();
    Step();
    EXPECT_FALSE(Panel_Wait::GetInstance());
    EXPECT_TRUE(Object::FindComponents<Panel_MessageBox>().empty());
}

TEST_F(LobbyScreens, APresetWhoseCrewMemberAndBackgroundAreGoneStillShowsAndCanBeEmptied) {
    // The account holds neither character 999 nor this background, so both lookups for the preset
    // come back with nothing.
    Reply<W2C_PRESET_UPDATE>(
        R"({"ErrorCode":0,"PresetInfo":{"PresetIndex":2,"PresetName":"Old","PCID":999,"BGKeyString":"LobbyBG_Gone"}})");
    const Ref<Panel_PresetSetting> presets = Open<Panel_PresetSetting>(Panel_PresetSetting::kTemplate);
    Step(2);
    EXPECT_EQ(presets->SlotCount(), 3);
    const Refs<UIPresetSetting> cells = Object::FindComponents<UIPresetSetting>();
    // Looked up by name, so the test does not depend on the order in which the cells are found.
    const auto old = std::ranges::find_if(
        cells, [](const Ref<UIPresetSetting>& cell) { return cell->_lblPresetName.front()->Text() == "Old"; });
    // Checked before the iterator is used; a cell lost over the missing character would end the
    // test here.
    ASSERT_NE(old, cells.end());
    EXPECT_TRUE((*old)->_goDelete->IsActiveSelf());
    // There is no portrait to show, but the delete button stays, so the player can still empty the
    // slot.
    EXPECT_FALSE((*old)->_sprPresetChar->GetObject()->IsActiveSelf());
    const auto empty = std::ranges::count_if(cells, [](const Ref<UIPresetSetting>& cell) {
        return cell->_lblPresetName.front()->Text().starts_with("Preset ");
    });
    // The other two of the three slots carry the default name; "Old" does not begin with it.
    EXPECT_EQ(empty, 2);
}

// The editor's wide preview, as a list's card, is one still picture at the background's own shape, whatever the
// window's: none of the layers, which the lobby beneath draws at their own size, is shrunk into it, which made each
// keep all its levels.
TEST_F(LobbyScreens, AWidePreviewOfABackgroundIsAStillAtItsOwnShapeInASquarerWindow) {
    const Ref<Object> card = Object::Create("card", FirstUIRootObject());
    // 800 is the width, and the background's 16:9 shape gives 800 * 9 / 16 = 450 as the height. In
    // the shape of the 1024 by 768 window it would be 600.
    ShowLobbyBackdrop(card, Common::Store().GetTableLobbyBg("LobbyBG_Harbour").get(), 800);
    Screen::SetSize(1024, 768);
    Step(2);
    const Refs<Picture> pictures = card->GetAllInChildren<Picture>();
    // Put back before the checks: a failed ASSERT leaves the test at once, and the odd size would
    // stay for later ones.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front()->Size(), Vec2(800, 450));
    // A render texture shows that the layers were drawn together into one picture.
    EXPECT_TRUE(std::dynamic_pointer_cast<RenderTexture>(pictures.front()->Art));
}

TEST_F(LobbyScreens, TheEditorRefusesWhatCannotBeSavedAndGoesBackToTheLastGoodName) {
    const Ref<Panel_PresetInventory> editor = Open<Panel_PresetInventory>(Panel_PresetInventory::kTemplate);
    // No saved preset is passed, so the editor fills in the slot's default name and a background
    // of the account.
    editor->SetPresetInfo(nullptr, 2);
    Step(2);
    EXPECT_EQ(editor->PresetName, "Preset 2");
    EXPECT_EQ(editor->BGKeyString, "LobbyBG_Bridge");
    EXPECT_FALSE(editor->IsCheckPresetSetting());
    Step();
    EXPECT_TRUE(BoxSays("crew member first"));
    CloseBoxes();
    // The crew member is checked first, so one has to be set before the background can be what is
    // refused.
    editor->PCID = 1;
    // The login's list names the bridge and the harbour, and not this one.
    editor->BGKeyString = "LobbyBG_Lanterns";
    EXPECT_FALSE(editor->IsCheckPresetSetting());
    Step();
    EXPECT_TRUE(BoxSays("not yours yet"));
    CloseBoxes();
    // Crew and background are both good now, so the request goes out and the refusal comes from
    // the server.
    editor->BGKeyString = "LobbyBG_Harbour";
    editor->PresetName = "Rude";
    editor->OnBtnPresetComplete();
    Reply<W2C_PRESET_UPDATE>(R"({"ErrorCode":5956})");
    Step();
    // The name falls back in the field and on the label alike; were one left behind, the screen
    // would show a name other than the one sent next.
    EXPECT_EQ(editor->PresetName, "Preset 2");
    EXPECT_EQ(editor->_lblPresetName->Text(), "Preset 2");
    EXPECT_FALSE(Panel_Wait::GetInstance());
}

}  // namespace
}  // namespace corvane
