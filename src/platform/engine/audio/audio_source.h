// Plays clips on its object: one main clip that may loop, and one-shots over it. Whether it plays, and how far it has
// got, is counted on the engine's clock, so a game without a sound device runs exactly as one with; a clip still
// being decoded is waited for, its time standing still until it is heard.
#pragma once

#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/core/component.h"

namespace corvane {

class AudioSource : public Component {
public:
    static void Describe(Binder<AudioSource>& b);

    Shared<AudioClip> Clip;
    // 0 to 1. Read every frame, so a fade may simply write it.
    float Volume = 1;
    // Speeds up the clip's clock. The mixer itself plays at the recorded rate, so the sound is cut short or ends
    // early; what the game sees, the clip's end, follows the pitch.
    float Pitch = 1;
    bool Loop = false;
    bool PlayOnEnable = false;

    // Plays Clip from its start, replacing what the main clip was doing. Does nothing without a clip or while the
    // component is not running.
    void Play();
    // Plays `clip` once over whatever plays, at Volume times `volumeScale`; Stop ends it too.
    void PlayOneShot(const Shared<AudioClip>& clip, float volumeScale = 1);
    void Stop();

    // The main clip or a one-shot is still sounding, or waits to be heard while its clip is decoded.
    bool IsPlaying() const { return !_sounds.empty(); }
    // Seconds into the main clip, 0 when it is not playing; its time starts once it is heard.
    float PlaybackTime() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Sound {
        Shared<AudioClip> clip;
        Voice voice = 0;
        float volumeScale = 1;
        float position = 0;
        bool loop = false;
        bool main = false;
        bool waiting = false;
    };

    void Begin(Sound sound);
    // Starts a sound that waited for its clip once the clip is decoded, and says whether it is over: a clip that
    // could not be decoded is.
    bool HearWhenDecoded(Sound& sound) const;
    void StopMain();
    float MixerVolume(const Sound& sound) const { return Volume * sound.volumeScale; }

    std::vector<Sound> _sounds;
};

}  // namespace corvane
