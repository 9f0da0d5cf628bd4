/*
 * Builds the meshes of sprites and plain textures, and tells whether a touch hits a visible part
 * of a sprite. Fill records what the mesh was built from and IsStale compares that with the
 * present state, so whatever changes the mesh must be part of that comparison. Partly filled
 * images are a cut rectangle or a fan of triangles, worked out from angles by the helpers at the
 * top.
 */
#include "platform/widgets/controls/image.h"

#include <algorithm>

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// Clockwise from straight up.
Vec2 Heading(float degrees) {
    return {std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)};
}

// The inverse of Heading, hence x before y: (1, 0) gives 90 and (-1, 0) gives -90.
float AngleOf(Vec2 offset) {
    return std::atan2(offset.x, offset.y) * kRadToDeg;
}

// Where a ray from a point inside the rectangle leaves it.
Vec2 Exit(const Rect& area, Vec2 from, Vec2 direction) {
    float nearest = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // Besides avoiding a division by zero, this drops rounding noise. The cosine of 90 degrees
        // may come out as a tiny negative number, and from a centre on the bottom edge that would
        // end the ray at once.
        if (std::abs(direction[axis]) < 1e-6f) continue;
        const float bound = direction[axis] > 0 ? area.max[axis] : area.min[axis];
        // The bound reached first is the exit: from the middle of a 100 by 100 square at 45
        // degrees, both lie about 70.7 away, which is the corner.
        nearest = std::min(nearest, (bound - from[axis]) / direction[axis]);
    }
    return from + direction * std::max(nearest, 0.0f);
}

struct Sweep {
    Vec2 center;  // 0 to 1 of the area
    float start;
    float degrees;
};

// Angles run clockwise from up: the quarter turns about the bottom left corner, the half about the
// middle of the bottom edge from left to right, and the full circle about the centre.
Sweep SweepOf(FillDirection direction) {
    switch (direction) {
        case FillDirection::Radial90: return {{0, 0}, 0, 90};
        case FillDirection::Radial180: return {{0.5f, 0}, -90, 180};
        default: return {{0.5f, 0.5f}, 0, 360};
    }
}

}  // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(Picture);

void Image::Describe(Binder<Image>& b) {
    b.Field("sprite", &Image::Art).Field("type", &Image::Type).Field("fillDirection", &Image::Direction);
    b.Field("fillAmount", &Image::FillAmount).Field("fillInvert", &Image::FillInvert);
    b.Field("fillCenter", &Image::FillCenter).Field("flipX", &Image::FlipX).Field("flipY", &Image::FlipY);
    b.Field("hitAlpha", &Image::HitAlpha);
}

// Maps the point back to a pixel of the sprite and compares its alpha. For a sliced sprite the
// borders map one to one and the middle is scaled: 30 pixels with borders of 10, drawn 110 wide,
// give pixel 5 at offset 5, 15 at 55 and 25 at 105.
bool Image::HitsShape(Vec2 local) const {
    if (HitAlpha <= 0 || !Art) return true;
    const Rect area = LocalRect();
    const Vec2 pixels = Art->PixelSize();
    const std::array<float, 2> lowBorder{Art->Border.left, Art->Border.bottom};
    const std::array<float, 2> highBorder{Art->Border.right, Art->Border.top};
    Vec2 pixel(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float offset = local[axis] - area.min[axis];
        const float size = std::max(area.Size()[axis], 1e-6f);
        const float middle = size - lowBorder[axis] - highBorder[axis];
        if (Type != ImageType::Sliced || middle <= 0) {
            pixel[axis] = offset / size * pixels[axis];
        } else if (offset < lowBorder[axis]) {
            pixel[axis] = offset;
        } else if (size - offset < highBorder[axis]) {
            pixel[axis] = pixels[axis] - (size - offset);
        } else {
            const float inner = pixels[axis] - lowBorder[axis] - highBorder[axis];
            pixel[axis] = lowBorder[axis] + (offset - lowBorder[axis]) / middle * inner;
        }
    }
    if (FlipX) pixel.x = pixels.x - pixel.x;
    if (FlipY) pixel.y = pixels.y - pixel.y;
    // Rows of the page run down from its top.
    const int column = Art->Area.x + std::clamp(static_cast<int>(pixel.x), 0, Art->Area.width - 1);
    // The clamp keeps a touch on the very edge inside the sprite's area, so it does not read a
    // neighbour on the page.
    const int row = Art->Area.y + std::clamp(static_cast<int>(pixels.y - pixel.y), 0, Art->Area.height - 1);
    return Art->Page->Pixels().At(column, row).a > HitAlpha * 255;
}

void Image::MakePixelPerfect() {
    if (Art) SetSize(Art->PixelSize());
}

bool Image::IsStale() {
    return CurrentShape() != _shape;
}

void Image::Fill(Mesh& mesh) {
    _shape = CurrentShape();
    _builtArt = Art;
    const Rect area = LocalRect();
    mesh.Reset(Art ? Art->Page : nullptr);
    if (!Art) {
        if (Type == ImageType::Filled) return AddFilled(mesh, area);
        return mesh.AddRect(area);
    }
    switch (Type) {
        case ImageType::Simple: mesh.AddRect(area, Art->Uv()); break;
        case ImageType::Sliced: mesh.AddSliced(*Art, area, 1, FillCenter); break;
        case ImageType::Tiled: mesh.AddTiled(*Art, area, 1); break;
        case ImageType::Filled: AddFilled(mesh, area); break;
    }
    mesh.Flip(FlipX, FlipY, area.Center());
}

void Image::AddFilled(Mesh& mesh, const Rect& area) const {
    const float amount = Clamp01(FillAmount);
    if (amount <= 0) return;
    const auto vertex = [&](Vec2 point) {
        // Texture coordinates follow the place in the whole area, so a partial fill uncovers the
        // art instead of squeezing it.
        const Vec2 relative = (point - area.min) / glm::max(area.Size(), Vec2(1e-6f));
        return Vertex{Vec3(point, 0), Art ? Art->UvAt(relative) : relative, {}};
    };
    if (Direction == FillDirection::Horizontal || Direction == FillDirection::Vertical) {
        const int axis = Direction == FillDirection::Horizontal ? 0 : 1;
        Rect part = area;
        if (FillInvert) {
            // At a width of 200 and an amount of 0.25, the inverted fill covers 150 to 200 and the
            // normal one 0 to 50.
            part.min[axis] = area.max[axis] - area.Size()[axis] * amount;
        } else {
            part.max[axis] = area.min[axis] + area.Size()[axis] * amount;
        }
        mesh.AddQuad(vertex(part.min), vertex({part.min.x, part.max.y}), vertex(part.max),
                     vertex({part.max.x, part.min.y}));
        return;
    }
    // A fan about the centre, split at the corners so that each triangle ends on one edge.
    const Sweep sweep = SweepOf(Direction);
    const Vec2 center = area.min + area.Size() * sweep.center;
    const float from = FillInvert ? sweep.start + sweep.degrees : sweep.start;
    const float signedSweep = (FillInvert ? -sweep.degrees : sweep.degrees) * amount;
    // Angles here are measured from `from` in the direction of the sweep, so they are positive for
    // inverted fills too. A full circle on a square at 0.5 gives 0, 45, 135 and 180, which makes
    // three triangles.
    std::vector<float> angles{0};
    for (const Vec2 corner : {area.min, area.max, Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)}) {
        // The quarter's centre is itself a corner and has no angle.
        if (glm::length(corner - center) < 1e-4f) continue;
        float relative = AngleOf(corner - center) - from;
        if (signedSweep < 0) relative = -relative;
        // The double fmod brings negative angles into 0 to 360: -45 becomes 315.
        relative = std::fmod(std::fmod(relative, 360.0f) + 360, 360.0f);
        if (relative > 0 && relative < std::abs(signedSweep)) angles.push_back(relative);
    }
    angles.push_back(std::abs(signedSweep));
    std::ranges::sort(angles);
    const float turn = signedSweep < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner almost at the end of the sweep would give an empty sliver.
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        const Vec2 a = Exit(area, center, Heading(from + turn * angles[i]));
        const Vec2 b = Exit(area, center, Heading(from + turn * angles[i + 1]));
        mesh.AddTriangle(vertex(center), vertex(a), vertex(b));
    }
}

void Picture::Describe(Binder<Picture>& b) {
    b.Field("texture", &Picture::Art).Property("uv", &Picture::SetUv).Field("cover", &Picture::CoversScreen);
}

void Picture::BeforeLayout() {
    if (!CoversScreen) return;
    const UIRoot* root = UIRoot::Of(*GetObject());
    if (!root) return;
    // The first size is kept because SetSize replaces it; scaling from the current size would add
    // up and could not shrink again.
    if (!_givenSize) _givenSize = Size();
    const Vec2 visible = root->VisibleSize();
    // Keeps the proportions and does not go below the given size: 1920 by 1080 on a visible 2400
    // by 1080 is scaled by 1.25 to 2400 by 1350.
    const float scale = std::max({1.0f, visible.x / _givenSize->x, visible.y / _givenSize->y});
    if (*_givenSize * scale != Size()) SetSize(*_givenSize * scale);
}

void Picture::MakePixelPerfect() {
    // Counts the shown part alone: half the width of a 512 pixel texture gives 256.
    if (Art) SetSize(Art->Size() * Uv.Size());
}

bool Picture::IsStale() {
    return Art.get() != _builtArt || Uv != _builtUv;
}

void Picture::Fill(Mesh& mesh) {
    _builtArt = Art.get();
    _kept = Art;
    _builtUv = Uv;
    mesh.Reset(Art);
    mesh.AddRect(LocalRect(), Uv);
}

}  // namespace corvane
