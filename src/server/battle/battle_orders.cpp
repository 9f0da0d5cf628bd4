// Orders: the round's acting order, the checks on the player's orders, and the choices of the monsters and of auto
// battle.
#include <algorithm>
#include <cmath>

#include "client/tables/model/rows.h"
#include "server/battle/battle.h"

namespace corvane {

namespace {

bool IsSkillOrder(const UnitOrder& order) {
    return order.skill != kMoveOrder && order.skill != kStandOrder;
}

// Compares shares of health, not points: 30 of 100 (0.30) is weaker than 20 of 50 (0.40). The
// first wins a tie. The list must not be empty, since the result is dereferenced at once; callers
// test for that first.
const BattleUnit* Weakest(const std::vector<const BattleUnit*>& units) {
    return *std::ranges::min_element(units, [](const BattleUnit* left, const BattleUnit* right) {
        return static_cast<double>(left->hp) / left->maxHp < static_cast<double>(right->hp) / right->maxHp;
    });
}

int DistanceOf(const Table_SkillLevel& level) {
    return std::max(1, level.Distance);
}

// Whether a unit's body, class and role let the buff land on it.
bool TakesBuff(const GameTables& tables, const BattleUnit& unit, const Table_BuffEffect& buff) {
    // Generic because the three tables return different row types; a missing row takes no buff.
    const auto lands = [&](const auto& row) {
        return row && buff.LandsOn(row->ActorBodyType, row->ActorClassType, row->RoleType);
    };
    switch (unit.kind) {
        case UnitKind::Character: return lands(tables.GetTablePC(unit.key));
        case UnitKind::Monster: return lands(tables.GetTableMonster(unit.key));
        case UnitKind::Summon: return lands(tables.GetTableSummon(unit.key));
    }
    return false;
}

}  // namespace

// Judges the grid as it stands now. Cells planned by other orders of the round are for the caller
// to rule out, as CheckOrder does with claimed and ChooseSummon with planned.
bool Battle::CanPlaceSummon(BattleSide side, int cell, const Table_Summon& row, const Table_SkillLevel& level) const {
    if (cell < 0 || cell >= kGridCells) return false;
    // One summon to a cell, whatever its kind.
    const bool summoned = std::ranges::any_of(_units, [&](const BattleUnit& unit) {
        return unit.kind == UnitKind::Summon && unit.IsAlive() && unit.side == side && unit.cell == cell;
    });
    if (summoned) return false;
    const BattleUnit* holder = UnitOn(side, cell);
    if (!holder) return true;
    // An autopilot summon needs the cell to itself; the others may lie under a unit that takes the skill's buff.
    if (row.SummonType == static_cast<int>(SUMMON_TYPE::AUTOPILOT)) return false;
    // Only the level's first buff decides. Without a buff, or without its row, the summon cannot
    // go under a holder.
    const Shared<Table_BuffEffect_Client> buff =
        level.BuffEffectIndex.empty() ? nullptr : _tables->GetTableBuffEffect(level.BuffEffectIndex.front());
    return buff && TakesBuff(*_tables, *holder, *buff);
}

// Everything but the three friendly types counts as aimed at an enemy, so a new friendly
// TARGET_TYPE has to be added here or its reach is measured on the wrong grid.
bool Battle::IsAimedAtEnemy(const Table_Skill& skill) const {
    using enum TARGET_TYPE;
    const auto type = static_cast<TARGET_TYPE>(skill.TargetType);
    return type != SELF && type != OUR && type != OUR_GRID;
}

std::vector<TurnEntry> Battle::TurnOrder() const {
    std::vector<const BattleUnit*> acting;
    for (const BattleUnit& unit : _units) {
        if (unit.IsAlive() && unit.TakesTurns()) acting.push_back(&unit);
    }
    // Stable, so units with equal keys keep their order in _units.
    std::ranges::stable_sort(acting, [](const BattleUnit* left, const BattleUnit* right) {
        return ActsBefore(left->TurnKey(left->actionPoints), right->TurnKey(right->actionPoints));
    });
    std::vector<TurnEntry> order;
    for (const BattleUnit* unit : acting) {
        order.push_back({unit->aid, unit->side, unit->pointsBefore, unit->actionPoints});
    }
    for (const TurnEntry& strike : StrikesToCome()) {
        if (strike.strikeRound != _round) {
            order.push_back(strike);
            continue;
        }
        // The user's own turn is the entry without a delayedSkill. Two strikes by one user keep
        // their order, the second landing between the first and the turn. For a user without a
        // turn, the strike goes to the end.
        const auto own = std::ranges::find_if(
            order, [&](const TurnEntry& turn) { return turn.aid == strike.aid && turn.delayedSkill.empty(); });
        order.insert(own, strike);
    }
    return order;
}

std::vector<TurnEntry> Battle::StrikesToCome() const {
    std::vector<TurnEntry> strikes;
    const auto add = [&](const UnitOrder& order, int round) {
        const BattleUnit* user = Find(order.aid);
        if (!user || !user->IsAlive()) return;
        strikes.push_back({user->aid, user->side, user->pointsBefore, user->actionPoints, order.skill, round});
    };
    for (const UnitOrder& order : _striking) add(order, _round);
    // dueRound counts in _totalRounds but the entry in _round, so the wait is carried over: in
    // round 2 with _totalRounds at 7, a strike due at 9 gets round 2 + 9 - 7 = 4.
    for (const DelayedStrike& strike : _delayed) add(strike.order, _round + strike.dueRound - _totalRounds);
    std::ranges::stable_sort(strikes, {}, &TurnEntry::strikeRound);
    return strikes;
}

// Prices an order for the follow-up keys in ActingOrder. A move or stand costs what CheckOrder
// takes off for it; an unknown skill or a missing level row counts as 0.
double Battle::CostOf(const BattleUnit& unit, const UnitOrder& order) const {
    if (order.release) return 0;
    if (!IsSkillOrder(order)) return kMovePoints;
    const auto known = std::ranges::find(unit.skills, order.skill, &UnitSkill::key);
    if (known == unit.skills.end()) return 0;
    const Shared<Table_SkillLevel> level = _tables->GetTableSkillLevel(known->key, known->level);
    return level ? level->NeedActionPoint : 0;
}

// Sorts single orders, not units, so other units can act between two orders of one unit. The
// result points into orders, which must outlive it unchanged. Orders whose unit is not found are
// dropped.
std::vector<const UnitOrder*> Battle::ActingOrder(const std::vector<UnitOrder>& orders) const {
    struct Act {
        const UnitOrder* order;
        TurnOrderKey key;
    };
    std::vector<Act> acts;
    std::vector<std::pair<uint64_t, double>> spent;  // by each unit's earlier orders
    for (const UnitOrder& order : orders) {
        const BattleUnit* unit = Find(order.aid);
        if (!unit) continue;
        // A delayed strike coming due is not on the bar as an order of this round: it goes before its user's.
        if (order.release) {
            // This is the same key as that of the user's first order, so the stable sort leaves
            // the two as listed: the strike goes first only if it stands ahead of that order in
            // the list.
            acts.push_back({&order, unit->TurnKey(unit->actionPoints)});
            continue;
        }
        // A unit not yet in spent is at its first order and keeps its exact points. With 7.6
        // points and orders costing 3, 2 and 1, the keys use 7.6, then 7 - 3 = 4, then 7 - 5 = 2.
        auto earlier = std::ranges::find(spent, order.aid, &std::pair<uint64_t, double>::first);
        // A follow-up's entry on the bar shows the whole points left after the orders before it.
        const double points =
            earlier == spent.end() ? unit->actionPoints : std::trunc(unit->actionPoints) - earlier->second;
        acts.push_back({&order, unit->TurnKey(points)});
        if (earlier == spent.end()) earlier = spent.insert(spent.end(), {order.aid, 0.0});
        earlier->second += CostOf(*unit, order);
    }
    std::ranges::stable_sort(acts, [](const Act& a, const Act& b) { return ActsBefore(a.key, b.key); });
    std::vector<const UnitOrder*> acting;
    for (const Act& act : acts) acting.push_back(act.order);
    return acting;
}

// The steps depend on their order: the refill tests the _round just raised, and TurnOrder sorts by
// the refilled points.
std::vector<TurnEntry> Battle::StartRound() {
    Require(_outcome == BattleOutcome::Fighting, "a round starts only while the wave is fought");
    ++_round;
    ++_totalRounds;
    for (BattleUnit& unit : _units) {
        if (!unit.IsAlive()) continue;
        // Taken before the refill, so a turn entry can carry both values: 4.5 points and a
        // turnSpeed of 2 give 4.5 before and 6.5 after, if kMaxPoints allows.
        unit.pointsBefore = unit.actionPoints;
        unit.standing = false;
        if (_round > 1) unit.actionPoints = std::min(kMaxPoints, unit.actionPoints + unit.Stats().turnSpeed);
    }
    return TurnOrder();
}

// The user is not left out of its own side, so a friendly skill may pick it too. A skill on
// oneself skips the distance test.
std::vector<const BattleUnit*> Battle::TargetsInReach(const BattleUnit& unit, const Table_Skill& skill,
                                                      const Table_SkillLevel& level) const {
    std::vector<const BattleUnit*> targets;
    const int distance = DistanceOf(level);
    for (const BattleUnit& other : _units) {
        if (!other.IsAlive() || !other.HoldsCell()) continue;
        if (IsAimedAtEnemy(skill)) {
            if (other.side != unit.side && ReachesEnemy(unit.side, unit.cell, other.cell, distance)) {
                targets.push_back(&other);
            }
        } else if (skill.TargetType == static_cast<int>(TARGET_TYPE::SELF)) {
            if (other.aid == unit.aid) targets.push_back(&other);
        } else if (other.side == unit.side && ReachesFriend(unit.side, unit.cell, other.cell, distance)) {
            targets.push_back(&other);
        }
    }
    return targets;
}

// Checks one order against the present grid and what earlier orders of the list used up. It takes
// the cost off points and adds cells to claimed as it goes, so orders must come in list order, and
// after a refusal both may be half updated.
std::optional<BattleRefusal> Battle::CheckOrder(const BattleUnit& unit, const UnitOrder& order, double& points,
                                                std::vector<int>& claimed) const {
    const auto refuse = [&](int code, std::string reason) { return BattleRefusal{code, unit.aid, std::move(reason)}; };
    if (order.skill == kStandOrder) {
        // This may go below zero, but the value is not read again: CheckOrders accepts no order of
        // the unit after a stand or a move.
        points -= kMovePoints;
        return std::nullopt;
    }
    if (order.skill == kMoveOrder) {
        if (order.targetCell < 0 || order.targetCell >= kGridCells) return refuse(BattleError::kCellTaken, "no cell");
        // A summon that does not hold its cell lets a unit step onto it; an autopilot one holds it like a unit.
        if (!IsCellFree(BattleSide::Player, order.targetCell) || std::ranges::count(claimed, order.targetCell) > 0) {
            return refuse(BattleError::kCellTaken, "the cell is taken");
        }
        claimed.push_back(order.targetCell);
        points -= kMovePoints;
        return std::nullopt;
    }
    const auto known = std::ranges::find(unit.skills, order.skill, &UnitSkill::key);
    const Shared<Table_Skill> skill = known == unit.skills.end() ? nullptr : _tables->GetTableSkill(order.skill);
    const Shared<Table_SkillLevel> level = skill ? _tables->GetTableSkillLevel(known->key, known->level) : nullptr;
    // A null skill leaves level null too, so testing level first keeps skill from being read
    // through a null pointer.
    if (!level || skill->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE)) {
        return refuse(BattleError::kUnknownSkill, "the unit has no such active skill");
    }
    // The cost may equal what is left: a skill of 3 passes with 3.0 points and fails with 2.9.
    if (level->NeedActionPoint > points) return refuse(BattleError::kNoPoints, "not enough action points");
    points -= level->NeedActionPoint;
    if (level->IsSummonSkill != 0) {
        const Shared<Table_Summon> row = _tables->GetTableSummon(level->SummonKeyString);
        // Neither a move nor another summon of the round may be planned onto the cell.
        const bool placeable = row && CanPlaceSummon(unit.side, order.targetCell, *row, *level) &&
                               std::ranges::count(claimed, order.targetCell) == 0 &&
                               ReachesFriend(unit.side, unit.cell, order.targetCell, DistanceOf(*level));
        if (!placeable) return refuse(BattleError::kCellTaken, "a summon needs a free cell within reach");
        claimed.push_back(order.targetCell);
        return std::nullopt;
    }
    if (skill->TargetType == static_cast<int>(TARGET_TYPE::SELF)) return std::nullopt;
    int anchor = order.targetCell;
    // A target named by aid overrides targetCell, so reach is measured to where it stands now.
    // With targetAid 0 the cell itself is the anchor and may be empty.
    if (order.targetAid != 0) {
        const BattleUnit* target = Find(order.targetAid);
        if (!target || !target->IsAlive() || !target->HoldsCell()) {
            return refuse(BattleError::kUnknownUnit, "no such target");
        }
        // An enemy must meet a skill aimed at enemies, and a friend any other. A friend under an
        // attack gives false != true and is refused.
        if ((target->side != unit.side) != IsAimedAtEnemy(*skill)) {
            return refuse(BattleError::kOutOfReach, "the target is on the wrong side");
        }
        anchor = target->cell;
    }
    if (anchor < 0 || anchor >= kGridCells) return refuse(BattleError::kOutOfReach, "no target");
    const bool reached = IsAimedAtEnemy(*skill) ? ReachesEnemy(unit.side, unit.cell, anchor, DistanceOf(*level))
                                                : ReachesFriend(unit.side, unit.cell, anchor, DistanceOf(*level));
    if (!reached) return refuse(BattleError::kOutOfReach, "the target is out of reach");
    return std::nullopt;
}

// Walks the list in order without changing the battle, keeping each unit's remaining points and
// the cells claimed so far. The first refusal ends the check; an empty list passes.
std::optional<BattleRefusal> Battle::CheckOrders(const std::vector<UnitOrder>& orders) const {
    if (_outcome != BattleOutcome::Fighting) return BattleRefusal{BattleError::kNotNow, 0, "the wave is over"};
    std::vector<std::pair<uint64_t, double>> points;  // each unit's points left
    std::vector<std::pair<uint64_t, int>> counts;
    std::vector<uint64_t> finished;  // a move or a stand ends a unit's orders
    std::vector<int> claimed;
    for (const UnitOrder& order : orders) {
        const BattleUnit* unit = Find(order.aid);
        if (!unit || !unit->IsAlive() || unit->kind != UnitKind::Character) {
            return BattleRefusal{BattleError::kUnknownUnit, order.aid, "not a character of the player's in the field"};
        }
        // counts and points gain their entries together, so the lookup for left cannot miss. left
        // refers into points and stays valid because nothing is added there later in the pass.
        auto count = std::ranges::find(counts, order.aid, &std::pair<uint64_t, int>::first);
        if (count == counts.end()) {
            counts.emplace_back(order.aid, 0);
            points.emplace_back(order.aid, unit->actionPoints);
            count = counts.end() - 1;
        }
        double& left = std::ranges::find(points, order.aid, &std::pair<uint64_t, double>::first)->second;
        const bool followUp = count->second > 0;
        if (count->second >= kOrdersPerRound || std::ranges::count(finished, order.aid) > 0 ||
            (followUp && left < kFollowUpPoints)) {
            return BattleRefusal{BattleError::kTooManyOrders, order.aid, "no further order this round"};
        }
        ++count->second;
        if (std::optional<BattleRefusal> refusal = CheckOrder(*unit, order, left, claimed)) return refusal;
        if (!IsSkillOrder(order)) finished.push_back(order.aid);
    }
    return std::nullopt;
}

std::optional<UnitOrder> Battle::ChooseSkill(const BattleUnit& unit) const {
    // The dearest affordable skill that reaches someone, aimed at the weakest enemy or the most hurt friend.
    std::optional<UnitOrder> best;
    int bestCost = -1;
    for (const UnitSkill& known : unit.skills) {
        const Shared<Table_Skill> skill = _tables->GetTableSkill(known.key);
        const Shared<Table_SkillLevel> level = skill ? _tables->GetTableSkillLevel(known.key, known.level) : nullptr;
        if (!level || skill->SkillType == static_cast<int>(SKILL_TYPE::PASSIVE) || level->IsSummonSkill != 0) continue;
        // Equal cost does not replace the best so far, so the earlier skill in the unit's list
        // wins.
        if (level->NeedActionPoint > unit.actionPoints || level->NeedActionPoint <= bestCost) continue;
        const std::vector<const BattleUnit*> targets = TargetsInReach(unit, *skill, *level);
        if (targets.empty()) continue;
        const BattleUnit* target = Weakest(targets);
        // A friendly skill is worth its points only when it is the unit's only choice.
        if (!IsAimedAtEnemy(*skill) && best) continue;
        best = UnitOrder{unit.aid, known.key, target->aid, target->cell};
        // A friendly skill is noted at 0 so that a later attack of 1 point or more replaces it.
        // With a friendly skill of 5, an attack of 2 and a friendly skill of 8, the first is
        // taken, the attack replaces it, and the last is passed over.
        bestCost = IsAimedAtEnemy(*skill) ? level->NeedActionPoint : 0;
    }
    return best;
}

// Aims the order's skill afresh at the weakest target now in reach, whatever target the order
// named. Unlike ChooseSkill, it does not look at action points.
std::optional<UnitOrder> Battle::Retarget(const BattleUnit& unit, const UnitOrder& order) const {
    const auto known = std::ranges::find(unit.skills, order.skill, &UnitSkill::key);
    if (known == unit.skills.end()) return std::nullopt;
    const Shared<Table_Skill> skill = _tables->GetTableSkill(known->key);
    const Shared<Table_SkillLevel> level = skill ? _tables->GetTableSkillLevel(known->key, known->level) : nullptr;
    if (!level) return std::nullopt;
    const std::vector<const BattleUnit*> targets = TargetsInReach(unit, *skill, *level);
    if (targets.empty()) return std::nullopt;
    const BattleUnit* target = Weakest(targets);
    return UnitOrder{unit.aid, order.skill, target->aid, target->cell, true};
}

std::optional<int> Battle::StepForward(const BattleUnit& unit) const {
    if (!unit.IsFighter()) return std::nullopt;
    // Out of reach of everyone, a character closes in (monsters hold their ground): one column nearer the front, in its
    // own row.
    for (int cell = GridRow(unit.cell) * 3; cell < GridRow(unit.cell) * 3 + 3; ++cell) {
        // For a player's unit in cell 3 with Column() at 2, cell 4 matches, since (8 - 4) % 3 = 1.
        // With Column() at 0 nothing equals -1, so there is no step.
        if (FrontDistance(unit.side, cell) == unit.Column() - 1 && IsCellFree(unit.side, cell)) return cell;
    }
    return std::nullopt;
}

// Takes the first summon skill in the unit's list that is affordable, under its limit and has a
// cell. The choice is recorded in planned, which ChooseOrders shares across the side; the grid
// does not change meanwhile, so without it two units could pick one cell.
std::optional<UnitOrder> Battle::ChooseSummon(const BattleUnit& unit, std::vector<PlannedSummon>& planned) const {
    for (const UnitSkill& known : unit.skills) {
        const Shared<Table_SkillLevel> level = _tables->GetTableSkillLevel(known.key, known.level);
        if (!level || level->IsSummonSkill == 0 || level->NeedActionPoint > unit.actionPoints) continue;
        const Shared<Table_Summon> row = _tables->GetTableSummon(level->SummonKeyString);
        if (!row) continue;
        const auto out = std::ranges::count_if(_units, [&](const BattleUnit& other) {
            return other.kind == UnitKind::Summon && other.IsAlive() && other.side == unit.side &&
                   other.key == row->Key;
        });
        // Living and planned summons of this key count together: with SummonOverlapCnt at 2, one
        // out and one planned bar a third. A limit of 0 is raised to 1.
        if (out + std::ranges::count(planned, row->Key, &PlannedSummon::key) >= std::max(1, row->SummonOverlapCnt)) {
            continue;
        }
        std::optional<int> best;
        for (int cell = 0; cell < kGridCells; ++cell) {
            if (!ReachesFriend(unit.side, unit.cell, cell, DistanceOf(*level)) ||
                !CanPlaceSummon(unit.side, cell, *row, *level) ||
                std::ranges::count(planned, cell, &PlannedSummon::cell) > 0) {
                continue;
            }
            // The strict comparison keeps the lowest cell of the column nearest the front: if all
            // nine qualify, the player gets cell 2 and a monster cell 0.
            if (!best || FrontDistance(unit.side, cell) < FrontDistance(unit.side, *best)) best = cell;
        }
        if (!best) continue;
        planned.push_back({*best, row->Key});
        return UnitOrder{unit.aid, known.key, 0, *best};
    }
    return std::nullopt;
}

// Each choice is tried only when those before it found nothing, and standing always remains, so
// the unit gets exactly one order.
UnitOrder Battle::ChooseOrder(const BattleUnit& unit, std::vector<PlannedSummon>& planned) const {
    // Monsters and crew on auto alike summon whenever they can.
    if (std::optional<UnitOrder> order = ChooseSummon(unit, planned)) return *order;
    if (std::optional<UnitOrder> order = ChooseSkill(unit)) return *order;
    if (std::optional<int> cell = unit.side == BattleSide::Player ? StepForward(unit) : std::nullopt) {
        return UnitOrder{unit.aid, kMoveOrder, 0, *cell};
    }
    return UnitOrder{unit.aid, kStandOrder, 0, -1};
}

std::vector<UnitOrder> Battle::ChooseOrders(BattleSide side) const {
    std::vector<UnitOrder> orders;
    std::vector<PlannedSummon> planned;
    for (const BattleUnit& unit : _units) {
        if (unit.IsAlive() && unit.TakesTurns() && unit.side == side) orders.push_back(ChooseOrder(unit, planned));
    }
    return orders;
}

// Lets the whole side choose, then drops the fighters' orders. Find is dereferenced untested
// because each aid was just taken from a unit in _units.
std::vector<UnitOrder> Battle::SummonOrders(BattleSide side) const {
    std::vector<UnitOrder> orders = ChooseOrders(side);
    std::erase_if(orders, [&](const UnitOrder& order) { return Find(order.aid)->IsFighter(); });
    return orders;
}

}  // namespace corvane
