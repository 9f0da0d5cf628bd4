/*
 * Turns a core value into a whole percent, and a percent into a band, a colour tag or bonus text.
 * The colour takes its limits from CoreFitBandOf, so band and colour change together. The bonus
 * text is built from the target's table rows and uses the percent as given.
 */
#include "client/inventory/core_fit.h"

#include <cmath>

#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/growth_rows.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

constexpr int kMidLowest = 41;
constexpr int kHighLowest = 81;

}  // namespace

int CoreFitPercent(float coreValue) {
    const float percent = coreValue * 100.0f;
    // Halves go to the even neighbour.
    const float floor = std::floor(percent);
    const float rest = percent - floor;
    int rounded = static_cast<int>(floor);
    // 81.5 has the odd floor 81 and goes up to 82. Testing the remainder against 0 also catches
    // negative odd floors, whose remainder is -1.
    if (rest > 0.5f || (rest == 0.5f && rounded % 2 != 0)) ++rounded;
    return rounded;
}

CoreFitBand CoreFitBandOf(int percent) {
    if (percent >= kMidLowest && percent < kHighLowest) return CoreFitBand::Mid;
    return percent >= kHighLowest ? CoreFitBand::High : CoreFitBand::Low;
}

const std::string& CoreFitColour(int percent) {
    switch (CoreFitBandOf(percent)) {
        case CoreFitBand::Mid: return Common::COLOR_YELLOW;
        case CoreFitBand::High: return Common::COLOR_GREEN;
        case CoreFitBand::Low: break;
    }
    return Common::COLOR_RED;
}

std::string CoreLinkBonusText(const GameTables& tables, const Table_PC& target, int percent,
                              std::string_view separator) {
    const Shared<Table_CoreLink> link = tables.GetTableCoreLink(target.Key);
    if (!link) return {};
    std::string text;
    for (const std::string& key : link->Link_Bonus) {
        const Shared<Table_CoreLinkBonus> bonus = tables.GetTableCoreLinkBonus(key);
        if (!bonus || bonus->CoreLink_Percentage_Output != 1) continue;
        const double value = TryParse<double>(bonus->CoreLink_Bonus_Value).value_or(0.0);
        // The row picks the scale: at 50 percent, a value of 0.2 multiplied directly and a value
        // of 20 taken as a share both show 10.
        const double shown = bonus->CoreLink_Bonus_DescOutput == 1 ? percent * value : percent / 100.0 * value;
        text += Format(bonus->CoreLink_Bonus_String, Common::Demical3Point(shown));
        text += separator;
    }
    // Drops the separator after the last bonus; without the check, the size of an empty text would
    // wrap round.
    if (!text.empty()) text.resize(text.size() - separator.size());
    return text;
}

}  // namespace corvane
