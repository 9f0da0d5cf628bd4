// The stage far off every scene on which a screen films one character's model into a picture of its own: a camera
// framed so that a model standing at the stage's feet fills the picture, and the texture that it draws into.
//
//     const Ref<Camera> camera = ModelStage::MakeCamera("RewardModelCamera", {-4000, 0, 0});
//     texture = ModelStage::Film(camera, _texPcIcon, "CharacterRenderTexture_Left", 720, 900);
//     ModelStage::Place(row.PC2DModelID, camera->GetObject());
#pragma once

#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/ref.h"

namespace corvane {

class Camera;
class Object;
class Picture;
class RenderTexture;

namespace ModelStage {

// A camera of its own object, `name`, standing at `at`.
Ref<Camera> MakeCamera(std::string_view name, Vec3 at);
// The camera films into a new texture of the size, which `shown` shows.
Shared<RenderTexture> Film(const Ref<Camera>& camera, const Ref<Picture>& shown, std::string_view name, int width,
                           int height);
// The character's model, loaded under the camera and standing at the stage's feet; none where it cannot load.
Ref<Object> Place(std::string_view model, const Ref<Object>& camera);

}  // namespace ModelStage
}  // namespace corvane
