/*
 * Plays one main clip and any number of one-shots through the mixer, all kept in one list. Begin
 * starts a sound at once if its clip is decoded; otherwise the sound waits in the list and Update
 * tries it again. Update also moves started sounds along and removes those that have ended, and
 * disabling or destroying the component stops them all.
 */
#include "platform/engine/audio/audio_source.h"

#include <cmath>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {

REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(Binder<AudioSource>& b) {
    b.Field("clip", &AudioSource::Clip).Field("volume", &AudioSource::Volume).Field("pitch", &AudioSource::Pitch);
    b.Field("loop", &AudioSource::Loop).Field("playOnEnable", &AudioSource::PlayOnEnable);
}

void AudioSource::Play() {
    StopMain();
    if (!Clip) return;
    Begin({.clip = Clip, .loop = Loop, .main = true});
}

void AudioSource::PlayOneShot(const Shared<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    Begin({.clip = clip, .volumeScale = volumeScale});
}

void AudioSource::Begin(Sound sound) {
    if (!IsRunning()) return;
    sound.waiting = true;
    if (HearWhenDecoded(sound)) return;
    _sounds.push_back(std::move(sound));
}

// True means that the sound is to be dropped, as its clip has no samples; false keeps it, whether
// still waiting or just started.
bool AudioSource::HearWhenDecoded(Sound& sound) const {
    if (!sound.clip->IsDecoded()) return false;
    sound.waiting = false;
    if (!sound.clip->GetSamples()) return true;
    sound.voice = Mixer::Play(sound.clip->GetSamples(), sound.loop, MixerVolume(sound));
    return false;
}

void AudioSource::Stop() {
    for (const Sound& sound : _sounds) Mixer::Stop(sound.voice);
    _sounds.clear();
}

void AudioSource::StopMain() {
    std::erase_if(_sounds, [](const Sound& sound) {
        if (sound.main) Mixer::Stop(sound.voice);
        return sound.main;
    });
}

float AudioSource::PlaybackTime() const {
    for (const Sound& sound : _sounds) {
        if (sound.main) return sound.position;
    }
    return 0;
}

void AudioSource::OnEnable() {
    if (PlayOnEnable) Play();
}

// Real seconds: sound goes on at its own pace when the game is slowed or paused.
void AudioSource::Update() {
    const float step = Time::RealDelta() * std::max(Pitch, 0.0f);
    std::erase_if(_sounds, [&](Sound& sound) {
        if (sound.waiting) return HearWhenDecoded(sound);
        const float length = sound.clip->Length();
        sound.position += step;
        // Clearing Loop lets the main sound finish its current round; setting it again has no
        // effect until the next Play.
        if (sound.main && !Loop) sound.loop = false;
        if (!sound.loop && sound.position >= length) {
            Mixer::Stop(sound.voice);
            return true;
        }
        // A loop keeps what ran past its end: at length 2, position 1.9 and step 0.25 give 0.15.
        // For a zero length fmod would give NaN.
        if (length > 0) sound.position = std::fmod(sound.position, length);
        Mixer::SetVolume(sound.voice, MixerVolume(sound));
        return false;
    });
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace corvane
