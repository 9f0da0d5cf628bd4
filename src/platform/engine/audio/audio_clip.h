// A sound from a bundle, decoded for the mixer: a clip of WAV, or OGG under its own asset type. A long sound, music,
// is read and decoded on a thread of its own, so that the frame that asks for it does not wait: it is heard once it
// is ready. Short ones, the effects and voices, are ready at once, so that they are heard just when they are played.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/core/field_traits.h"

namespace corvane {

class Bundle;
class BundleFile;

class AudioClip {
public:
    static constexpr std::string_view kExtension = ".wav";
    static constexpr bool kReleasedWhenUnused = true;
    // Files from this size on (some six seconds of CD sound) are decoded in the background.
    static constexpr size_t kDecodedApartFrom = 1024 * 1024;
    // While one lives, clips of any size are decoded in the background: what is loaded a frame or more ahead of
    // the line it goes with, which is then heard on its frame without that frame decoding it. A short one is never
    // heard late: the frame that plays it waits for what is left of its decoding.
    class DecodedAhead {
    public:
        DecodedAhead();
        ~DecodedAhead();
        DecodedAhead(const DecodedAhead&) = delete;
        DecodedAhead& operator=(const DecodedAhead&) = delete;
    };
    static Shared<AudioClip> DecodeFile(Bundle& bundle, std::string_view name, BundleFile file);
    // The clip of that name in the loaded bundles, in either format; none when there is no such clip.
    static Shared<AudioClip> Find(std::string_view name);
    // The same from one bundle.
    static Shared<AudioClip> FindIn(Bundle& bundle, std::string_view name);

    // A short file that cannot be decoded is a checked error here; a long one is logged as an error when its
    // decoding ends, and then stays silent.
    AudioClip(std::string name, BundleFile file);
    virtual ~AudioClip();

    const std::string& Name() const { return _name; }
    // False while a long sound is decoded in the background.
    bool IsDecoded() const;
    // In seconds at normal pitch; waits for the decoding.
    float Length() const { return Decoded().seconds; }
    // Waits for the decoding; none for a sound that could not be decoded.
    const std::shared_ptr<Samples>& GetSamples() const { return Decoded().samples; }

private:
    const Mixer::Decoded& Decoded() const;
    void TakeDecoded() const;

    std::string _name;
    mutable Mixer::Decoded _decoded;
    mutable std::future<Mixer::Decoded> _decoding;
    // A short sound, which is heard on the frame that plays it even when it was decoded ahead.
    bool _waitedFor = true;
};

class OggClip final : public AudioClip {
public:
    static constexpr std::string_view kExtension = ".ogg";
    static Shared<OggClip> DecodeFile(Bundle& bundle, std::string_view name, BundleFile file);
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
