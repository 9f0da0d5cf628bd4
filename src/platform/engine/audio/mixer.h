// The sound device as the audio components see it. Without a device, sounds decode all the same and play silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace corvane {

// Samples in the device's format.
struct Samples;

// One sound being played; 0 stands for none.
using Voice = uint64_t;

class Mixer {
public:
    struct Decoded {
        std::shared_ptr<Samples> samples;
        float seconds = 0;
    };

    // WAV or OGG bytes; anything else is a checked error. Opens the device on first use.
    static Decoded Decode(std::string_view bytes);
    // A thread that decoded and now ends lets go of what the sound library keeps for each thread that called it.
    static void LeaveThread();

    // Volume is 0 to 1. When every channel is busy the sound is not heard, and the voice is still returned.
    static Voice Play(const std::shared_ptr<Samples>& samples, bool loop, float volume);
    static void SetVolume(Voice voice, float volume);
    // Does nothing for a voice that has ended.
    static void Stop(Voice voice);
    static void StopAll();

    // The samples of every sound decoded and not yet let go of, in bytes.
    static size_t BytesHeld();

    // False when the game runs silently for want of a sound device.
    static bool HasDevice();
};

}  // namespace corvane
