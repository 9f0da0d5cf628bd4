/*
 * Starts a shake on the main camera and ties the control's IsShake flag to it, lowering the flag
 * from the shake's end callback. An amount given as text must parse as a number, even when there
 * is no camera to shake.
 */
#include "client/battle/presentation/battle_camera_shake.h"

#include "client/battle/presentation/camera_shake.h"
#include "client/battle/presentation/map_camera_control.h"
#include "platform/base/numbers.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {

void ShakeBattleCamera(float seconds, std::string_view amount) {
    const std::optional<float> strength = TryParse<float>(amount);
    Require(strength.has_value(), "a camera shake's amount reads '{}', which is no number", amount);
    ShakeBattleCamera(seconds, *strength);
}

void ShakeBattleCamera(float seconds, float amount) {
    const Ref<MapCameraControl> control = MapCameraControl::GetInstance();
    if (!control) return;
    const Ref<Camera> camera = control->GetMainCamera();
    if (!camera) return;
    const Ref<CameraShake> shake = camera->GetObject()->Add<CameraShake>();
    shake->Shake(seconds, amount, 1);
    control->IsShake = true;
    // The control is looked up again because it may be gone by the time the shake ends. A count of
    // one still lowers the flag; with two or more running, a later end does it.
    shake->callbackEnd = Unowned([object = Ref<Object>(camera->GetObject())] {
        const Ref<MapCameraControl> owner = MapCameraControl::GetInstance();
        if (owner && (!object || CameraShake::RunningOn(*object) <= 1)) owner->IsShake = false;
    });
}

}  // namespace corvane
