// The mixer on SDL2_mixer. When no sound device opens, the dummy driver takes its place, so that decoding still works.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/core/engine.h"

namespace corvane {

namespace {

// The bytes of every decoded sound alive; sounds are decoded on workers too.
std::atomic<size_t> gBytesHeld = 0;

}  // namespace

struct Samples {
    explicit Samples(Mix_Chunk* decoded) : chunk(decoded) { gBytesHeld += chunk->alen; }
    ~Samples() {
        gBytesHeld -= chunk->alen;
        Mix_FreeChunk(chunk);
    }
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;

    Mix_Chunk* chunk;
};

namespace {

// The rate at which the game's sounds are made: they load without being resampled, which took a long music track
// some 30 ms, in the frame that opened its scene.
constexpr int kFrequency = 44'100;
// Every sound of the game is made in one channel, and none is placed left or right, so the mixer mixes one channel
// and the device spreads it over the speakers. Each decoded sound keeps its own samples alone: a stereo mix held
// every sample twice (the lobby's track 4.1 MB where it is 2 MB).
constexpr int kChannels = 1;
constexpr int kBufferFrames = 1024;
constexpr int kVoices = 32;

struct Device {
    bool open = false;
    bool real = false;
    int frequency = kFrequency;
    int channels = kChannels;
    int bytesPerSample = 2;
    // Which voice holds each mixer channel, so that a voice that has ended never stops the next one on it.
    std::vector<Voice> holders;
    Voice lastVoice = 0;
};

// ALSA writes every part of its configuration that it cannot find to the standard error, some ten lines on a machine
// without a sound card, before SDL's own error says the same once. The library is opened here first, as SDL opens it
// later, to give it a handler that says nothing; where it is missing there is nothing to quieten.
void IgnoreAlsaComplaints(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    if (void* const set = dlsym(alsa, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreAlsaComplaints);
    }
}

bool OpenMixer() {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // WAV needs no decoder of its own; this readies the one for OGG.
    Mix_Init(MIX_INIT_OGG);
    // The device may take another rate, but the mix keeps its one channel, whatever the speakers.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

Device& State() {
    static Device device;
    return device;
}

// SDL picks its sample converters the first time it builds a conversion, with no lock: a sound decoded on a worker
// while another is decoded on the drawing thread could find them unset ("No conversion from source format to float").
// They are picked here, once, before any worker decodes.
void ChooseConverters(const Device& device, Uint16 format) {
    SDL_AudioCVT conversion;
    SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 1, device.frequency / 2, format, static_cast<Uint8>(device.channels),
                      device.frequency);
}

Device& TheDevice() {
    Device& device = State();
    if (device.open) return device;
    device.real = OpenMixer();
    if (!device.real) {
        LogInfo("No sound device ({}): the game runs silently", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Require(OpenMixer(), "Cannot start even a silent mixer: {}", SDL_GetError());
    }
    Uint16 format = 0;
    Mix_QuerySpec(&device.frequency, &format, &device.channels);
    device.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    ChooseConverters(device, format);
    device.holders.assign(Mix_AllocateChannels(kVoices), 0);
    device.open = true;
    return device;
}

int ChannelOf(Voice voice) {
    const std::vector<Voice>& holders = State().holders;
    if (voice == 0) return -1;
    const auto found = std::ranges::find(holders, voice);
    return found == holders.end() ? -1 : static_cast<int>(found - holders.begin());
}

int ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The decoder converts to the device's format in a buffer sized for the largest step of the conversion, several times
// the result (a track of 5 MB kept 24 MB), and keeps it: the buffer is cut down to the samples.
void KeepOnlyTheSamples(Mix_Chunk& chunk) {
    if (!chunk.allocated || chunk.alen == 0) return;
    if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

// Sounds do not outlive the objects that play them.
const FrameHook kSilenceOnReset(Phase::Reset, &Mixer::StopAll);

}  // namespace

Mixer::Decoded Mixer::Decode(std::string_view bytes) {
    const Device& device = TheDevice();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, SDL_TRUE);
    Require(chunk, "Cannot decode the sound: {}", Mix_GetError());
    KeepOnlyTheSamples(*chunk);
    auto samples = std::make_shared<Samples>(chunk);
    const float bytesPerSecond = static_cast<float>(device.frequency * device.channels * device.bytesPerSample);
    return {std::move(samples), static_cast<float>(chunk->alen) / bytesPerSecond};
}

void Mixer::LeaveThread() {
    SDL_TLSCleanup();
}

Voice Mixer::Play(const std::shared_ptr<Samples>& samples, bool loop, float volume) {
    Device& device = TheDevice();
    const Voice voice = ++device.lastVoice;
    const int channel = Mix_PlayChannel(-1, samples->chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(device.holders.size())) return voice;
    device.holders[channel] = voice;
    Mix_Volume(channel, ToMixerVolume(volume));
    return voice;
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

void Mixer::Stop(Voice voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    State().holders[channel] = 0;
}

void Mixer::StopAll() {
    Device& device = State();
    if (!device.open) return;
    Mix_HaltChannel(-1);
    std::ranges::fill(device.holders, 0);
}

size_t Mixer::BytesHeld() {
    return gBytesHeld;
}

bool Mixer::HasDevice() {
    return TheDevice().real;
}

}  // namespace corvane
