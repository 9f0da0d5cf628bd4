#include <gmock/gmock.h>

#include "engine_test.h"
#include "ogg_encoder.h"
#include "platform/base/error.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/object.h"
#include "wave_sample.h"

namespace corvane {
namespace {

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        Assets::Add(MakeShared<Bundle>(
            "sfx", Bundle::Files{{"click.wav", Wave(0.5f)}, {"bad.wav", "RIFF?"}, {"theme.ogg", OggTone(0.75f)}}));
    }

    Ref<AudioSource> Source() {
        const Ref<AudioSource> source = Object::Create("SoundEffect")->Add<AudioSource>();
        source->Clip = AudioClip::Find("click");
        return source;
    }
};

TEST_F(AudioTest, AClipPlaysForItsLengthOnTheEnginesClock) {
    const Ref<AudioSource> source = Source();
    ASSERT_TRUE(source->Clip);
    EXPECT_NEAR(source->Clip->Length(), 0.5f, 1e-3f);

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Time::SetScale(0);  // sound goes on while the game is paused
    RunFor(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.45f, 0.02f);
    RunFor(0.1f);
    EXPECT_FALSE(source->IsPlaying());

    source->Pitch = 2;
    source->Play();
    RunFor(0.3f);
    EXPECT_FALSE(source->IsPlaying()) << "twice the pitch ends in half the time";
}

TEST_F(AudioTest, OggClipsDecodeToo) {
    const Shared<AudioClip> theme = AudioClip::Find("theme");
    ASSERT_TRUE(theme);
    EXPECT_NEAR(theme->Length(), 0.75f, 0.01f);
    EXPECT_EQ(FieldTraits<Shared<AudioClip>>::Load("theme", "sfx"), theme);
}

// The game's sounds are made in one channel, and a decoded one holds that channel alone: a stereo mix held each
// sample twice, which for the lobby's track was 2 MB more.
TEST_F(AudioTest, ADecodedSoundHoldsItsOneChannelOfSamplesUntilItGoes) {
    const size_t before = Mixer::BytesHeld();
    Mixer::Decoded second = Mixer::Decode(Wave(1, 44'100));
    EXPECT_NEAR(second.seconds, 1, 1e-3f);
    EXPECT_EQ(Mixer::BytesHeld() - before, 44'100u * 2) << "one channel of 16 bits at the rate it was made";
    Mixer::Decoded slower = Mixer::Decode(Wave(1, 22'050));
    EXPECT_EQ(Mixer::BytesHeld() - before, 2 * 44'100u * 2) << "a sound of another rate is held at the mixer's";
    second.samples.reset();
    slower.samples.reset();
    EXPECT_EQ(Mixer::BytesHeld(), before);
}

TEST_F(AudioTest, LoopsOneShotsAndTheWaysASoundEnds) {
    const Ref<AudioSource> source = Source();
    source->Loop = true;
    source->Play();
    RunFor(2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_LT(source->PlaybackTime(), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(source->Clip, 0.5f);
    source->Play();
    source->Loop = false;  // ends the loop at the end of this round
    RunFor(0.6f);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->GetObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying()) << "an inactive object plays nothing";

    source->PlayOnEnable = true;
    source->GetObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    source->GetObject()->DestroyNow();
}

// A short sound loaded ahead of its line is decoded in the background, and still heard on the frame that plays it.
TEST_F(AudioTest, AShortSoundDecodedAheadIsHeardOnTheFrameThatPlaysIt) {
    const std::string line = Wave(20);
    ASSERT_LT(line.size(), AudioClip::kDecodedApartFrom);
    Assets::Add(MakeShared<Bundle>("voice", Bundle::Files{{"hello.wav", line}}));
    Shared<AudioClip> ahead;
    {
        const AudioClip::DecodedAhead decodedAhead;
        ahead = Assets::FindBundle("voice")->Load<AudioClip>("hello");
    }
    const Ref<AudioSource> source = Object::Create("Voice")->Add<AudioSource>();
    source->Clip = Assets::FindBundle("voice")->Load<AudioClip>("hello");
    EXPECT_EQ(source->Clip, ahead);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Step();
    EXPECT_NEAR(source->PlaybackTime(), kFrame, 1e-4f);
    EXPECT_NEAR(source->Clip->Length(), 20, 1e-3f);
    EXPECT_TRUE(source->Clip->GetSamples());
}

TEST_F(AudioTest, ADamagedOrAbsentClip) {
    EXPECT_THROW(AudioClip::Find("bad"), CheckedError);
    EXPECT_FALSE(AudioClip::Find("missing"));
    EXPECT_THROW(FieldTraits<Shared<AudioClip>>::Load("missing", "sfx"), CheckedError);
    EXPECT_EQ(FieldTraits<Shared<AudioClip>>::Load("click", "sfx"), AudioClip::Find("click"));
    const Ref<AudioSource> source = Object::Create("silent")->Add<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

// Music, a long sound, is decoded apart: the source plays it once it is ready, and its time starts then.
TEST_F(AudioTest, ALongSoundIsHeardOnceItIsDecoded) {
    const std::string track = Wave(30);
    ASSERT_GE(track.size(), AudioClip::kDecodedApartFrom);
    std::string damaged = track;
    damaged.replace(0, 4, "JUNK");
    Assets::Add(MakeShared<Bundle>("bgm", Bundle::Files{{"theme.wav", track}, {"damaged.wav", damaged}}));

    const Ref<AudioSource> source = Object::Create("Music")->Add<AudioSource>();
    source->Clip = Assets::FindBundle("bgm")->Load<AudioClip>("theme");
    ASSERT_TRUE(source->Clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    while (!source->Clip->IsDecoded()) {
        EXPECT_EQ(source->PlaybackTime(), 0) << "no time passes before the sound is heard";
        Step();
    }
    Step(2);
    EXPECT_GT(source->PlaybackTime(), 0);
    EXPECT_LE(source->PlaybackTime(), 2 * kFrame + 1e-4f);
    EXPECT_NEAR(source->Clip->Length(), 30, 1e-3f);
    EXPECT_TRUE(source->IsPlaying());

    // A damaged one cannot fail its load, as the load is over by then: the error is logged and nothing is heard.
    source->Clip = Assets::FindBundle("bgm")->Load<AudioClip>("damaged");
    source->Play();
    while (source->IsPlaying()) Step();
    EXPECT_FALSE(source->Clip->GetSamples());
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::HasSubstr("The sound damaged is damaged")));
}

// In a fresh process, since the device is opened once.
TEST(AudioWithoutDevice, RunsSilentlyAndStillCountsTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-device", 1);
            Assets::Add(MakeShared<Bundle>("sfx", Bundle::Files{{"click.wav", Wave(0.5f)}}));
            const Ref<AudioSource> source = Object::Create("SoundEffect")->Add<AudioSource>();
            source->Clip = AudioClip::Find("click");
            source->Play();
            for (int frame = 0; frame < 24; ++frame) Engine::Step(1.0f / 60);
            const bool playingHalfway = source->IsPlaying();
            for (int frame = 0; frame < 12; ++frame) Engine::Step(1.0f / 60);
            std::exit(!Mixer::HasDevice() && playingHalfway && !source->IsPlaying() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "runs silently");
}

}  // namespace
}  // namespace corvane
