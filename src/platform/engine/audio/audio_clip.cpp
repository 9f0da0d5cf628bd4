#include "platform/engine/audio/audio_clip.h"

#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/mixer.h"

namespace corvane {

Shared<AudioClip> AudioClip::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    return MakeShared<AudioClip>(std::string(name), bytes);
}

Shared<OggClip> OggClip::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    return MakeShared<OggClip>(std::string(name), bytes);
}

Shared<AudioClip> AudioClip::Find(std::string_view name) {
    if (Shared<AudioClip> wave = Assets::Find<AudioClip>(name)) return wave;
    return Assets::Find<OggClip>(name);
}

Shared<AudioClip> AudioClip::FindIn(Bundle& bundle, std::string_view name) {
    if (Shared<AudioClip> wave = bundle.Load<AudioClip>(name)) return wave;
    return bundle.Load<OggClip>(name);
}

AudioClip::AudioClip(std::string name, std::string_view bytes) : _name(std::move(name)) {
    try {
        Mixer::Decoded decoded = Mixer::Decode(bytes);
        _samples = std::move(decoded.samples);
        _length = decoded.seconds;
    } catch (const CheckedError& error) {
        Fail("The sound {} is damaged: {}", _name, error.what());
    }
}

AudioClip::~AudioClip() = default;

Shared<AudioClip> FieldTraits<Shared<AudioClip>>::Load(std::string_view name, std::string_view firstBundle) {
    if (name.empty()) return nullptr;
    const Shared<Bundle> bundle = Assets::FindBundle(firstBundle);
    if (Shared<AudioClip> clip = bundle ? AudioClip::FindIn(*bundle, name) : nullptr) return clip;
    Shared<AudioClip> clip = AudioClip::Find(name);
    Require(clip, "No loaded bundle has the sound {}", name);
    return clip;
}

}  // namespace corvane
