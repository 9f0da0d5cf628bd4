// Shakes a camera for a while and then removes itself. Every shake on one camera shares a single rest position, the
// one the camera had when the first of them began, so that shakes that overlap never leave the camera displaced.
#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class CameraShake : public Component {
public:
    static constexpr float kDefaultAmount = 4.7f;

    void Shake(float seconds, float amount, float decreaseFactor);
    void Reset();
    // Ends the shake now, back at rest, without calling callbackEnd.
    void ResetPositonDestroy();
    // How many shakes run on that camera.
    static int RunningOn(const Object& camera);

    Ref<Object> camTransform;
    float shake = 1;
    float shakeAmount = kDefaultAmount;
    float decreaseFactor = 1;
    Callback<> callbackEnd;

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Finish();

    Vec3 originalPos{0};
    bool _joined = false;
};

}  // namespace corvane
