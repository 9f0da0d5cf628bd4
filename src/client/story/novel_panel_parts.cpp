/*
 * Turns story messages into changes of a NovelPanel's widgets. Listen subscribes a panel to five
 * message types, and Dispatch casts each arriving message to its own struct and passes it to the
 * panel's matching handler. The functions keep no state of their own: they write to the panel's
 * fields, and the fades run on as routines over several frames. ShowNothingYet has to run before
 * the first choice, because it measures the box height that ShowChoices later grows from.
 */
#include "client/story/novel_panel_parts.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/render_texture.h"

namespace corvane::NovelPanelParts {

// Gives an empty name while there is no store, so a caller can ask before the data is loaded.
std::string PilotName() {
    if (!Common::HasStore()) return {};
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story && story->View ? Common::Store().NickName : Common::Store().GetUserNickName();
}

// The conversation set in VNSceneManager wins, and the scene's own one is the fallback. The result
// is null when neither exists, so callers have to test it.
Ref<ConversationManager> Conversation() {
    if (const Ref<ConversationManager> running = VNSceneManager::current_conversation) return running;
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story ? story->Conversation() : nullptr;
}

void Listen(CVEventSystem::Listener* panel) {
    using CVEventSystem::eType;
    // Each type in this list needs its case in Dispatch, which drops a type it does not know.
    for (const eType type : {eType::NovelTalk, eType::NovelTalkFinish, eType::NovelBgName, eType::NovelChocie,
                             eType::NovelStaticFadeInOut}) {
        CVEventSystem::Handler::RegListner(panel, type);
    }
}

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

// A null on either side gives false, so two nulls do not count as the same object.
bool IsUnderOrIs(const Ref<Object>& object, const Ref<Object>& ancestor) {
    return object && ancestor && (object == ancestor || object->IsUnder(ancestor));
}

Routine FadeStill(Ref<Picture> still, float seconds, bool in, Callback<> done) {
    float elapsed = 0;
    still->SetAlpha(in ? 0 : 1);
    // A time of zero skips the loop, and the line after it sets the end value at once. With 2
    // seconds, after 0.5 the share is 0.25: alpha 0.25 on the way in, 0.75 on the way out.
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        const float share = std::min(1.0f, elapsed / std::max(seconds, 1e-6f));
        still->SetAlpha(in ? share : 1 - share);
    }
    still->SetAlpha(in ? 1 : 0);
    // A fade in ends here and never touches `done`, which is why ShowStill can pass null for it.
    if (in) co_return;
    done();
    still->SetEnabled(false);
}

Routine FadeCaption(Ref<Label> description, float seconds, Callback<> done) {
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        // The last frame can overshoot: at 1.02 of 1 second the result would be -0.02, so it is
        // held at 0.
        description->SetAlpha(std::max(0.0f, 1 - elapsed / seconds));
    }
    done();
}

void Dispatch(NovelPanel& panel, CVEventSystem::Msg::Base& msg) {
    namespace Msg = CVEventSystem::Msg;
    // The casts are unchecked and rely on Type naming the struct that was really sent.
    switch (msg.Type) {
        case CVEventSystem::eType::NovelTalk: return panel.OnTalk(static_cast<const Msg::NovelTalk&>(msg));
        case CVEventSystem::eType::NovelTalkFinish: return panel.OnTalkFinish();
        case CVEventSystem::eType::NovelBgName: return panel.OnBgName(static_cast<const Msg::NovelBgName&>(msg));
        case CVEventSystem::eType::NovelChocie: return panel.OnChoice(static_cast<const Msg::NovelChocie&>(msg));
        case CVEventSystem::eType::NovelStaticFadeInOut:
            return panel.OnStatic(static_cast<const Msg::NovelStaticFadeInOut&>(msg));
        default: return;
    }
}

void ShowNothingYet(NovelPanel& panel) {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        panel._texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
    // Measured before any choice has stretched the box. ShowChoices adds to this value, not to the
    // current height, so repeated choices do not pile up: three captions give this height plus two
    // rows.
    panel._widgetWrapperheight = static_cast<int>(panel._widgetWrapper->Height());
    for (const Ref<Object>& plate : panel._goSpeakerWrapper) SetActive(plate, false);
    SetActive(panel._goChoiceBg, false);
    SetActive(panel._goHistory, false);
    SetActive(panel._goTouch, false);
    SetActive(panel._playTween, false);
    panel._texStatic->SetEnabled(false);
    panel._lblBGname->GetObject()->SetActive(false);
    panel._lblBGDesc->GetObject()->SetActive(false);
}

void AddHistory(NovelPanel& panel, const std::string& speaker, const std::string& talk) {
    const Ref<Object> row = AddShellTemplate(UIDilogNovelHistory::kTemplate, panel._tableHistory->GetObject());
    if (!row) return;
    if (const Ref<UIDilogNovelHistory> entry = row->Get<UIDilogNovelHistory>()) {
        entry->SetDialogNovelHistory(speaker, talk);
    }
    panel._tableHistory->Reposition();
}

void ShowTalk(NovelPanel& panel, const CVEventSystem::Msg::NovelTalk& talk) {
    // All plates go off first, since the next speaker may stand in another place than the last
    // one.
    for (const Ref<Object>& plate : panel._goSpeakerWrapper) SetActive(plate, false);
    const size_t place = static_cast<size_t>(talk.position);
    if (place < panel._lblSpeakerName.size()) panel._lblSpeakerName[place]->SetPlainText(talk.speakerName);
    // A message without text stops here: the name label may have changed, but the old line stays,
    // no plate shows and the backlog gets no entry.
    if (!talk.talk.empty()) {
        SetActive(panel._playTween, true);
        panel._lblTalk->SetPlainText(talk.talk);
        panel._typewriter->Restart();
        if (!talk.speakerName.empty() && place < panel._goSpeakerWrapper.size()) {
            SetActive(panel._goSpeakerWrapper[place], true);
        }
        AddHistory(panel, talk.speakerName.empty() ? PilotName() : talk.speakerName, talk.talk);
    }
}

void ShowStill(NovelPanel& panel, const CVEventSystem::Msg::NovelStaticFadeInOut& still) {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        panel._texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
    // A fade still running would go on writing alpha each frame and fight the new state, so it
    // ends before any case is handled.
    panel.StopRoutine(kStillFade);
    switch (still.fadeInOut) {
        case 0:
            panel._texStatic->SetEnabled(true);
            panel._texStatic->SetAlpha(1);
            return;
        case 1:
            panel._texStatic->SetEnabled(true);
            panel.StartRoutine(FadeStill(panel._texStatic, still.fadeInOutTime, true, nullptr), kStillFade);
            return;
        case 2:
            panel.StartRoutine(FadeStill(panel._texStatic, still.fadeInOutTime, false, still.callback), kStillFade);
            return;
        default: return;
    }
}

}  // namespace corvane::NovelPanelParts
