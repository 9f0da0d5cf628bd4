#include "client/squad/squad_views.h"

#include <string>

#include "client/resources/resource_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"

namespace corvane {
namespace {

void SetArt(Image& image, std::string_view bundle, std::string_view name) {
    if (name.empty()) return;
    Shared<Sprite> art =
        !bundle.empty() && Assets::FindBundle(bundle) ? ResourceManager::LoadFrom<Sprite>(bundle, name) : nullptr;
    if (!art) art = Assets::Find<Sprite>(name);
    if (art) image.Art = std::move(art);
}

}  // namespace

void SetInvenIcon(Image& image, std::string_view iconName) {
    SetArt(image, BundleNames::PcInvenIcon, iconName);
}

void SetSkillIcon(Image& image, std::string_view iconName, bool passive) {
    const Shared<Sprite> before = image.Art;
    image.Art = nullptr;
    SetArt(image, BundleNames::SkillTexture, iconName);
    if (!image.Art)
        SetArt(image, {}, iconName == "SkillIconCircle_None" ? "Icon_Add" : passive ? "Icon_Star" : "Icon_Attack");
    if (!image.Art) image.Art = before;
}

void SetGradeTag(Image& image, int grade) {
    if (grade < 2 || grade > 5) return;
    SetArt(image, {}, "Grade_Tag_" + std::to_string(grade));
}

}  // namespace corvane
