// When a squad may set out to explore a stage: the dispatch screen refuses in this order, each with its own text, and
// the world server refuses the same squads.
#pragma once

#include <cstddef>
#include <vector>

namespace corvane {

struct Table_MapStage;

namespace ExplorationEntry {

enum class Refusal { None, Level, Members, Repairing, Wrecked, TooMany };

struct Squad {
    std::vector<int> levels;  // one a filled cell; 0 for a member that the account does not hold
    bool repairing = false;   // a member lies in a repair bay
    bool wrecked = false;     // a member has no HP left
};

// The members' mean level, rounded down; 0 for an empty squad.
int AverageLevel(const std::vector<int>& levels);

// `away` counts the squads out exploring now.
Refusal Check(const Squad& squad, const Table_MapStage& stage, size_t away);

// What a squad brings home of a resource whose base amount the stage names, with the finished research's share
// (0.1 for 10 % more) in single precision, truncated: the dispatch screen shows it, and the server grants it.
int Haul(int base, float share);

// How many of one item of the stage's ticket row a squad brings home, with the finished item-scouting research's
// share: rounded as the resources are, so that a share of 0.1 adds nothing to a count below 10 and one of 0.5 makes
// 2 into 3. A count below 1 brings none.
int TicketCount(int count, float share);

}  // namespace ExplorationEntry
}  // namespace corvane
