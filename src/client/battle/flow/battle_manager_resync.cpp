// The battle manager's share of a resynchronisation. While the link was down the server went on deciding: the rest
// of a round may have been played without the client seeing it, so blows landed, creatures fell or changed cells, and
// buffs came and went. On the way back in the server hands the field over as it stands, and the battle shows it at
// once rather than leaving the survivors high until their next hit and the fallen still standing.
#include <algorithm>
#include <utility>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/datastore/client_records.h"

namespace corvane {

using namespace CVEventSystem;

void BattleManager::HandlerPakcetActorInfoNtf(const S2C_SYNC_ACTORINFO_NTF& packet) {
    // Results that still wait for an action cut short would show an older HP later.
    TargetResult.clear();
    TakeStandingSummons();
    for (const Shared<PCEnterInfo>& entry : packet.PCEnterInfoList) {
        if (const Shared<PCEnterInfo> kept = PcEnterInfoOf(entry->Aid)) {
            kept->HP = entry->HP;
            kept->GridPosIndex = entry->GridPosIndex;
        }
        if (const auto record = _dicPcEnterInfo.find(entry->Aid); record != _dicPcEnterInfo.end() && record->second)
            record->second->HP = entry->HP;
        TakeServerState(GetCharacterAID(entry->Aid), entry->HP, entry->GridPosIndex);
    }
    // Only the monsters still standing are listed; one the client still shows fell meanwhile.
    const std::vector<Ref<Creature>> shown = _listCreature;
    for (const Ref<Creature>& creature : shown) {
        if (!creature || creature->CreatureType() != eCreatureType::MONSTER) continue;
        const auto entry = std::ranges::find_if(packet.MonsterEnterInfoList, [&](const Shared<MonsterEnterInfo>& info) {
            return info && info->Aid == creature->GetAid();
        });
        if (entry == packet.MonsterEnterInfoList.end()) {
            TakeServerState(creature, 0, creature->LineSpot() - 1);
        } else {
            TakeServerState(creature, (*entry)->HP, (*entry)->GridPosIndex);
        }
    }
}

// The summons standing were named just before, as waiting to be placed: one shown already takes its HP, and one made
// while the link was down is placed now.
void BattleManager::TakeStandingSummons() {
    std::erase_if(SummonEnterInfoList, [this](const Shared<SummonEnterInfo>& entry) {
        const Ref<Summon> shown = GetCreature(entry->Aid).As<Summon>();
        if (!shown || !shown->GetSummonEnterInfo()) return false;
        shown->GetSummonEnterInfo()->HP = entry->HP;
        Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = shown});
        return true;
    });
    GenerateSummon();
}

// The buffs that the server names as worn come before the end of the resynchronisation; those still waiting for a
// play-back that will not come are shown now.
void BattleManager::ShowBuffsLeftWaiting() {
    const std::vector<Shared<S2C_APPLY_BUFF>> waiting = std::exchange(ApplyBuff, {});
    for (const Shared<S2C_APPLY_BUFF>& buff : waiting) BuffApply(buff);
}

// A creature already falling keeps falling; one still standing takes its HP, falls at 0, and steps onto its cell.
void BattleManager::TakeServerState(const Ref<Creature>& creature, int32_t hp, int gridIndex) {
    if (!creature || creature->Live() != eCreatureState::LIVE) return;
    if (creature->GetCurrentHP() != hp) creature->SetHp(hp);
    if (hp > 0 && creature->LineSpot() != gridIndex + 1) {
        if (const Ref<Object> spot = creature->OwnSpawnPoint(gridIndex)) {
            creature->GetObject()->SetPosition(spot->Position());
            creature->TakeSlot(creature->OwnLineData(gridIndex));
        }
    }
    Handler::Broadcast(Msg::CreatureInfoUpdate{.creature = creature});
}

}  // namespace corvane
