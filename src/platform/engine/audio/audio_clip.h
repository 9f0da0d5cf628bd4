// A sound from a bundle, decoded for the mixer: a clip of WAV, or OGG under its own asset type.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/field_traits.h"

namespace corvane {

class Bundle;
struct Samples;

class AudioClip {
public:
    static constexpr std::string_view kExtension = ".wav";
    static constexpr bool kReleasedWhenUnused = true;
    static Shared<AudioClip> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
    // The clip of that name in the loaded bundles, in either format; none when there is no such clip.
    static Shared<AudioClip> Find(std::string_view name);
    // The same from one bundle.
    static Shared<AudioClip> FindIn(Bundle& bundle, std::string_view name);

    AudioClip(std::string name, std::string_view bytes);
    virtual ~AudioClip();

    const std::string& Name() const { return _name; }
    // In seconds at normal pitch.
    float Length() const { return _length; }
    const std::shared_ptr<Samples>& GetSamples() const { return _samples; }

private:
    std::string _name;
    float _length = 0;
    std::shared_ptr<Samples> _samples;
};

class OggClip final : public AudioClip {
public:
    static constexpr std::string_view kExtension = ".ogg";
    static Shared<OggClip> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
    using AudioClip::AudioClip;
};

// A template names a clip without its format.
template <>
struct FieldTraits<Shared<AudioClip>> {
    static FieldType Type() { return {.kind = FieldKind::Asset, .assetExtension = AudioClip::kExtension}; }
    static Shared<AudioClip> Parse(std::string_view name, const BindContext& context) {
        return Load(name, context.bundleName);
    }
    static Shared<AudioClip> Load(std::string_view name, std::string_view firstBundle);
};

}  // namespace corvane
