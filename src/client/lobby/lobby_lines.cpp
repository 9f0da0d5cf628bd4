/*
 * Works out a lobby character's speech in steps that hold no state. LobbyScriptKey names the
 * script row for a skin, ChooseLobbyLineSet picks a set by touched zone and favour, LinesOf
 * fetches that set from the row, and SplitBalloonLine cuts one chosen line into rows.
 */
#include "client/lobby/lobby_lines.h"

#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"

namespace corvane {
namespace {

constexpr std::string_view kScriptPrefix = "LobbyScript";
// "Char_" before the name and "_N" after it.
constexpr size_t kCharKeyHead = 4;
constexpr size_t kCharKeyTail = 2;

constexpr uint32_t kSecondSetFavour = 40;
constexpr uint32_t kThirdSetFavour = 70;
constexpr uint32_t kFullFavour = 100;

}  // namespace

std::optional<std::string> LobbyScriptKey(const Table_CharSkin& skin) {
    if (!skin.Skin_LobbyScript.empty()) return skin.Skin_LobbyScript;
    const std::string& character = skin.Skin_Equip_Char;
    // A shorter key would make the unsigned length below wrap round. For "Char_Name_1", 11
    // characters long, the middle is 5 characters from index 4, "_Name", so the underscore comes
    // along.
    if (character.size() < kCharKeyHead + kCharKeyTail) return std::nullopt;
    return std::string(kScriptPrefix) + character.substr(kCharKeyHead, character.size() - kCharKeyHead - kCharKeyTail);
}

LobbyLineSet ChooseLobbyLineSet(LobbyZone zone, uint32_t favour, bool bookWithoutOwner) {
    if (zone == LobbyZone::Special) {
        return bookWithoutOwner || favour < kFullFavour ? LobbyLineSet::Sp1 : LobbyLineSet::Sp2;
    }
    // The limits are tested in rising order, so each test need not repeat the lower bound: 39
    // gives Set1, 40 gives Set2.
    if (bookWithoutOwner || favour < kSecondSetFavour) return LobbyLineSet::Set1;
    if (favour < kThirdSetFavour) return LobbyLineSet::Set2;
    if (favour < kFullFavour) return LobbyLineSet::Set3;
    return LobbyLineSet::Set4;
}

// The result refers into the script row and copies nothing, so the row must outlive it.
LobbyLines LinesOf(const Table_LobbyScript& script, LobbyLineSet set) {
    switch (set) {
        case LobbyLineSet::Set1: return {script.LobbyScript1, script.LobbyScript1VoiceName};
        case LobbyLineSet::Set2: return {script.LobbyScript2, script.LobbyScript2VoiceName};
        case LobbyLineSet::Set3: return {script.LobbyScript3, script.LobbyScript3VoiceName};
        case LobbyLineSet::Set4: return {script.LobbyScript4, script.LobbyScript4VoiceName};
        case LobbyLineSet::Sp1: return {script.LobbyScriptSp1, script.LobbyScriptSp1VoiceName};
        case LobbyLineSet::Sp2: return {script.LobbyScriptSp2, script.LobbyScriptSp2VoiceName};
    }
    return {script.LobbyScript1, script.LobbyScript1VoiceName};
}

std::vector<std::string> SplitBalloonLine(std::string line) {
    for (size_t at = line.find("&n"); at != std::string::npos; at = line.find("&n", at)) line.replace(at, 2, ":");
    std::vector<std::string> rows;
    size_t start = 0;
    for (size_t at = line.find(':'); at != std::string::npos; at = line.find(':', start)) {
        rows.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    // The remainder is added even when empty: "a:b&nc" gives three rows, "a:" gives "a" and an
    // empty row, and an empty line gives one empty row.
    rows.push_back(line.substr(start));
    return rows;
}

}  // namespace corvane
