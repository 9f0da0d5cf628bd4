// What the story's panel and the tutorial's dialogue panel do alike, written once for both: their starting look, a
// line with its name plate and its backlog entry, the choice rows and the height of their box, the still image's
// fades and the caption's. The panels keep the same named widgets, which these read.
//
//     NovelPanelParts::ShowTalk(*this, talk);
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/story/node.h"
#include "client/story/panel_dialog_novel.h"
#include "client/story/scene_dialog_novel.h"
#include "platform/engine/core/routine.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/layout/table.h"

namespace corvane::NovelPanelParts {

inline constexpr std::string_view kStillFade = "still fade";

// The name that heads the pilot's own lines: the stored one in viewer mode.
std::string PilotName();
// The conversation that presses and choices go to.
Ref<ConversationManager> Conversation();
void SetActive(const Ref<Object>& object, bool active);
bool IsUnderOrIs(const Ref<Object>& object, const Ref<Object>& ancestor);
// The still image fades in, or out and then hides, running `done` once it is out.
Routine FadeStill(Ref<Picture> still, float seconds, bool in, Callback<> done);
// The caption's description fades out over `seconds`; then `done` runs.
Routine FadeCaption(Ref<Label> description, float seconds, Callback<> done);

// The panel hears the five story messages, which `Dispatch` hands to its handlers.
void Listen(CVEventSystem::Listener* panel);

template <class Panel>
void Dispatch(Panel& panel, CVEventSystem::Msg::Base& msg) {
    namespace Msg = CVEventSystem::Msg;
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

// The panel as it starts: the still image on the stage's render texture, and nothing shown until a node asks.
template <class Panel>
void ShowNothingYet(Panel& panel) {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        panel._texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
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

template <class Panel>
void AddHistory(Panel& panel, const std::string& speaker, const std::string& talk) {
    const Ref<Object> row = AddShellTemplate(UIDilogNovelHistory::kTemplate, panel._tableHistory->GetObject());
    if (!row) return;
    if (const Ref<UIDilogNovelHistory> entry = row->template Get<UIDilogNovelHistory>()) {
        entry->SetDialogNovelHistory(speaker, talk);
    }
    panel._tableHistory->Reposition();
}

// A line: its speaker's plate (none for the pilot's own), the text typed out afresh and its backlog entry, headed by
// the pilot's name where the line has no speaker. The tap marker waits for the line's end.
template <class Panel>
void ShowTalk(Panel& panel, const CVEventSystem::Msg::NovelTalk& talk) {
    for (const Ref<Object>& plate : panel._goSpeakerWrapper) SetActive(plate, false);
    const size_t place = static_cast<size_t>(talk.position);
    if (place < panel._lblSpeakerName.size()) panel._lblSpeakerName[place]->SetPlainText(talk.speakerName);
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

// One row a caption, each calling `select(i)`; each row past the first makes the box a row taller.
template <class Panel, class Select>
void ShowChoices(Panel& panel, const std::vector<std::string>& captions, Select select) {
    for (const Ref<Object>& row : panel._wrapperTable->GetObject()->Children()) row->DestroyNow();
    for (size_t i = 0; i < captions.size(); ++i) {
        const Ref<Object> row = AddShellTemplate(UINovelChoice::kTemplate, panel._wrapperTable->GetObject());
        if (!row) continue;
        row->SetName(std::string(UINovelChoice::kTemplate) + "_" + std::to_string(i));
        row->template Get<UINovelChoice>()->SetChoiceName(captions[i], select(i));
    }
    panel._wrapperTable->Reposition();
    const float rows = static_cast<float>(std::max<size_t>(captions.size(), 1));
    panel._widgetWrapper->SetSize(
        {panel._widgetWrapper->Width(), panel._widgetWrapperheight + Panel::kChoiceRowHeight * (rows - 1)});
    SetActive(panel._goChoiceBg, true);
}

// The still image: 0 pops it up at once (also after a fade out has hidden it), 1 fades it in, 2 out.
template <class Panel>
void ShowStill(Panel& panel, const CVEventSystem::Msg::NovelStaticFadeInOut& still) {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) {
        panel._texStatic->Art = story->pcRenderTexture[Scene_DialogNovel::kStillImageTexture];
    }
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

template <class Panel>
int ChoiceCount(const Panel& panel) {
    return panel._goChoiceBg->IsActiveSelf() ? panel._wrapperTable->GetObject()->ChildCount() : 0;
}

}  // namespace corvane::NovelPanelParts
