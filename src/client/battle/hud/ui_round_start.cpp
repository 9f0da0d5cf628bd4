/*
 * Runs a battle's short banners and hands them back when done. The round banner starts its routine
 * on enabling, waits out the animation's length, calls the end action and then returns to the
 * interface pool. SetEventEnd must follow the enabling, because OnEnable puts the tens digit back
 * to its resting look, and must precede the end of the animation, when the action is taken. The
 * other types play a voice line, fade a label or return their object to a pool.
 */
#include "client/battle/hud/ui_round_start.h"

#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIRoundStart);
REGISTER_COMPONENT(UIBattleStart);
REGISTER_COMPONENT(UIMissionStart);
REGISTER_COMPONENT(Panel_RoundStart);
REGISTER_COMPONENT(Char_Action_Text);

void UIRoundStart::Describe(Binder<UIRoundStart>& b) {
    b.FIELD(_lblCurRound).FIELD(_lblBeforeRound).FIELD(_lbl10DigitCurRound).FIELD(_lbl10DigitBeforeRound);
    b.FIELD(_animator).FIELD(_goDigit10_On).FIELD(_goDigit10_off);
}

void UIRoundStart::OnEnable() {
    _goDigit10_On->SetActive(false);
    _goDigit10_off->SetActive(true);
    StartRoutine(PlayBanner(), "PlayBanner");
}

void UIRoundStart::SetEventEnd(int round, Callback<> end) {
    const int tens = round / 10;
    const int ones = round % 10;
    _lblCurRound->SetText(std::to_string(ones));
    // Adding 9 steps one digit back without going negative: round 23 gives 3 and 2, round 10 gives
    // 0 and 9.
    _lblBeforeRound->SetText(std::to_string((ones + 9) % 10));
    for (const Ref<Label>& label : _lbl10DigitCurRound) label->SetText(std::to_string(tens));
    // The tens roll only when they change: round 20 goes from 1 to 2, round 21 leaves them still.
    if (tens > 0 && ones == 0) {
        _goDigit10_On->SetActive(true);
        _goDigit10_off->SetActive(false);
        _lbl10DigitBeforeRound->SetText(std::to_string(tens - 1));
    }
    _eventEnd = std::move(end);
}

Routine UIRoundStart::PlayBanner() {
    co_await Seconds(_animator->Length());
    // The action is taken out of the member before it runs, so a pooled banner does not keep it
    // for its next showing.
    const Callback<> end = std::exchange(_eventEnd, nullptr);
    end();
    if (!ObjectPoolsUI::Instance()->Despawn(GetObject())) GetObject()->Destroy();
}

void UIBattleStart::DestroySelf() {
    if (!ObjectPoolsUI::Instance()->Despawn(GetObject())) GetObject()->Destroy();
}

void UIMissionStart::Start() {
    if (!Common::HasStore()) return;
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = store.GetCurrentSquad();
    const Shared<ClientPcInfo> leader = squad ? Common::GetLeaderPcInfo(*squad) : nullptr;
    if (!leader || !leader->CurrentSkin()) return;
    GameSoundManager::Instance()->PlayVoice(leader->Index, leader->CurrentSkin()->PC2DModelID,
                                            GlobalDefines::VOICETYPE::STAGESTART);
}

void Panel_RoundStart::Describe(Binder<Panel_RoundStart>& b) {
    b.FIELD(_lblRound);
}

void Panel_RoundStart::SetRound(int round, Callback<> event) {
    _lblRound->SetText("Round " + std::to_string(round));
    const Ref<Object> label = _lblRound->GetObject();
    label->GetOrAdd<TweenAlpha>()->Delay = kHoldSeconds;
    // Held for 2 seconds and then faded over 2.5, so the opener hears about 4.5 seconds after the
    // call.
    TweenAlpha::Begin(label, kFadeSeconds, 0)->Completed = Bind([this, event = std::move(event)] {
        GetObject()->Destroy();
        event();
    });
}

void Char_Action_Text::Describe(Binder<Char_Action_Text>& b) {
    b.METHOD(OnFinishDestory);
}

void Char_Action_Text::OnFinishDestory() {
    // This goes to ObjectPools, not to the interface pool that the banners use.
    if (!ObjectPools::Instance()->Despawn(GetObject())) GetObject()->Destroy();
}

}  // namespace corvane
