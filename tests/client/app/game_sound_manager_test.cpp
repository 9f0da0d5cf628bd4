/*
 * Plays music, effects and a voice through the sound manager from small in-memory bundles, and
 * checks how tracks fade, when their objects go and when decoded samples are released. The fixture
 * sets the two volumes and makes waves of known length, so the expected loudness, lifetimes and
 * byte counts can be worked out from them. Tests move time on with Step and RunFor, then read the
 * manager's own state, the children of its object or the mixer's byte total.
 */
#include "client/app/game_sound_manager.h"

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/sound_components.h"
#include "engine_test.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/core/template.h"
#include "wave_sample.h"

namespace corvane {
namespace {

class Sound : public EngineTest {
protected:
    // The voice is reached in two steps: the template for PC_01 gives the bundle name Vera and the
    // clip hello, which match hello.wav in voice_vera. Wave takes seconds, so the beep lasts half
    // a second and the themes one second.
    Sound() {
        Assets::Add(MakeShared<Bundle>("bgm", Bundle::Files{{"02 BGM_Lobby.wav", Wave(1)}, {"theme.wav", Wave(1)}}));
        Assets::Add(MakeShared<Bundle>("sfx", Bundle::Files{{"beep.wav", Wave(0.5f)}}));
        Assets::Add(MakeShared<Bundle>("voice_vera", Bundle::Files{{"hello.wav", Wave(0.4f)}}));
        Assets::Add(MakeShared<Bundle>(
            "voice", Bundle::Files{{"PC_01_Voice.template",
                                    R"(<Object><ActorVoice _bundlesName="Vera" _strVoice_Login="hello"/></Object>)"}}));
        GameOption::BgmVolume = 1;
        GameOption::SfxVolume = 0.5f;
    }

    static Ref<GameSoundManager> Manager() { return GameSoundManager::Instance(); }
    // Looks at direct children only and compares their names; each match adds true, which counts
    // as 1.
    static int Count(std::string_view name) {
        int count = 0;
        for (const Ref<Object>& child : Manager()->GetObject()->Children()) count += child->Name() == name;
        return count;
    }
};

TEST_F(Sound, MusicFadesInOverFourSecondsAndTheSameTrackRunsOn) {
    Manager()->PlayMusicExist(GameMusic::bgm_lobby);
    const Ref<Object> music = Manager()->mCurrentMusic;
    RunFor(2);
    EXPECT_NEAR(Manager()->GetMusicVolume(), 0.5f, 0.02f);
    // Asking again halfway through the fade must neither restart it nor make a new object. Another
    // 2.1 seconds then passes the four-second mark, so the volume is exactly 1.
    Manager()->PlayMusicExist(GameMusic::bgm_lobby);
    EXPECT_EQ(Manager()->mCurrentMusic, music);
    RunFor(2.1f);
    EXPECT_EQ(Manager()->GetMusicVolume(), 1.0f);
    EXPECT_EQ(Manager()->GetObject()->Name(), "_GameSoundManager");
}

TEST_F(Sound, MusicByNameForgetsTheTrackIdAndPausedMusicOnlyStops) {
    Manager()->PlayMusic(GameMusic::bgm_lobby);
    Manager()->PlayMusic(std::string("theme"));
    EXPECT_EQ(Manager()->last_musicid, GameMusic::None);
    Manager()->SoundSFXPause = true;
    Manager()->PlayMusic(GameMusic::bgm_lobby);
    EXPECT_FALSE(Manager()->mCurrentMusic);
    // The current track is cleared at once, but its object is only counted as gone after this
    // wait.
    RunFor(1.1f);
    EXPECT_EQ(Count(GameSoundManager::kMusicTag), 0);
    // The pause flag is still set, yet PlayMusicExist starts the track where PlayMusic did not.
    Manager()->PlayMusicExist(GameMusic::bgm_lobby);
    EXPECT_TRUE(Manager()->mCurrentMusic);
}

TEST_F(Sound, AnEffectAndATrackByNameThatHaveGoneAreLetGoAtTheNextRelease) {
    // The mixer's total is shared, so the test measures growth from here: 22,050 and 44,100
    // samples of two bytes make 132,300 bytes.
    const size_t before = Mixer::BytesHeld();
    ASSERT_TRUE(Manager()->PlaySFX(std::string("beep")));
    Manager()->PlayMusic(std::string("theme"));
    RunFor(0.2f);
    EXPECT_EQ(Mixer::BytesHeld() - before, (44'100u / 2 + 44'100u) * 2) << "half a second and a second of samples";
    Manager()->StopMusic();
    RunFor(3);
    ASSERT_EQ(Count(GameSoundManager::kMusicTag) + Count(GameSoundManager::kEffectTag), 0);
    Assets::ReleaseUnused();
    EXPECT_EQ(Mixer::BytesHeld(), before) << "nothing plays them, so nothing holds them";

    ASSERT_TRUE(Manager()->PlaySFX(std::string("beep"))) << "and they are decoded again when played again";
    EXPECT_FALSE(Manager()->LoadAudio("missing", true));
}

TEST_F(Sound, ATwelfthTrackedEffectRemovesTheOldestAtTheFrameEnd) {
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(Manager()->PlaySFX(std::string("beep")));
    const Ref<Object> oldest = Manager()->GetObject()->Child(0);
    const Ref<AudioSource> newest = Manager()->PlaySFX(std::string("beep"));
    EXPECT_EQ(newest->Volume, 0.5f);
    EXPECT_EQ(Manager()->TrackedEffectCount(), 12u);
    // The twelfth effect is counted beside the other eleven until the frame ends; only then does
    // the oldest go and the count return to 11.
    Step();
    EXPECT_FALSE(oldest);
    EXPECT_EQ(Manager()->TrackedEffectCount(), 11u);
}

TEST_F(Sound, EffectsGoWhenPlayedAndFollowTheTimeScale) {
    const Ref<AudioSource> effect = Manager()->PlaySFX(std::string("beep"));
    EXPECT_FALSE(Manager()->PlaySFX(std::string("  ")));
    EXPECT_FALSE(Manager()->PlaySFX(std::string("missing")));
    Step();
    Time::SetScale(2);
    Step();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ChangedTimeScale{.indexTimeScale = -1});
    EXPECT_EQ(effect->Pitch, 2.0f);
    Time::SetScale(1);
    // Outlasts the half-second beep, so the effect has finished and removed itself.
    RunFor(0.6f);
    EXPECT_FALSE(effect);
    EXPECT_EQ(Manager()->TrackedEffectCount(), 0u);
}

TEST_F(Sound, AGreetingVoiceIsMarkedForItsLengthAndAShortSkinIdNamesNoSkin) {
    const Ref<AudioSource> voice = Manager()->PlayVoice("PC_01", "2DM", GlobalDefines::VOICETYPE::CONNECT);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->GetObject()->Tag(), GameSoundManager::kVoiceTag);
    EXPECT_TRUE(Manager()->IsConnectVoice);
    // The greeting lasts 0.4 seconds, so its mark must have been cleared by now.
    RunFor(0.5f);
    EXPECT_FALSE(Manager()->IsConnectVoice);
    EXPECT_FALSE(Manager()->PlayVoice("PC_01", "2DModel_Skin", GlobalDefines::VOICETYPE::JOIN));
}

}  // namespace
}  // namespace corvane
