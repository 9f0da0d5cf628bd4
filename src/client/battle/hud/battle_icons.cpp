#include "client/battle/hud/battle_icons.h"

#include "client/resources/resource_manager.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"

namespace corvane::BattleIcons {

void SetSkill(Picture& widget, std::string_view icon) {
    widget.Art = ResourceManager::LoadOptionalTexture(BundleNames::SkillTexture, icon);
    widget.MarkChanged();
}

void SetPortrait(Picture& widget, std::string_view portrait) {
    widget.Art = ResourceManager::LoadOptionalTexture(BundleNames::TurnBarIcon, portrait);
    widget.MarkChanged();
}

}  // namespace corvane::BattleIcons
