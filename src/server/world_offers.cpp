/*
 * Turns the exchange catalogue and the coupon settings into data that can be looked up while the
 * server runs. Codes pass through CouponCode both when they are stored and when a player's text is
 * looked up, so the two forms cannot drift apart. The catalogue is replaced as a whole, while
 * coupons from single settings and from a file add up in one map.
 */
#include "server/world_offers.h"

#include "platform/base/digest.h"
#include "platform/base/json.h"

namespace corvane {
namespace {

constexpr std::string_view kExchangeMember = "Table_ExShop";
constexpr std::string_view kCouponsMember = "Coupons";

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The first sixty bits of the text's digest, so that any change of the catalogue gives another version.
uint64_t VersionOf(std::string_view text) {
    const std::string digest = Sha256(text);
    uint64_t version = 0;
    // The cast keeps a byte above 127 from being sign-extended and flooding the higher bits.
    for (size_t i = 0; i < 8; ++i) version = version << 8 | static_cast<uint8_t>(digest[i]);
    // Setting the low bit keeps the version from ever being 0: a shifted value of 2 becomes 3.
    return (version >> 4) | 1;
}

}  // namespace

std::string CouponCode(std::string_view typed) {
    std::string code(Trimmed(typed));
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return code;
}

void WorldOffers::ReadCatalogue(std::string_view text) {
    const JsonValue catalogue = ParseJson(text);
    Records<Table_ExShop> products;
    if (const JsonValue* rows = catalogue.Find(kExchangeMember)) {
        for (const JsonValue& item : rows->Items()) {
            auto row = MakeShared<Table_ExShop>();
            ReadJson(item, *row);
            products.push_back(std::move(row));
        }
    }
    // Assigned after all rows have been read, so a JsonError on the way leaves the earlier
    // products and version in place.
    exchange = std::move(products);
    exchangeVersion = VersionOf(text);
}

bool WorldOffers::AddCoupon(std::string_view setting) {
    // The first equals sign splits the text, so " ab = X=1 " stores the reward X=1 under AB.
    const size_t equals = setting.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string code = CouponCode(setting.substr(0, equals));
    const std::string_view reward = Trimmed(setting.substr(equals + 1));
    if (code.empty() || reward.empty()) return false;
    coupons[code] = std::string(reward);
    return true;
}

void WorldOffers::ReadSettings(const Path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return;
    const JsonValue settings = ParseJson(*text);
    const JsonValue* codes = settings.Find(kCouponsMember);
    if (!codes) return;
    for (const JsonMember& code : codes->Members()) {
        const std::string key = CouponCode(code.name);
        // A code already in the map takes the reward read last.
        if (!key.empty()) coupons[key] = code.value.AsText();
    }
}

std::optional<std::string> WorldOffers::CouponReward(std::string_view typed) const {
    const auto found = coupons.find(CouponCode(typed));
    if (found == coupons.end()) return std::nullopt;
    return found->second;
}

}  // namespace corvane
