// The small components of sound: one that removes a finished one-shot, one that starts a sound when its object is
// shown, and a character's voice sheet inside the voice bundle.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "client/app/game_sound_manager.h"
#include "platform/engine/core/component.h"

namespace corvane {

class AudioSelfDestory : public Component, public CVEventSystem::Listener {
public:
    Ref<AudioSource> obj;

    // Effects that follow the time scale take its pitch whenever the battle changes it.
    void SetFollowsTimeScale(bool follows);
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
};

class SoundPlay : public Component {
public:
    static void Describe(Binder<SoundPlay>& b);

    SOUNDTYPE _soundType = SOUNDTYPE::BGM;
    Shared<AudioClip> _audioClip;
    std::string _audioClipName;

    void OnEnable() override;
    void OnDestroy() override;
};

class ActorVoice : public Component {
public:
    static void Describe(Binder<ActorVoice>& b);

    // The character part of the name of the bundle that holds the clips.
    std::string _bundlesName;
    // The clip of each voice type, in VOICETYPE order.
    std::string _strVoice_Join;
    std::string _strVoice_Login;
    std::string _strVoice_SquadJoin;
    std::string _strVoice_Leader;
    std::string _strVoice_SortiePick;
    std::string _strVoice_StageStart;
    std::string _strVoice_MVP;
    std::string _strVoice_SearchStart;
    std::string _strVoice_SearchEnd;
    std::string _strVoice_Reinforce;
    std::string _strVoice_Repair;
    std::string _strVoice_Retreat;
    std::string _strVoice_CoreLink;
    std::string _strVoice_ItemEquip;
    std::string _strVoice_Oath;
    std::string _strVoice_BattleFocus;
    std::string _strVoice_ActionApprove;
    std::string _strVoice_SpSkill;
    std::string _strVoice_PresentGet;
    std::string _strVoice_Retire;

    Shared<AudioClip> GetVoiceClip(GlobalDefines::VOICETYPE voiceType) const;
    Shared<AudioClip> GetVoiceLobby(const std::string& voiceName) const;
};

}  // namespace corvane
