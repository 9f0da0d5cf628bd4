// The pictures the battle screen puts on its widgets: skill icons (bundle "skilltexture") and the creatures'
// turn-bar portraits (bundle "tbaricon"). A name without a picture empties the widget.
#pragma once

#include <string_view>

namespace corvane {

class Picture;

namespace BattleIcons {

// The icons of the orders that are no skill, and of no order at all.
inline constexpr std::string_view kMove = "SkillIconCircle_Move";
inline constexpr std::string_view kWait = "SkillIconCircle_Wait";
inline constexpr std::string_view kNone = "SkillIconCircle_None";

void SetSkill(Picture& widget, std::string_view icon);
void SetPortrait(Picture& widget, std::string_view portrait);

}  // namespace BattleIcons
}  // namespace corvane
