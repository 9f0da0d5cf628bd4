/*
 * Lets events in a cut-in's clip steer the global time scale. In a battle stage the event's value
 * is multiplied by the chosen game speed, and the time scaler gets the stretch between the two
 * marker events; elsewhere the value is set as it stands. EventTimeScaleEnd has an empty body
 * because it serves as a mark whose time is looked up.
 */
#include "client/battle/hud/ui_cut_scene_animator.h"

#include <algorithm>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/presentation/time_scaler.h"
#include "client/rules/common.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(UICutSceneAnimator);

void UICutSceneAnimator::Describe(Binder<UICutSceneAnimator>& b) {
    b.OPTIONAL(_clip).METHOD(EventTimeScale).METHOD(EventTimeScaleEnd).METHOD(EventHide);
}

float UICutSceneAnimator::GetEventTime(std::string_view name) const {
    const Ref<Animator> animator = GetObject()->Get<Animator>();
    if (!animator) return 0;
    const Shared<AnimationClip> clip = _clip.empty() ? animator->CurrentClip() : animator->FindClip(_clip);
    if (!clip) return 0;
    const auto found = std::ranges::find(clip->Events.rbegin(), clip->Events.rend(), name, &AnimationEvent::name);
    return found == clip->Events.rend() ? 0 : found->time;
}

void UICutSceneAnimator::EventTimeScale(float time) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (GameManager::Instance()->CurrentSceneType != eSceneType::BATTLESTAGE || !battle) {
        Time::SetScale(time);
        return;
    }
    const float start = GetEventTime("EventTimeScale");
    const float end = GetEventTime("EventTimeScaleEnd");
    // A speed outside the table is pulled to its nearest entry, so the index below stays in range.
    const int speed = std::clamp(battle->GameSpeed, 0, static_cast<int>(std::size(Common::GameSpeedArray)) - 1);
    Time::SetScale(time * Common::GameSpeedArray[speed]);
    // With the marks at 0.4 and 1.0 the scaler is given 0.6, measured on the clip's own timeline.
    TimeScaler::Instance()->Set_ForDuration(time, end - start);
}

void UICutSceneAnimator::EventHide() {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::BattleCutinHide{});
}

}  // namespace corvane
