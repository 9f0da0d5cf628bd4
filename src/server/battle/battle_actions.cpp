// The play of a round: moves, skills with their hits, guards, counters, buffs and summons, then the round's end.
#include <algorithm>
#include <array>
#include <cmath>

#include "client/tables/model/rows.h"
#include "platform/base/numbers.h"
#include "server/battle/battle.h"

namespace corvane {

namespace {

constexpr double kCriticalFactor = 1.5;
constexpr double kLeastHitChance = 0.05;

double Number(std::string_view text, double fallback) {
    if (text.empty()) return fallback;
    return TryParse<double>(text).value_or(fallback);
}

bool IsBurn(BUFFEFFECT_TYPE type) {
    using enum BUFFEFFECT_TYPE;
    return type == STAGE_PHYSICS_DOT || type == STAGE_FIRE_DOT || type == STAGE_ICE_DOT || type == STAGE_LIGHTNING_DOT;
}

double ResistOf(const UnitStats& stats, int attribute) {
    switch (static_cast<SKILL_ATTR>(attribute)) {
        case SKILL_ATTR::FIRE: return stats.fireResist;
        case SKILL_ATTR::ICE: return stats.iceResist;
        case SKILL_ATTR::LIGHTNING: return stats.lightningResist;
        default: return 0;
    }
}

int BurnAttribute(BUFFEFFECT_TYPE type) {
    using enum BUFFEFFECT_TYPE;
    if (type == STAGE_FIRE_DOT) return static_cast<int>(SKILL_ATTR::FIRE);
    if (type == STAGE_ICE_DOT) return static_cast<int>(SKILL_ATTR::ICE);
    if (type == STAGE_LIGHTNING_DOT) return static_cast<int>(SKILL_ATTR::LIGHTNING);
    return static_cast<int>(SKILL_ATTR::NONE);
}

}  // namespace

RoundReport Battle::PlayRound(const std::vector<UnitOrder>& given) {
    Require(_outcome == BattleOutcome::Fighting && _round > 0, "no round is open");
    std::vector<UnitOrder> orders = _auto ? ChooseOrders(BattleSide::Player) : given;
    if (!_auto) {
        const std::optional<BattleRefusal> refusal = CheckOrders(orders);
        Require(!refusal, "the orders were not checked: {}", refusal ? refusal->reason : "");
        // The player orders his characters; his summons act on their own.
        const std::vector<UnitOrder> summonOrders = SummonOrders(BattleSide::Player);
        orders.insert(orders.end(), summonOrders.begin(), summonOrders.end());
    }
    const std::vector<UnitOrder> monsterOrders = ChooseOrders(BattleSide::Monster);
    orders.insert(orders.end(), monsterOrders.begin(), monsterOrders.end());
    // Delayed skills that come due strike before their users' orders of the round.
    const std::vector<UnitOrder> due = TakeDueStrikes();
    orders.insert(orders.begin(), due.begin(), due.end());
    _striking = due;
    // Stands are taken at once: a unit that stands guards and counters for the whole round.
    for (const UnitOrder& order : orders) {
        if (order.skill == kStandOrder) FindUnit(order.aid)->standing = true;
    }
    RoundReport report;
    report.round = _round;
    for (const UnitOrder* order : ActingOrder(orders)) {
        if (_outcome != BattleOutcome::Fighting) break;
        BattleUnit* unit = FindUnit(order->aid);
        if (!unit || !unit->IsAlive()) continue;
        std::vector<TurnEntry> before = TurnOrder();
        const size_t played = report.actions.size();
        PlayOrder(*unit, *order, report);
        if (order->release) {
            const auto struck = std::ranges::find_if(_striking, [&](const UnitOrder& strike) {
                return strike.aid == order->aid && strike.skill == order->skill;
            });
            if (struck != _striking.end()) _striking.erase(struck);
        }
        if (report.actions.size() > played) report.actions.back().turnBefore = std::move(before);
    }
    _striking.clear();
    if (_outcome == BattleOutcome::Fighting) EndRound(report);
    report.outcome = _outcome;
    return report;
}

void Battle::PlayOrder(BattleUnit& unit, const UnitOrder& order, RoundReport& report) {
    if (order.skill == kStandOrder) {
        // A stand is shown as an action of its own, so that the player sees every unit take its turn.
        unit.actionPoints = std::max(0.0, unit.actionPoints - kMovePoints);
        report.actions.push_back(
            UnitAction{.actor = unit.aid, .entries = {ActionEntry{.attacker = unit.aid, .skill = kStandOrder}}});
        return;
    }
    if (order.skill == kMoveOrder) {
        PlayMove(unit, order.targetCell, report);
        return;
    }
    PlaySkill(unit, order, report);
    Judge(report);
}

void Battle::PlayMove(BattleUnit& unit, int cell, RoundReport& report) {
    unit.actionPoints = std::max(0.0, unit.actionPoints - kMovePoints);
    // Someone may have stepped there first this round; then the move is lost.
    if (!IsCellFree(unit.side, cell)) return;
    unit.cell = cell;
    ActionEntry entry{.attacker = unit.aid, .skill = kMoveOrder};
    entry.specials.push_back({SpecialType::Landing, static_cast<double>(cell), 0, kMoveOrder});
    report.actions.push_back(
        UnitAction{.actor = unit.aid, .targetCell = static_cast<uint8_t>(cell), .entries = {entry}});
}

void Battle::PlaySkill(BattleUnit& unit, const UnitOrder& given, RoundReport& report) {
    const auto known = std::ranges::find(unit.skills, given.skill, &UnitSkill::key);
    if (known == unit.skills.end()) return;
    const Shared<Table_Skill> skill = _tables->GetTableSkill(known->key);
    const Shared<Table_SkillLevel> level = skill ? _tables->GetTableSkillLevel(known->key, known->level) : nullptr;
    if (!level) return;
    // A delayed strike was paid for when it was ordered.
    if (!given.release && level->NeedActionPoint > unit.actionPoints) return;
    if (!given.release && skill->IsDelaySkill == 1 && skill->DelaySkillRound > 0) {
        ChargeSkill(unit, given, *skill, *level, report);
        return;
    }
    UnitOrder order = given;
    const BattleUnit* target = order.targetAid != 0 ? Find(order.targetAid) : nullptr;
    const bool aimedByUnit = order.targetAid != 0 && level->IsSummonSkill == 0;
    if (skill->TargetType == static_cast<int>(TARGET_TYPE::SELF)) {
        order.targetCell = unit.cell;
    } else if (aimedByUnit && (!target || !target->IsAlive())) {
        // A target that fell earlier in the round gives way to the weakest one still in reach.
        const std::optional<UnitOrder> again = given.release ? Retarget(unit, order) : ChooseSkill(unit);
        if (!again || again->skill != order.skill) {
            // A gathered strike with nobody left to aim at still ends its gathering.
            if (given.release)
                report.actions.push_back(UnitAction{.actor = unit.aid, .entries = {DelayedEntry(unit, *skill)}});
            return;
        }
        order = *again;
    }
    if (aimedByUnit) order.targetCell = Find(order.targetAid)->cell;
    if (!given.release) unit.actionPoints -= level->NeedActionPoint;
    UnitAction action{.actor = unit.aid, .targetCell = static_cast<uint8_t>(std::max(order.targetCell, 0))};
    if (level->IsSummonSkill != 0) {
        Summon(unit, *level, order.targetCell, action);
        // A summon that found its cell taken meanwhile is lost like a move: there is nothing to show.
        if (action.entries.empty()) return;
    } else {
        const BattleSide targetSide = IsAimedAtEnemy(*skill) ? Opponent(unit.side) : unit.side;
        Strike(unit, *skill, *level, order.targetCell, targetSide, action);
        if (!aimedByUnit)
            action.entries.front().targetCells.insert(action.entries.front().targetCells.begin(), order.targetCell);
    }
    if (given.release && !action.entries.empty()) {
        action.entries.front().specials.push_back(DelayedEntry(unit, *skill).specials.front());
    }
    report.actions.push_back(std::move(action));
}

ActionEntry Battle::DelayedEntry(const BattleUnit& unit, const Table_Skill& skill) {
    ActionEntry entry{.attacker = unit.aid, .skill = skill.Key};
    entry.specials.push_back({SpecialType::Delayed, 0, 0, skill.Key});
    return entry;
}

void Battle::ChargeSkill(BattleUnit& unit, const UnitOrder& order, const Table_Skill& skill,
                         const Table_SkillLevel& level, RoundReport& report) {
    unit.actionPoints -= level.NeedActionPoint;
    UnitOrder strike = order;
    strike.release = true;
    _delayed.push_back({std::move(strike), _totalRounds + skill.DelaySkillRound});
    // The gathering names nobody: a target named now would wait for blows that come only with the strike.
    report.actions.push_back(
        UnitAction{.actor = unit.aid, .entries = {ActionEntry{.attacker = unit.aid, .skill = skill.Key}}});
}

std::vector<UnitOrder> Battle::TakeDueStrikes() {
    std::vector<UnitOrder> due;
    std::erase_if(_delayed, [&](const DelayedStrike& strike) {
        if (strike.dueRound > _totalRounds) return false;
        due.push_back(strike.order);
        return true;
    });
    return due;
}

BattleUnit* Battle::GuardOf(const BattleUnit& target) {
    // A standing unit of the same row, nearer the front, steps in front of a single blow.
    for (BattleUnit& other : _units) {
        if (other.aid != target.aid && other.IsAlive() && other.standing && other.side == target.side &&
            other.HoldsCell() && GridRow(other.cell) == GridRow(target.cell) && other.Column() < target.Column()) {
            return &other;
        }
    }
    return nullptr;
}

// A guard is named by the skill whose buff has it hold the lane, as the banner over it shows; any other unit that
// stands guards unnamed.
std::string Battle::GuardSkillOf(const BattleUnit& guard) {
    const auto holds = std::ranges::find(guard.buffs, BUFFEFFECT_TYPE::STAGE_BLOCK_LINE, &UnitBuff::type);
    return holds != guard.buffs.end() ? holds->fromSkill : std::string();
}

void Battle::Strike(BattleUnit& user, const Table_Skill& skill, const Table_SkillLevel& level, int anchor,
                    BattleSide targetSide, UnitAction& action) {
    const Shared<Table_Grid> area = _tables->GetTableGrid(level.GridIndex);
    std::vector<AreaCell> cells = area ? AreaCells(area, anchor) : std::vector<AreaCell>{{anchor, 1.0}};
    // A piercing shot flies through its targets in the order they are named: the nearest the front first.
    if (skill.MultiAttackType == static_cast<int>(Multi_Attack_Type::PIERCING)) {
        std::ranges::stable_sort(cells, {}, [&](const AreaCell& cell) { return FrontDistance(targetSide, cell.cell); });
    }
    ActionEntry entry{.attacker = user.aid, .skill = skill.Key};
    const bool hostile = targetSide != user.side;
    entry.critical = hostile && _random.Chance(static_cast<float>(user.Stats().critical));
    std::vector<uint64_t> struck;
    std::vector<BattleUnit*> counterers;
    for (const AreaCell& cell : cells) {
        BattleUnit* target = UnitOn(targetSide, cell.cell);
        if (!target) continue;
        if (!hostile) {
            entry.targets.push_back(target->aid);
            struck.push_back(target->aid);
            continue;
        }
        BattleUnit* guard = cells.size() == 1 && level.GuardPierce == 0 ? GuardOf(*target) : nullptr;
        if (guard) {
            // The guard is named where the target would be, and the guarded one in the effect.
            entry.targets.insert(entry.targets.begin(), guard->aid);
            entry.specials.insert(entry.specials.begin(),
                                  SpecialEffect{SpecialType::Guard, 0, target->aid, GuardSkillOf(*guard)});
            target = guard;
        } else {
            entry.targets.push_back(target->aid);
        }
        HitUnit(user, *target, level, cell.share, entry.critical, entry);
        if (entry.hits.back().damage > 0) struck.push_back(target->aid);
        if (target->IsAlive() && target->standing &&
            skill.SkillActionRange == static_cast<int>(SKILL_ACTIONRANGE::MELEE)) {
            counterers.push_back(target);
        }
    }
    action.entries.push_back(std::move(entry));
    PutOnBuffs(user, skill, level, struck, action.buffsOn);
    if (!counterers.empty() && user.IsAlive()) CounterAttack(*counterers.front(), user, action);
}

void Battle::HitUnit(BattleUnit& user, BattleUnit& target, const Table_SkillLevel& level, double share, bool critical,
                     ActionEntry& entry) {
    const UnitStats attack = user.Stats();
    const UnitStats defence = target.Stats();
    const double chance = std::clamp(attack.accuracy + level.Accuracy - defence.evasion, kLeastHitChance, 1.0);
    HitResult hit{.aid = target.aid, .hp = target.hp, .maxHp = target.maxHp, .doer = user.aid, .critical = critical};
    if (_random.Chance(static_cast<float>(chance))) {
        double damage = attack.attack * Number(level.SkillAttackRate, 1.0) * share;
        if (critical) damage *= kCriticalFactor;
        // Defence wears a blow down by a share that grows with it and never reaches the whole.
        damage *= 100.0 / (100.0 + std::max(0.0, defence.defence));
        damage *= 1.0 - std::clamp(ResistOf(defence, level.MagicSkillAttrType), 0.0, 1.0);
        hit.damage = std::max(1, static_cast<int>(std::lround(damage)));
        target.hp = std::max(0, target.hp - hit.damage);
        hit.hp = target.hp;
        if (!target.IsAlive()) {
            if (target.side == BattleSide::Monster) {
                ++_tally.kills;
                _tally.killedKeys.push_back(target.key);
            } else if (target.kind == UnitKind::Character) {
                ++_tally.fallen;
            }
        }
    }
    entry.hits.push_back(hit);
}

void Battle::CounterAttack(BattleUnit& defender, BattleUnit& attacker, UnitAction& action) {
    for (const UnitSkill& known : defender.skills) {
        const Shared<Table_Skill> skill = _tables->GetTableSkill(known.key);
        const Shared<Table_SkillLevel> level = skill ? _tables->GetTableSkillLevel(known.key, known.level) : nullptr;
        if (!level || skill->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE) || !IsAimedAtEnemy(*skill) ||
            level->IsSummonSkill != 0 ||
            !ReachesEnemy(defender.side, defender.cell, attacker.cell, std::max(1, level->Distance))) {
            continue;
        }
        // A counter costs no points and strikes the attacker alone.
        ActionEntry entry{.attacker = defender.aid, .skill = known.key, .targets = {attacker.aid}};
        entry.specials.push_back({SpecialType::Counter, 0, attacker.aid, known.key});
        HitUnit(defender, attacker, *level, 1.0, false, entry);
        action.entries.push_back(std::move(entry));
        return;
    }
}

void Battle::Summon(BattleUnit& user, const Table_SkillLevel& level, int cell, UnitAction& action) {
    const Shared<Table_Summon> row = _tables->GetTableSummon(level.SummonKeyString);
    // A unit may have stepped onto the cell since the order was given.
    if (!row || !CanPlaceSummon(user.side, cell, *row, level)) return;
    const auto same = std::ranges::count_if(_units, [&](const BattleUnit& unit) {
        return unit.kind == UnitKind::Summon && unit.IsAlive() && unit.key == row->Key && unit.side == user.side;
    });
    if (same >= std::max(1, row->SummonOverlapCnt)) return;
    BattleUnit summon = MakeUnit(UnitKind::Summon, row->Key, std::max(1, level.SummonLevel));
    summon.side = user.side;
    summon.cell = cell;
    action.summons.push_back({summon.aid, user.aid, level.SkillIndex});
    action.entries.push_back(ActionEntry{.attacker = user.aid, .skill = level.SkillIndex, .targetCells = {cell}});
    _units.push_back(std::move(summon));
}

void Battle::PutOnBuffs(const BattleUnit& user, const Table_Skill& skill, const Table_SkillLevel& level,
                        const std::vector<uint64_t>& struck, std::vector<BuffChange>& changes) {
    const double rate = Number(level.BuffEffectRate, 1.0);
    for (const std::string& key : level.BuffEffectIndex) {
        const Shared<Table_BuffEffect_Client> buff = _tables->GetTableBuffEffect(key);
        if (!buff) continue;
        // A debuff lands where the skill struck; a buff of an attack goes to its user.
        const bool debuff = buff->BuffAttrType == static_cast<int>(BUFF_ATTR_TYPE::DEBUFF);
        std::vector<uint64_t> carriers = struck;
        if (!debuff && IsAimedAtEnemy(skill)) carriers = {user.aid};
        for (const uint64_t aid : carriers) {
            BattleUnit* carrier = FindUnit(aid);
            if (!carrier || !carrier->IsAlive() || !_random.Chance(static_cast<float>(rate))) continue;
            if (std::optional<BuffChange> change =
                    PutOnBuff(user, skill.Key, *buff, std::max(1, level.BuffEffectLV), *carrier)) {
                changes.push_back(std::move(*change));
            }
        }
    }
}

std::optional<BuffChange> Battle::PutOnBuff(const BattleUnit& user, std::string_view skillKey,
                                            const Table_BuffEffect& row, int level, BattleUnit& carrier) {
    // The first effect that does anything is the buff's; a row whose effects are all naught is no buff at all.
    // The effects are a copy: the index that names the effect must be taken within that one copy.
    const std::array<BuffEffectSlot, 5> effects = row.Effects();
    for (const BuffEffectSlot& effect : effects) {
        const double value = Number(effect.Value, 0) + Number(effect.LevelValue, 0) * (level - 1);
        if (value == 0) continue;
        const bool permanent = row.BuffEffectEraseType == static_cast<int>(BUFFEFFECT_ERASE_TYPE::PERMANENT);
        const int rounds = permanent ? -1 : std::max(1, effect.LeftCount);
        // The same buff again renews the one worn.
        const auto worn = std::ranges::find(carrier.buffs, row.Key, &UnitBuff::key);
        if (worn != carrier.buffs.end()) {
            worn->leftRounds = rounds;
            worn->value = value;
            return BuffChange{carrier.aid, *worn, true};
        }
        UnitBuff buff{.id = ++_lastBuffId,
                      .key = row.Key,
                      .fromAid = user.aid,
                      .fromSkill = std::string(skillKey),
                      .type = static_cast<BUFFEFFECT_TYPE>(effect.Type),
                      .value = value,
                      .leftRounds = rounds,
                      .sortIndex = static_cast<uint8_t>(&effect - effects.data() + 1)};
        carrier.buffs.push_back(buff);
        return BuffChange{carrier.aid, buff, false};
    }
    return std::nullopt;
}

void Battle::EndRound(RoundReport& report) {
    for (BattleUnit& unit : _units) {
        if (!unit.IsAlive()) continue;
        for (UnitBuff& buff : unit.buffs) {
            // Burning wears a unit down to its last point and no further: it never decides a fight by itself.
            if (IsBurn(buff.type) && unit.hp > 1) {
                const double resisted = 1.0 - std::clamp(ResistOf(unit.Stats(), BurnAttribute(buff.type)), 0.0, 1.0);
                const int damage = std::clamp(static_cast<int>(std::lround(buff.value * resisted)), 1, unit.hp - 1);
                unit.hp -= damage;
                report.roundEndHits.push_back({unit.aid, unit.hp, unit.maxHp, damage, buff.fromAid, false});
            }
            if (buff.IsPermanent()) continue;
            --buff.leftRounds;
            (buff.leftRounds > 0 ? report.buffsTicked : report.buffsOff).push_back({unit.aid, buff, false});
        }
        std::erase_if(unit.buffs, [](const UnitBuff& buff) { return !buff.IsPermanent() && buff.leftRounds <= 0; });
        if (unit.kind == UnitKind::Summon && unit.roundsLeft > 0) --unit.roundsLeft;
    }
    for (const BattleUnit& unit : _units) {
        if (unit.kind == UnitKind::Summon && (!unit.IsAlive() || unit.roundsLeft == 0))
            report.summonsGone.push_back(unit.aid);
    }
    std::erase_if(_units, [](const BattleUnit& unit) {
        return unit.kind == UnitKind::Summon && (!unit.IsAlive() || unit.roundsLeft == 0);
    });
    Judge(report);
}

void Battle::Judge(RoundReport& report) {
    const auto standing = [&](BattleSide side) {
        return std::ranges::any_of(
            _units, [&](const BattleUnit& unit) { return unit.side == side && unit.IsFighter() && unit.IsAlive(); });
    };
    if (!standing(BattleSide::Player)) {
        _outcome = IsEndlessWar() && !SquadsLeft().empty() ? BattleOutcome::SquadLost : BattleOutcome::Defeated;
    } else if (!standing(BattleSide::Monster)) {
        _outcome = _wave + 1 < WaveCount() ? BattleOutcome::WaveCleared : BattleOutcome::StageCleared;
    }
    report.outcome = _outcome;
}

}  // namespace corvane
