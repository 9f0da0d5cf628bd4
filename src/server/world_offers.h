// What the world server offers besides the game tables: the exchange shop's catalogue, read from the catalogue file
// that the content build writes beside the tables, and the coupon codes of the server's settings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "client/tables/model/reward_rows.h"
#include "platform/base/files.h"
#include "platform/base/shared.h"

namespace corvane {

struct WorldOffers {
    Records<Table_ExShop> exchange;
    uint64_t exchangeVersion = 0;  // changes whenever the catalogue does; never 0 once one is read
    // A code as the server compares it (CouponCode) -> the Table_Reward key it grants.
    std::map<std::string, std::string> coupons;

    // Takes the exchange products of a catalogue text, {"Table_ExShop": [...], ...}; throws JsonError.
    void ReadCatalogue(std::string_view text);
    // Adds "CODE=REWARD"; false for a text without both halves.
    bool AddCoupon(std::string_view setting);
    // Adds the codes of a settings file, {"Coupons": {"CODE": "REWARD", ...}}; a missing file adds none. Throws
    // JsonError for a file that is no such object.
    void ReadSettings(const Path& file);
    // The reward of a code as a player typed it, if the server knows the code.
    std::optional<std::string> CouponReward(std::string_view typed) const;
};

// A code with the blanks around it dropped and its ASCII letters in upper case: the form in which codes are compared
// and remembered.
std::string CouponCode(std::string_view typed);

}  // namespace corvane
