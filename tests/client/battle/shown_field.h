// The field as the server decided it and as the client shows it, in one form that a test can compare: who stands
// where with how much HP.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "server/battle/battle.h"

namespace corvane {

// Actor id to HP and cell (0 to 8).
using Field = std::map<uint64_t, std::pair<int, int>>;

inline Field Decided(const Battle& battle) {
    Field field;
    for (const BattleUnit& unit : battle.Units()) {
        if (unit.IsAlive()) field[unit.aid] = {unit.hp, unit.cell};
    }
    return field;
}

// A summon answers 0 for its HP; its bar shows its entry's.
inline int ShownHp(const Ref<Creature>& creature) {
    if (const Ref<Summon> summon = creature.As<Summon>()) {
        return summon->GetSummonEnterInfo() ? summon->GetSummonEnterInfo()->HP : 0;
    }
    return creature->GetCurrentHP();
}

inline Field Shown() {
    Field field;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return field;
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        if (creature && ShownHp(creature) > 0)
            field[creature->GetAid()] = {ShownHp(creature), creature->LineSpot() - 1};
    }
    return field;
}

// The buffs worn, as carrier and buff id.
using Worn = std::set<std::pair<uint64_t, uint64_t>>;

inline Worn WornOnTheField(const Battle& battle) {
    Worn worn;
    for (const BattleUnit& unit : battle.Units()) {
        if (!unit.IsAlive()) continue;
        for (const UnitBuff& buff : unit.buffs) worn.emplace(unit.aid, buff.id);
    }
    return worn;
}

// The buffs that the client has shown on the creatures still standing; those waiting for a play-back are not shown.
inline Worn WornAsShown() {
    Worn worn;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return worn;
    const Field standing = Shown();
    for (const Shared<S2C_APPLY_BUFF>& buff : battle->BattleApplyBuff) {
        if (!standing.contains(buff->Aid) || std::ranges::find(battle->ApplyBuff, buff) != battle->ApplyBuff.end())
            continue;
        worn.emplace(buff->Aid, buff->BuffID);
    }
    return worn;
}

inline std::string Describe(const Worn& worn) {
    std::string text;
    for (const auto& [carrier, buff] : worn) text += fmt::format(" {}:{}", carrier, buff);
    return text;
}

inline std::string Describe(const Field& field) {
    std::string text;
    for (const auto& [aid, state] : field) text += fmt::format(" {}:{}hp@{}", aid, state.first, state.second);
    return text;
}

}  // namespace corvane
