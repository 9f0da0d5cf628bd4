// What a touched lobby character says: the script row of its skin, the line set that its favour opens, and a line cut
// into the balloon's rows. The touch zones draw from here, so the choice can be checked without a model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/tables/model/rows_fwd.h"

namespace corvane {

enum class LobbyZone { FullBody, Special };
enum class LobbyLineSet { Set1, Set2, Set3, Set4, Sp1, Sp2 };

// The lines of one set and the voice names that run beside them; either may be shorter than the other.
struct LobbyLines {
    const std::vector<std::string>& lines;
    const std::vector<std::string>& voices;
};

// The skin's own script key, else "LobbyScript" and the middle of the character key ("Char_" + name + "_N" gives
// "LobbyScript_" + name). A character key too short to have a middle names no script.
std::optional<std::string> LobbyScriptKey(const Table_CharSkin& skin);

// Shown favour is whole points: 40, 70 and 100 open the next full-body set, 100 the second special set. A book view
// of a character that the player does not own always shows the first sets.
LobbyLineSet ChooseLobbyLineSet(LobbyZone zone, uint32_t favour, bool bookWithoutOwner);

LobbyLines LinesOf(const Table_LobbyScript& script, LobbyLineSet set);

// Each ":" (and each "&n", written for a line break) starts a new row of the balloon.
std::vector<std::string> SplitBalloonLine(std::string line);

}  // namespace corvane
