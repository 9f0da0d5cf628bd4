// The crew's voices as the build made them: every member of the crew has a clip for every kind of line, short enough
// to sit under the game, and the lines that the lobby's scripts name.
#include <gmock/gmock.h>

#include "client/app/game_sound_manager.h"
#include "client/served_account.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/engine/audio/audio_source.h"

namespace corvane {
namespace {

// Asks for clips through the game's own sound manager, so a voice is checked by way of the lookup
// that the game uses, from the keys in the table rows.
class CrewVoices : public ServedAccount {
protected:
    // Every voice name that a lobby line asks for.
    std::set<std::string> LobbyVoiceNames() const {
        std::set<std::string> names;
        for (const Shared<Table_LobbyScript>& script : store->TableManager()._Table_LobbyScript) {
            // Six columns, each a list of names; the set keeps a name once however many scripts
            // use it.
            for (const auto* list :
                 {&script->LobbyScript1VoiceName, &script->LobbyScript2VoiceName, &script->LobbyScript3VoiceName,
                  &script->LobbyScript4VoiceName, &script->LobbyScriptSp1VoiceName, &script->LobbyScriptSp2VoiceName}) {
                names.insert(list->begin(), list->end());
            }
        }
        return names;
    }

    // A failed ASSERT returns from this helper alone, so a missing voice is reported without its
    // clip being read, and the caller's loop goes on to the next one.
    static void ExpectAVoiceLine(const Ref<AudioSource>& source) {
        ASSERT_TRUE(source);
        EXPECT_THAT(source->Clip->Length(), testing::AllOf(testing::Ge(0.25f), testing::Le(1.25f)))
            << source->Clip->Name();
        EXPECT_TRUE(source->IsPlaying());
    }
};

TEST_F(CrewVoices, EveryCrewMemberHasALineOfEveryKind) {
    const std::set<std::string> lobbyNames = LobbyVoiceNames();
    // With an empty set the lobby loop below would pass without checking anything.
    ASSERT_THAT(lobbyNames, testing::Contains("Voice_Touch"));
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    ASSERT_GE(store->TableManager()._Table_PC.size(), 12u);
    for (const Shared<Table_PC>& pc : store->TableManager()._Table_PC) {
        // The two traces put the character and the kind of line into a failure raised inside the
        // helper, whose own position in the source is the same for all of them.
        SCOPED_TRACE(pc->Key);
        for (const Enumerator& type : Enumerators<GlobalDefines::VOICETYPE>()) {
            SCOPED_TRACE(type.name);
            ExpectAVoiceLine(
                sound->PlayVoice(pc->Key, pc->PC2DModelID, static_cast<GlobalDefines::VOICETYPE>(type.value)));
        }
        for (const std::string& name : lobbyNames)
            ExpectAVoiceLine(sound->PlayVoiceLobby(pc->Key, pc->PC2DModelID, name));
    }
}

TEST_F(CrewVoices, ASkinWithoutAVoiceOfItsOwnSpeaksWithItsCharacters) {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    const Shared<Table_CharSkin> lantern = store->TableManager()._Table_CharSkin.Find("Skin_TU_Leader_NS1");
    ASSERT_TRUE(lantern);
    // The skin's row names the character that wears it and a model of its own. The voice found for
    // that pair must be the one found for the character with its plain model.
    const Ref<AudioSource> skin =
        sound->PlayVoice(lantern->Skin_Equip_Char, lantern->PC2DModelID, GlobalDefines::VOICETYPE::MVP);
    const Ref<AudioSource> plain =
        sound->PlayVoice("Char_TU_Leader_N", "2DModel_TU_Leader_N", GlobalDefines::VOICETYPE::MVP);
    ASSERT_TRUE(skin && plain);
    // The clips themselves are compared, since equal names or lengths would not show that the
    // voice is shared.
    EXPECT_EQ(skin->Clip, plain->Clip);
    // Each character has a voice of its own.
    const Ref<AudioSource> other = sound->PlayVoice("Char_Rook_N", "2DModel_Rook_N", GlobalDefines::VOICETYPE::MVP);
    ASSERT_TRUE(other);
    EXPECT_NE(other->Clip, plain->Clip);
}

}  // namespace
}  // namespace corvane
