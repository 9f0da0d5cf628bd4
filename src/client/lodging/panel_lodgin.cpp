/*
 * Runs the story announcements, the zoom buttons and the event intake of the lodging panel. Start
 * shows the story just played, or else the first completed story waiting in GameManager, or else
 * the story overview if ReplayPCStory is set. Closing a banner calls HideStoryTitle, which picks
 * the next announcement, so the sequence moves one step per banner and ends at a stage offer or at
 * the overview. GameManager holds the pending stories, and the checks take them from there as they
 * show them. Gift events come in through OnEvent and go on to the gift-mode methods.
 */
#include "client/lodging/panel_lodgin.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_rooms.h"
#include "client/lodging/lodging_ui.h"
#include "client/rules/common.h"
#include "client/tables/model/story_rows.h"
#include "client/webapi/replies.h"
#include "client/world/panel_squad_select.h"
#include "platform/engine/animation/tween.h"
#include "platform/engine/graphics/pan_and_zoom.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Lodgin);

namespace {

constexpr int kStoryTitleText = 306, kStageOfferText = 307, kStoryCompleteText = 314;
constexpr std::string_view kStoryOverview = "Panel_EachStory";
constexpr size_t kPlayedBanner = 0, kUnusedBanner = 1, kCompleteBanner = 2;

// Both an empty key and the text "0" mean that the story opens no stage, so "0" gives false and
// "12" gives true.
bool OpensStage(const Table_PCStory& story) {
    return !story.DgStageOpen.empty() && story.DgStageOpen != "0";
}

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void Panel_Lodgin::Describe(Binder<Panel_Lodgin>& b) {
    b.FIELD(_goStoryTitle).FIELD(_goStoryAnim).FIELD(_lblStoryTitle).FIELD(_btnStoryTilte).FIELD(_lblStage);
    b.FIELD(_goStage).FIELD(_goGift).FIELD(_lblGiftdesc).FIELD(_lblSendGiftResult).FIELD(_goSendGiftResult);
    b.FIELD(_goSendGiftAmountWrapper).OPTIONAL(_goGiftNotice);
    b.METHOD(OnBtnPopUpStory).METHOD(OnBtnComplete).METHOD(OnBtnLateStartStage).METHOD(OnBtnRightNowStartStage);
    b.METHOD(OnBtnZoomOut).METHOD(OnBtnZoomIn).METHOD(OnBtnGift).METHOD(OnBtnGiftCancel).METHOD(NoFunc);
    b.METHOD(OnBtnShop).METHOD(OnGiftResultHide).METHOD(OnBack);
}

void Panel_Lodgin::Start() {
    SetActive(_goSendGiftResult, false);
    SetActive(_goGift, false);
    // The lookups with at() throw std::out_of_range if the layout binds too few entries, so the
    // banner lists need three entries each once a completed story is shown.
    SetActive(_goStoryTitle.at(kPlayedBanner), false);
    SetActive(_goStoryTitle.at(kUnusedBanner), false);
    GameManager& app = *GameManager::Instance();
    // The story stays set in GameManager here, because AddStageCheck reads it again after the
    // banner has closed.
    if (const Shared<Table_PCStory>& story = app.CurrentPCStory) {
        _lblStoryTitle.at(kPlayedBanner)
            ->SetText(Localization::Format(kStoryTitleText, story->StoryFileCategoryNo, story->StoryFileName));
        ShowBanner(_goStoryTitle.at(kPlayedBanner), _goStoryAnim.at(kPlayedBanner));
    } else if (!CompleteCheck() && app.ReplayPCStory) {
        // CompleteCheck does more than test: it takes a story off the queue and shows it. The
        // overview therefore opens only when no completed story was waiting.
        OpenStoryOverview();
    }
    _panAndZoom = lodging::ScenePanAndZoom();
    EventManager::StartListening(this, &Panel_Lodgin::HandlePakcetGift);
    using CVEventSystem::eType;
    // Each type registered here needs its case in OnEvent; without one the message falls to the
    // default there and is dropped.
    for (const eType type : {eType::CharacterGiftSelect, eType::CharacterGiftExp, eType::CharacterGiftSkillExp,
                             eType::CharacterGiftFavor}) {
        CVEventSystem::Handler::RegListner(this, type);
    }
    if (_goGiftNotice && Common::HasStore()) _goGiftNotice->SetActive(Common::Store().IsAlram(REDDOT::GIFT_ITEM_NEW));
}

// Undoes both subscriptions made in Start, the one for the gift reply and the one for the bus
// events, so that neither calls a panel that is gone.
void Panel_Lodgin::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

// The banner itself appears at full size and only its body grows. Setting the body to scale 0
// first makes it grow from nothing, whatever scale an earlier tween left on it.
void Panel_Lodgin::ShowBanner(const Ref<Object>& banner, const Ref<Object>& body) {
    banner->SetActive(true);
    banner->SetLocalScale(Vec3(1));
    body->SetLocalScale(Vec3(0));
    Tween::Scale(body, Vec3(1), kBannerSeconds).SetEase(Ease::OutBack).Unscaled();
}

void Panel_Lodgin::OpenStoryOverview() {
    if (const Ref<Object> overview = lodging::OpenOnFirstRoot(kStoryOverview)) {
        KeyListener::Instance()->AddPopupObj(overview);
    }
}

// Takes one story off the shared queue per call. With two waiting, the first two calls each show
// one and return true, and the third returns false and changes nothing.
bool Panel_Lodgin::CompleteCheck() {
    std::deque<Shared<Table_PCStory>>& queue = GameManager::Instance()->StoryComplete;
    if (queue.empty()) return false;
    // Kept because the story leaves the queue on the next line, while OnBtnComplete still needs
    // its closing dialog.
    _StoryComplete = queue.front();
    queue.pop_front();
    _lblStoryTitle.at(kCompleteBanner)
        ->SetText(Localization::Format(kStoryCompleteText, _StoryComplete->StoryFileCategoryNo,
                                       _StoryComplete->StoryFileName));
    ShowBanner(_goStoryTitle.at(kCompleteBanner), _goStoryAnim.at(kCompleteBanner));
    return true;
}

// Turns the current story into a stage offer and returns true only if it did. The story moves from
// GameManager to _tablePcStory, where OnBtnRightNowStartStage finds it; clearing CurrentPCStory
// keeps the same offer from coming up again.
bool Panel_Lodgin::AddStageCheck() {
    GameManager& app = *GameManager::Instance();
    const Shared<Table_PCStory> story = app.CurrentPCStory;
    if (!story || !OpensStage(*story)) return false;
    _goStage->SetActive(true);
    _goStage->SetLocalScale(Vec3(0));
    Tween::Scale(_goStage, Vec3(1), kBannerSeconds).SetEase(Ease::OutBack).Unscaled();
    _lblStage->SetText(Localization::Format(kStageOfferText, story->StoryFileCategoryNo, story->StoryFileName));
    _tablePcStory = story;
    app.CurrentPCStory = nullptr;
    return true;
}

// Shrinks the first active body. HideStoryTitle runs only when that tween completes, so with no
// active body the announcements do not advance.
void Panel_Lodgin::OnBtnPopUpStory() {
    _btnStoryTilte->SetInteractable(false);
    for (const Ref<Object>& body : _goStoryAnim) {
        if (!body || !body->IsActive()) continue;
        Tween::Scale(body, Vec3(0), kBannerSeconds)
            .SetEase(Ease::InBack)
            .Unscaled()
            .OnComplete(Bind(&Panel_Lodgin::HideStoryTitle));
        // One tween is enough: a second would call HideStoryTitle twice, and a completed story
        // could be taken off the queue and passed over.
        return;
    }
}

// After a story: its banner, then the stage it opens (where the announcements stop), else the completed stories one
// at a time, and after the last the story overview.
void Panel_Lodgin::HideStoryTitle() {
    for (const Ref<Object>& banner : _goStoryTitle) SetActive(banner, false);
    if (AddStageCheck()) return;
    if (CompleteCheck()) return;
    OpenStoryOverview();
}

void Panel_Lodgin::OnBtnComplete() {
    if (_StoryComplete && !_StoryComplete->EndStoryDialog.empty()) {
        GameManager& app = *GameManager::Instance();
        // The story and its dialog are set before the broadcast, so a listener that acts on the
        // scene change at once already finds them. Scene_Lodging keeps the camera's view when it
        // sees this scene name.
        app.CurrentPCStory = _StoryComplete;
        app.CutsceneIndex = _StoryComplete->EndStoryDialog;
        CVEventSystem::Handler::Broadcast(
            CVEventSystem::Msg::SceneChange{.sceneName = "Scene_DialogNovel", .isHistory = true, .isAsync = false});
    }
    _StoryComplete = nullptr;
    OnBtnPopUpStory();
}

void Panel_Lodgin::OnBtnLateStartStage() {
    _goStage->SetActive(false);
}

void Panel_Lodgin::OnBtnRightNowStartStage() {
    if (!_tablePcStory) return;
    GameManager::Instance()->MapStage = Common::Store().GetTableChapterStage(_tablePcStory->DgStageOpen);
    const Ref<Panel_SquadSelect> sortie = lodging::OpenScript<Panel_SquadSelect>();
    if (!sortie) return;
    sortie->SetMapStage(GameManager::Instance()->MapStage);
    KeyListener::Instance()->AddPopupObj(sortie->GetObject());
}

// The deck is drawn large, a room 10.8 units high: a step in proportion to the view is what a press should feel like.
float Panel_Lodgin::ZoomStep() const {
    // With a first half height of 5.4 the step is 0.54. Without a camera the bare 0.1 is returned,
    // and CamZoom then ignores it.
    return _panAndZoom ? kZoomStep * _panAndZoom->InitialSize() : kZoomStep;
}

// A positive amount enlarges the half height and so zooms out, a negative one zooms in. The result
// is the change really made, which is 0 without a camera.
float Panel_Lodgin::CamZoom(float amount) {
    if (!_panAndZoom) return 0;
    return lodging::ZoomWithinLimits(*_panAndZoom, amount);
}

// While a room screen holds the camera, the back button gives the camera back first.
void Panel_Lodgin::OnBack() {
    // A disabled Camera2D is the sign that a room screen is open, since Panel_RoomZoom disables it
    // in Start. The broadcast below reaches that screen's OnEvent, which closes it and leaves this
    // panel open.
    const Ref<Camera2D> camera = _panAndZoom ? _panAndZoom->GetObject()->Get<Camera2D>() : nullptr;
    if (!camera || camera->IsEnabled()) return Panel_Base::OnBack();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LodginZoomOut{});
}

void Panel_Lodgin::OnEvent(CVEventSystem::Msg::Base& msg) {
    using namespace CVEventSystem;
    // The casts are unchecked and rely on Type naming the message's real struct.
    switch (msg.Type) {
        case eType::CharacterGiftSelect: return OnGiftSelect(static_cast<Msg::CharacterGiftSelect&>(msg));
        case eType::CharacterGiftExp: return ShowGiftExp(static_cast<Msg::CharacterGiftExp&>(msg));
        case eType::CharacterGiftSkillExp: return ShowGiftSkillExp(static_cast<Msg::CharacterGiftSkillExp&>(msg));
        case eType::CharacterGiftFavor: return ShowGiftFavor(static_cast<Msg::CharacterGiftFavor&>(msg));
        default: return;
    }
}

}  // namespace corvane
