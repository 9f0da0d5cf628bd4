/*
 * Plays each sound on a child object of the manager, built by PlayOn with an audio source, a name
 * and a tag. Music passes through StartMusic and StopMusic, whose fade routines let the outgoing
 * track overlap the incoming one. Effects pass through PlayEffect, where a set of rules decides on
 * refusal, tracking and removal. Later changes of volume and tempo find the playing sounds by tag,
 * while mCurrentMusic and last_musicid describe the track in charge.
 */
#include "client/app/game_sound_manager.h"

#include "client/app/built_in_resources.h"
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/app/sound_components.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

constexpr std::string_view kMusicBundle = "bgm";
constexpr std::string_view kEffectBundle = "sfx";
// Volume change per second of Time::Delta: rising to full takes four seconds, falling from full
// takes one.
constexpr float kFadeInPerSecond = 0.25f;
constexpr float kFadeOutPerSecond = 1.0f;

// For a built-in track the name is a path among the built-in sounds; for the others it is a clip
// name in the bundle "bgm".
struct MusicClip {
    GameMusic id;
    std::string_view name;
    bool builtIn;
};

constexpr MusicClip kMusicClips[] = {
    {GameMusic::bgm_start, "BGM/bgm_start", true},
    {GameMusic::bgm_lobby, "02 BGM_Lobby", false},
    {GameMusic::bgm_battle, "03 BGM_Battle_01", false},
    {GameMusic::bgm_battle_boss, "04 BGM_Battle_Boss_01", false},
};

Shared<AudioClip> ClipFromBundle(std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
    return bundle ? AudioClip::FindIn(*bundle, name) : nullptr;
}

Shared<AudioClip> BuiltInClip(std::string_view path) {
    const Shared<Bundle> bundle = Assets::BuiltIn();
    return bundle ? AudioClip::FindIn(*bundle, BuiltInName(path)) : nullptr;
}

std::string_view NameOfKind(bool voice) {
    return voice ? GameSoundManager::kVoiceTag : GameSoundManager::kEffectTag;
}

}  // namespace

// Looks for a registered manager, then for one already present as a component, and makes one if
// both fail. The last two steps register their result, so later calls return at the first test.
Ref<GameSoundManager> GameSoundManager::Instance() {
    if (const Ref<GameSoundManager> registered = GetInstance()) return registered;
    if (const Ref<GameSoundManager> found = Object::FindComponent<GameSoundManager>()) {
        SetInstance(found);
        return found;
    }
    const Ref<Object> object = Object::Create("_GameSoundManager");
    object->KeepAcrossScenes();
    const Ref<GameSoundManager> made = object->Add<GameSoundManager>();
    SetInstance(made);
    return made;
}

Ref<AudioSource> GameSoundManager::PlayOn(Kind kind, const Shared<AudioClip>& clip, float pitch, bool loop) {
    const bool music = kind == Kind::Music;
    const std::string_view name = music ? kMusicTag : NameOfKind(kind == Kind::Voice);
    // Name and tag differ for VoiceAsEffect: the object is named "SoundEffect" but tagged
    // "SoundEffectVoice". The volume and tempo setters go by tag, so it follows the voice volume
    // and is left alone by SetEffectTempo.
    const std::string_view tag = music ? kMusicTag : NameOfKind(kind != Kind::Effect);
    const Ref<Object> object = Object::Create(std::string(name), GetObject());
    object->SetTag(std::string(tag));
    const Ref<AudioSource> source = object->Add<AudioSource>();
    source->Clip = clip;
    source->Loop = loop;
    source->Pitch = pitch;
    switch (kind) {
        // Music starts silent because FadeIn raises it from there.
        case Kind::Music: source->Volume = 0; break;
        case Kind::Effect: source->Volume = GameOption::SfxVolume; break;
        case Kind::Voice:
        case Kind::VoiceAsEffect: source->Volume = GameOption::VoiceVolume; break;
    }
    source->Play();
    return source;
}

// Music

void GameSoundManager::PlayMusicExist(GameMusic musicid, float) {
    // Asking again for the track in charge leaves it playing instead of starting it over.
    if (musicid == GameMusic::None || musicid == last_musicid) return;
    StopMusic();
    // Started without a clip to get the object and its fade going; LoadBGM then puts the clip on
    // that source and plays it.
    StartMusic(nullptr);
    LoadBGM(musicid, *mCurrentMusic->Get<AudioSource>());
    // Must follow StopMusic, which resets the id to None.
    last_musicid = musicid;
}

void GameSoundManager::LoadBGM(GameMusic musicid, AudioSource& ac) {
    const auto* known = std::ranges::find(kMusicClips, musicid, &MusicClip::id);
    if (known == std::end(kMusicClips)) return;
    ac.Clip = known->builtIn ? BuiltInClip(known->name) : ClipFromBundle(kMusicBundle, known->name);
    ac.Play();
}

void GameSoundManager::LoadBGM(const std::string& bgmName, AudioSource& ac) {
    ac.Clip = LoadAudio(bgmName, true);
    ac.Play();
}

void GameSoundManager::PlayMusic(GameMusic musicid, float volumeRate) {
    // Stopping first clears last_musicid, so PlayMusicExist does not turn away the same id and the
    // track starts afresh. While SoundSFXPause is set, the old track still fades out and nothing
    // replaces it.
    StopMusic();
    if (SoundSFXPause || musicid == GameMusic::None) return;
    PlayMusicExist(musicid, volumeRate);
}

// A track given as a clip leaves last_musicid at None, so a later PlayMusicExist with a real id
// replaces it.
void GameSoundManager::PlayMusic(const Shared<AudioClip>& audioClip, float) {
    StopMusic();
    if (SoundSFXPause) return;
    StartMusic(audioClip);
}

void GameSoundManager::PlayMusic(const std::string& audioClipName, float) {
    StopMusic();
    if (SoundSFXPause) return;
    StartMusic(LoadAudio(audioClipName, true));
}

// Overwrites mCurrentMusic, so the previous track must already have been handed to StopMusic or
// nothing would fade it out.
void GameSoundManager::StartMusic(const Shared<AudioClip>& clip) {
    const Ref<AudioSource> source = PlayOn(Kind::Music, clip, 1, true);
    mCurrentMusic = source->GetObject();
    StartRoutine(FadeIn(source));
}

Routine GameSoundManager::FadeIn(Ref<AudioSource> source) {
    while (source) {
        // Read anew on every pass, so a change of the option during the fade is followed. With the
        // option at 0.5, the rise takes 0.5 / 0.25 = 2 seconds.
        const float target = GameOption::BgmVolume;
        source->Volume += kFadeInPerSecond * Time::Delta();
        if (source->Volume >= target) {
            source->Volume = target;
            co_return;
        }
        co_await NextFrame();
    }
}

Routine GameSoundManager::FadeOut(Ref<AudioSource> source) {
    // A track stopped while still rising has both routines on it; the fall is the faster, a net
    // 0.75 per second, so it still reaches 0. The loop also ends if the source goes away first.
    while (source) {
        source->Volume -= kFadeOutPerSecond * Time::Delta();
        if (source->Volume <= 0) {
            source->GetObject()->Destroy();
            co_return;
        }
        co_await NextFrame();
    }
}

void GameSoundManager::StopMusic() {
    if (!mCurrentMusic) return;
    // The routine receives its own reference to the source, so mCurrentMusic can be cleared at
    // once and a new track may start while this one fades.
    StartRoutine(FadeOut(mCurrentMusic->Get<AudioSource>()));
    last_musicid = GameMusic::None;
    mCurrentMusic = nullptr;
}

void GameSoundManager::SetVolumeOfTag(std::string_view tag, float volume) const {
    for (const Ref<Object>& sound : GetObject()->Children()) {
        if (sound->Tag() != tag) continue;
        if (const Ref<AudioSource> source = sound->Get<AudioSource>()) source->Volume = volume;
    }
}

void GameSoundManager::SetPitchOfTag(std::string_view tag, float pitch) const {
    for (const Ref<Object>& sound : GetObject()->Children()) {
        if (sound->Tag() != tag) continue;
        if (const Ref<AudioSource> source = sound->Get<AudioSource>()) source->Pitch = pitch;
    }
}

// A track still fading in jumps to the option's volume, and FadeIn finishes on its next step.
void GameSoundManager::ChangeMusicVolume() {
    SetVolumeOfTag(kMusicTag, GameOption::BgmVolume);
}

void GameSoundManager::ChangeEffectVolume() {
    SetVolumeOfTag(kEffectTag, GameOption::SfxVolume);
}

void GameSoundManager::ChangeVoiceVolume() {
    SetVolumeOfTag(kVoiceTag, GameOption::VoiceVolume);
}

// The ratio is an offset from normal pace: 0 gives pitch 1 and 0.5 gives 1.5. It reaches the music
// already playing; StartMusic begins a new track at pitch 1.
void GameSoundManager::SetMusicTempo(float ratio) {
    SetPitchOfTag(kMusicTag, ratio + 1);
}

void GameSoundManager::SetEffectTempo(float ratio) {
    mEffectTempo = ratio;
    SetPitchOfTag(kEffectTag, ratio + 1);
}

float GameSoundManager::GetMusicVolume() const {
    const Ref<AudioSource> source = mCurrentMusic ? mCurrentMusic->Get<AudioSource>() : nullptr;
    return source ? source->Volume : 0;
}

// Sets the source, not the option. A fade-in still running carries on from this volume towards the
// option.
void GameSoundManager::SetMusicVolume(float volume) {
    if (const Ref<AudioSource> source = mCurrentMusic ? mCurrentMusic->Get<AudioSource>() : nullptr) {
        source->Volume = volume;
    }
}

// Effects

void GameSoundManager::MakeRoomForEffect() {
    // The oldest leaves the list when its object goes, at the end of the frame.
    while (!_listPlayingSFX.empty() && !_listPlayingSFX.front()) _listPlayingSFX.pop_front();
    // With 11 effects on the list, the front one is destroyed before the next starts. The loop
    // above drops dead entries from the front; RemoveSFX clears those further back.
    if (_listPlayingSFX.size() >= kTrackedEffectLimit) _listPlayingSFX.front()->Destroy();
}

Ref<AudioSource> GameSoundManager::PlayEffect(const Shared<AudioClip>& clip, float pitch, EffectRules rules,
                                              Kind kind) {
    // Both refusals come before MakeRoomForEffect, so a sound that will not play never costs an
    // older one its place.
    if (rules.refusedWhilePaused && SoundSFXPause) return nullptr;
    if (!clip) return nullptr;
    if (rules.tracked) MakeRoomForEffect();
    const Ref<AudioSource> source = PlayOn(kind, clip, pitch, false);
    // With selfDestroy off, no removal is arranged here and the object stays until something else
    // destroys it.
    if (rules.selfDestroy) source->GetObject()->Add<AudioSelfDestory>()->SetFollowsTimeScale(rules.followsTimeScale);
    if (rules.tracked) _listPlayingSFX.push_back(source->GetObject());
    return source;
}

namespace {

// A null source means nothing played and gives 0. The length is the clip's own, not adjusted for
// the pitch.
float LengthOf(const Ref<AudioSource>& source) {
    return source ? source->Clip->Length() : 0;
}

// The click has a path of its own; another id is looked up by its enum name, so an added snd_open
// would need "sounds/snd_open".
std::string ClipNameOf(GameSound soundid) {
    if (soundid == GameSound::snd_click) return "sounds/UI/UI_Click";
    return fmt::format("sounds/{}", EnumName(soundid));
}

}  // namespace

float GameSoundManager::PlaySFX(GameSound soundid, float pitch, float, bool isAudioSelfDestory) {
    return LengthOf(PlayEffect(
        LoadAudio(ClipNameOf(soundid), false), pitch,
        {.tracked = true, .selfDestroy = isAudioSelfDestory, .followsTimeScale = isAudioSelfDestory}, Kind::Effect));
}

// The caller's pitch is ignored: the effect runs at the battle's speed factor.
float GameSoundManager::PlaySFX(const Shared<AudioClip>& audioClip, float, float, bool isAudioSelfDestory) {
    return LengthOf(PlayEffect(
        audioClip, Hooks().BattleSpeedFactor(),
        {.tracked = true, .selfDestroy = isAudioSelfDestory, .followsTimeScale = isAudioSelfDestory}, Kind::Effect));
}

Ref<AudioSource> GameSoundManager::PlaySFX(const std::string& source, float, float) {
    // Tested before loading, so a refused or blank name costs no lookup. Trimming serves the test
    // alone; the name is looked up as given.
    if (SoundSFXPause || Trim(source).empty()) return nullptr;
    return PlayEffect(LoadAudioSFX(source), Time::Scale(), {.tracked = true, .followsTimeScale = true}, Kind::Effect);
}

// Untracked, so it neither counts towards the limit of 11 nor pushes out an older effect.
Ref<AudioSource> GameSoundManager::PlaySFXUI(const Shared<AudioClip>& audioClip, float, float,
                                             bool isAudioSelfDestory) {
    return PlayEffect(audioClip, Time::Scale(),
                      {.selfDestroy = isAudioSelfDestory, .followsTimeScale = isAudioSelfDestory}, Kind::Effect);
}

float GameSoundManager::PlaySFXAniamtor(const Shared<AudioClip>& audioClip, float, float, bool isAudioSelfDestory) {
    return LengthOf(PlayEffect(audioClip, Hooks().BattleSpeedFactor(),
                               {.selfDestroy = isAudioSelfDestory, .followsTimeScale = isAudioSelfDestory},
                               Kind::Effect));
}

Ref<AudioSource> GameSoundManager::PlaySFXAniamtor(const std::string& source, float, float) {
    if (SoundSFXPause || Trim(source).empty()) return nullptr;
    return PlayEffect(LoadAudioSFX(source), Time::Scale(), {.followsTimeScale = true}, Kind::Effect);
}

// Lifts the pause refusal, so buttons still sound while SoundSFXPause is set.
float GameSoundManager::PlayButton(GameSound soundid, float pitch, float, bool isAudioSelfDestory) {
    return LengthOf(PlayEffect(LoadAudio(ClipNameOf(soundid), false), pitch,
                               {.refusedWhilePaused = false, .selfDestroy = isAudioSelfDestory}, Kind::Effect));
}

// Has the voice's volume and tag but goes through PlayEffect, so unlike PlayVoice it is refused
// while SoundSFXPause is set.
float GameSoundManager::PlayVoiceSFX(const Shared<AudioClip>& audioClip, float pitch, float, bool isAudioSelfDestory) {
    return LengthOf(PlayEffect(audioClip, pitch, {.selfDestroy = isAudioSelfDestory}, Kind::VoiceAsEffect));
}

void GameSoundManager::PlayButtonSound() {
    Instance()->PlayButton(GameSound::snd_click, 1, 0, true);
}

// Also sweeps out entries whose objects are already gone, wherever they stand in the list.
void GameSoundManager::RemoveSFX(const Ref<Object>& effect) {
    std::erase_if(_listPlayingSFX, [&](const Ref<Object>& tracked) { return tracked == effect || !tracked; });
}

// Holding the clips here kept every effect and named track the run had played decoded to its end: up to 10 MB, the
// effects 4 and the story's and the chart room's tracks 6.
Shared<AudioClip> GameSoundManager::LoadAudio(const std::string& source, bool assetbundle) {
    if (_missingAudio.contains(source)) return nullptr;
    Shared<AudioClip> clip = assetbundle ? ClipFromBundle(kMusicBundle, source) : BuiltInClip(source);
    if (!clip) _missingAudio.insert(source);
    return clip;
}

// Failures are not remembered here, unlike in LoadAudio: the next call looks the name up again.
Shared<AudioClip> GameSoundManager::LoadAudioSFX(const std::string& source) {
    return ClipFromBundle(kEffectBundle, source);
}

}  // namespace corvane
