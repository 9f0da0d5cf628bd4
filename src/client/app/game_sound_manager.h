// The one sound player of the app: a looping music track that fades in and out, one-shot effects for the interface,
// animations and stories, and the characters' voice lines. Every sound plays on an object of its own under the
// manager, named and tagged by its kind, at the volume of its option.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "client/app/singleton.h"
#include "client/app/voice_type.h"
#include "platform/base/named_enum.h"

namespace corvane {

class AudioClip;
class AudioSource;

NAMED_ENUM(GameMusic, int32_t, None, bgm_start, bgm_lobby, bgm_battle, bgm_battle_boss);
NAMED_ENUM(GameSound, int32_t, snd_click);
NAMED_ENUM(SOUNDTYPE, uint8_t, BGM, SFX);

class GameSoundManager : public SingleTon<GameSoundManager> {
public:
    static constexpr std::string_view kMusicTag = "MusicEffect";
    static constexpr std::string_view kEffectTag = "SoundEffect";
    static constexpr std::string_view kVoiceTag = "SoundEffectVoice";
    // Tracked effects beyond this many make room by removing the oldest.
    static constexpr size_t kTrackedEffectLimit = 11;

    // Made on first use, kept across scene loads.
    static Ref<GameSoundManager> Instance();

    GameMusic last_musicid = GameMusic::None;
    Ref<Object> mCurrentMusic;
    float mEffectTempo = 1;
    // While set, music and effects (not button clicks or voices) refuse to start.
    bool SoundSFXPause = false;
    // A greeting voice is playing.
    bool IsConnectVoice = false;

    // Music. The volume rate is accepted and, as ever, the music fades in to the music option.
    void PlayMusicExist(GameMusic musicid, float volumeRate = 1);
    void PlayMusic(GameMusic musicid, float volumeRate = 1);
    void PlayMusic(const Shared<AudioClip>& audioClip, float volumeRate = 1);
    void PlayMusic(const std::string& audioClipName, float volumeRate = 1);
    void StopMusic();
    void ChangeMusicVolume();
    void ChangeEffectVolume();
    void ChangeVoiceVolume();
    void SetMusicTempo(float ratio);
    void SetEffectTempo(float ratio);
    float GetMusicVolume() const;
    void SetMusicVolume(float volume);
    void Init() { last_musicid = GameMusic::None; }
    // Puts the track of that id, or of that name in the bundle "bgm", on the source; an unknown id puts none.
    void LoadBGM(GameMusic musicid, AudioSource& ac);
    void LoadBGM(const std::string& bgmName, AudioSource& ac);

    // Effects: each returns the clip's length, or the source, or nothing when nothing played.
    float PlaySFX(GameSound soundid, float pitch = 1, float addVolumeRatio = 0, bool isAudioSelfDestory = true);
    float PlaySFX(const Shared<AudioClip>& audioClip, float pitch = 1, float addVolumeRatio = 0,
                  bool isAudioSelfDestory = true);
    Ref<AudioSource> PlaySFX(const std::string& source, float pitch = 1, float addVolumeRatio = 0);
    Ref<AudioSource> PlaySFXUI(const Shared<AudioClip>& audioClip, float pitch = 1, float addVolumeRatio = 0,
                               bool isAudioSelfDestory = true);
    float PlaySFXAniamtor(const Shared<AudioClip>& audioClip, float pitch = 1, float addVolumeRatio = 0,
                          bool isAudioSelfDestory = true);
    Ref<AudioSource> PlaySFXAniamtor(const std::string& source, float pitch = 1, float addVolumeRatio = 0);
    float PlayButton(GameSound soundid, float pitch = 1, float addVolumeRatio = 0, bool isAudioSelfDestory = true);
    float PlayVoiceSFX(const Shared<AudioClip>& audioClip, float pitch = 1, float addVolumeRatio = 0,
                       bool isAudioSelfDestory = true);
    // For buttons to bind: the click.
    static void PlayButtonSound();
    void RemoveSFX(const Ref<Object>& effect);
    size_t TrackedEffectCount() const { return _listPlayingSFX.size(); }

    // Clips by name: the bundle "bgm", or the built-in sounds, a missing one looked up once; or the bundle "sfx". A
    // clip is held by what plays it and kept by its bundle, which lets it go at a scene's load once nothing plays it.
    Shared<AudioClip> LoadAudio(const std::string& source, bool assetbundle);
    Shared<AudioClip> LoadAudioSFX(const std::string& source);

    // Voices (game_sound_voices.cpp): `index` is the character's table key, `skinVoice` the model id of its skin.
    Ref<AudioSource> PlayVoice(const std::string& index, const std::string& skinVoice,
                               GlobalDefines::VOICETYPE voiceType, float pitch = 1, float addVolumeRatio = 0,
                               bool isAudioSelfDestory = true);
    // The voice PlayVoice would play, decoded on a worker from now on: held until its line, it is heard then without
    // that frame decoding it.
    static Shared<AudioClip> ReadyVoice(const std::string& index, const std::string& skinVoice,
                                        GlobalDefines::VOICETYPE voiceType);
    Ref<AudioSource> PlayVoiceLobby(const std::string& index, const std::string& skinVoice,
                                    const std::string& voiceName, float pitch = 1, float addVolumeRatio = 0,
                                    bool isAudioSelfDestory = true);
    void InvokeConnectVoiceEnd() { IsConnectVoice = false; }

private:
    enum class Kind { Music, Effect, Voice, VoiceAsEffect };
    struct EffectRules {
        bool refusedWhilePaused = true;
        bool tracked = false;
        bool selfDestroy = true;
        bool followsTimeScale = false;
    };

    void StartMusic(const Shared<AudioClip>& clip);
    Routine FadeIn(Ref<AudioSource> source);
    Routine FadeOut(Ref<AudioSource> source);
    // Makes a sound's object under the manager and plays the clip on it.
    Ref<AudioSource> PlayOn(Kind kind, const Shared<AudioClip>& clip, float pitch, bool loop);
    Ref<AudioSource> PlayEffect(const Shared<AudioClip>& clip, float pitch, EffectRules rules, Kind kind);
    void MakeRoomForEffect();
    void SetVolumeOfTag(std::string_view tag, float volume) const;
    void SetPitchOfTag(std::string_view tag, float pitch) const;
    Ref<AudioSource> PlayVoiceClip(const Shared<AudioClip>& clip, float pitch, bool isAudioSelfDestory);

    // The tracks and built-in sounds that no bundle has.
    std::set<std::string, std::less<>> _missingAudio;
    std::deque<Ref<Object>> _listPlayingSFX;
};

}  // namespace corvane
