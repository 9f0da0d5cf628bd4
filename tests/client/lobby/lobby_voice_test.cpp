// The lobby's character speaks: a greeting as the lobby opens, then a line of its own, from the shipped voices, for
// a touch, at the voice volume; the volume setting reaches a line that is already playing.
#include <gmock/gmock.h>

#include "client/app/game_sound_manager.h"
#include "client/lobby/lobby_actor.h"
#include "lobby_fixture.h"
#include "platform/engine/audio/audio_source.h"

namespace corvane {
namespace {

class LobbyVoice : public LobbyScene {
protected:
    static Refs<AudioSource> Voices() {
        Refs<AudioSource> voices;
        for (const Ref<Object>& child : GameSoundManager::Instance()->GetObject()->Children()) {
            if (child->Tag() == GameSoundManager::kVoiceTag && !child->IsDoomed())
                voices.push_back(child->Get<AudioSource>());
        }
        return voices;
    }
};

TEST_F(LobbyVoice, TheCharacterGreetsAndAnswersATouchAtTheVoiceVolume) {
    GameOption::VoiceVolume = 0.6f;
    // Entering, she greets the pilot.
    ASSERT_TRUE(GameSoundManager::Instance()->IsConnectVoice);
    ASSERT_THAT(Voices(), testing::SizeIs(1));
    EXPECT_EQ(Voices().front()->Clip->Name(), "Voice_Login");
    RunOutTheGreeting();
    ASSERT_FALSE(GameSoundManager::Instance()->IsConnectVoice);
    const Ref<Object> model = Object::FindNamed("2DModel_TU_Leader_N(Clone)");
    ASSERT_TRUE(model);
    const Ref<LobbyActor> body = model->GetInChildren<LobbyActor>(Search::All);
    ASSERT_TRUE(body);
    ASSERT_THAT(Voices(), testing::IsEmpty());

    body->OnPick();
    const Refs<AudioSource> voices = Voices();
    ASSERT_THAT(voices, testing::SizeIs(1));
    const Ref<AudioSource> line = voices.front();
    EXPECT_THAT(line->Clip->Name(), testing::AnyOf("Voice_Touch", "Voice_Happy"));
    EXPECT_EQ(line->Clip, AudioClip::FindIn(*Assets::FindBundle("voice_tu_leader_n"), line->Clip->Name()));
    EXPECT_TRUE(line->IsPlaying());
    EXPECT_EQ(line->Volume, 0.6f);

    GameOption::VoiceVolume = 0.25f;
    GameSoundManager::Instance()->ChangeVoiceVolume();
    EXPECT_EQ(line->Volume, 0.25f);
    RunFor(line->Clip->Length() + 0.1f);
    EXPECT_THAT(Voices(), testing::IsEmpty());
}

}  // namespace
}  // namespace corvane
