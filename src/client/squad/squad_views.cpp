/*
 * Finds a picture by name and puts it into an image. The setters share SetArt, which tries the
 * given bundle, first for a sprite and then for a texture, and after that the general asset
 * lookup. It changes the image only once something is found.
 */
#include "client/squad/squad_views.h"

#include <string>

#include "client/resources/resource_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

// A bundle's picture is a sprite of its atlas or, as the skill icons are, a texture of its own.
Shared<Sprite> BundlePicture(std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = bundleName.empty() ? nullptr : Assets::FindBundle(bundleName);
    if (!bundle) return nullptr;
    if (Shared<Sprite> sprite = bundle->Load<Sprite>(name)) return sprite;
    const Shared<Texture> texture = bundle->Load<Texture>(name);
    return texture ? Sprite::FromTexture(texture) : nullptr;
}

void SetArt(Image& image, std::string_view bundle, std::string_view name) {
    if (name.empty()) return;
    Shared<Sprite> art = BundlePicture(bundle, name);
    if (!art) art = Assets::Find<Sprite>(name);
    if (art) image.Art = std::move(art);
}

}  // namespace

void SetInvenIcon(Image& image, std::string_view iconName) {
    SetArt(image, BundleNames::PcInvenIcon, iconName);
}

void SetSkillIcon(Image& image, std::string_view iconName, bool passive) {
    // SetArt leaves the image alone on a miss, so the art is cleared first to tell a miss from a
    // hit. The old picture returns only when the glyph is missing too.
    const Shared<Sprite> before = image.Art;
    image.Art = nullptr;
    SetArt(image, BundleNames::SkillTexture, iconName);
    if (!image.Art)
        SetArt(image, {}, iconName == "SkillIconCircle_None" ? "Icon_Add" : passive ? "Icon_Star" : "Icon_Attack");
    if (!image.Art) image.Art = before;
}

void SetGradeTag(Image& image, int grade) {
    // Grade 3 asks for "Grade_Tag_3"; grade 1 or 6 keeps whatever tag the image had.
    if (grade < 2 || grade > 5) return;
    SetArt(image, {}, "Grade_Tag_" + std::to_string(grade));
}

}  // namespace corvane
