/*
 * Puts the tutorial's current step on screen and lets a touch move it on. UpdateUi reads the
 * step's row from TutorialManager and sets the box, the highlight, the hint and the touch area
 * from it. Between refreshes the event bus may light another highlight, and the end of a dialogue
 * brings the step's own back. The row is fetched afresh wherever it is needed, so nothing here
 * keeps a step that has passed.
 */
#include "client/title/panel_tutorial_guide.h"

#include "client/app/event_messages.h"
#include "client/app/tutorial_manager.h"
#include "client/resources/resource_manager.h"
#include "client/story/setting_tutorial.h"
#include "client/tables/model/story_rows.h"
#include "platform/base/text.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"

namespace corvane {

REGISTER_COMPONENT(Panel_TutorialGuide);

namespace {

// Steps that advance on a touch anywhere.
constexpr int32_t kFullTouch = 1;
// A step whose end also tells the server.
constexpr int32_t kEndActionSave = 1;

Ref<TutorialManager> Tutorial() {
    return TutorialManager::Instance();
}

}  // namespace

void Panel_TutorialGuide::Describe(Binder<Panel_TutorialGuide>& b) {
    b.FIELD(_goGuideUi).FIELD(_sprPCIcon).FIELD(_lblPCText).FIELD(_goFullTouch).FIELD(_goLockUi).OPTIONAL(_goWait);
    b.OPTIONAL(_typewriter).OPTIONAL(_goGuidePlaces).METHOD(OnBtnFullTouch);
}

void Panel_TutorialGuide::OnCreate() {
    // The hint's label carries its own typewriter.
    if (!_typewriter) _typewriter = _lblPCText->GetObject()->Get<Typewriter>();
    // Start, SetGuideUi and OnBtnFullTouch use the typewriter unchecked, so one must be found by
    // now, bound by the template or taken from the label.
    Require(_typewriter, "The guide's hint has no typewriter");
}

void Panel_TutorialGuide::Start() {
    // Its own start: the guide neither pops in nor joins the back key's stack.
    _typewriter->CharactersPerSecond = static_cast<float>(SettingTutorial::Instance()->GuideCharPerSecond);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::TutorialGuideUiShow);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::TutorialDialogStop);
}

void Panel_TutorialGuide::OnDestroy() {
    CVEventSystem::Handler::RemoveListner(this);
    Panel_Base::OnDestroy();
}

void Panel_TutorialGuide::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::TutorialGuideUiShow) {
        // The cast rests on Type alone, so it must stay behind this test.
        return TutorialGuideUiShow(static_cast<const CVEventSystem::Msg::TutorialGuideUiShow&>(msg).index);
    }
    // A line's ring lasts as long as its dialogue; then the step's own highlight is back.
    if (msg.Type != CVEventSystem::eType::TutorialDialogStop) return;
    if (const Shared<Table_Tutorial> row = Tutorial()->GetTutorial()) TutorialGuideUiShow(row->GuideUi_Index);
}

void Panel_TutorialGuide::UpdateUi() {
    PlaceGuideBox();
    SetGuideUi();
    SetFullTouch();
}

void Panel_TutorialGuide::SetGuideUi() {
    const Shared<Table_Tutorial> row = Tutorial()->GetTutorial();
    if (!row) return;
    TutorialGuideUiShow(row->GuideUi_Index);
    // A step without a picture key hides the whole box; its highlight, set above, still shows.
    const bool guide = !row->GuideUi_PC_Key.empty();
    _goGuideUi->SetActive(guide);
    if (guide) {
        if (const Shared<SpriteAtlas> atlas = ResourceManager::LoadAtlas(ResourceManager::kCharacterAtlas))
            _sprPCIcon->Art = atlas->GetSprite(row->GuideUi_PC_Key);
    }
    // The table writes a line break as "&n": "Open it&nand wait" is shown on two lines.
    _lblPCText->SetText(Replace(row->GuideUi_Dialog, "&n", "\n"));
    _typewriter->Restart();
}

void Panel_TutorialGuide::PlaceGuideBox() {
    const std::string& scene = Scenes::ActiveName();
    for (const Ref<Object>& place : _goGuidePlaces) {
        if (!place || place->Name() != scene) continue;
        // Local values are copied as they are, so a marker fits if its parent has the same
        // transform as the box's.
        _goGuideUi->SetLocalPosition(place->LocalPosition());
        _goGuideUi->SetLocalScale(place->LocalScale());
        return;
    }
}

void Panel_TutorialGuide::SetFullTouch() {
    const Shared<Table_Tutorial> row = Tutorial()->GetTutorial();
    if (!row) return;
    _goFullTouch->SetActive(row->FullTouch == kFullTouch);
}

// Either value hides the highlights; the next refresh or event lights one again.
void Panel_TutorialGuide::SetWait(bool /*wait*/) {
    TutorialGuideUiShow(-1);
}

void Panel_TutorialGuide::TutorialGuideUiShow(int index) {
    for (size_t i = 0; i < _goLockUi.size(); ++i) {
        // With four highlights, index 2 lights the third, while -1 or 4 matches none. An empty
        // slot is passed over but keeps its number.
        if (_goLockUi[i]) _goLockUi[i]->SetActive(static_cast<int>(i) == index);
    }
}

void Panel_TutorialGuide::OnBtnFullTouch() {
    // The first touch on a hint still being written shows it whole.
    if (_typewriter->IsWriting()) return _typewriter->Finish();
    const Ref<TutorialManager> tutorial = Tutorial();
    const Shared<Table_Tutorial> row = tutorial->GetTutorial();
    if (!row || _bBtnDelay || tutorial->IsBattleUiEffectShow()) return;
    StartRoutine(TouchDelay(), "TouchDelay");
    // Saved before NextTutorial moves on, from the row fetched above, so the finished step's type
    // is sent.
    if (row->End_Action == kEndActionSave) {
        tutorial->SaveTutorialSqIndex(static_cast<TUTORIAL_GUIDE_TYPE>(row->Guide_Type));
    }
    tutorial->NextTutorial();
    tutorial->StartTutorial();
}

Routine Panel_TutorialGuide::TouchDelay() {
    _bBtnDelay = true;
    co_await RealSeconds(SettingTutorial::Instance()->GuideTouchSpeed);
    _bBtnDelay = false;
}

}  // namespace corvane
