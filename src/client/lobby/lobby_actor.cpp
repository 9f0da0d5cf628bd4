/*
 * Answers touches on a lobby or book character with a line of text, a voice and an animation. The
 * character and skin must be bound before Start, which settles whose favour and script are used.
 * Each accepted touch then runs through OnBtnFullBodyTouch, where named delayed calls hide the
 * balloon and reopen the zone. The two zones know each other only through Sibling, so that a new
 * voice can stop the other's.
 */
#include "client/lobby/lobby_actor.h"

#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/panel_textbaloon.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/general_rows.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/audio/audio_source.h"

namespace corvane {

REGISTER_COMPONENT(LobbyActor);
REGISTER_COMPONENT(LobbyActorSpecialTouch);

namespace {

constexpr std::string_view kHideCall = "OnTalkHide";
constexpr std::string_view kAnimationCall = "OnModelTouch";
constexpr std::string_view kFreeCall = "InvokeVoice";

// Where both zones are hit, the special one answers.
constexpr int kFullBodyDepth = 1;
constexpr int kSpecialDepth = 2;

void StopVoice(LobbyTouchZone* zone) {
    // Sibling returns null when no other zone is linked, so null is accepted here.
    if (zone == nullptr) return;
    if (const Ref<AudioSource>& voice = zone->GoPlayingVoice()) Destroy(voice->GetObject());
    zone->SetGoPlayingVoice(nullptr);
}

}  // namespace

void LobbyTouchZone::SetLobbyOwnerPc(Shared<ClientPcInfo> ownerPc, Shared<Table_CharSkin> charSkin) {
    _ownerPc = std::move(ownerPc);
    _charSkin = std::move(charSkin);
}

void LobbyTouchZone::SetOwnerPc(Shared<ClientPcInfo> ownerPc, Shared<Table_CharSkin> charSkin) {
    SetLobbyOwnerPc(std::move(ownerPc), std::move(charSkin));
    _isBook = true;
}

void LobbyTouchZone::SetLobbyActorUI(Ref<Object> goTalkWrapper) {
    _goTalkWrapper = std::move(goTalkWrapper);
    if (_goTalkWrapper) _goTalkWrapper->SetActive(false);
}

void LobbyTouchZone::Start() {
    _masterPc = _ownerPc ? _ownerPc : Common::Store().GetMater();
    // The fallback skin is taken only when neither owner nor skin was bound. A zone given a skin
    // alone keeps it, while the favour points come from the store's character.
    if (!_ownerPc && !_charSkin && _masterPc) _charSkin = _masterPc->CurrentSkin();
    _modelAnimator = FindAnimator();
    Depth = _zone == LobbyZone::FullBody ? kFullBodyDepth : kSpecialDepth;
}

void LobbyTouchZone::OnPick() {
    PickableObject::OnPick();
    OnBtnFullBodyTouch({});
}

void LobbyTouchZone::OnBtnFullBodyTouch(const std::string& talkParam) {
    if (_talkActive || GameSoundManager::Instance()->IsConnectVoice || !_masterPc || !_charSkin) return;
    _talkActive = true;
    const std::optional<std::string> key = LobbyScriptKey(*_charSkin);
    const Shared<Table_LobbyScript> script = key ? Common::Store().GetTableLobbySkinScript(*key) : nullptr;
    if (!script) {
        // The flag was raised before the lookup; without this reset a missing script would block
        // the zone for good, as the call that frees it is not scheduled yet.
        _talkActive = false;
        return;
    }
    const LobbyLineSet set = ChooseLobbyLineSet(_zone, _masterPc->ViewFavorPoint(), IsBookWithoutOwner());
    if (_goTalkWrapper) _goTalkWrapper->SetActive(true);
    if (talkParam.empty()) {
        SayLine(LinesOf(*script, set));
    } else {
        ShowBalloonRows({talkParam});
    }
    // The earlier hide is dropped so the balloon gets its full time again: with touches at 0 and 3
    // seconds it closes at 8, not at 5.
    CancelCall(kHideCall);
    CallAfter(kHideCall, kBalloonSeconds, [this] {
        if (_goTalkWrapper) _goTalkWrapper->SetActive(false);
    });
    PlayTouchAnimation();
    CallAfter(kFreeCall, kTouchInterval, [this] { _talkActive = false; });
}

void LobbyTouchZone::SayLine(const LobbyLines& set) {
    if (set.lines.empty()) return;
    _selectIndex = static_cast<uint8_t>(Random::Global().Range(0, static_cast<int>(set.lines.size())));
    ShowBalloonRows(SplitBalloonLine(set.lines.at(_selectIndex)));
    // Voices are matched to lines by index and may be fewer: with four lines and three voices, the
    // line at index 3 is shown silently.
    if (_selectIndex < set.voices.size()) PlayLineVoice(set.voices.at(_selectIndex));
}

void LobbyTouchZone::ShowBalloonRows(const std::vector<std::string>& rows) {
    const Ref<Panel_Textbaloon> balloon = Panel_Textbaloon::GetInstance();
    if (!balloon) return;
    balloon->ClearText();
    for (const std::string& row : rows) balloon->AddText(row);
}

void LobbyTouchZone::PlayLineVoice(const std::string& voiceName) {
    // Both zones are silenced before the new voice starts, so lines from the body and the special
    // area do not overlap.
    StopVoice(this);
    StopVoice(Sibling());
    _goPlayingVoice =
        GameSoundManager::Instance()->PlayVoiceLobby(_charSkin->Skin_Equip_Char, _charSkin->PC2DModelID, voiceName);
}

void LobbyTouchZone::PlayTouchAnimation() {
    // While the rest lasts, touches still speak but do not animate. If the span drawn is 4
    // seconds, a touch at 2 seconds leaves the animator alone and one at 5 triggers it again.
    if (_bModelAni || !_modelAnimator) return;
    _modelAnimator->SetTrigger(_zone == LobbyZone::FullBody ? "touch_body" : "touch_special");
    CancelCall(kAnimationCall);
    CallAfter(kAnimationCall, Random::Global().Range(kAnimationRestMin, kAnimationRestMax),
              [this] { _bModelAni = false; });
    _bModelAni = true;
}

void LobbyActor::Describe(Binder<LobbyActor>&) {}

LobbyTouchZone* LobbyActor::Sibling() const {
    return _childSpecialTouch.Get();
}

Ref<Animator> LobbyActor::FindAnimator() const {
    return GetObject()->GetInChildren<Animator>(Search::All);
}

void LobbyActorSpecialTouch::Describe(Binder<LobbyActorSpecialTouch>&) {}

LobbyTouchZone* LobbyActorSpecialTouch::Sibling() const {
    return _parentActor.Get();
}

Ref<Animator> LobbyActorSpecialTouch::FindAnimator() const {
    return GetObject()->GetInParent<Animator>();
}

}  // namespace corvane
