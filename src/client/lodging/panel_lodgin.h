// The lodging's screen: the banners that announce a character story as the player comes back from it (its title, a
// story completed, the stage that it opens, with a button to play that at once), the zoom buttons, the back button
// (which closes the open room screen first), the shop, and gift mode: a gift chosen here lights up every character
// who can take it, a tap on one opens the preview, and the preview's count sends it.
#pragma once

#include <array>
#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {
namespace CVEventSystem::Msg {
struct CharacterGiftSelect;
struct CharacterGiftExp;
struct CharacterGiftSkillExp;
struct CharacterGiftFavor;
}  // namespace CVEventSystem::Msg

class Button;
class Label;
class LodgingCharacter;
class PanAndZoom;
struct ClientItemInfo;
struct ClientPcInfo;
struct ItemInfo;
struct Table_ItemConsumable;
struct Table_PCStory;

class Panel_Lodgin : public Panel_Base, public CVEventSystem::Listener {
public:
    static constexpr std::string_view kTemplate = "Panel_Lodgin";
    static constexpr std::string_view kGiftChooser = "Panel_CharacterGift";
    static constexpr std::string_view kGiftPreview = "Panel_CharacterGiftPreview";
    // A press of a zoom button changes the view's half height by this share of its first size.
    static constexpr float kZoomStep = 0.1f;
    static constexpr float kBannerSeconds = 0.2f;
    static void Describe(Binder<Panel_Lodgin>& b);

    // The banners: 0 the story just played, 1 unused, 2 a completed story; each with its animated body and text.
    std::vector<Ref<Object>> _goStoryTitle;
    std::vector<Ref<Object>> _goStoryAnim;
    std::vector<Ref<Label>> _lblStoryTitle;
    Ref<Button> _btnStoryTilte;
    Ref<Label> _lblStage;
    Ref<Object> _goStage;
    // Gift mode.
    Ref<Object> _goGift;
    Ref<Label> _lblGiftdesc;
    Ref<Label> _lblSendGiftResult;
    Ref<Object> _goSendGiftResult;
    Ref<Object> _goSendGiftAmountWrapper;
    Ref<Object> _goGiftNotice;

    Shared<ItemInfo> ItemInfoGift;
    Shared<Table_ItemConsumable> TableItemGift;

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void NoFunc() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // Story banners (panel_lodgin.cpp).
    void OnBtnPopUpStory();
    void OnBtnComplete();
    void OnBtnLateStartStage();
    void OnBtnRightNowStartStage();
    void HideStoryTitle();
    bool CompleteCheck();
    bool AddStageCheck();

    // Zoom.
    void OnBtnZoomOut() { CamZoom(ZoomStep()); }
    void OnBtnZoomIn() { CamZoom(-ZoomStep()); }
    float CamZoom(float amount);

    // Gift mode (panel_lodgin_gift.cpp).
    void OnBtnGift();
    void OnBtnGiftCancel();
    void OnBtnShop();
    void OnGiftResultHide();
    // The chooser's answer: the item on offer.
    void OnGiftChosen(const Shared<ClientItemInfo>& item);
    // The preview's answers: the count to send, and its closing (true unless the gift went through).
    void OnGiftCount(int count);
    void OnGiftPreviewClosed(bool resume);
    int SendGiftAmount() const { return _sendGiftAmount; }
    const Shared<ClientPcInfo>& SendGiftPc() const { return _sendGiftPc; }

private:
    float ZoomStep() const;
    void ShowBanner(const Ref<Object>& banner, const Ref<Object>& body);
    void OpenStoryOverview();
    void OnGiftSelect(const CVEventSystem::Msg::CharacterGiftSelect& select);
    void ShowGiftExp(const CVEventSystem::Msg::CharacterGiftExp& gain);
    void ShowGiftSkillExp(const CVEventSystem::Msg::CharacterGiftSkillExp& gain);
    void ShowGiftFavor(const CVEventSystem::Msg::CharacterGiftFavor& gain);
    void EndGiftMode();
    void HandlePakcetGift(W2C_GIFT& reply);

    int _sendGiftAmount = 0;
    Shared<Table_PCStory> _tablePcStory;
    Shared<Table_PCStory> _StoryComplete;
    Ref<PanAndZoom> _panAndZoom;
    Shared<ClientPcInfo> _sendGiftPc;
    Ref<LodgingCharacter> _sendGiftChr;
};

}  // namespace corvane
