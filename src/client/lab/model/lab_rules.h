// The lab's rules that the screens show and the world server enforces: when a research may start and when it is
// done, and what a promotion asks of a character. Both sides read them from here, so that a requirement the tab
// shows in white is one the server grants.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct Table_PCPromotion;

namespace LabRules {

// A research's prerequisites are met when the list is empty, when its first entry is "0" (the tables' none), or when
// every listed research is completed.
bool IsUnlocked(const std::vector<std::string>& condition, const std::function<bool(std::string_view)>& isCompleted);

// A research that waits for quests may start once each of them is complete with its reward taken; an empty key asks
// for none. A quest's status is none where the account holds no such quest.
bool QuestMet(std::optional<uint8_t> status);
// `statusOf` gives the status of the account's quest of a key.
bool QuestsMet(const std::vector<std::string>& quests,
               const std::function<std::optional<uint8_t>(std::string_view)>& statusOf);
// An amount raised by a finished research's share ("0.1" gives ten per cent more), worked in single precision and
// rounded to the nearest whole, halves away from zero: what the lobby's bar shows as a charge, and what a battle's
// experience and a charge add.
int64_t Boosted(double amount, float share);

// Timed work is done only once the server's time has passed its end, never at the end itself.
constexpr bool IsDue(uint64_t endTime, uint64_t now) {
    return endTime < now;
}

// What stands in the way of a promotion, checked in this order.
enum class PromotionShortfall { None, Level, Favour, Items };

// The character's level, its favour in hundredths and the held count of each item key. A negative favour need asks
// for none.
PromotionShortfall CheckPromotion(const Table_PCPromotion& row, int level, int64_t favour,
                                  const std::function<int64_t(std::string_view)>& held);

}  // namespace LabRules
}  // namespace corvane
