// What the story's panel and the tutorial's dialogue panel do alike, written once for both: their starting look, a
// line with its name plate and its backlog entry, the choice rows and the height of their box, the still image's
// fades and the caption's. They read the widgets of the panels' common base.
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
#include "client/story/novel_panel.h"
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
void Dispatch(NovelPanel& panel, CVEventSystem::Msg::Base& msg);

// The panel as it starts: the still image on the stage's render texture, and nothing shown until a node asks.
void ShowNothingYet(NovelPanel& panel);
// One backlog entry.
void AddHistory(NovelPanel& panel, const std::string& speaker, const std::string& talk);

// A line: its speaker's plate (none for the pilot's own), the text typed out afresh and its backlog entry, headed by
// the pilot's name where the line has no speaker. The tap marker waits for the line's end.
void ShowTalk(NovelPanel& panel, const CVEventSystem::Msg::NovelTalk& talk);

// One row a caption, each calling `select(i)`; each row past the first makes the box a row taller.
template <class Select>
void ShowChoices(NovelPanel& panel, const std::vector<std::string>& captions, Select select) {
    for (const Ref<Object>& row : panel._wrapperTable->GetObject()->Children()) row->DestroyNow();
    for (size_t i = 0; i < captions.size(); ++i) {
        const Ref<Object> row = AddShellTemplate(UINovelChoice::kTemplate, panel._wrapperTable->GetObject());
        if (!row) continue;
        row->SetName(std::string(UINovelChoice::kTemplate) + "_" + std::to_string(i));
        row->Get<UINovelChoice>()->SetChoiceName(captions[i], select(i));
    }
    panel._wrapperTable->Reposition();
    const float rows = static_cast<float>(std::max<size_t>(captions.size(), 1));
    panel._widgetWrapper->SetSize(
        {panel._widgetWrapper->Width(), panel._widgetWrapperheight + NovelPanel::kChoiceRowHeight * (rows - 1)});
    SetActive(panel._goChoiceBg, true);
}

// The still image: 0 pops it up at once (also after a fade out has hidden it), 1 fades it in, 2 out.
void ShowStill(NovelPanel& panel, const CVEventSystem::Msg::NovelStaticFadeInOut& still);

}  // namespace corvane::NovelPanelParts
