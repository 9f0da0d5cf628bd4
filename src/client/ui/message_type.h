// The six layouts of a message box: which buttons it shows, and what closing it other than by a button answers.
#pragma once

#include <cstdint>

#include "platform/base/named_enum.h"

namespace corvane {

NAMED_ENUM(MessageType, uint8_t, OK, YESNO, WARNINGYESNO, BATTLEWAIT, YESNOOK, WAIT);

}  // namespace corvane
