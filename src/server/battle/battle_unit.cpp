#include "server/battle/battle_unit.h"

#include <optional>

namespace corvane {

namespace {

// Where a buff's effect goes: a stat and whether it adds or scales.
struct StatEffect {
    double UnitStats::*stat;
    bool scales;
};

std::optional<StatEffect> StatEffectOf(BUFFEFFECT_TYPE type) {
    using enum BUFFEFFECT_TYPE;
    switch (type) {
        case STAT_ATK_VALUE: return StatEffect{&UnitStats::attack, false};
        case STAT_ATK_RATIO: return StatEffect{&UnitStats::attack, true};
        case STAT_DEF_VALUE: return StatEffect{&UnitStats::defence, false};
        case STAT_DEF_RATIO: return StatEffect{&UnitStats::defence, true};
        case STAT_RATING_VALUE:
        case STAT_RATING_RATIO: return StatEffect{&UnitStats::accuracy, false};
        case STAT_CRITICAL_VALUE:
        case STAT_CRITICAL_RATIO: return StatEffect{&UnitStats::critical, false};
        case STAT_AVOID_VALUE:
        case STAT_AVOID_RATIO: return StatEffect{&UnitStats::evasion, false};
        case STAT_SPEED_VALUE: return StatEffect{&UnitStats::turnSpeed, false};
        case STAT_SPEED_RATIO: return StatEffect{&UnitStats::turnSpeed, true};
        case STAT_RESFIRE_VALUE:
        case STAT_RESFIRE_RATIO: return StatEffect{&UnitStats::fireResist, false};
        case STAT_RESICE_VALUE:
        case STAT_RESICE_RATIO: return StatEffect{&UnitStats::iceResist, false};
        case STAT_RESLIGHTNING_VALUE:
        case STAT_RESLIGHTNING_RATIO: return StatEffect{&UnitStats::lightningResist, false};
        default: return std::nullopt;
    }
}

}  // namespace

UnitStats BattleUnit::Stats() const {
    UnitStats stats = base;
    // Additions first, then every scaling of a stat against its base, so that the order of the buffs does not count.
    for (const UnitBuff& buff : buffs) {
        const std::optional<StatEffect> effect = StatEffectOf(buff.type);
        if (effect && !effect->scales) stats.*(effect->stat) += buff.value;
    }
    for (const UnitBuff& buff : buffs) {
        const std::optional<StatEffect> effect = StatEffectOf(buff.type);
        if (effect && effect->scales) stats.*(effect->stat) += base.*(effect->stat) * buff.value;
    }
    return stats;
}

TurnOrderKey BattleUnit::TurnKey(double points) const {
    // The client numbers its kinds from 1, in the same order: characters, monsters, summons.
    return TurnOrderKey{.turnValue = points,
                        .kind = static_cast<int>(kind) + 1,
                        .turnSpeed = listedSpeed,
                        .column = Column(),
                        .slot = cell + 1};
}

}  // namespace corvane
