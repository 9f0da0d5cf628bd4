/*
 * Films a model into a texture through a camera of its own. MakeCamera sets up the orthographic
 * camera, Film makes one new texture both its target and the picture's art, and Place hangs the
 * model under the camera's object, so the model keeps its framing wherever the camera stands.
 */
#include "client/resources/model_stage.h"

#include <string>

#include "client/resources/resource_manager.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/image.h"

namespace corvane::ModelStage {

namespace {

// The model's feet below the camera, and the half height of the picture about it.
constexpr Vec3 kFeet{0, -2.35f, 0};
// The picture reaches 2.6 below the camera and the feet stand at 2.35, which leaves a margin of
// 0.25 under them.
constexpr float kFraming = 2.6f;

}  // namespace

Ref<Camera> MakeCamera(std::string_view name, Vec3 at) {
    const Ref<Object> holder = Object::Create(std::string(name));
    holder->SetPosition(at);
    const Ref<Camera> camera = holder->Add<Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = kFraming;
    camera->Depth = -50;
    camera->BackgroundColor = Color::Clear();
    return camera;
}

Shared<RenderTexture> Film(const Ref<Camera>& camera, const Ref<Picture>& shown, std::string_view name, int width,
                           int height) {
    auto texture = std::make_shared<RenderTexture>(width, height, std::string(name));
    camera->TargetTexture = texture;
    shown->Art = texture;
    return texture;
}

Ref<Object> Place(std::string_view model, const Ref<Object>& camera) {
    const Ref<Object> placed = ResourceManager::LoadCharacter2D(model, camera, true);
    if (placed) placed->SetLocalPosition(kFeet);
    return placed;
}

}  // namespace corvane::ModelStage
