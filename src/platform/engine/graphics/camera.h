// Looks along its object's +z and draws the renderers on its layers to the screen or to a render texture.
#pragma once

#include <vector>

#include "platform/base/named_enum.h"
#include "platform/engine/core/listed.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/engine/physics/ray.h"

namespace corvane {

// There is no depth buffer, so `Nothing` simply draws over the cameras before it.
NAMED_ENUM(ClearMode, uint8_t, SolidColor, Nothing);

class Camera : public Listed<Camera> {
public:
    static void Describe(Binder<Camera>& b);

    static constexpr int kInterfaceLayers = 1 << Layers::UI | 1 << Layers::UI2;

    bool Orthographic = true;
    // Half the height of what an orthographic camera sees.
    float OrthographicSize = 5;
    // Vertical, for a perspective camera.
    float FieldOfView = 60;
    float NearClip = -1000;
    float FarClip = 1000;
    // Cameras draw by ascending depth; those with a target texture come before all others.
    float Depth = 0;
    // Bit n stands for layer n.
    int CullingMask = ~kInterfaceLayers;
    ClearMode Clear = ClearMode::SolidColor;
    Color BackgroundColor = Color::Clear();
    // The part of the target that is drawn on, 0 to 1 from the bottom left.
    Rect Viewport{{0, 0}, {1, 1}};
    // Renderers further along this world axis draw first; zero stands for the viewing direction.
    Vec3 SortAxis{0};
    bool IsMain = false;
    Shared<RenderTexture> TargetTexture;

    // The first enabled camera marked IsMain, or none.
    static Ref<Camera> Main();
    // The enabled cameras, in drawing order.
    static std::vector<Ref<Camera>> All();
    // The topmost enabled camera that shows the layer, one that draws to the screen if there is any; or none.
    static Ref<Camera> ForLayer(int layer);

    bool Sees(int layer) const { return (CullingMask >> layer & 1) != 0; }
    // The viewport in pixels of the target, from the bottom left.
    Rect ScreenRect() const;
    // The same viewport in the pixels that the target holds on the GPU, where the camera's drawing lands: a render
    // texture shown smaller than its size holds fewer (RenderTexture::Coarseness).
    Rect PixelRect() const;
    float Aspect() const;
    Vec3 Forward() const;
    Mat4 WorldToClip() const;

    // In screen and viewport points z is the distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    // The screen rectangle that a box of the world covers: the one around its eight corners.
    Rect WorldToScreenRect(const Bounds& world) const;
    // Starts on the near plane, or at the camera when that plane lies behind it.
    Ray ScreenPointToRay(Vec2 screen) const;

    // Draws into TargetTexture now, enabled or not.
    void Render();

private:
    // Left, bottom, width and height.
    void SetViewport(Vec4 area) { Viewport = {{area.x, area.y}, {area.x + area.z, area.y + area.w}}; }
    Vec2 TargetSize() const;
    float Near() const;
    Vec2 HalfExtentAt(float distance) const;
};

}  // namespace corvane
