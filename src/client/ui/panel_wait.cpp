#include "client/ui/panel_wait.h"

#include <algorithm>
#include <vector>

#include "client/app/event_messages.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Wait);

namespace {

// Every live overlay, oldest first. The newest is the current one; destroying an older one leaves it current.
std::vector<Ref<Panel_Wait>>& Live() {
    static auto& live = *new std::vector<Ref<Panel_Wait>>;
    std::erase_if(live, [](const Ref<Panel_Wait>& wait) { return !wait; });
    return live;
}

}  // namespace

void Panel_Wait::Describe(Binder<Panel_Wait>& b) {
    b.FIELD(_goIndicator).OPTIONAL(_goSpinner).OPTIONAL(SpinDegreesPerSecond).METHOD(OnBtnCheat);
}

Ref<Panel_Wait> Panel_Wait::GetInstance() {
    const auto& live = Live();
    return live.empty() ? nullptr : live.back();
}

bool Panel_Wait::IsAnyShown() {
    return !Live().empty();
}

void Panel_Wait::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::DestoryIndicator) return;
    // The title's overlay stays until the title removes it.
    if (GetObject()->Name() != std::string(kTitleTemplate) + "(Clone)") GetObject()->Destroy();
}

void Panel_Wait::DestroyAll() {
    for (const Ref<Panel_Wait>& wait : Refs<Panel_Wait>(Live())) DestroyNow(wait->GetObject());
}

void Panel_Wait::HideIndicator() {
    _goIndicator->SetActive(false);
}

void Panel_Wait::OnCreate() {
    Live().push_back(this);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::DestoryIndicator);
    if (Scenes::ActiveName() == "Scene_DialogNovel") GetObject()->SetLayerRecursively(Layers::UI2);
}

void Panel_Wait::Update() {
    if (!_goSpinner) return;
    // Real time: a wait under a paused or slowed battle still turns.
    const Vec3 angles = _goSpinner->LocalEulerAngles();
    _goSpinner->SetLocalEulerAngles({angles.x, angles.y, angles.z - SpinDegreesPerSecond * Time::RealDelta()});
}

void Panel_Wait::OnDestroy() {
    // Only this overlay goes: another one still shown keeps the back key blocked.
    std::erase(Live(), Ref<Panel_Wait>(this));
    CVEventSystem::Handler::RemoveListner(this);
}

}  // namespace corvane
