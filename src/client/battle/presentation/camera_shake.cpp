#include "client/battle/presentation/camera_shake.h"

#include <map>

#include "platform/base/random.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(CameraShake);

namespace {

// Where each shaken camera rests, and how many shakes share that rest.
struct Rest {
    Vec3 position{0};
    int shakes = 0;
};

std::map<const Object*, Rest>& Rests() {
    static std::map<const Object*, Rest> rests;
    return rests;
}

Vec3 InsideUnitSphere() {
    Random& random = Random::Global();
    while (true) {
        const Vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

}  // namespace

int CameraShake::RunningOn(const Object& camera) {
    const auto rest = Rests().find(&camera);
    return rest == Rests().end() ? 0 : rest->second.shakes;
}

void CameraShake::OnCreate() {
    if (!camTransform) camTransform = GetObject();
}

void CameraShake::OnEnable() {
    Rest& rest = Rests()[camTransform.Get()];
    // A shake that begins during another must not take the jittered position for the camera's rest.
    if (rest.shakes == 0) rest.position = camTransform->LocalPosition();
    ++rest.shakes;
    _joined = true;
    originalPos = rest.position;
}

void CameraShake::OnDisable() {
    if (!_joined) return;
    _joined = false;
    const auto rest = Rests().find(camTransform.Get());
    if (rest == Rests().end()) return;
    if (--rest->second.shakes <= 0) Rests().erase(rest);
}

void CameraShake::Shake(float seconds, float amount, float decrease) {
    shake = seconds;
    shakeAmount = amount;
    decreaseFactor = decrease;
}

void CameraShake::Reset() {
    shake = 0;
    shakeAmount = kDefaultAmount;
    decreaseFactor = 1;
}

void CameraShake::Update() {
    if (shake > 0) {
        camTransform->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        shake -= Time::Delta() * decreaseFactor;
        return;
    }
    if (const Callback<> done = callbackEnd) done();
    Finish();
}

void CameraShake::ResetPositonDestroy() {
    Finish();
}

void CameraShake::Finish() {
    shake = 0;
    // Another shake still running keeps the camera moving; the last one to end puts it back.
    if (RunningOn(*camTransform) <= 1) camTransform->SetLocalPosition(originalPos);
    OnDisable();
    callbackEnd = nullptr;
    RemoveNow();
}

}  // namespace corvane
