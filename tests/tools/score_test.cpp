// Scores: notes, echoes and voices come out as sound of the right length, pitch and colour.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "tools/content/score_synth.h"

namespace corvane::content {
namespace {

float Loudest(const Sound& sound, double from, double to) {
    float peak = 0;
    const auto first = static_cast<size_t>(from * sound.rate);
    const auto last = std::min(static_cast<size_t>(to * sound.rate), sound.samples.size());
    for (size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(sound.samples[i]));
    return peak;
}

// How strongly one frequency sounds between two moments (the Goertzel sum).
double Strength(const Sound& sound, double frequency, double from, double to) {
    const double step = 2 * std::numbers::pi * frequency / sound.rate;
    double previous = 0, beforePrevious = 0;
    const auto first = static_cast<size_t>(from * sound.rate);
    const auto last = std::min(static_cast<size_t>(to * sound.rate), sound.samples.size());
    for (size_t i = first; i < last; ++i) {
        const double next = sound.samples[i] + 2 * std::cos(step) * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    return std::sqrt(previous * previous + beforePrevious * beforePrevious -
                     2 * std::cos(step) * previous * beforePrevious) /
           static_cast<double>(last - first);
}

// The harmonic of a 110 Hz voice that sounds strongest between two frequencies.
double StrongestHarmonic(const Sound& sound, double low, double high, double from, double to) {
    double best = 0, strongest = -1;
    for (double harmonic = 110; harmonic <= high; harmonic += 110) {
        if (harmonic < low) continue;
        const double strength = Strength(sound, harmonic, from, to);
        if (strength > strongest) std::tie(best, strongest) = std::pair{harmonic, strength};
    }
    return best;
}

// Crossings of zero a second, which for a sine is twice its frequency.
double Crossings(const Sound& sound, double from, double to) {
    int count = 0;
    const auto first = static_cast<size_t>(from * sound.rate);
    const auto last = static_cast<size_t>(to * sound.rate);
    for (size_t i = first + 1; i < last; ++i) count += (sound.samples[i - 1] < 0) != (sound.samples[i] < 0);
    return count / (to - from);
}

TEST(ScoreTest, NotesBecomeSoundOfTheirLength) {
    const Sound sound = SynthesiseScore("chime.score", R"(# two notes and a rest
tempo 120
instrument bell wave=sine attack=0.01 decay=0.2 sustain=0.5 release=0.05 gain=0.5
part bell: C#5/8 r/8 [E5 G5]/4.)");
    // A beat is 0.5 s: an eighth, an eighth of rest and a dotted quarter end at 1.25 s, and the release adds 0.05 s.
    EXPECT_NEAR(static_cast<double>(sound.samples.size()) / kSampleRate, 1.3, 0.01);
    EXPECT_GT(Loudest(sound, 0.0, 0.25), 0.2f);
    EXPECT_LT(Loudest(sound, 0.31, 0.5), 0.01f);  // the rest, once the first note's release has passed
    EXPECT_GT(Loudest(sound, 0.55, 1.0), 0.2f);

    const std::string wav = EncodeWav(sound);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.size(), 44 + sound.samples.size() * 2);
}

TEST(ScoreTest, AnEchoRepeatsTheNoteAndLengthensTheSound) {
    const Sound sound = SynthesiseScore("echo.score", R"(tempo 120
instrument ping wave=sine attack=0.001 decay=0.05 sustain=0 release=0 gain=0.5 echo=0.2 feedback=0.5
part ping: A5/16)");
    const float first = Loudest(sound, 0, 0.1);
    EXPECT_LT(Loudest(sound, 0.1, 0.19), 0.01f);  // silence until the first repeat
    EXPECT_NEAR(Loudest(sound, 0.2, 0.3), first * 0.5f, 0.02f);
    EXPECT_NEAR(Loudest(sound, 0.4, 0.5), first * 0.25f, 0.02f);
    EXPECT_GT(sound.samples.size(), static_cast<size_t>(1.2 * kSampleRate));  // long enough for the repeats to die away
}

TEST(ScoreTest, AVowelSoundsStrongestAtItsResonances) {
    // A 110 Hz voice holds "a" for a second, then glides from "a" to "i" over the next.
    const Sound sound = SynthesiseScore("voice.score", R"(tempo 60
instrument v wave=saw attack=0.02 sustain=1 release=0.02 gain=0.5
instrument small wave=saw attack=0.02 sustain=1 release=0.02 gain=0.5 tract=1.25
part v: A2:a/4 A2:a>i/4
part small: r/4 r/4 A2:a/4)");
    EXPECT_NEAR(StrongestHarmonic(sound, 200, 1800, 0.3, 0.9), 880, 1);       // "a" resonates at 850 and 1220 Hz
    EXPECT_NEAR(StrongestHarmonic(sound, 1800, 3500, 1.93, 1.995), 2750, 1);  // "i" at 310 and 2790 Hz
    EXPECT_NEAR(StrongestHarmonic(sound, 200, 1800, 1.93, 1.995), 330, 1);
    EXPECT_NEAR(StrongestHarmonic(sound, 200, 1800, 2.3, 2.9), 1100, 1);  // a smaller throat: 1060 and 1525 Hz
    // However the vowel filters the wave, the loudest point is the gain.
    EXPECT_NEAR(Loudest(sound, 0, 1), 0.5f, 0.01f);
}

TEST(ScoreTest, APitchGlidesAndARingModulatorSplitsIt) {
    const Sound sound = SynthesiseScore("glide.score", R"(rate 22050
tempo 60
instrument s wave=sine attack=0.001 sustain=1 release=0 gain=0.5
instrument robot wave=sine attack=0.001 sustain=1 release=0 gain=0.5 ring=100
part s: A4>A5/4
part robot: r/4 A4/4)");
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(EncodeWav(sound).substr(24, 4), std::string("\x22\x56\0\0", 4));
    EXPECT_NEAR(Crossings(sound, 0, 0.05), 2 * 440, 40);
    EXPECT_NEAR(Crossings(sound, 0.95, 1), 2 * 880, 40);
    // 440 Hz rung at 100 Hz sounds at 340 and 540 Hz and no longer at 440.
    EXPECT_GT(Strength(sound, 340, 1.1, 1.9), 10 * Strength(sound, 440, 1.1, 1.9));
    EXPECT_NEAR(Strength(sound, 340, 1.1, 1.9), Strength(sound, 540, 1.1, 1.9), 0.01);
}

TEST(ScoreTest, AFaultNamesItsLine) {
    const std::pair<const char*, const char*> faults[] = {
        {"tempo 90\ninstrument a wave=sine\npart a: C5/4 H5/4", "bad.score:3: 'H5' is not a note"},
        {"tempo 90\n\npart b: C5", "bad.score:3: there is no instrument b"},
        {"instrument a\npart a: C5:y/4", "bad.score:2: there is no vowel 'y'"},
        {"rate 4000", "bad.score:1: the rate is a whole number from 8000 to 44100"},
        {"instrument a tract=0", "bad.score:1: a tract is larger than 0"}};
    for (const auto& [score, message] : faults) {
        EXPECT_THAT([&] { SynthesiseScore("bad.score", score); },
                    testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)))
            << score;
    }
}

}  // namespace
}  // namespace corvane::content
