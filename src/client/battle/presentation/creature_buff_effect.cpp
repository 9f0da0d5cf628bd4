/*
 * Turns buff messages into worn effects: the event for a new buff spawns one from the pool, and a
 * removal packet or the creature's deletion gives it back. OnCreate subscribes on two channels,
 * the Handler events that arrive in OnEvent and the battle packets that go to the two packet
 * handlers. Adding and removing meet in _buffs, which pairs each spawned effect with the buff it
 * stands for.
 */
#include "client/battle/presentation/creature_buff_effect.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(CreatureBuffEffect);

void CreatureBuffEffect::OnCreate() {
    Handler::RegListner(this, eType::AddBuffEffectFx);
    Handler::RegListner(this, eType::DeleteCreature);
    EventManager::BattleStartListening(this, &CreatureBuffEffect::HandlerPacketRemoveBuff);
    EventManager::BattleStartListening(this, &CreatureBuffEffect::HandlerPacketRemoveBuffList);
    if (!_creature) _creature = GetObject()->Get<Creature>();
}

// The two channels keep their listeners separately, so each needs its own removal here.
void CreatureBuffEffect::OnDestroy() {
    Handler::RemoveListner(this);
    EventManager::StopListening(this);
}

void CreatureBuffEffect::OnEvent(Msg::Base& msg) {
    if (!_creature) return;
    const uint64_t aid = _creature->GetAid();
    if (msg.Type == eType::AddBuffEffectFx) {
        auto& fx = static_cast<Msg::AddBuffEffectFx&>(msg);
        // Only a buff that another creature put on this one is worn as an effect.
        if (fx.ApplyBuff && fx.ApplyBuff->Aid == aid && fx.ApplyBuff->FromAid != aid)
            AddBuff(fx.ApplyBuff, fx.prefabName);
    } else if (msg.Type == eType::DeleteCreature && static_cast<Msg::DeleteCreature&>(msg).Aid == aid) {
        Clear();
    }
}

void CreatureBuffEffect::AddBuff(const Shared<S2C_APPLY_BUFF>& buff, const std::string& prefabName) {
    if (!_creature || !_creature->IsSpecialPos(eCreatureSpecialPositionType::_effectAttach)) return;
    const Ref<Object> point = _creature->GetSpecialTransform(eCreatureSpecialPositionType::_effectAttach);
    const Ref<Object> effect = ObjectPools::Instance()->SpawnEffect(
        prefabName, point, point->Position(), GetObject()->LocalEulerAngles(), true, 1, false, false);
    // A failed spawn leaves no entry. The same buff added twice gets two entries, and one removal
    // takes both.
    if (effect) _buffs.push_back({buff, effect});
}

void CreatureBuffEffect::RemoveBuff(const S2C_REMOVE_BUFF& removal) {
    // Runs from the back so that an erase shifts only entries already visited: with matches at 1
    // and 3, erasing 3 leaves 1 in place.
    for (size_t i = _buffs.size(); i-- > 0;) {
        if (_buffs[i].provider->BuffID != removal.BuffID) continue;
        ObjectPools::Instance()->Despawn(_buffs[i].trans);
        _buffs.erase(_buffs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CreatureBuffEffect::Clear() {
    for (size_t i = _buffs.size(); i-- > 0;) ObjectPools::Instance()->Despawn(_buffs[i].trans);
    _buffs.clear();
}

void CreatureBuffEffect::HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& removal) {
    RemoveBuff(*removal);
}

void CreatureBuffEffect::HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& removals) {
    for (const Shared<RemoveBuffInfo>& entry : removals->RemoveBuffList) {
        S2C_REMOVE_BUFF removal;
        // Each list entry is recast as a single removal, so both packets share one path.
        Common::RemoveBuffCopy(removal, *entry);
        RemoveBuff(removal);
    }
}

}  // namespace corvane
