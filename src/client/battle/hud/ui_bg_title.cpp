/*
 * Fills the title's two labels and, from Start, runs a routine that waits for the length of the
 * animation and then destroys the whole object, so the texts have to be set before that wait is
 * over.
 */
#include "client/battle/hud/ui_bg_title.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIBGtitle);

void UIBGtitle::Describe(Binder<UIBGtitle>& b) {
    b.FIELD(_lblLocation).FIELD(_lblChapter).FIELD(_animator);
}

void UIBGtitle::Start() {
    StartRoutine(DestroyAtTheEnd(), "DestroyAtTheEnd");
}

void UIBGtitle::SetLocationText(const std::string& stageText, const std::string& chapterText) {
    _lblLocation->SetText(stageText);
    _lblChapter->SetText(chapterText);
}

Routine UIBGtitle::DestroyAtTheEnd() {
    co_await Seconds(_animator->Length());
    GetObject()->Destroy();
}

}  // namespace corvane
