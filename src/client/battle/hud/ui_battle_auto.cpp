/*
 * Runs the cool-down as a routine that each auto-battle packet starts: it switches the cool-down
 * box on, drains the image's fill from 1 to 0 and switches the box off. The component listens from
 * OnCreate until OnDestroy.
 */
#include "client/battle/hud/ui_battle_auto.h"

#include "client/app/event_manager.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UIBattleAuto);

void UIBattleAuto::Describe(Binder<UIBattleAuto>& b) {
    b.FIELD(_sprAutoCooltime).FIELD(_boxAutoCooltime);
}

void UIBattleAuto::OnCreate() {
    EventManager::BattleStartListening(this, &UIBattleAuto::HandlerPacketSetAuto);
}

void UIBattleAuto::OnDestroy() {
    EventManager::StopListening(this);
}

void UIBattleAuto::HandlerPacketSetAuto(const S2C_SET_AUTO&) {
    // A packet during the wait begins it anew; without the stop, two routines would write the same
    // fill.
    StopRoutine("coAutoBtnCoolTime");
    StartRoutine(coAutoBtnCoolTime(), "coAutoBtnCoolTime");
}

Routine UIBattleAuto::coAutoBtnCoolTime() {
    _boxAutoCooltime->GetObject()->SetActive(true);
    float left = kCoolSeconds;
    _sprAutoCooltime->FillAmount = 1;
    _sprAutoCooltime->MarkChanged();
    // Each frame takes its time off the wait, this one included; the first frame that finds none left lets go.
    while (left > 0) {
        left -= Time::Delta();
        // The last frame can overshoot, as 0.01 less 0.03, so the fill is held at 0.
        _sprAutoCooltime->FillAmount = std::max(0.0f, left / kCoolSeconds);
        _sprAutoCooltime->MarkChanged();
        co_await NextFrame();
    }
    _boxAutoCooltime->GetObject()->SetActive(false);
}

}  // namespace corvane
