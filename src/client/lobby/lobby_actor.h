// The touch zones of a character shown large in the lobby or the character book: the whole body, and a special area
// that the model names. A touch shows a line of the character's lobby script in the balloon, plays its voice and
// plays the model's touch animation; which lines are offered follows the character's favour.
#pragma once

#include <string>

#include "client/app/object_picker.h"
#include "client/lobby/lobby_lines.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class AudioSource;
struct ClientPcInfo;
struct Table_CharSkin;

// What both zones share; each zone kind answers its own touch and reads its own line sets.
class LobbyTouchZone : public PickableObject {
public:
    // Accepts no touch sooner than this after the last one.
    static constexpr float kTouchInterval = 1.0f;
    static constexpr float kBalloonSeconds = 5.0f;
    // The touch animation starts again at most once in a random span between these.
    static constexpr float kAnimationRestMin = 3.0f;
    static constexpr float kAnimationRestMax = 7.0f;

    // The lobby binds the character and skin that it shows; the book also marks the zone as a book view.
    void SetLobbyOwnerPc(Shared<ClientPcInfo> ownerPc, Shared<Table_CharSkin> charSkin);
    void SetOwnerPc(Shared<ClientPcInfo> ownerPc, Shared<Table_CharSkin> charSkin);
    // The balloon's visible part, hidden until the first touch.
    void SetLobbyActorUI(Ref<Object> goTalkWrapper);

    void Start() override;
    void OnPick() override;
    // A touch; a non-empty `talkParam` is shown instead of a line of the script, without a voice.
    void OnBtnFullBodyTouch(const std::string& talkParam);

    const Ref<AudioSource>& GoPlayingVoice() const { return _goPlayingVoice; }
    void SetGoPlayingVoice(Ref<AudioSource> voice) { _goPlayingVoice = std::move(voice); }
    bool IsTalkActive() const { return _talkActive; }
    uint8_t SelectIndex() const { return _selectIndex; }

protected:
    explicit LobbyTouchZone(LobbyZone zone) : _zone(zone) {}
    // The other zone on the same model, whose voice a new line cuts; none when there is no such zone.
    virtual LobbyTouchZone* Sibling() const = 0;
    virtual Ref<Animator> FindAnimator() const = 0;

private:
    bool IsBookWithoutOwner() const { return _isBook && _charSkin && !_ownerPc; }
    void SayLine(const LobbyLines& set);
    void ShowBalloonRows(const std::vector<std::string>& rows);
    void PlayLineVoice(const std::string& voiceName);
    void PlayTouchAnimation();

    LobbyZone _zone;
    Ref<Object> _goTalkWrapper;
    bool _bModelAni = false;
    Ref<Animator> _modelAnimator;
    Shared<ClientPcInfo> _masterPc;
    Shared<ClientPcInfo> _ownerPc;
    Shared<Table_CharSkin> _charSkin;
    uint8_t _selectIndex = 0;
    Ref<AudioSource> _goPlayingVoice;
    bool _talkActive = false;
    bool _isBook = false;
};

class LobbyActorSpecialTouch;

// The whole body: its animator is the first one on or under its object.
class LobbyActor : public LobbyTouchZone {
public:
    static void Describe(Binder<LobbyActor>& b);
    LobbyActor() : LobbyTouchZone(LobbyZone::FullBody) {}
    void SetChildActor(Ref<LobbyActorSpecialTouch> pActor) { _childSpecialTouch = std::move(pActor); }

protected:
    LobbyTouchZone* Sibling() const override;
    Ref<Animator> FindAnimator() const override;

private:
    Ref<LobbyActorSpecialTouch> _childSpecialTouch;
};

// The special area: it lies over the body and is picked before it; its animator is the nearest one above it.
class LobbyActorSpecialTouch : public LobbyTouchZone {
public:
    static void Describe(Binder<LobbyActorSpecialTouch>& b);
    LobbyActorSpecialTouch() : LobbyTouchZone(LobbyZone::Special) {}
    void SetParentActor(Ref<LobbyActor> pActor) { _parentActor = std::move(pActor); }

protected:
    LobbyTouchZone* Sibling() const override;
    Ref<Animator> FindAnimator() const override;

private:
    Ref<LobbyActor> _parentActor;
};

}  // namespace corvane
