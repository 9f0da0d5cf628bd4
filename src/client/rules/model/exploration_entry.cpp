/*
 * Judges a squad by its mean level, size, condition and the number of squads already out, and
 * reports only the first refusal that applies; the haul functions scale base amounts by a share.
 */
#include "client/rules/model/exploration_entry.h"

#include <algorithm>
#include <numeric>

#include "client/tables/model/const.h"
#include "client/tables/model/stage_rows.h"

namespace corvane::ExplorationEntry {

int AverageLevel(const std::vector<int>& levels) {
    if (levels.empty()) return 0;
    // Integer division: levels 10 and 11 average 10, and a 0 among the levels pulls the mean down.
    return std::accumulate(levels.begin(), levels.end(), 0) / static_cast<int>(levels.size());
}

Refusal Check(const Squad& squad, const Table_MapStage& stage, size_t away) {
    if (AverageLevel(squad.levels) < stage.RequireSearchLv) return Refusal::Level;
    if (static_cast<int>(squad.levels.size()) < stage.RequireSearchNo) return Refusal::Members;
    if (squad.repairing) return Refusal::Repairing;
    if (squad.wrecked) return Refusal::Wrecked;
    if (away >= static_cast<size_t>(Const::MAX_EXPLORATION_COUNT)) return Refusal::TooMany;
    return Refusal::None;
}

int Haul(int base, float share) {
    return static_cast<int>((share + 1.0f) * static_cast<float>(base));
}

int TicketCount(int count, float share) {
    // A share below -1 would turn the haul negative, so it is held at 0.
    return count > 0 ? std::max(Haul(count, share), 0) : 0;
}

}  // namespace corvane::ExplorationEntry
