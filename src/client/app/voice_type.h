// The kinds of voice line a character has, each a clip of its voice sheet, in the order of the sheet.
#pragma once

#include <cstdint>

#include "platform/base/named_enum.h"

namespace corvane {
namespace GlobalDefines {
NAMED_ENUM(VOICETYPE, uint8_t, JOIN, CONNECT, SQUADENTER, LEADER, SALLY, STAGESTART, MVP, EXPLORATIONSTART,
           EXPLORATIONRETURN, ENCHAT, RESTORE, PULLBACK, CORELINK, EQUIP, PLEDGE, BATTLEFOCUS, BATTLEAPPROVE, SKILL,
           GIFT, RETIRE);
}  // namespace GlobalDefines
}  // namespace corvane
