// Interface marks that follow a point of a creature on screen (the shield, guard and favour-loss signs).
#pragma once

#include <string_view>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;

// An instance of the template under the first interface root, following the creature's point; nothing when the
// template is missing.
void ShowMarkOver(std::string_view templateName, const Creature& creature, eCreatureSpecialPositionType point);

}  // namespace corvane
