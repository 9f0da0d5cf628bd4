// How well a character would serve as another's core, as the character warehouse shows it: the fit in whole percent,
// its band of colour, and the text of the link bonuses that fit would bring.
#pragma once

#include <string>

namespace corvane {

class GameTables;
struct Table_PC;

enum class CoreFitBand { Low, Mid, High };

// The core value as a percentage, in single precision, rounded to the nearest whole number with a half going to the
// even neighbour: 80.5 is 80.
int CoreFitPercent(float coreValue);
// 41 to 80 is the middle band, 81 and more the high one.
CoreFitBand CoreFitBandOf(int percent);
// The colour tag of the band: yellow, green or red.
const std::string& CoreFitColour(int percent);
// Each bonus of the target's link row that shows a percentage, worked out for the fit and joined by the separator
// text; empty when no bonus shows one.
std::string CoreLinkBonusText(const GameTables& tables, const Table_PC& target, int percent,
                              std::string_view separator);

}  // namespace corvane
