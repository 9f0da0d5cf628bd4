// Shakes the battle's main camera as a clip's camera-shake event asks: for that many seconds, by the amount its text
// reads as. Nothing happens outside a battle that has its camera. MapCameraControl.IsShake stays up while any shake
// of the camera still runs.
#pragma once

#include <string_view>

namespace corvane {

void ShakeBattleCamera(float seconds, std::string_view amount);
void ShakeBattleCamera(float seconds, float amount);

}  // namespace corvane
