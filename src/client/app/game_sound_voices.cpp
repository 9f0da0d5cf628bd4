// The characters' voice lines: a voice sheet per character, or per skin, in the bundle "voice".
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/sound_components.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

constexpr std::string_view kVoiceBundle = "voice";
// Skin model ids begin with a fixed prefix, such as "2DModel", that the voice sheet's name leaves out.
constexpr size_t kSkinPrefixLength = 7;

// The voice sheet of a character: its skin's when the bundle has one, else its own.
Ref<ActorVoice> FindVoiceSheet(const std::string& index, const std::string& skinVoice) {
    const Shared<Bundle> bundle = Assets::FindBundle(kVoiceBundle);
    if (!bundle) return nullptr;
    Shared<Template> sheet;
    // A shorter id names no skin.
    if (skinVoice.size() > kSkinPrefixLength) {
        sheet = bundle->Load<Template>("Char" + skinVoice.substr(kSkinPrefixLength) + "_Voice");
    }
    if (!sheet) sheet = bundle->Load<Template>(index + "_Voice");
    return sheet ? sheet->Inspect()->GetInChildren<ActorVoice>(Search::All) : nullptr;
}

}  // namespace

Ref<AudioSource> GameSoundManager::PlayVoiceClip(const Shared<AudioClip>& clip, float pitch, bool isAudioSelfDestory) {
    if (!clip) return nullptr;
    const Ref<AudioSource> source = PlayOn(Kind::Voice, clip, pitch, false);
    if (isAudioSelfDestory) source->GetObject()->Add<AudioSelfDestory>();
    return source;
}

Ref<AudioSource> GameSoundManager::PlayVoice(const std::string& index, const std::string& skinVoice,
                                             GlobalDefines::VOICETYPE voiceType, float pitch, float,
                                             bool isAudioSelfDestory) {
    const Ref<ActorVoice> sheet = FindVoiceSheet(index, skinVoice);
    const Shared<AudioClip> clip = sheet ? sheet->GetVoiceClip(voiceType) : nullptr;
    const Ref<AudioSource> source = PlayVoiceClip(clip, pitch, isAudioSelfDestory);
    if (source && voiceType == GlobalDefines::VOICETYPE::CONNECT) {
        IsConnectVoice = true;
        CallAfter("InvokeConnectVoiceEnd", clip->Length(), [this] { InvokeConnectVoiceEnd(); });
    }
    return source;
}

Shared<AudioClip> GameSoundManager::ReadyVoice(const std::string& index, const std::string& skinVoice,
                                               GlobalDefines::VOICETYPE voiceType) {
    const Ref<ActorVoice> sheet = FindVoiceSheet(index, skinVoice);
    if (!sheet) return nullptr;
    const AudioClip::DecodedAhead ahead;
    return sheet->GetVoiceClip(voiceType);
}

Ref<AudioSource> GameSoundManager::PlayVoiceLobby(const std::string& index, const std::string& skinVoice,
                                                  const std::string& voiceName, float pitch, float,
                                                  bool isAudioSelfDestory) {
    const Ref<ActorVoice> sheet = FindVoiceSheet(index, skinVoice);
    return PlayVoiceClip(sheet ? sheet->GetVoiceLobby(voiceName) : nullptr, pitch, isAudioSelfDestory);
}

}  // namespace corvane
