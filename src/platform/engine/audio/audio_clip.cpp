#include "platform/engine/audio/audio_clip.h"

#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"

namespace corvane {
namespace {

// The DecodedAhead scopes that live, on the thread that loads assets.
int gDecodedAhead = 0;

Mixer::Decoded DecodeSound(const std::string& name, const BundleFile& file) {
    try {
        return Mixer::Decode(file.Read());
    } catch (const CheckedError& error) {
        Fail("The sound {} is damaged: {}", name, error.what());
    }
}

}  // namespace

Shared<AudioClip> AudioClip::DecodeFile(Bundle&, std::string_view name, BundleFile file) {
    return MakeShared<AudioClip>(std::string(name), std::move(file));
}

Shared<OggClip> OggClip::DecodeFile(Bundle&, std::string_view name, BundleFile file) {
    return MakeShared<OggClip>(std::string(name), std::move(file));
}

Shared<AudioClip> AudioClip::Find(std::string_view name) {
    if (Shared<AudioClip> wave = Assets::Find<AudioClip>(name)) return wave;
    return Assets::Find<OggClip>(name);
}

Shared<AudioClip> AudioClip::FindIn(Bundle& bundle, std::string_view name) {
    if (Shared<AudioClip> wave = bundle.Load<AudioClip>(name)) return wave;
    return bundle.Load<OggClip>(name);
}

AudioClip::DecodedAhead::DecodedAhead() {
    ++gDecodedAhead;
}

AudioClip::DecodedAhead::~DecodedAhead() {
    --gDecodedAhead;
}

AudioClip::AudioClip(std::string name, BundleFile file) : _name(std::move(name)) {
    _waitedFor = file.Size() < kDecodedApartFrom;
    if (_waitedFor && gDecodedAhead == 0) {
        _decoded = DecodeSound(_name, file);
        return;
    }
    // The device opens here, once, so that the decoding thread finds it ready.
    Mixer::HasDevice();
    _decoding = std::async(std::launch::async, [name = _name, file = std::move(file)] {
        // The sound library keeps an error buffer for each thread that calls it, and frees it only for its own threads.
        struct Leaving {
            ~Leaving() { Mixer::LeaveThread(); }
        } leaving;
        return DecodeSound(name, file);
    });
}

// A clip that goes while it is decoded waits for its thread.
AudioClip::~AudioClip() = default;

bool AudioClip::IsDecoded() const {
    if (!_decoding.valid()) return true;
    if (!_waitedFor && _decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    TakeDecoded();
    return true;
}

const Mixer::Decoded& AudioClip::Decoded() const {
    if (_decoding.valid()) TakeDecoded();
    return _decoded;
}

void AudioClip::TakeDecoded() const {
    try {
        _decoded = _decoding.get();
    } catch (const CheckedError& error) {
        LogError("{}", error.what());
    }
}

Shared<AudioClip> FieldTraits<Shared<AudioClip>>::Load(std::string_view name, std::string_view firstBundle) {
    if (name.empty()) return nullptr;
    const Shared<Bundle> bundle = Assets::FindBundle(firstBundle);
    if (Shared<AudioClip> clip = bundle ? AudioClip::FindIn(*bundle, name) : nullptr) return clip;
    Shared<AudioClip> clip = AudioClip::Find(name);
    Require(clip, "No loaded bundle has the sound {}", name);
    return clip;
}

}  // namespace corvane
