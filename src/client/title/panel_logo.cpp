/*
 * Starts the logo transparent and, once its presentation has played, adds the rating notice and
 * runs the callback after kRatingSeconds.
 */
#include "client/title/panel_logo.h"

#include "client/app/shell_hooks.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Logo);

void Panel_Logo::Describe(Binder<Panel_Logo>& b) {
    b.FIELD(_texLogo).METHOD(OnFinished);
}

void Panel_Logo::Start() {
    _texLogo->SetAlpha(0);
}

void Panel_Logo::OnFinished() {
    // A repeated finish while the hand-over is pending would otherwise add a second notice.
    if (HasCall("HandOver")) return;
    AddShellTemplate("Panel_Rating");
    CallAfter("HandOver", kRatingSeconds, [this] {
        // Moved out before the call, so the member is already empty if the callback sets a new
        // one.
        const Callback<> callback = std::move(eventCallback);
        eventCallback = nullptr;
        callback();
    });
}

}  // namespace corvane
