// The mailbox and its reward popup against played replies: the tab the counts choose, lists that shrink to nothing,
// attachments and reward lines of every kind of item, and the layout that a claim opens.
#include <map>

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/social/panel_mail.h"
#include "client/social/panel_mail_reward.h"
#include "client/social/ui_mail.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/scroll_load.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/frame.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {
namespace {

// A letter in the form the server writes it; `extra` adds fields.
std::string Letter(int index, std::string_view extra = "") {
    const std::string_view expiry =
        extra.find("ExpireDate") == std::string_view::npos ? R"("ExpireDate":3000000,)" : "";
    return fmt::format(R"({{"MailIndex":{},"MailCategory":1,"Title":"Letter {}","Msg":"Text","SentDate":1000000,)"
                       R"({}{}"IsGMMail":0}})",
                       index, index, expiry, extra.empty() ? std::string() : std::string(extra) + ",");
}

std::string List(std::initializer_list<std::string> letters) {
    std::string joined;
    for (const std::string& letter : letters) joined += (joined.empty() ? "" : ",") + letter;
    return R"({"ErrorCode":0,"MailList":[)" + joined + "]}";
}

class MailBox : public LobbyScene {
protected:
    MailBox() {
        Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
        mail =
            ResourceManager::LoadUIPrefab(Panel_Mail::kTemplate)->Instantiate(FirstUIRootObject())->Get<Panel_Mail>();
        Step();
    }
    void Counts(int system, int normal) {
        Reply<W2C_MAIL_INFO>(
            fmt::format(R"({{"ErrorCode":0,"SystemMailCount":{},"NormalMailCount":{}}})", system, normal));
        Step();
    }
    void Listed(const std::string& json) {
        Reply<W2C_MAIL_LIST>(json);
        Step();
    }
    static std::vector<Ref<UIMailGiftItem>> Gifts() { return Object::FindComponents<UIMailGiftItem>(); }

    Ref<Panel_Mail> mail;
};

TEST_F(MailBox, TheFirstCountChoosesTheTabAndHidesOnlyItsDot) {
    const struct {
        int system, normal;
        Panel_Mail::TABTYPE tab;
    } cases[] = {{2, 5, Panel_Mail::TABTYPE::TAB_SYSTEM}, {0, 5, Panel_Mail::TABTYPE::TAB_NORMAL}};
    for (const auto& counts : cases) {
        SCOPED_TRACE(counts.system);
        mail->GetObject()->DestroyNow();
        store->SetAlram(REDDOT::MAIL_SYSTEM, true);
        store->SetAlram(REDDOT::MAIL_NORMAL, true);
        mail =
            ResourceManager::LoadUIPrefab(Panel_Mail::kTemplate)->Instantiate(FirstUIRootObject())->Get<Panel_Mail>();
        Step();
        // Opening the screen clears both flags before any count comes.
        EXPECT_FALSE(store->IsAlramMail());
        EXPECT_TRUE(mail->waitMessageDialog);
        Counts(counts.system, counts.normal);
        EXPECT_EQ(mail->ShownTab(), counts.tab);
        const bool system = counts.tab == Panel_Mail::TABTYPE::TAB_SYSTEM;
        EXPECT_EQ(mail->_toggleTab.at(1)->IsOn(), system);
        EXPECT_EQ(mail->_goSystemNotice->IsActiveSelf(), !system);
        EXPECT_EQ(mail->_goNormalNotice->IsActiveSelf(), system);
        EXPECT_EQ(mail->_lblCount->Text(), std::to_string(counts.system + counts.normal));
        // A later count only rewrites the numbers.
        Counts(0, 1);
        EXPECT_EQ(mail->ShownTab(), counts.tab);
    }
}

// The portrait's texture is the screen's alone, and goes with it.
TEST_F(MailBox, ThePortraitTextureIsFreedOnClose) {
    std::weak_ptr<RenderTexture> held;
    {
        const auto texture = std::dynamic_pointer_cast<RenderTexture>(mail->_texPc->Art);
        ASSERT_TRUE(texture);
        EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(1920, 1920));
        EXPECT_EQ(mail->_cameraModel->TargetTexture, texture);
        held = texture;
    }
    mail->GetObject()->DestroyNow();
    Step();
    EXPECT_TRUE(held.expired());
}

// The mailbox covers the lobby wholly: two seconds under it, the lobby's full-screen layers are down to their half
// copies, as if nothing drew them, and once it closes they are drawn from their first level again.
TEST_F(MailBox, TheLobbyUnderTheMailboxLetsItsLayersGoAndTakesThemBackWhenItCloses) {
    Counts(1, 0);
    Listed(List({Letter(1)}));
    std::vector<Shared<Texture>> layers;
    for (const Ref<Camera>& camera : Camera::All()) {
        for (const Shared<Texture>& texture : TexturesSeenBy(*camera)) {
            if (texture->IsWorthReadingAside() && texture->Name().starts_with("backdrops_lobby"))
                layers.push_back(texture);
        }
    }
    ASSERT_GE(layers.size(), 3u);
    const auto whole = [&] {
        return std::ranges::count_if(layers, [](const Shared<Texture>& layer) { return layer->LevelsLeftOut() == 0; });
    };
    // The first picture reads the art, and learns only then what of it is solid.
    CaptureScreen();
    CaptureScreen();
    Step(121);
    CaptureScreen();
    EXPECT_EQ(whole(), 0);

    mail->GetObject()->DestroyNow();
    Step();
    CaptureScreen();
    EXPECT_EQ(whole(), static_cast<int>(layers.size()));
}

// It covers the lobby for presses as well: where a lobby button stands beneath, a press reaches the mailbox, not the
// button the player cannot see.
TEST_F(MailBox, APressOverTheLobbyBeneathReachesTheMailbox) {
    Counts(1, 0);
    Listed(List({Letter(1)}));
    int beneath = 0;
    for (const Ref<Button>& button : Object::FindComponents<Button>()) {
        const Ref<Object> object = button->GetObject();
        if (!object->IsActive() || object->IsUnder(mail->GetObject())) continue;
        ++beneath;
        const Ref<Object> reached = UICamera::ObjectAt(object->Get<Widget>()->ScreenRect().Center());
        EXPECT_TRUE(reached && reached->IsUnder(mail->GetObject())) << object->Path();
    }
    EXPECT_GT(beneath, 10);
}

TEST_F(MailBox, AFailedFirstCountShowsTheEmptyMailboxWithoutTheOverlay) {
    Reply<W2C_MAIL_INFO>(R"({"ErrorCode":106})");
    Step();
    EXPECT_FALSE(mail->waitMessageDialog);
    EXPECT_TRUE(mail->_goNotHaveMail->IsActiveSelf());
    EXPECT_FALSE(mail->_goMailContents->IsActiveSelf());
}

TEST_F(MailBox, AnEmptyListLeavesNoRowOfTheTabBefore) {
    Counts(2, 0);
    Listed(List({Letter(4), Letter(9)}));
    EXPECT_EQ(mail->ListedCount(), 2u);
    EXPECT_EQ(mail->SelectedRow(), 0);
    EXPECT_EQ(mail->_lblMailTitle->Text(), "Letter 4");
    EXPECT_EQ(mail->_lblSystemAmount->Text(), "2");
    mail->OnClickTab(mail->_Tabs.at(0));
    EXPECT_TRUE(mail->waitMessageDialog);
    Listed(List({}));
    EXPECT_EQ(mail->ListedCount(), 0u);
    EXPECT_EQ(mail->_reGird->MaxCellData(), 0);
    EXPECT_EQ(mail->SelectedRow(), -1);
    EXPECT_TRUE(mail->_goNotHaveMail->IsActiveSelf());
    EXPECT_FALSE(mail->waitMessageDialog);
}

TEST_F(MailBox, ALoadedPageKeepsTheChosenRowAndTheLetterShown) {
    Counts(12, 0);
    Listed(List({Letter(1), Letter(2), Letter(3)}));
    const std::vector<Ref<UIMailList>> rows = Object::FindComponents<UIMailList>();
    const auto second = std::ranges::find_if(
        rows, [](const Ref<UIMailList>& row) { return row->MailInfo() && row->MailInfo()->MailIndex == 2; });
    ASSERT_NE(second, rows.end());
    (*second)->OnBtnMailSelect();
    EXPECT_EQ(mail->SelectedRow(), 1);
    mail->MailRefresh();
    Listed(List({Letter(4)}));
    EXPECT_EQ(mail->ListedCount(), 4u);
    EXPECT_EQ(mail->SelectedRow(), 1);
    EXPECT_EQ(mail->_lblMailTitle->Text(), "Letter 2");
    EXPECT_EQ(mail->_lblSystemAmount->Text(), "4");  // the letters loaded
}

TEST_F(MailBox, EachRowShowsTheTimeLeftAndAnExpiredOneNone) {
    Counts(3, 0);
    const uint64_t now = store->GetDBTimestamp();
    Listed(List({Letter(1, fmt::format(R"("ExpireDate":{})", now + 3 * 86400 + 5)),
                 Letter(2, fmt::format(R"("ExpireDate":{})", now + 7200)), Letter(3, R"("ExpireDate":10)")}));
    std::map<uint64_t, std::string> left;
    for (const Ref<UIMailList>& row : Object::FindComponents<UIMailList>()) {
        if (row->MailInfo()) left[row->MailInfo()->MailIndex] = row->_lblContents->Text();
    }
    const std::map<uint64_t, std::string> expected{
        {1, "Expires in 3 days"}, {2, "Expires in 2 hours"}, {3, "Expires in 0 seconds"}};
    EXPECT_EQ(left, expected);
}

// Resources and cash, a consumable, a material and a crew member each show an icon, a name and an amount; a letter
// of nothing says so.
TEST_F(MailBox, EveryAttachmentShowsItsIconNameAndAmount) {
    Counts(1, 0);
    Listed(List({Letter(1, R"("Metal":300,"Cash":20,"MailPCList":["Char_Rook_N"],)"
                           R"("MailItemList":[{"ItemKeyString":"Consumable_RepairKit","ItemCount":2},)"
                           R"({"ItemKeyString":"Material_Saltglass","ItemCount":7}])"),
                 Letter(2)}));
    std::map<std::string, std::string> shown;
    for (const Ref<UIMailGiftItem>& gift : Gifts()) {
        const Ref<Image>& icon =
            gift->_sprItemIcon->GetObject()->IsActiveSelf() ? gift->_sprItemIcon : gift->_sprPcIcon;
        EXPECT_TRUE(icon->Art) << gift->_lblItemName->Text();
        shown[gift->_lblItemName->Text()] = gift->_lblAmount->Text();
    }
    const std::map<std::string, std::string> expected{
        {"Metal", "X 300"}, {"Cash", "X 20"}, {"Repair Kit", "X 2"}, {"Saltglass", "X 7"}, {"Rook", "X 1"}};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(mail->_goAddGift->IsActiveSelf());
    EXPECT_EQ(mail->_lblMailMetal->Text(), "300");

    const std::vector<Ref<UIMailList>> rows = Object::FindComponents<UIMailList>();
    for (const Ref<UIMailList>& row : rows) {
        if (row->MailInfo() && row->MailInfo()->MailIndex == 2) row->OnBtnMailSelect();
    }
    Step();
    EXPECT_TRUE(Gifts().empty());
    EXPECT_TRUE(mail->_goAddGift->IsActiveSelf());
}

class MailRewardPopup : public MailBox {
protected:
    // Claims the one letter listed, with the reward given as the server writes it.
    Ref<Panel_MailReward> Claim(std::string_view reward) {
        Counts(1, 0);
        Listed(List({Letter(1)}));
        Reply<W2C_MAIL_REWARD>(fmt::format(R"({{"ErrorCode":0,"RewardMailIndexList":[1],"RewardInfo":{}}})", reward));
        Step();
        const std::vector<Ref<Panel_MailReward>> popups = Object::FindComponents<Panel_MailReward>();
        return popups.empty() ? nullptr : popups.back();
    }
    static std::vector<Ref<UIMailReward>> Lines() { return Object::FindComponents<UIMailReward>(); }
    // Closes the top popup and says which result screens it asked for, with what.
    std::vector<std::string> CloseAndSeeResults() {
        std::vector<std::string> shown;
        const ShellHooks hooks = Hooks();
        // As the client wires them: the rows come from the store.
        Hooks().FindEquipRow = [this](std::string_view key) { return store->GetTableItemEquip(key); };
        Hooks().FindPcRow = [this](std::string_view key) { return store->GetTablePC(key); };
        Hooks().ShowRewardResult = [&](std::string_view name, const Shared<PCInfo>& pc, const Shared<ItemInfo>& item) {
            shown.push_back(fmt::format("{} {}", name, pc ? pc->Index : item ? item->ItemKeyString : ""));
        };
        KeyListener::Instance()->DeletePopupObj();
        Step(2);
        Hooks() = hooks;
        return shown;
    }
};

TEST_F(MailRewardPopup, MaterialsAloneOpenTheResourcesLayoutWithIconAndAmount) {
    const Ref<Panel_MailReward> popup =
        Claim(R"({"ItemRewardList":[{"UpdateType":0,"Info":{"ItemSN":501,"ItemUID":501,"ItemType":5,)"
              R"("ItemKeyString":"Material_Saltglass","StackCount":7,"InvenCategory":2}}]})");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->_goEtc->IsActiveSelf());
    const std::vector<Ref<UIMailReward>> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]->_goItem->IsActiveSelf());
    EXPECT_EQ(lines[0]->_lblItemName->Text(), "Saltglass");
    EXPECT_EQ(lines[0]->_lblItemAmount->Text(), "X 7");
    EXPECT_TRUE(lines[0]->_sprItem->Art);
    // The claim emptied the list: the first page is asked for again.
    EXPECT_TRUE(mail->_goNotHaveMail->IsActiveSelf());
    KeyListener::Instance()->DeletePopupObj();
    Step();
    EXPECT_TRUE(Object::FindComponents<Panel_MailReward>().empty());
}

// Metal and a crew member: the first popup lists the metal, the second the crew member, and closing it hands the
// crew member to the result screen.
TEST_F(MailRewardPopup, ACrewMemberFollowsTheResourcesAndEndsInTheReveal) {
    const Ref<Panel_MailReward> popup = Claim(
        R"({"AddMetal":300,"CurrMetal":1300,"PCRewardList":[{"PCId":90,"Index":"Char_Rook_N","Grade":2,"Level":1}]})");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->_goEtc->IsActiveSelf());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->_lblItemAmount->Text(), "X 300");
    KeyListener::Instance()->DeletePopupObj();
    Step(2);
    const std::vector<Ref<Panel_MailReward>> popups = Object::FindComponents<Panel_MailReward>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_TRUE(popups[0]->_goPcAndEquip->IsActiveSelf());
    EXPECT_TRUE(popups[0]->GoBackGround());  // the dimmer stayed up
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->_lblPcName->Text(), "Rook");
    const std::vector<std::string> shown = CloseAndSeeResults();
    EXPECT_TRUE(Object::FindComponents<Panel_MailReward>().empty());
    EXPECT_EQ(shown, std::vector<std::string>{"Panel_AndroidCreateResult Char_Rook_N"});
}

// The load-more footer is drawn over the rows it follows, with its text.
TEST_F(MailBox, TheLoadMoreFooterStandsAboveTheList) {
    const std::vector<Ref<UIScrollLoad>> footers = Object::FindComponents<UIScrollLoad>();
    ASSERT_EQ(footers.size(), 1u);
    const Ref<UIScrollLoad>& footer = footers[0];
    EXPECT_GT(footer->GetObject()->Get<Panel>()->Depth(), mail->_reGird->m_ReuseScrollView->GetPanel().Depth());
    EXPECT_EQ(footer->_lblText->Text(), "Pull further to load more letters");
    EXPECT_FALSE(footer->_goWindow->IsActiveSelf());
}

// A piece of equipment alone skips the resources layout; closing its popup shows the piece's result screen.
TEST_F(MailRewardPopup, EquipmentAloneOpensItsLayoutAndEndsInItsResultScreen) {
    const Ref<Panel_MailReward> popup =
        Claim(R"({"ItemRewardList":[{"UpdateType":0,"Info":{"ItemSN":601,"ItemUID":601,"ItemType":0,)"
              R"("ItemKeyString":"Equip_AttackChip","StackCount":1,"InvenCategory":1}}]})");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->_goPcAndEquip->IsActiveSelf());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Lines()[0]->_goEquip->IsActiveSelf());
    EXPECT_EQ(Lines()[0]->_lblEquipName->Text(), "Attack Chip");
    EXPECT_EQ(Lines()[0]->_lblEquipAmount->Text(), "X 1");
    EXPECT_EQ(CloseAndSeeResults(), std::vector<std::string>{"Panel_EquipCreateResult Equip_AttackChip"});
}

}  // namespace
}  // namespace corvane
