// The damage step that the three kinds of creature share: one landing hit counts down, a result without damage
// starts the dodge, and the last hit shows the server's pending result (number, hit points, log line) and releases the
// buffs that waited for it.
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_ui.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_creature_sprite.h"
#include "client/battle/hud/ui_damage_spawner.h"
#include "platform/base/random.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

void ShowMarkOver(std::string_view templateName, const Creature& creature, eCreatureSpecialPositionType point) {
    const Ref<Object> mark = AddShellTemplate(templateName);
    if (!mark) return;
    if (const Ref<UICreatureSprite> sprite = mark->GetInChildren<UICreatureSprite>(Search::All)) {
        sprite->SetUI(creature.GetSpecialTransform(point));
    }
}

namespace {

void SpawnNumber(const Creature& creature, int32_t damage, bool critical) {
    const Ref<UIDamageSpawner> numbers = Object::FindComponent<UIDamageSpawner>();
    if (!numbers) return;
    // Both sides show their numbers in the enemy's font.
    numbers->Spawn(creature.GetSpecialTransform(eCreatureSpecialPositionType::_damage),
                   UIDamageSpawner::FontType::Enemy, damage, critical, false);
}

}  // namespace

bool Creature::ShowDamage(const Ref<Creature>& attacker, bool evadesInHit, bool writesLog, Shield shield) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Shared<S2C_HP> result = battle ? battle->GetTargetDamageFromAttacker(this, attacker) : nullptr;
    --hitCount;
    if (!result || result->Damage != 0) FlashHit();
    if (result && result->Damage == 0) {
        const eFSM_Creature_State state = CurrentState();
        if (state != eFSM_Creature_State::EVADE && (evadesInHit || state != eFSM_Creature_State::HIT)) {
            const bool jumping = state == eFSM_Creature_State::JUMPMOVE;
            _fsm->ChangeState(eFSM_Creature_State::EVADE,
                              jumping ? eFSM_Creature_State::JUMPMOVE : eFSM_Creature_State::NONE);
        }
    }
    if (hitCount > 0) return result ? result->Damage != 0 : true;

    const bool preview = battle && battle->formation;
    if (result) {
        const bool resurrected = battle->RemoveTargetResult(result);
        SpawnNumber(*this, result->Damage, result->IsCri != 0);
        // A result never raises hit points unless it came with a shown resurrection.
        if (resurrected || EntryHp() >= result->HP) StoreHp(result->HP);
        if (result->Damage == 0) {
            Handler::Broadcast(Msg::OriginalPositionEvade{.pCreature = this});
        } else if (writesLog) {
            Handler::Broadcast(Msg::BattleLogText{
                .logText = Localization::Format(result->IsCri != 0 ? "637" : "636", GetName(), result->Damage)});
        }
    } else if (preview) {
        Random& random = Random::Global();
        SpawnNumber(*this, random.Range(1, 100), random.Range(0, 2) == 1);
    }
    if (EntryHp() < 1) StoreHp(0);
    if (battle) battle->SpwanBuffect(GetAid());
    if (result) return result->Damage != 0;
    if (shield == Shield::Always || (shield == Shield::OutsidePreview && !preview)) {
        ShowMarkOver("UIBattleShield", *this, eCreatureSpecialPositionType::_Breast);
    }
    return true;
}

}  // namespace corvane
