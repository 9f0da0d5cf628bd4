/*
 * Makes sprites from a bundle's text description, from a whole texture, or as a generated dot.
 * Each ends up with a page, the area it uses there and a scale in pixels per unit.
 */
#include "platform/engine/graphics/sprite.h"

#include <sstream>

#include "platform/engine/assets/assets.h"

namespace corvane {

Shared<Sprite> Sprite::Decode(Bundle& bundle, std::string_view name, std::string_view bytes) {
    auto sprite = MakeShared<Sprite>();
    sprite->Name = name;
    std::string page;
    PixelRect& area = sprite->Area;
    Borders& border = sprite->Border;
    std::istringstream text{std::string(bytes)};
    // The order of these reads is the file format. One missing or unreadable number fails the
    // stream, and with it the check below.
    text >> page >> area.x >> area.y >> area.width >> area.height >> sprite->Pivot.x >> sprite->Pivot.y >>
        border.left >> border.top >> border.right >> border.bottom >> sprite->PixelsPerUnit;
    Require(!text.fail() && !area.IsEmpty() && sprite->PixelsPerUnit > 0, "The sprite '{}' is malformed", name);

    sprite->Page = bundle.Load<Texture>(page);
    Require(sprite->Page, "The page '{}' of the sprite '{}' is missing", page, name);
    return sprite;
}

Shared<Sprite> Sprite::FromTexture(Shared<Texture> texture, float pixelsPerUnit) {
    auto sprite = MakeShared<Sprite>();
    sprite->Name = texture->Name();
    sprite->Area = {0, 0, texture->Width(), texture->Height()};
    // Moved last, since the name and size above are still read from it.
    sprite->Page = std::move(texture);
    sprite->PixelsPerUnit = pixelsPerUnit;
    return sprite;
}

const Shared<Sprite>& Sprite::SoftDot() {
    // Built on the first call and shared by all later ones.
    static const Shared<Sprite> dot = [] {
        constexpr int kSide = 64;
        constexpr float kRadius = (kSide - 1) / 2.0f;
        constexpr float kSolidCore = 0.2f;
        Bitmap pixels(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Distance is 0 at the centre and 1 at the middle of each side. Alpha is full up
                // to 0.2, half at 0.6 and nothing from 1 outwards, so the corners are clear.
                const float fade = glm::smoothstep(kSolidCore, 1.0f, glm::length(Vec2(x, y) / kRadius - 1.0f));
                pixels.At(x, y) = Rgba::From(Color::White().WithAlpha(1 - fade));
            }
        }
        return FromTexture(Texture::FromBitmap(std::move(pixels), "soft dot"));
    }();
    return dot;
}

}  // namespace corvane
