// Short text scores turned into sound by a small synthesiser of our own: enough for interface clicks, chimes and
// short themes.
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
#pragma once

#include <string>
#include <vector>

#include "tools/content/source_error.h"

namespace corvane::content {

constexpr int kSampleRate = 44100;

// Samples from -1 to 1. A fault in the score is a SourceError with its line.
std::vector<float> SynthesiseScore(const std::string& fileName, const std::string& score);

// A mono 16-bit PCM WAV file.
std::string EncodeWav(const std::vector<float>& samples);

}  // namespace corvane::content
