/*
 * Puts a picture on a widget by bundle and name. Both public calls share one routine and differ
 * only in the bundle they search.
 */
#include "client/battle/hud/battle_icons.h"

#include "client/resources/resource_manager.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"

namespace corvane::BattleIcons {

namespace {

// Skill icons are textures of their own; turn-bar portraits are cut from the rig's atlas. Either shows whole.
void Show(Picture& widget, std::string_view bundleName, std::string_view name) {
    // Reset before the search, so that an empty or unknown name leaves no earlier picture or
    // cut-out behind.
    widget.Art = nullptr;
    widget.Uv = {{0, 0}, {1, 1}};
    if (!name.empty()) {
        if (Shared<Texture> texture = ResourceManager::LoadOptionalTexture(bundleName, name)) {
            widget.Art = std::move(texture);
        } else if (const Shared<Sprite> sprite = ResourceManager::LoadFrom<Sprite>(bundleName, name)) {
            // The art is the sprite's whole page, so the sprite's own rectangle must go with it.
            widget.Art = sprite->Page;
            widget.Uv = sprite->Uv();
        }
    }
    widget.MarkChanged();
}

}  // namespace

void SetSkill(Picture& widget, std::string_view icon) {
    Show(widget, BundleNames::SkillTexture, icon);
}

void SetPortrait(Picture& widget, std::string_view portrait) {
    Show(widget, BundleNames::TurnBarIcon, portrait);
}

}  // namespace corvane::BattleIcons
