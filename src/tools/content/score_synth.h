// Short text scores turned into sound by a small synthesiser of our own: enough for interface clicks, chimes, short
// themes and the characters' wordless voices.
//
//     tempo 132                                  quarter notes a minute
//     instrument bell wave=sine attack=0.002 decay=0.4 sustain=0 release=0.3 gain=0.6
//     instrument tick wave=noise decay=0.02 sustain=0 cutoff=3000 slide=-12
//     part bell: E6/16 B6/8. r/16 [E5 G#5 B5]/2
//
// Waves are sine, triangle, square, saw and noise. A note is a letter, an optional # or b and an octave; /4 is a
// quarter (the default), a dot adds half; r is a rest; [ ] sound together. `slide` bends each note by that many
// semitones over its length, `cutoff` softens it above that frequency, `vibrato` wobbles it by semitones at 5 Hz,
// and `echo` repeats it after that many seconds, each repeat `feedback` as loud as the one before.
//
// A voice is a note with a vowel, which sends the wave through three moving resonances of a throat:
//
//     rate 22050                                 samples a second, for sounds with nothing high to keep
//     instrument wren wave=saw tract=1.15 breath=0.04 vibrato=0.15 attack=0.02 release=0.06 gain=0.5
//     part wren: E5:m/16 G5>C6:a>i/8.
//
// "G5>C6:a>i" glides from G5 to C6 and from the vowel a to i over the note; the vowels are a, e, i, o, u and m (a
// hum). `tract` scales the resonances (above 1 a smaller, brighter throat), `breath` opens each voiced note with that
// many seconds of breath, and `ring` multiplies the sound by a sine of that frequency, for a voice made of metal. A
// voiced note's `gain` is its loudest point, whatever its vowel and pitch.
#pragma once

#include <string>
#include <vector>

#include "tools/content/source_error.h"

namespace corvane::content {

constexpr int kSampleRate = 44100;

struct Sound {
    std::vector<float> samples;  // from -1 to 1
    int rate = kSampleRate;
};

// A fault in the score is a SourceError with its line.
Sound SynthesiseScore(const std::string& fileName, const std::string& score);

// A mono 16-bit PCM WAV file.
std::string EncodeWav(const Sound& sound);

}  // namespace corvane::content
