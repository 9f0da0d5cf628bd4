// How this device signs in, as the preference "OPTION_AUTH_TYPE_LAST" and the account link store it.
#pragma once

#include <cstdint>

namespace corvane {

enum class AUTH_TYPE : uint8_t { NONE = 0, DEVICE = 1, FACEBOOK = 2, GOOGLE = 3, GAMECENTER = 4 };

}  // namespace corvane
