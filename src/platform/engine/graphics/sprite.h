// A named rectangle of an atlas page, with its pivot and nine-slice borders.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/graphics/texture.h"

namespace corvane {

struct Borders {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Borders&) const = default;
};

struct Sprite {
    static constexpr std::string_view kExtension = ".sprite";
    static constexpr bool kReleasedWhenUnused = true;
    static Shared<Sprite> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
    // The whole of a texture, with the pivot in the middle.
    static Shared<Sprite> FromTexture(Shared<Texture> texture, float pixelsPerUnit = 100);
    // A white spot that fades towards its rim: what particles, lines and trails without a sprite are made of.
    static const Shared<Sprite>& SoftDot();

    std::string Name;
    Shared<Texture> Page;
    PixelRect Area;
    // 0 to 1 from the bottom left.
    Vec2 Pivot{0.5f};
    // In pixels.
    Borders Border;
    float PixelsPerUnit = 100;

    Vec2 PixelSize() const { return {Area.width, Area.height}; }
    Vec2 UnitSize() const { return PixelSize() / PixelsPerUnit; }
    // `min` is the top left corner, `max` the bottom right.
    Rect Uv() const { return Page->UvOf(Area); }
    // `point` is 0 to 1 from the sprite's bottom left.
    Vec2 UvAt(Vec2 point) const {
        return (Vec2(Area.x, Area.y) + PixelSize() * Vec2(point.x, 1 - point.y)) / Page->Size();
    }
};

}  // namespace corvane
