#include "client/battle/creatures/creature.h"

#include <cmath>

#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"

namespace corvane {

void Creature::SetLineSpot(int slot) {
    if (_lineData && _lineData->LineCreature().Get() == this) _lineData->SetLineCreature(nullptr);
    _lineSpot = slot;
    _Cell = grid::CreatureColumn(_eCreatureType, slot);
    _Row = grid::Row(slot);
    _lineData = nullptr;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!map) return;
    _lineData = _eCreatureType == eCreatureType::MONSTER ? map->GetMonsterLineData(slot - 1)
                                                         : map->GetCharacterLineData(slot - 1);
    if (_lineData) _lineData->SetLineCreature(this);
}

void Creature::SetTurnInfo(Shared<corvane::TurnInfo> info) {
    if (info) CurrentTurnValue = NetTurnValue = static_cast<int32_t>(std::trunc(info->TurnPos));
    TurnInfo = std::move(info);
}

bool Creature::MissCheck(const Ref<Creature>& attacker) const {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Shared<S2C_HP> result =
        battle ? battle->GetTargetMissCheckDamage(const_cast<Creature*>(this), attacker) : nullptr;
    return result && result->Damage == 0;
}

}  // namespace corvane
