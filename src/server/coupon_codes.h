// The coupon codes of the server's settings, each naming the row of the reward table it grants.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/files.h"

namespace corvane {

struct CouponCodes {
    // A code as the server compares it (CouponCode) -> the Table_Reward key it grants.
    std::map<std::string, std::string> codes;

    // Adds "CODE=REWARD"; false for a text without both halves.
    bool Add(std::string_view setting);
    // Adds the codes of a settings file, {"Coupons": {"CODE": "REWARD", ...}}; a missing file adds none. Throws
    // JsonError for a file that is no such object.
    void ReadSettings(const Path& file);
    // The reward of a code as a player typed it, if the server knows the code.
    std::optional<std::string> RewardOf(std::string_view typed) const;
};

// A code with the blanks around it dropped and its ASCII letters in upper case: the form in which codes are compared
// and remembered.
std::string CouponCode(std::string_view typed);

}  // namespace corvane
