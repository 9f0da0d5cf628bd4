// The overlay that covers the screen while the client waits for a reply or a scene: it takes every touch, shows a
// spinner, and while any overlay exists the back key does nothing. Each opener holds its own overlay; the newest is
// the current one. The title scene's variant stays when a failed request removes the others.
#pragma once

#include <string_view>

#include "client/app/event_bus.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/listed.h"

namespace corvane {

class Panel_Wait : public Component, public CVEventSystem::Listener {
public:
    static constexpr std::string_view kTemplate = "Panel_Wait";
    static constexpr std::string_view kTitleTemplate = "Panel_TitleWait";
    static void Describe(Binder<Panel_Wait>& b);

    // The spinner.
    Ref<Object> _goIndicator;
    // Turns while the overlay waits.
    Ref<Object> _goSpinner;
    float SpinDegreesPerSecond = 240;

    // The newest overlay that still exists, or none.
    static Ref<Panel_Wait> GetInstance();
    // Any overlay at all, old or new: the back key stays blocked until the last one goes.
    static bool IsAnyShown();
    // Every overlay, the title's too.
    static void DestroyAll();

    // Leaves the touch block in place.
    void HideIndicator();
    void OnBtnCheat() {}

    // A request or the connection failed (DestoryIndicator): every overlay but the title's removes itself.
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace corvane
