/*
 * Ties sounds to scene objects: one component destroys its object once its audio source falls
 * silent, one plays a clip whenever its object is enabled, and one looks up a character's voice
 * clips by type. Music and effects are played by GameSoundManager, which is also told when a
 * self-destroying object goes. The voice component plays nothing; it hands the clip, or null, to
 * its caller.
 */
#include "client/app/sound_components.h"

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

using VoiceField = std::string ActorVoice::*;

// The clip name of each voice type, in VOICETYPE order.
constexpr VoiceField kVoiceFields[] = {
    &ActorVoice::_strVoice_Join,        &ActorVoice::_strVoice_Login,         &ActorVoice::_strVoice_SquadJoin,
    &ActorVoice::_strVoice_Leader,      &ActorVoice::_strVoice_SortiePick,    &ActorVoice::_strVoice_StageStart,
    &ActorVoice::_strVoice_MVP,         &ActorVoice::_strVoice_SearchStart,   &ActorVoice::_strVoice_SearchEnd,
    &ActorVoice::_strVoice_Reinforce,   &ActorVoice::_strVoice_Repair,        &ActorVoice::_strVoice_Retreat,
    &ActorVoice::_strVoice_CoreLink,    &ActorVoice::_strVoice_ItemEquip,     &ActorVoice::_strVoice_Oath,
    &ActorVoice::_strVoice_BattleFocus, &ActorVoice::_strVoice_ActionApprove, &ActorVoice::_strVoice_SpSkill,
    &ActorVoice::_strVoice_PresentGet,  &ActorVoice::_strVoice_Retire};

}  // namespace

REGISTER_COMPONENT(AudioSelfDestory);
REGISTER_COMPONENT(SoundPlay);
REGISTER_COMPONENT(ActorVoice);

// False registers nothing and does not undo an earlier true; the registration ends in OnDestroy.
void AudioSelfDestory::SetFollowsTimeScale(bool follows) {
    if (follows) CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ChangedTimeScale);
}

void AudioSelfDestory::Start() {
    obj = GetObject()->Get<AudioSource>();
}

void AudioSelfDestory::Update() {
    // The source must already be playing by the first Update after Start, or the object is
    // destroyed before it is heard. An object without a source is left alone.
    if (obj && !obj->IsPlaying()) GetObject()->DestroyNow();
}

void AudioSelfDestory::OnDestroy() {
    CVEventSystem::Handler::RemoveListner(this);
    // GetInstance makes nothing, so an effect that dies while the scene or the program is closing
    // does not bring a new manager into being.
    if (const Ref<GameSoundManager> manager = GameSoundManager::GetInstance()) manager->RemoveSFX(GetObject());
}

void AudioSelfDestory::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::ChangedTimeScale) return;
    // The message can arrive before Start has found the source, so it is looked up here as well.
    if (!obj) obj = GetObject()->Get<AudioSource>();
    // Pitch follows the time scale: at scale 2 the clip runs twice as fast and sounds higher.
    if (obj) obj->Pitch = Time::Scale();
}

void SoundPlay::Describe(Binder<SoundPlay>& b) {
    b.FIELD(_soundType).FIELD(_audioClip).FIELD(_audioClipName);
}

// Runs at every enabling, so switching the object off and on plays the sound again. A clip set
// directly wins over a clip name, and with neither nothing plays.
void SoundPlay::OnEnable() {
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    if (_soundType == SOUNDTYPE::BGM) {
        if (_audioClip) {
            GameOption::RefreshSetting();
            sound->PlayMusic(_audioClip);
        } else if (!_audioClipName.empty()) {
            sound->PlayMusic(_audioClipName);
        }
        return;
    }
    if (_audioClip) {
        sound->PlaySFX(_audioClip, 1, 0, true);
    } else if (!_audioClipName.empty()) {
        sound->PlaySFX(_audioClipName, 1, 0);
    }
}

void SoundPlay::OnDestroy() {
    if (_soundType != SOUNDTYPE::BGM || !_audioClip || _audioClipName.empty()) return;
    if (const Ref<GameSoundManager> sound = GameSoundManager::GetInstance()) sound->StopMusic();
}

// A new voice line needs its field bound here and its place in kVoiceFields, at the position of
// its VOICETYPE value.
void ActorVoice::Describe(Binder<ActorVoice>& b) {
    b.FIELD(_bundlesName)
        .FIELD(_strVoice_Join)
        .FIELD(_strVoice_Login)
        .FIELD(_strVoice_SquadJoin)
        .FIELD(_strVoice_Leader)
        .FIELD(_strVoice_SortiePick)
        .FIELD(_strVoice_StageStart)
        .FIELD(_strVoice_MVP)
        .FIELD(_strVoice_SearchStart)
        .FIELD(_strVoice_SearchEnd)
        .FIELD(_strVoice_Reinforce)
        .FIELD(_strVoice_Repair)
        .FIELD(_strVoice_Retreat)
        .FIELD(_strVoice_CoreLink)
        .FIELD(_strVoice_ItemEquip)
        .FIELD(_strVoice_Oath)
        .FIELD(_strVoice_BattleFocus)
        .FIELD(_strVoice_ActionApprove)
        .FIELD(_strVoice_SpSkill)
        .FIELD(_strVoice_PresentGet)
        .FIELD(_strVoice_Retire);
}

Shared<AudioClip> ActorVoice::GetVoiceClip(GlobalDefines::VOICETYPE voiceType) const {
    const auto index = static_cast<size_t>(voiceType);
    // The unsigned index lets one test cover both ends, as a negative value would turn into a huge
    // one. The table has 20 entries: 0 gives the join line, 19 the retire line, and 20 gives null.
    if (index >= std::size(kVoiceFields)) return nullptr;
    const std::string& name = this->*kVoiceFields[index];
    // An empty name means the character has no such line, and the bundle is not searched.
    return name.empty() ? nullptr : GetVoiceLobby(name);
}

Shared<AudioClip> ActorVoice::GetVoiceLobby(const std::string& voiceName) const {
    // The bundle's name is built in lower case: a _bundlesName of "Alpha" looks for "voice_alpha".
    // If no such bundle is found the result is null, the same answer as for a missing line.
    const Shared<Bundle> bundle = Assets::FindBundle("voice_" + ToLower(_bundlesName));
    return bundle ? AudioClip::FindIn(*bundle, voiceName) : nullptr;
}

}  // namespace corvane
