/*
 * Pure checks with no store of their own: callers pass in the lookups for research, quests and
 * items, so each side can answer from its own data.
 */
#include "client/lab/model/lab_rules.h"

#include <algorithm>
#include <cmath>

#include "client/tables/model/enums.h"
#include "client/tables/model/growth_rows.h"

namespace corvane::LabRules {

bool IsUnlocked(const std::vector<std::string>& condition, const std::function<bool(std::string_view)>& isCompleted) {
    // Tested first, so that a leading "0" is never looked up as a research key.
    if (condition.empty() || condition.front() == "0") return true;
    return std::ranges::all_of(condition, [&](const std::string& key) { return isCompleted(key); });
}

bool QuestMet(std::optional<uint8_t> status) {
    // An absent status compares unequal to any value, so a missing quest counts as unmet.
    return status == static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE_REWARD);
}

bool QuestsMet(const std::vector<std::string>& quests,
               const std::function<std::optional<uint8_t>(std::string_view)>& statusOf) {
    return std::ranges::all_of(quests, [&](const std::string& key) { return key.empty() || QuestMet(statusOf(key)); });
}

int64_t Boosted(double amount, float share) {
    // 200 with a share of 0.25 gives 250. A float holds every whole number only up to 16,777,216,
    // so larger amounts can come out slightly off.
    return std::lround(static_cast<float>(amount) * (share + 1.0f));
}

PromotionShortfall CheckPromotion(const Table_PCPromotion& row, int level, int64_t favour,
                                  const std::function<int64_t(std::string_view)>& held) {
    if (level < row.Promotion_CharLv) return PromotionShortfall::Level;
    if (row.Req_CharFavor >= 0 && favour < row.Req_CharFavor) return PromotionShortfall::Favour;
    for (size_t i = 0; i < row.Req_ConsumableItem.size(); ++i) {
        // An item listed without a matching quantity needs 0.
        const int32_t need = i < row.Req_ConsumableItemQty.size() ? row.Req_ConsumableItemQty[i] : 0;
        if (held(row.Req_ConsumableItem[i]) < need) return PromotionShortfall::Items;
    }
    return PromotionShortfall::None;
}

}  // namespace corvane::LabRules
