#include "client/battle/hud/battle_icons.h"

#include "client/battle/hud/hud_pictures.h"
#include "client/resources/resource_manager.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/image.h"

namespace corvane::BattleIcons {

// The icon bundles hold sprites of atlases, which a picture shows through its texture rectangle.
void SetSkill(Picture& widget, std::string_view icon) {
    ShowIcon(widget, BundleNames::SkillTexture, icon);
}

void SetPortrait(Picture& widget, std::string_view portrait) {
    ShowIcon(widget, BundleNames::TurnBarIcon, portrait);
}

}  // namespace corvane::BattleIcons
