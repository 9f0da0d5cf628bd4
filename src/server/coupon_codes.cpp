/*
 * Brings coupon text from the settings file, the CODE=REWARD options and the player into one
 * normal form, so that letter case and outer blanks never decide a match. Both ways of adding and
 * the lookup build their key with CouponCode. A code added later replaces the same code added
 * before, so the order of the calls decides which reward stands.
 */
#include "server/coupon_codes.h"

#include "platform/base/json.h"

namespace corvane {
namespace {

constexpr std::string_view kCouponsMember = "Coupons";

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string CouponCode(std::string_view typed) {
    std::string code(Trimmed(typed));
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return code;
}

bool CouponCodes::Add(std::string_view setting) {
    // Only the first '=' splits the text: " gift = a=b " gives the code GIFT and the reward "a=b".
    const size_t equals = setting.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string code = CouponCode(setting.substr(0, equals));
    const std::string_view reward = Trimmed(setting.substr(equals + 1));
    if (code.empty() || reward.empty()) return false;
    codes[code] = std::string(reward);
    return true;
}

void CouponCodes::ReadSettings(const Path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) return;
    const JsonValue settings = ParseJson(*text);
    const JsonValue* found = settings.Find(kCouponsMember);
    if (!found) return;
    for (const JsonMember& code : found->Members()) {
        const std::string key = CouponCode(code.name);
        // Names that differ only in case or outer blanks share one key, so the later member
        // stands; a blank name is skipped.
        if (!key.empty()) codes[key] = code.value.AsText();
    }
}

std::optional<std::string> CouponCodes::RewardOf(std::string_view typed) const {
    const auto found = codes.find(CouponCode(typed));
    if (found == codes.end()) return std::nullopt;
    return found->second;
}

}  // namespace corvane
