// Shows a sprite of an atlas: whole, sliced into nine, tiled, or filled part way for bars and timers.
//
//     <Image sprite="frame_window" type="Sliced" size="900 520" color="#2a3440ff"/>
//     <Image sprite="bar_hp" type="Filled" fillDirection="Horizontal" fillAmount="0.6"/>
#pragma once

#include "platform/widgets/core/widget.h"

namespace corvane {

NAMED_ENUM(ImageType, uint8_t, Simple, Sliced, Tiled, Filled);
// Radial fills start at the top and turn clockwise, about the centre; Radial90 about the bottom left corner.
NAMED_ENUM(FillDirection, uint8_t, Horizontal, Vertical, Radial90, Radial180, Radial360);

class Image : public Widget {
public:
    static void Describe(Binder<Image>& b);

    Shared<Sprite> Art;
    ImageType Type = ImageType::Simple;
    FillDirection Direction = FillDirection::Horizontal;
    // 0 to 1.
    float FillAmount = 1;
    // Fills from the right, the top, or anticlockwise.
    bool FillInvert = false;
    // A sliced sprite without its middle: a frame.
    bool FillCenter = true;
    bool FlipX = false;
    bool FlipY = false;
    // Touches land only where the sprite's alpha is above this, as on a round or angled button; 0 takes the whole
    // rectangle.
    float HitAlpha = 0;

    void MakePixelPerfect() override;

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override;
    bool HitsShape(Vec2 local) const override;

private:
    struct Shape {
        const Sprite* art = nullptr;
        ImageType type{};
        FillDirection direction{};
        float amount = 0;
        bool invert = false, center = false, flipX = false, flipY = false;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const {
        return {Art.get(), Type, Direction, FillAmount, FillInvert, FillCenter, FlipX, FlipY};
    }
    void AddFilled(Mesh& mesh, const Rect& area) const;

    Shape _shape;
    Shared<Sprite> _builtArt;
};

// Shows a whole texture, such as a render texture or a background picture, or a part of it. A backdrop that must
// fill the window whatever its shape covers it: it keeps its shape and grows from its given size until no edge of the
// interface's visible area is left bare, cutting what lies beyond.
//
//     <Picture texture="bg_lobby" size="1920 1080" cover="true"/>
class Picture : public Widget {
public:
    static void Describe(Binder<Picture>& b);

    Shared<Texture> Art;
    // Of the texture, from its top left corner.
    Rect Uv{{0, 0}, {1, 1}};
    bool CoversScreen = false;

    void MakePixelPerfect() override;

protected:
    void Fill(Mesh& mesh) override;
    bool IsStale() override;
    void BeforeLayout() override;

private:
    void SetUv(Vec4 area) { Uv = {{area.x, area.y}, {area.z, area.w}}; }
    const Texture* _builtArt = nullptr;
    Shared<Texture> _kept;
    Rect _builtUv;
    // The size as authored, from which covering grows.
    std::optional<Vec2> _givenSize;
};

}  // namespace corvane
