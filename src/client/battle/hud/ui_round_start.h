// The short banners of a battle: the round banner, whose digits roll from the last round to this one, the battle
// start and the mission start, each of which plays its animation once and goes; beside them a plain round banner and
// the battle view's text effect.
#pragma once

#include <vector>

#include "client/app/scene_base.h"
#include "client/ui/animator_ani.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Animator;
class Label;

class UIRoundStart : public Component {
public:
    static void Describe(Binder<UIRoundStart>& b);
    static constexpr std::string_view kTemplate = "UIRoundStart";

    Ref<Label> _lblCurRound;
    Ref<Label> _lblBeforeRound;
    std::vector<Ref<Label>> _lbl10DigitCurRound;
    Ref<Label> _lbl10DigitBeforeRound;
    Ref<Animator> _animator;
    Ref<Object> _goDigit10_On;
    Ref<Object> _goDigit10_off;

    void OnEnable() override;
    // The digits of the round and of the one before; the end action runs once, when the banner has played.
    void SetEventEnd(int round, Callback<> end);

private:
    Routine PlayBanner();

    Callback<> _eventEnd;
};

// Goes back to the interface pool at its end rather than being destroyed.
class UIBattleStart : public UIAnimatorAni {
public:
    void DestroySelf() override;
};

// Plays the squad leader's stage-start line as it opens, and tells the battle when it has played.
class UIMissionStart : public UIAnimatorAni, public FinishNotifier {
public:
    void Start() override;
    void SetOnFinished(Callback<> finished) override { SetEventEnd(std::move(finished)); }
};

// A plain round banner that no flow of the game opens: "Round N" fades out, and the banner goes before it tells its
// opener.
class Panel_RoundStart : public Component {
public:
    static void Describe(Binder<Panel_RoundStart>& b);
    static constexpr float kHoldSeconds = 2;
    static constexpr float kFadeSeconds = 2.5f;

    Ref<Label> _lblRound;

    void SetRound(int round, Callback<> event);
};

// The component of a pooled text effect of the battle view; its animation's end hands it back to the pool.
class Char_Action_Text : public Component {
public:
    static void Describe(Binder<Char_Action_Text>& b);

    void OnFinishDestory();
};

}  // namespace corvane
