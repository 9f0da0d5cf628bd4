#include "tools/content/score_synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/base/text.h"

namespace corvane::content {
namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Instrument {
    Wave wave = Wave::Sine;
    float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float gain = 0.5f;
    float slide = 0;         // semitones over the note
    float cutoff = 0;        // Hz; 0 leaves the sound as it is
    float vibrato = 0;       // semitones
    float echo = 0;          // seconds between repeats; 0 for none
    float feedback = 0.35f;  // how loud each repeat is, of the one before
};

struct Note {
    float start = 0;   // seconds
    float length = 0;  // seconds until release
    float frequency = 0;
    const Instrument* instrument = nullptr;
};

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
    const std::map<std::string_view, float*> numbers{
        {"attack", &instrument.attack},    {"decay", &instrument.decay},     {"sustain", &instrument.sustain},
        {"release", &instrument.release},  {"gain", &instrument.gain},       {"slide", &instrument.slide},
        {"cutoff", &instrument.cutoff},    {"vibrato", &instrument.vibrato}, {"echo", &instrument.echo},
        {"feedback", &instrument.feedback}};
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
        RequireAt(*found->second >= 0 || key == "slide", place, "{} is not below 0", key);
    }
    return instrument;
}

float PitchOf(std::string_view name, const SourcePlace& place) {
    static constexpr std::array kSemitones{9, 11, 0, 2, 4, 5, 7};  // A to G
    RequireAt(!name.empty() && name[0] >= 'A' && name[0] <= 'G', place, "'{}' is not a note such as C#5", name);
    int semitone = kSemitones[name[0] - 'A'];
    name.remove_prefix(1);
    if (name.starts_with('#')) {
        ++semitone;
        name.remove_prefix(1);
    } else if (name.starts_with('b')) {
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

    void ReadLine(std::string_view line, int number) {
        const SourcePlace place{_fileName, number};
        line = Trim(line);
        if (line.empty() || line.starts_with('#')) return;
        const std::vector<std::string> words = SplitWords(line);
        if (words[0] == "tempo") {
            RequireAt(words.size() == 2, place, "tempo takes one number");
            _tempo = ReadNumber(words[1], place);
            RequireAt(_tempo > 0, place, "the tempo is above 0");
        } else if (words[0] == "instrument") {
            RequireAt(words.size() >= 2, place, "an instrument needs a name");
            _instruments[words[1]] = ReadInstrument(words, place);
        } else if (words[0] == "part") {
            ReadPart(line.substr(4), place);
        } else {
            FailAt(place, "a line of a score begins with tempo, instrument or part, not {}", words[0]);
        }
    }

    std::vector<float> Render() const {
        RequireAt(!_notes.empty(), SourcePlace{_fileName}, "the score has no notes");
        float end = 0;
        for (const Note& note : _notes) {
            end = std::max(end, note.start + note.length + note.instrument->release + EchoTail(*note.instrument));
        }
        const size_t length = static_cast<size_t>(std::ceil(end * kSampleRate)) + 1;
        // Each instrument sounds on its own first, so that its echo repeats only itself.
        std::map<const Instrument*, std::vector<float>> voices;
        uint32_t seed = 0x2545f491;
        for (const Note& note : _notes) {
            std::vector<float>& voice = voices[note.instrument];
            voice.resize(length);
            AddNote(note, voice, seed);
        }
        std::vector<float> samples(length);
        for (auto& [instrument, voice] : voices) {
            AddEcho(*instrument, voice);
            for (size_t i = 0; i < length; ++i) samples[i] += voice[i];
        }
        for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
        return samples;
    }

private:
    void ReadPart(std::string_view text, const SourcePlace& place) {
        const size_t colon = text.find(':');
        RequireAt(colon != std::string_view::npos, place, "a part is written as: part NAME: notes");
        const std::string name(Trim(text.substr(0, colon)));
        const auto instrument = _instruments.find(name);
        RequireAt(instrument != _instruments.end(), place, "there is no instrument {} yet", name);
        float& beat = _beats[name];
        std::string_view notes = text.substr(colon + 1);
        while (!(notes = Trim(notes)).empty()) {
            const bool chord = notes.starts_with('[');
            const size_t close = chord ? notes.find(']') : 0;
            RequireAt(!chord || close != std::string_view::npos, place, "a chord is not closed with ]");
            const size_t end = std::min(notes.find_first_of(kBlanks, close), notes.size());
            std::string_view token = notes.substr(0, end);
            notes.remove_prefix(end);
            const float beats = ReadBeats(token, place);
            const std::vector<std::string> pitches =
                chord ? SplitWords(token.substr(1, token.size() - 2)) : std::vector<std::string>{std::string(token)};
            const float seconds = beats * 60.0f / _tempo;
            for (const std::string& pitch : pitches) {
                if (pitch == "r") continue;
                _notes.push_back({beat * 60.0f / _tempo, seconds, PitchOf(pitch, place), &instrument->second});
            }
            beat += beats;
        }
    }

    // Long enough for the repeats to fall below a hundredth.
    static float EchoTail(const Instrument& sound) {
        if (sound.echo <= 0 || sound.feedback <= 0) return 0;
        return sound.echo * std::ceil(std::log(0.01f) / std::log(std::min(sound.feedback, 0.95f)));
    }

    static void AddEcho(const Instrument& sound, std::vector<float>& voice) {
        const auto delay = static_cast<size_t>(sound.echo * kSampleRate);
        if (delay == 0 || sound.feedback <= 0) return;
        const float feedback = std::min(sound.feedback, 0.95f);
        for (size_t i = delay; i < voice.size(); ++i) voice[i] += voice[i - delay] * feedback;
    }

    static float Envelope(const Instrument& sound, float time, float length) {
        const auto held = [&](float t) {
            if (t < sound.attack) return t / sound.attack;
            const float afterAttack = t - sound.attack;
            if (afterAttack < sound.decay) return 1 - (1 - sound.sustain) * afterAttack / sound.decay;
            return sound.sustain;
        };
        if (time < length) return held(time);
        if (sound.release <= 0) return 0.0f;
        return held(length) * std::max(0.0f, 1 - (time - length) / sound.release);
    }

    static void AddNote(const Note& note, std::vector<float>& samples, uint32_t& seed) {
        const Instrument& sound = *note.instrument;
        const size_t first = static_cast<size_t>(note.start * kSampleRate);
        const size_t count = static_cast<size_t>((note.length + sound.release) * kSampleRate);
        const float smoothing =
            sound.cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * sound.cutoff / kSampleRate) : 1;
        double phase = 0;
        float filtered = 0;
        for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float time = static_cast<float>(i) / kSampleRate;
            const float bend = sound.slide * std::min(1.0f, time / std::max(note.length, 1e-4f)) +
                               sound.vibrato * std::sin(2 * std::numbers::pi_v<float> * 5 * time);
            phase += note.frequency * std::pow(2.0f, bend / 12) / kSampleRate;
            const float cycle = static_cast<float>(phase - std::floor(phase));
            float value = 0;
            switch (sound.wave) {
                case Wave::Sine: value = std::sin(2 * std::numbers::pi_v<float> * cycle); break;
                case Wave::Triangle: value = 4 * std::abs(cycle - 0.5f) - 1; break;
                case Wave::Square: value = cycle < 0.5f ? 0.8f : -0.8f; break;
                case Wave::Saw: value = 2 * cycle - 1; break;
                case Wave::Noise:
                    seed = seed * 1664525u + 1013904223u;
                    value = static_cast<float>(seed >> 8) / static_cast<float>(1 << 23) - 1;
                    break;
            }
            filtered += (value - filtered) * smoothing;
            samples[first + i] += filtered * Envelope(sound, time, note.length) * sound.gain;
        }
    }

    std::string _fileName;
    float _tempo = 120;
    std::map<std::string, Instrument, std::less<>> _instruments;
    std::map<std::string, float, std::less<>> _beats;
    std::vector<Note> _notes;
};

void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

std::vector<float> SynthesiseScore(const std::string& fileName, const std::string& score) {
    Score parsed(fileName);
    int number = 1;
    for (const std::string& line : Split(score, '\n')) parsed.ReadLine(line, number++);
    return parsed.Render();
}

std::string EncodeWav(const std::vector<float>& samples) {
    constexpr int kBytesPerSample = 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, 16, 4);
    AppendLittleEndian(bytes, 1, 2);  // PCM
    AppendLittleEndian(bytes, 1, 2);  // mono
    AppendLittleEndian(bytes, kSampleRate, 4);
    AppendLittleEndian(bytes, kSampleRate * kBytesPerSample, 4);
    AppendLittleEndian(bytes, kBytesPerSample, 2);
    AppendLittleEndian(bytes, 16, 2);
    bytes += "data";
    AppendLittleEndian(bytes, dataSize, 4);
    for (const float sample : samples) {
        AppendLittleEndian(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767))), 2);
    }
    return bytes;
}

}  // namespace corvane::content
