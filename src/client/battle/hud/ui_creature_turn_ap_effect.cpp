/*
 * Plays the filling of a creature's action-point pips. SetTurnApEffect stores the two totals and
 * places the effect, then InitTurnApEffect clears the display and starts FillPips, which reads
 * those totals and raises End when done. MoveEnd is only cleared here.
 */
#include "client/battle/hud/ui_creature_turn_ap_effect.h"

#include "client/battle/creatures/creature.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UICreatureTurnApEffect);

void UICreatureTurnApEffect::Describe(Binder<UICreatureTurnApEffect>& b) {
    b.FIELD(_goTurnAps).FIELD(_lblEffect).FIELD(_waitTime).FIELD(_filledSpeed).FIELD(_posY);
}

void UICreatureTurnApEffect::SetTurnApEffect(double before, double current, const Ref<Creature>& creature) {
    beforeTurnAp = before;
    currentTurnAp = current;
    _creature = creature;
    if (!creature || !Camera::Main()) return;
    const Ref<Object> point = creature->GetSpecialTransform(_posType);
    Common::SetViewPointMainCam(point ? point->Position() : creature->GetObject()->Position(), *GetObject());
    const Vec3 placed = GetObject()->LocalPosition();
    // The lift is added after the projection, in local interface units, so it does not vary with
    // the creature's distance from the camera.
    GetObject()->SetLocalPosition({placed.x, placed.y + _posY, 0});
}

void UICreatureTurnApEffect::InitTurnApEffect() {
    for (const Ref<Object>& pip : _goTurnAps) pip->SetActive(false);
    _lblEffect->GetObject()->SetActive(false);
    End = false;
    MoveEnd = false;
    StartRoutine(FillPips(), "FillPips");
}

Routine UICreatureTurnApEffect::FillPips() {
    const int pips = static_cast<int>(_goTurnAps.size());
    int k = 0;
    // A fractional total lights the begun pip too: 2.5 points light three.
    for (; k < beforeTurnAp; ++k) {
        if (k < pips) _goTurnAps[k]->SetActive(true);
    }
    co_await NextFrame();
    // Shares the fill time among the gained points: from 2 to 5 with 0.3 s, each waits 0.1 s. The
    // test avoids dividing by zero when nothing was gained.
    const float step = currentTurnAp > k ? _filledSpeed / static_cast<float>(currentTurnAp - k) : 0.0f;
    bool ready = false;
    for (; k < currentTurnAp; ++k) {
        // Points past the row have no pip; the count goes on so that the ready text still shows.
        if (k < pips) _goTurnAps[k]->SetActive(true);
        // Checked for gained points only, and ready keeps the text from being set again on later
        // ones.
        if (k >= Const::ACTIVE_ROUND && !ready) {
            _lblEffect->SetText(Common::COLOR_GREEN + Localization::Get(271) + Common::COLOR_END);
            _lblEffect->GetObject()->SetActive(true);
            ready = true;
        }
        co_await Seconds(step);
    }
    co_await Seconds(_waitTime);
    End = true;
}

}  // namespace corvane
