/*
 * Checks the plain functions that pick what a lobby character says, with no scene or store. They
 * form a chain: the skin gives the script's key, the favour and the touched zone choose a set,
 * LinesOf() takes that set's lines and voices from the row, and SplitBalloonLine() cuts a line
 * into rows.
 */
#include "client/lobby/lobby_lines.h"

#include <gtest/gtest.h>

#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"

namespace corvane {
namespace {

TEST(LobbyLines, FavourOpensTheSetsAtWholePoints) {
    struct Case {
        LobbyZone zone;
        uint32_t favourPoints;  // as stored, in hundredths
        // Set for the last two cases, where the first set of the zone is spoken however high the
        // favour is.
        bool bookWithoutOwner;
        LobbyLineSet expected;
    };
    const Case cases[] = {
        {LobbyZone::FullBody, 3999, false, LobbyLineSet::Set1}, {LobbyZone::FullBody, 4000, false, LobbyLineSet::Set2},
        {LobbyZone::FullBody, 6999, false, LobbyLineSet::Set2}, {LobbyZone::FullBody, 7000, false, LobbyLineSet::Set3},
        {LobbyZone::FullBody, 9999, false, LobbyLineSet::Set3}, {LobbyZone::FullBody, 10000, false, LobbyLineSet::Set4},
        {LobbyZone::Special, 9999, false, LobbyLineSet::Sp1},   {LobbyZone::Special, 10000, false, LobbyLineSet::Sp2},
        {LobbyZone::FullBody, 10000, true, LobbyLineSet::Set1}, {LobbyZone::Special, 10000, true, LobbyLineSet::Sp1},
    };
    for (const Case& c : cases) {
        // Whole-number division drops the hundredths: 3999 becomes 39 and misses the step at 40,
        // while 4000 reaches it.
        EXPECT_EQ(ChooseLobbyLineSet(c.zone, c.favourPoints / 100, c.bookWithoutOwner), c.expected)
            << c.favourPoints << (c.bookWithoutOwner ? " in the book" : "");
    }
}

TEST(LobbyLines, ScriptKeyComesFromTheSkinOrTheMiddleOfTheCharacterKey) {
    Table_CharSkin skin;
    skin.Skin_Equip_Char = "Char_TU_Leader_N";
    EXPECT_EQ(LobbyScriptKey(skin), "LobbyScript_TU_Leader");
    skin.Skin_Equip_Char = "ABCDEFGHI";
    // The first four letters and the last two are cut: nine letters leave "EFG". The same cut
    // turns "Char_TU_Leader_N" into "_TU_Leader".
    EXPECT_EQ(LobbyScriptKey(skin), "LobbyScriptEFG");
    // Too short to cut: no script, so that the touch is dropped and the zone stays free.
    skin.Skin_Equip_Char = "Char_";
    EXPECT_EQ(LobbyScriptKey(skin), std::nullopt);
    // The skin's own key wins, even while the character key is still the one too short to cut.
    skin.Skin_LobbyScript = "LobbyScript_TU_Leader_Lantern";
    EXPECT_EQ(LobbyScriptKey(skin), "LobbyScript_TU_Leader_Lantern");
}

TEST(LobbyLines, LineBreaksAndColonsBothStartARow) {
    const std::vector<std::string> rows{"You look tired.", "Go on, rest."};
    EXPECT_EQ(SplitBalloonLine("You look tired.&nGo on, rest."), rows);
    EXPECT_EQ(SplitBalloonLine("You look tired.:Go on, rest."), rows);
    // With no separator the whole line is the one row.
    EXPECT_EQ(SplitBalloonLine("One row"), std::vector<std::string>{"One row"});
}

TEST(LobbyLines, EachSetReadsItsOwnLinesAndVoices) {
    Table_LobbyScript script;
    script.LobbyScript3 = {"three"};
    script.LobbyScript3VoiceName = {"Voice_Happy"};
    script.LobbyScriptSp2 = {"special"};
    const LobbyLines third = LinesOf(script, LobbyLineSet::Set3);
    EXPECT_EQ(third.lines.at(0), "three");
    EXPECT_EQ(third.voices.at(0), "Voice_Happy");
    EXPECT_EQ(LinesOf(script, LobbyLineSet::Sp2).lines.at(0), "special");
    // A set without lines gives an empty list and does not borrow from the filled ones.
    EXPECT_TRUE(LinesOf(script, LobbyLineSet::Set1).lines.empty());
}

}  // namespace
}  // namespace corvane
