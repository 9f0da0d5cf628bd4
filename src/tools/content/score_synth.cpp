/*
 * Reads a text score into timed notes and mixes them down to one mono track, which EncodeWav can
 * pack as a WAV file. SynthesiseScore feeds a Score its lines in order, and ReadPart turns pitches
 * and beats into Notes in seconds; no sound is made until Render. Render then sums the notes of an
 * instrument into a voice of its own, adds that voice's echo, and mixes and clamps the voices. One
 * noise seed is handed by reference through the whole render. A fault in the text is thrown as a
 * SourceError.
 */
#include "tools/content/score_synth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/base/text.h"

namespace corvane::content {
namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// The three resonances of a vowel, in Hz, for a throat of size 1.
struct Vowel {
    std::array<float, 3> formants;
};

// Widths are in Hz for a throat of size 1 and are scaled by the tract along with the centres. The
// levels weigh the three resonances when Voiced adds them up.
constexpr std::array<float, 3> kFormantWidths{90, 110, 170};
constexpr std::array<float, 3> kFormantLevels{1.0f, 0.6f, 0.3f};
// Even a clear voice carries a little breath.
constexpr float kAspiration = 0.03f;

// These defaults stand for whatever an instrument line leaves out.
struct Instrument {
    Wave wave = Wave::Sine;
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float gain = 0.5f;
    float slide = 0;         // semitones over the note
    float cutoff = 0;        // Hz; 0 leaves the sound as it is
    float vibrato = 0;       // semitones
    float echo = 0;          // seconds between repeats; 0 for none
    float feedback = 0.35f;  // how loud each repeat is, of the one before
    float tract = 1;         // scales a vowel's resonances
    float breath = 0;        // seconds of breath before a vowel is voiced
    float ring = 0;          // Hz of the ring modulator; 0 for none
};

// The pointers are borrowed: the instrument belongs to the Score that holds the note, the vowels
// to a static table. toVowel is set whenever vowel is, so code that has checked vowel may use
// both.
struct Note {
    float start = 0;   // seconds
    float length = 0;  // seconds until release
    float frequency = 0;
    float glide = 0;  // semitones to the pitch that the note ends on
    const Instrument* instrument = nullptr;
    const Vowel* vowel = nullptr;  // none for a plain tone
    const Vowel* toVowel = nullptr;
};

const Vowel* ReadVowel(std::string_view name, const SourcePlace& place) {
    static const std::map<std::string_view, Vowel> vowels{{"a", {{850, 1220, 2810}}}, {"e", {{600, 2060, 2840}}},
                                                          {"i", {{310, 2790, 3310}}}, {"o", {{500, 900, 2830}}},
                                                          {"u", {{370, 950, 2670}}},  {"m", {{280, 1100, 2400}}}};
    const auto found = vowels.find(name);
    RequireAt(found != vowels.end(), place, "there is no vowel '{}'; there are a, e, i, o, u and m", name);
    return &found->second;
}

// Eases a glide in and out, as a voice moves between sounds.
float Eased(float t) {
    // Time runs on past the note's length during the release, and the clamp holds the glide at its
    // end there. A quarter of the way, 0.25 * 0.25 * (3 - 0.5) gives about 0.16.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A band-pass resonance whose centre may move every sample without clicking (a state-variable filter solved by the
// trapezoidal rule). Unity gain at the centre.
class Resonance {
public:
    // _band and _low carry the filter's state from sample to sample, so one Resonance must serve
    // one unbroken stream. The centre must be above 0, since the width is divided by it.
    float Pass(float input, float centre, float width, float rate) {
        // The tangent runs off to infinity at half the sample rate, so the centre stops short of
        // it. At a rate of 8000 the limit is 3600 Hz, which the top resonance of i, 3310 Hz,
        // passes with a tract of 1.15.
        const float g = std::tan(std::numbers::pi_v<float> * std::min(centre, 0.45f * rate) / rate);
        const float k = width / centre;
        const float a1 = 1 / (1 + g * (g + k));
        const float v1 = a1 * _band + g * a1 * (input - _low);
        const float v2 = _low + g * v1;
        _band = 2 * v1 - _band;
        _low = 2 * v2 - _low;
        return k * v1;
    }

private:
    float _band = 0, _low = 0;
};

// The number must fill the text: empty text, a trailing unit as in "3000Hz" or a leading plus is
// an error.
float ReadNumber(std::string_view text, const SourcePlace& place) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    RequireAt(error == std::errc() && end == text.data() + text.size(), place, "'{}' is not a number", text);
    return value;
}

Wave ReadWave(std::string_view name, const SourcePlace& place) {
    static const std::map<std::string_view, Wave> waves{{"sine", Wave::Sine},
                                                        {"triangle", Wave::Triangle},
                                                        {"square", Wave::Square},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
    const auto found = waves.find(name);
    RequireAt(found != waves.end(), place, "there is no wave {}; there are sine, triangle, square, saw and noise",
              name);
    return found->second;
}

Instrument ReadInstrument(const std::vector<std::string>& words, const SourcePlace& place) {
    Instrument instrument;
    // Points into the instrument being built, so unlike the tables of waves and vowels it cannot
    // be static.
    const std::map<std::string_view, float*> numbers{
        {"attack", &instrument.attack},     {"decay", &instrument.decay},     {"sustain", &instrument.sustain},
        {"release", &instrument.release},   {"gain", &instrument.gain},       {"slide", &instrument.slide},
        {"cutoff", &instrument.cutoff},     {"vibrato", &instrument.vibrato}, {"echo", &instrument.echo},
        {"feedback", &instrument.feedback}, {"tract", &instrument.tract},     {"breath", &instrument.breath},
        {"ring", &instrument.ring}};
    // The first two words are "instrument" and the name; settings follow. A setting given twice
    // keeps its last value.
    for (size_t i = 2; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        RequireAt(equals != std::string::npos, place, "'{}' is not a setting such as decay=0.2", words[i]);
        const std::string_view key = std::string_view(words[i]).substr(0, equals);
        const std::string_view value = std::string_view(words[i]).substr(equals + 1);
        if (key == "wave") {
            instrument.wave = ReadWave(value, place);
            continue;
        }
        const auto found = numbers.find(key);
        RequireAt(found != numbers.end(), place, "an instrument has no setting {}", key);
        *found->second = ReadNumber(value, place);
        // Slide alone may be negative, to bend a note downwards.
        RequireAt(*found->second >= 0 || key == "slide", place, "{} is not below 0", key);
    }
    // A tract of 0 would put the resonances at 0 Hz, and Resonance::Pass divides by their centre.
    RequireAt(instrument.tract > 0, place, "a tract is larger than 0");
    return instrument;
}

// Reads a letter, one optional # or b, and an octave, then goes through the MIDI number. C#5 is
// semitone 1 of octave 5, so 12 * 6 + 1 = 73, four semitones above A4 (69, 440 Hz): about 554 Hz.
float PitchOf(std::string_view name, const SourcePlace& place) {
    // Semitones above C, since an octave starts at C while the index starts at A.
    static constexpr std::array kSemitones{9, 11, 0, 2, 4, 5, 7};  // A to G
    RequireAt(!name.empty() && name[0] >= 'A' && name[0] <= 'G', place, "'{}' is not a note such as C#5", name);
    int semitone = kSemitones[name[0] - 'A'];
    name.remove_prefix(1);
    if (name.starts_with('#')) {
        ++semitone;
        name.remove_prefix(1);
    } else if (name.starts_with('b')) {
        // May reach -1, which the sum below carries into the octave beneath: Cb4 is 12 * 5 - 1 =
        // 59, the same as B3.
        --semitone;
        name.remove_prefix(1);
    }
    int octave = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), octave);
    RequireAt(error == std::errc() && end == name.data() + name.size() && octave >= 0 && octave <= 9, place,
              "a note needs an octave from 0 to 9");
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// "C5/8." gives the pitches and the length in beats.
float ReadBeats(std::string_view& token, const SourcePlace& place) {
    // Cuts the length off the caller's token, which leaves the pitches. For "C5/8." the dot goes
    // first, then 4 / 8 * 1.5 gives 0.75 beats; with no slash a note lasts one beat.
    const size_t slash = token.find('/');
    float beats = 1;
    if (slash != std::string_view::npos) {
        std::string_view length = token.substr(slash + 1);
        const bool dotted = length.ends_with('.');
        if (dotted) length.remove_suffix(1);
        const float division = ReadNumber(length, place);
        RequireAt(division > 0, place, "a note lasts 1/{}, which is not a length", division);
        beats = 4.0f / division * (dotted ? 1.5f : 1.0f);
        token = token.substr(0, slash);
    }
    return beats;
}

class Score {
public:
    explicit Score(std::string fileName) : _fileName(std::move(fileName)) {}

    // The order of lines matters: a part uses the tempo read so far and needs its instrument above
    // it. The rate is not used until Render, so the last one given holds for the whole score.
    void ReadLine(std::string_view line, int number) {
        const SourcePlace place{_fileName, number};
        line = Trim(line);
        if (line.empty() || line.starts_with('#')) return;
        const std::vector<std::string> words = SplitWords(line);
        if (words[0] == "tempo") {
            RequireAt(words.size() == 2, place, "tempo takes one number");
            _tempo = ReadNumber(words[1], place);
            RequireAt(_tempo > 0, place, "the tempo is above 0");
        } else if (words[0] == "rate") {
            RequireAt(words.size() == 2, place, "rate takes one number");
            const float rate = ReadNumber(words[1], place);
            RequireAt(rate >= 8000 && rate <= kSampleRate && rate == std::floor(rate), place,
                      "the rate is a whole number from 8000 to {}", kSampleRate);
            _rate = static_cast<int>(rate);
        } else if (words[0] == "instrument") {
            RequireAt(words.size() >= 2, place, "an instrument needs a name");
            // Naming an instrument again overwrites it in place, so notes already read, which
            // point at it, sound with the new settings too.
            _instruments[words[1]] = ReadInstrument(words, place);
        } else if (words[0] == "part") {
            ReadPart(line.substr(4), place);
        } else {
            FailAt(place, "a line of a score begins with tempo, rate, instrument or part, not {}", words[0]);
        }
    }

    // Needs the whole score to be read, since the length of the track comes from the note that
    // fades last, echo included.
    Sound Render() const {
        RequireAt(!_notes.empty(), SourcePlace{_fileName}, "the score has no notes");
        float end = 0;
        for (const Note& note : _notes) {
            end = std::max(end, note.start + note.length + note.instrument->release + EchoTail(*note.instrument));
        }
        // The extra sample makes up for rounding and keeps the track from being empty.
        const size_t length = static_cast<size_t>(std::ceil(end * static_cast<float>(_rate))) + 1;
        // Each instrument sounds on its own first, so that its echo repeats only itself.
        std::map<const Instrument*, std::vector<float>> voices;
        // A fixed start gives the same run of noise at each render. The seed goes on from note to
        // note, so two noise notes do not repeat the same samples.
        uint32_t seed = 0x2545f491;
        for (const Note& note : _notes) {
            std::vector<float>& voice = voices[note.instrument];
            // Fills a new voice with silence; for a voice that has notes already the size is
            // unchanged and they stay.
            voice.resize(length);
            AddNote(note, voice, seed);
        }
        std::vector<float> samples(length);
        for (auto& [instrument, voice] : voices) {
            AddEcho(*instrument, voice);
            for (size_t i = 0; i < length; ++i) samples[i] += voice[i];
        }
        // Voices add up freely and may pass 1 together. EncodeWav counts on this range when it
        // scales to 16 bits.
        for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
        return {std::move(samples), _rate};
    }

private:
    void ReadPart(std::string_view text, const SourcePlace& place) {
        const size_t colon = text.find(':');
        RequireAt(colon != std::string_view::npos, place, "a part is written as: part NAME: notes");
        const std::string name(Trim(text.substr(0, colon)));
        const auto instrument = _instruments.find(name);
        RequireAt(instrument != _instruments.end(), place, "there is no instrument {} yet", name);
        // A reference to where this part has got to, so a later line for the same name carries on
        // from there. Parts of other names start at beat 0 and sound alongside.
        float& beat = _beats[name];
        std::string_view notes = text.substr(colon + 1);
        while (!(notes = Trim(notes)).empty()) {
            const bool chord = notes.starts_with('[');
            // The search for the blank that ends the token starts at the closing bracket, so the
            // blanks between a chord's pitches do not split it. In "[E5 G#5 B5]/2 r" it starts at
            // 10 and stops at 13, after the "/2".
            const size_t close = chord ? notes.find(']') : 0;
            RequireAt(!chord || close != std::string_view::npos, place, "a chord is not closed with ]");
            const size_t end = std::min(notes.find_first_of(kBlanks, close), notes.size());
            std::string_view token = notes.substr(0, end);
            notes.remove_prefix(end);
            // Must come before the brackets are stripped: it takes "/2" off the token, so that the
            // bracket is the last character and dropping one from each end leaves the pitches.
            const float beats = ReadBeats(token, place);
            const std::vector<std::string> pitches =
                chord ? SplitWords(token.substr(1, token.size() - 2)) : std::vector<std::string>{std::string(token)};
            const float seconds = beats * 60.0f / _tempo;
            for (const std::string& pitch : pitches) {
                // A rest adds no note, but its beats still count below.
                if (pitch == "r") continue;
                Note note = ReadSound(pitch, place);
                note.start = beat * 60.0f / _tempo;
                note.length = seconds;
                note.instrument = &instrument->second;
                _notes.push_back(note);
            }
            // Moves on once for the whole token, so that the pitches of a chord share one start.
            beat += beats;
        }
    }

    // "G5>C6:a>i": a pitch, perhaps the pitch it glides to, and perhaps a vowel that may move to another.
    static Note ReadSound(std::string_view text, const SourcePlace& place) {
        Note note;
        // The vowels are cut off before the pitch is searched for an arrow; otherwise the arrow of
        // "G5:a>i" would be taken for a glide of pitch.
        const size_t colon = text.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view vowels = text.substr(colon + 1);
            const size_t arrow = vowels.find('>');
            note.vowel = ReadVowel(vowels.substr(0, arrow), place);
            // A vowel that stays moves to itself, so Voiced can blend the two without asking.
            note.toVowel = arrow == std::string_view::npos ? note.vowel : ReadVowel(vowels.substr(arrow + 1), place);
            text = text.substr(0, colon);
        }
        const size_t arrow = text.find('>');
        note.frequency = PitchOf(text.substr(0, arrow), place);
        if (arrow != std::string_view::npos) {
            // The ratio of the pitches in semitones: G5>C6 gives 5, and a glide downwards is
            // negative.
            note.glide = 12 * std::log2(PitchOf(text.substr(arrow + 1), place) / note.frequency);
        }
        return note;
    }

    // Long enough for the repeats to fall below a hundredth.
    static float EchoTail(const Instrument& sound) {
        if (sound.echo <= 0 || sound.feedback <= 0) return 0;
        // Counts repeats until feedback to that power is below 0.01. With 0.35 that is 4.39,
        // rounded up to 5, so an echo of 0.2 s adds one second. The cap must match AddEcho's, and
        // keeps the logarithm away from 0.
        return sound.echo * std::ceil(std::log(0.01f) / std::log(std::min(sound.feedback, 0.95f)));
    }

    void AddEcho(const Instrument& sound, std::vector<float>& voice) const {
        const auto delay = static_cast<size_t>(sound.echo * static_cast<float>(_rate));
        // An echo shorter than one sample comes out as 0 and would add the voice to itself.
        if (delay == 0 || sound.feedback <= 0) return;
        const float feedback = std::min(sound.feedback, 0.95f);
        // Runs forwards in place, so the sample it reads back already holds its own echo. That is
        // what makes the repeats go on: a click of 1 returns as 0.35, then 0.1225.
        for (size_t i = delay; i < voice.size(); ++i) voice[i] += voice[i - delay] * feedback;
    }

    static float Envelope(const Instrument& sound, float time, float length) {
        // The level while the note is held. The strict comparisons skip an attack or decay of 0,
        // so neither is ever divided by.
        const auto held = [&](float t) {
            if (t < sound.attack) return t / sound.attack;
            const float afterAttack = t - sound.attack;
            if (afterAttack < sound.decay) return 1 - (1 - sound.sustain) * afterAttack / sound.decay;
            return sound.sustain;
        };
        if (time < length) return held(time);
        if (sound.release <= 0) return 0.0f;
        // The release falls from the level reached, not from the sustain: a note of 0.05 s with an
        // attack of 0.1 s fades from 0.5, without a jump.
        return held(length) * std::max(0.0f, 1 - (time - length) / sound.release);
    }

    // The cycle is the place within one period, from 0 to 1. Noise ignores it and moves the seed
    // on instead.
    static float Oscillate(Wave wave, float cycle, uint32_t& seed) {
        switch (wave) {
            case Wave::Sine: return std::sin(2 * std::numbers::pi_v<float> * cycle);
            case Wave::Triangle: return 4 * std::abs(cycle - 0.5f) - 1;
            case Wave::Square: return cycle < 0.5f ? 0.8f : -0.8f;
            case Wave::Saw: return 2 * cycle - 1;
            case Wave::Noise: return Noise(seed);
        }
        return 0;
    }

    static float Noise(uint32_t& seed) {
        // Relies on unsigned arithmetic wrapping at 32 bits. The low 8 bits, which repeat soonest
        // in such a generator, are dropped; the 24 left are scaled to run from -1 to just below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 23) - 1;
    }

    // The wave of a note before its envelope: the oscillator, softened, then voiced through a vowel and rung.
    std::vector<float> Tone(const Note& note, size_t count, uint32_t& seed) const {
        const Instrument& sound = *note.instrument;
        const float rate = static_cast<float>(_rate);
        // The share of the gap to the input that the filter closes in one sample: about 0.35 for a
        // cutoff of 3000 Hz at 44100. A share of 1 passes the wave unchanged.
        const float smoothing =
            sound.cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * sound.cutoff / rate) : 1;
        std::vector<float> tone(count);
        // Begins silent for this note and lives as long as it, so that no ringing carries over
        // from another.
        std::array<Resonance, 3> throat;
        // Phase is added up sample by sample because the pitch moves; frequency times time would
        // make the wave jump when it bends. A double keeps the small steps exact enough over a
        // long note.
        double phase = 0;
        float filtered = 0;
        for (size_t i = 0; i < count; ++i) {
            const float time = static_cast<float>(i) / rate;
            // Goes past 1 in the release, where slide and glide both stay at their end. The lower
            // bound covers a note of no length.
            const float along = time / std::max(note.length, 1e-4f);
            const float bend = sound.slide * std::min(1.0f, along) + note.glide * Eased(along) +
                               sound.vibrato * std::sin(2 * std::numbers::pi_v<float> * 5 * time);
            phase += note.frequency * std::pow(2.0f, bend / 12) / rate;
            filtered +=
                (Oscillate(sound.wave, static_cast<float>(phase - std::floor(phase)), seed) - filtered) * smoothing;
            float value = filtered;
            if (note.vowel) value = Voiced(note, value, time, Eased(along), throat, seed);
            if (sound.ring > 0) value *= std::sin(2 * std::numbers::pi_v<float> * sound.ring * time);
            tone[i] = value;
        }
        // How loud a vowel comes out depends on how the pitch meets its resonances, so the tone is
        // scaled to a peak of 1 before the envelope and gain. A tone of pure silence is left
        // alone, since its peak is 0.
        if (note.vowel) {
            float peak = 0;
            for (const float value : tone) peak = std::max(peak, std::abs(value));
            if (peak > 0) std::ranges::for_each(tone, [peak](float& value) { value /= peak; });
        }
        return tone;
    }

    // The wave, with a breath that fades into it at the start, through the resonances of the vowel of this moment.
    float Voiced(const Note& note, float wave, float time, float along, std::array<Resonance, 3>& throat,
                 uint32_t& seed) const {
        const Instrument& sound = *note.instrument;
        // Voicing rises from 0 to 1 over the breath while the noise sinks to kAspiration. With a
        // breath of 0.04 s, at 0.01 s the wave is at 0.25 and the noise at 0.78.
        const float voicing = sound.breath > 0 ? std::min(1.0f, time / sound.breath) : 1;
        const float source = wave * voicing + Noise(seed) * (kAspiration + (1 - voicing));
        float value = 0;
        for (size_t f = 0; f < throat.size(); ++f) {
            const float centre = sound.tract * std::lerp(note.vowel->formants[f], note.toVowel->formants[f], along);
            // Width and centre grow by the same tract, so the resonance keeps its shape: with a
            // tract of 2, 850 and 90 Hz become 1700 and 180.
            value += kFormantLevels[f] *
                     throat[f].Pass(source, centre, kFormantWidths[f] * sound.tract, static_cast<float>(_rate));
        }
        return value;
    }

    void AddNote(const Note& note, std::vector<float>& samples, uint32_t& seed) const {
        const Instrument& sound = *note.instrument;
        const float rate = static_cast<float>(_rate);
        const size_t first = static_cast<size_t>(note.start * rate);
        // Keeps the subtraction below from wrapping, as both sizes are unsigned.
        if (first >= samples.size()) return;
        const size_t count =
            std::min(static_cast<size_t>((note.length + sound.release) * rate), samples.size() - first);
        const std::vector<float> tone = Tone(note, count, seed);
        for (size_t i = 0; i < count; ++i) {
            samples[first + i] += tone[i] * Envelope(sound, static_cast<float>(i) / rate, note.length) * sound.gain;
        }
    }

    std::string _fileName;
    float _tempo = 120;
    int _rate = kSampleRate;
    // Notes point at the values in here. A std::map does not move its elements when others are
    // added, which a vector would.
    std::map<std::string, Instrument, std::less<>> _instruments;
    // Beats played so far, by the name of the part.
    std::map<std::string, float, std::less<>> _beats;
    std::vector<Note> _notes;
};

// Lowest byte first, whatever the machine's own order: 0x0102 in two bytes becomes 02 01. Size is
// at most 4.
void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

Sound SynthesiseScore(const std::string& fileName, const std::string& score) {
    Score parsed(fileName);
    int number = 1;
    for (const std::string& line : Split(score, '\n')) parsed.ReadLine(line, number++);
    return parsed.Render();
}

std::string EncodeWav(const Sound& sound) {
    const std::vector<float>& samples = sound.samples;
    constexpr int kBytesPerSample = 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::string bytes = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // chunk's head, then the samples. A hundred samples make 200 bytes of data and 236 here.
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, 1, 2);  // mono
    AppendLittleEndian(bytes, static_cast<uint32_t>(sound.rate), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(sound.rate * kBytesPerSample), 4);
    AppendLittleEndian(bytes, kBytesPerSample, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);
    for (const float sample : samples) {
        // Going through int16_t and then uint16_t keeps the two's complement bits: -1 becomes
        // -32767, stored as 0x8001.
        AppendLittleEndian(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767))), 2);
    }
    return bytes;
}

}  // namespace corvane::content
