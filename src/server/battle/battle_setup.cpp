// The battle's start: its stage and waves, its units and their numbers, and what changes between waves.
#include <algorithm>
#include <array>
#include <cmath>

#include "client/character/model/actor_attr.h"
#include "client/inventory/model/equipped_item_mok.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/error.h"
#include "platform/base/numbers.h"
#include "server/battle/battle.h"
#include "server/sortie_stages.h"

namespace corvane {

namespace {

// Text that does not parse as a number counts as a rate of zero instead of failing, which in
// EnterWave gives that group no weight.
double Rate(std::string_view text) {
    return TryParse<double>(text).value_or(0.0);
}

// The calculator's numbers, as the rules fight with them: the whole of each absolute value, rates as fractions.
UnitStats StatsOf(const AttrGrid& grid, int& maxHp) {
    // Both lambdas read the same grid and differ only in the value type, so an attribute fetched
    // through the wrong one would come from the other half of the grid.
    const auto abs = [&](ACTOR_ATTR_TYPE type) { return static_cast<double>(Cell(grid, VALUE_TYPE::ABS, type)); };
    const auto rate = [&](ACTOR_ATTR_TYPE type) { return static_cast<double>(Cell(grid, VALUE_TYPE::RATE, type)); };
    using enum ACTOR_ATTR_TYPE;
    // HP is rounded to the nearest whole and held at 1 or more, so 812.5 becomes 813 and an empty
    // grid still gives a unit that can stand and be a divisor.
    maxHp = std::max(1, static_cast<int>(std::lround(abs(HP))));
    return UnitStats{
        .attack = abs(ATK),
        .defence = abs(DEF),
        .accuracy = rate(APPLY),
        .evasion = rate(EVADE),
        .critical = rate(CRI),
        .turnSpeed = abs(TURNSPEED),
        .fireResist = rate(FIRE_RESIST),
        .iceResist = rate(ICE_RESIST),
        .lightningResist = rate(LIGHTNING_RESIST),
    };
}

}  // namespace

// Builds a battle with an empty field; Create does the rest. The tables are kept by pointer, so
// they must outlive the battle.
Battle::Battle(const GameTables& tables, BattleSetup setup, uint64_t seed)
    : _tables(&tables), _setup(std::move(setup)), _random(seed) {}

// Checks the setup, draws the monsters of all waves, makes every squad's characters once for the
// sortie roster, then fields the first squad and begins wave 0. Bad input comes back as a refusal,
// while missing table rows trip a Require further down.
std::variant<Battle, BattleRefusal> Battle::Create(const GameTables& tables, BattleSetup setup, uint64_t seed) {
    Shared<Table_MapStage> stage = BattleStage(tables, setup.stageKey);
    if (!stage || stage->Waves().empty()) {
        return BattleRefusal{BattleError::kUnknownStage, 0, "no such stage, or one without waves"};
    }
    // Only the first squad has to have members, as it is the one fielded at the start. An empty
    // squad further back is turned away when a change to it is asked for.
    if (setup.squads.empty() || setup.squads.front().members.empty()) {
        return BattleRefusal{BattleError::kNoSquad, 0, "no squad to send"};
    }
    // The stage was looked up before this line because the setup, with its stage key, is moved
    // from here on.
    Battle battle(tables, std::move(setup), seed);
    battle._stage = std::move(stage);
    battle._waveGroups = battle._stage->Waves();
    battle._squadChangesLeft = battle._stage->SquadShiftLimit;
    // Every wave's monsters are drawn at once: the client loads them all before the first round.
    for (int wave = 0; wave < battle.WaveCount(); ++wave) battle.EnterWave(wave);
    for (SortieSquad& squad : battle._setup.squads) {
        for (SquadMember& member : squad.members) {
            // The id given here is written back to the member, so that each later MakeCharacter
            // for it, from EnterSquad or after a squad change, yields a unit with the same aid as
            // the roster's.
            battle._sortieRoster.push_back(battle.MakeCharacter(squad, member));
            member.aid = battle._sortieRoster.back().aid;
        }
    }
    // The squad goes in before the wave begins, because BeginWave resets the units on the field
    // and puts on their passives once both sides are there.
    battle.EnterSquad(0);
    battle.BeginWave(0);
    return battle;
}

// Draws one mob group for the wave and adds its monsters to the roster, not to the field;
// BeginWave copies them over when their wave comes.
void Battle::EnterWave(int wave) {
    const std::vector<std::string>& groups = _waveGroups.at(wave);
    const std::vector<std::string>* rates = nullptr;
    // The stage has rate columns for nine waves only. From index 9 on, rates stays null and all
    // groups weigh the same.
    if (wave < 9) {
        const std::array<const std::vector<std::string>*, 9> columns = {
            &_stage->WaveMobGroupRate1, &_stage->WaveMobGroupRate2, &_stage->WaveMobGroupRate3,
            &_stage->WaveMobGroupRate4, &_stage->WaveMobGroupRate5, &_stage->WaveMobGroupRate6,
            &_stage->WaveMobGroupRate7, &_stage->WaveMobGroupRate8, &_stage->WaveMobGroupRate9};
        rates = columns[wave];
    }
    // A group is drawn by its rate; without rates each is as likely as the others.
    double total = 0;
    std::vector<double> weights;
    for (size_t index = 0; index < groups.size(); ++index) {
        // A group without an entry in the rate list weighs 1, also when the other groups have
        // rates of their own. A negative rate is raised to 0 on the next line, so it cannot shrink
        // the total.
        const double weight = rates && index < rates->size() ? Rate((*rates)[index]) : 1.0;
        weights.push_back(weight > 0 ? weight : 0);
        total += weights.back();
    }
    size_t chosen = 0;
    // One number is drawn for every wave, even if it has a single group, so the count of draws
    // made here depends on the number of waves alone.
    double roll = _random.Value() * total;
    // Walks the weights until the roll falls inside one. With weights 30 and 70 and a draw of 0.5,
    // the roll is 50: it passes the first, leaving 20, and stops at the second. The bound on
    // chosen keeps the last group as the fallback, which is also what a total of zero ends on.
    for (; chosen + 1 < weights.size() && roll >= weights[chosen]; ++chosen) roll -= weights[chosen];
    const std::string& groupKey = groups.at(chosen);
    const Shared<Table_MobGroup> group = _tables->Store()._TableManager._Table_MobGroup.Find(groupKey);
    Require(group != nullptr, "the stage {} names the missing mob group {}", _stage->Key, groupKey);
    int cell = 0;
    for (const MobGroupMember& member : group->Members()) {
        if (!member.Monster.empty() && member.Monster != "0") {
            BattleUnit monster = MakeUnit(UnitKind::Monster, std::string(member.Monster), std::max(1, member.Level));
            monster.cell = cell;
            monster.waveStep = wave;
            monster.mobGroup = groupKey;
            _roster.push_back(std::move(monster));
        }
        // Empty slots are counted too, so a monster's cell is its position in the group: slots of
        // A, "0" and B put A on cell 0 and B on cell 2.
        ++cell;
    }
}

// Makes a unit of any kind at full HP with a fresh aid. Monsters and summons get their numbers
// from a grid filled here, characters from CharacterStats, without gear. A grade of zero or less
// means the row's starting grade.
BattleUnit Battle::MakeUnit(UnitKind kind, std::string key, int level, int grade) {
    BattleUnit unit;
    unit.aid = ++_lastAid;
    unit.kind = kind;
    unit.side = kind == UnitKind::Monster ? BattleSide::Monster : BattleSide::Player;
    unit.level = static_cast<uint8_t>(level);
    const AttrHandler attributes(*_tables);
    AttrGrid grid{};
    std::string_view skillGroup;
    if (kind == UnitKind::Monster) {
        const Shared<Table_Monster> row = _tables->GetTableMonster(key);
        const Shared<Table_MonsterAbility> ability = _tables->GetTableMonsterAbility(key);
        Require(row && ability, "no monster or ability row for {}", key);
        grade = grade > 0 ? grade : row->StartGrade;
        attributes.UpdateAttrMonster(grid, *ability, row->StartGrade, level);
        unit.listedSpeed = ability->TurnSpeed;
        skillGroup = row->SkillGroupIndex;
    } else if (kind == UnitKind::Summon) {
        const Shared<Table_Summon> row = _tables->GetTableSummon(key);
        const Shared<Table_SummonAbility> ability = _tables->GetTableSummonAbility(key);
        Require(row && ability, "no summon or ability row for {}", key);
        grade = grade > 0 ? grade : row->StartGrade;
        attributes.UpdateAttrSummon(grid, *ability, row->StartGrade, level);
        unit.listedSpeed = ability->TurnSpeed;
        skillGroup = row->SkillGroupIndex;
        // A life cycle of 3 gives three rounds, while zero or less is stored as -1, which keeps it
        // apart from a count that has run down to 0.
        unit.roundsLeft = row->LifeCycleRound > 0 ? row->LifeCycleRound : -1;
        unit.summonType = static_cast<SUMMON_TYPE>(row->SummonType);
        unit.actsAlone = row->IsHavingTurn != 0;
    } else {
        const Shared<Table_PC> row = _tables->GetTablePC(key);
        Require(row != nullptr, "no character {}", key);
        grade = grade > 0 ? grade : row->StartGrade;
        if (const Shared<Table_PCAbility> ability = _tables->GetTablePCAbility(key))
            unit.listedSpeed = ability->TurnSpeed;
        skillGroup = row->SkillGroupIndex;
    }
    // The grade is stored in one byte, so it is clamped before the cast, and the stats and skills
    // below are worked out from the clamped value.
    unit.grade = static_cast<uint8_t>(std::clamp(grade, 1, 255));
    // Both branches also write maxHp through the reference, so the HP can be filled only after
    // this statement.
    unit.base =
        kind == UnitKind::Character ? CharacterStats(key, level, unit.grade, unit.maxHp) : StatsOf(grid, unit.maxHp);
    unit.hp = unit.maxHp;
    unit.skills = SkillsOfGroup(skillGroup, unit.grade);
    // The key is moved last, as the table lookups and CharacterStats above still read it.
    unit.key = std::move(key);
    unit.actionPoints = kStartPoints;
    return unit;
}

// Works out a character's numbers for a level and grade, writing the HP to maxHp. Without gear
// only the base attributes count; with it, the full calculation runs.
UnitStats Battle::CharacterStats(const std::string& key, int level, int grade, int& maxHp,
                                 const Shared<const CharacterGear>& gear) const {
    const Shared<Table_PC> row = _tables->GetTablePC(key);
    const Shared<Table_PCAbility> ability = _tables->GetTablePCAbility(key);
    Require(row && ability, "no character or ability row for {}", key);
    AttrGrid grid{};
    const Shared<Table_PCPromotionBonus> promotion = _tables->GetTablePCPromotionBonus(key, grade);
    if (!gear) {
        AttrHandler(*_tables).UpdateAttrBase(grid, *row, *ability, grade, level, promotion);
        return StatsOf(grid, maxHp);
    }
    // What the details screen shows is what fights: the equipment at its enchant levels, the cores and their
    // bonuses, the stat enchantments.
    std::vector<EquippedItemMok> items;
    // Empty slots, items of type PCITEM and items without an equipment row add nothing to the item
    // list, though the calculator still receives all the slots.
    for (const Shared<PCEquipSlotInfo>& slot : gear->slots) {
        if (!slot || !slot->EquippedItemInfo || slot->EquippedItemInfo->ItemType == ToNumber(ITEM_TYPE::PCITEM))
            continue;
        if (const Shared<Table_ItemEquip> equipment =
                _tables->GetTableItemEquip(slot->EquippedItemInfo->ItemKeyString)) {
            items.emplace_back(equipment, slot->EquippedItemInfo->EnchantLevel);
        }
    }
    AttrHandler(*_tables).UpdateAttrPC(grid, *row, *ability, grade, level, gear->fullLinkBonus, items, gear->slots,
                                       gear->enchants, promotion);
    return StatsOf(grid, maxHp);
}

// Lists the skills that a group gives at this grade; an unknown group gives an empty list, not an
// error.
std::vector<UnitSkill> Battle::SkillsOfGroup(std::string_view groupKey, int grade) const {
    std::vector<UnitSkill> skills;
    const Shared<Table_SkillGroup> group = _tables->GetTableSkillGroup(groupKey);
    if (!group) return skills;
    for (const SkillSlot& slot : group->Slots()) {
        if (slot.SkillIndex.empty() || slot.SkillIndex == "0") continue;
        // A slot activated by grade is left out until the grade is reached: with an ActiveValue of
        // 3, grade 2 lacks the skill and grade 3 has it. Other activation types are not tested
        // here, so their skills are included.
        if (slot.ActiveType == static_cast<int>(SKILL_ACTIVE_TYPE::GRADE) && grade < slot.ActiveValue) continue;
        skills.push_back({std::string(slot.SkillIndex), std::max(1, slot.DefaultLevel)});
    }
    return skills;
}

// Appends the squad's characters without clearing the field, so SwapSquad has to remove the old
// ones first.
void Battle::EnterSquad(int index) {
    _squadIndex = index;
    const SortieSquad& squad = _setup.squads.at(index);
    for (const SquadMember& member : squad.members) _units.push_back(MakeCharacter(squad, member));
}

// Makes a unit from the member's saved state. In member.hp, 0 stands for unhurt and a negative
// value for fallen: 0 leaves the unit at full HP, -1 is clamped to 0.
BattleUnit Battle::MakeCharacter(const SortieSquad& squad, const SquadMember& member) {
    BattleUnit unit = MakeUnit(UnitKind::Character, member.key, std::max<int>(1, member.level), member.grade);
    // A known member takes back its own aid in place of the fresh one from MakeUnit, so orders and
    // packets that name it stay valid.
    if (member.aid != 0) unit.aid = member.aid;
    unit.pcId = member.pcId;
    unit.squadNo = squad.squadNo;
    unit.cell = member.cell;
    unit.exp = static_cast<int>(member.exp);
    if (member.hp != 0) unit.hp = std::clamp(member.hp, 0, unit.maxHp);
    if (!member.skills.empty()) unit.skills = member.skills;
    if (member.gear) {
        unit.gear = member.gear;
        unit.base = CharacterStats(unit.key, unit.level, unit.grade, unit.maxHp, unit.gear);
        // The HP is set anew from the member because gear changes the maximum. With 900 saved, 800
        // without gear and 1000 with it, the first clamp gave 800 and this one restores 900.
        unit.hp = member.hp != 0 ? std::clamp(member.hp, 0, unit.maxHp) : unit.maxHp;
    }
    return unit;
}

// Resets the wave's state, copies its monsters from the roster to the field, and puts on the
// passives last, when all who can carry them are present.
void Battle::BeginWave(int wave) {
    _wave = wave;
    _round = 0;
    _outcome = BattleOutcome::Fighting;
    _waveSpoilsClaimed = false;
    _delayed.clear();
    for (const BattleUnit& monster : _roster) {
        if (monster.waveStep == wave) _units.push_back(monster);
    }
    for (BattleUnit& unit : _units) {
        unit.actionPoints = kStartPoints;
        unit.standing = false;
    }
    PutOnPassives();
}

// Clears away what does not carry over, then begins the next wave. Fallen characters stay among
// the units, and PutOnPassives passes over them.
void Battle::BeginNextWave() {
    Require(_outcome == BattleOutcome::WaveCleared, "the wave has not been cleared");
    // The fallen monsters leave the field, and so do the summons, which belong to the wave they were made in.
    std::erase_if(_units, [](const BattleUnit& unit) {
        return unit.kind == UnitKind::Summon || (unit.kind == UnitKind::Monster && !unit.IsAlive());
    });
    BeginWave(_wave + 1);
}

// Puts the passive skills of living characters and monsters on their targets and gathers the
// resulting changes in _waveBuffs, which is emptied first so that it holds this wave's alone.
void Battle::PutOnPassives() {
    _waveBuffs.clear();
    for (size_t index = 0; index < _units.size(); ++index) {
        BattleUnit& user = _units[index];
        if (!user.IsAlive() || user.kind == UnitKind::Summon) continue;
        // A copy of the skills is walked, so the loop does not depend on the unit's own list while
        // buffs are being put on.
        const std::vector<UnitSkill> skills = user.skills;
        for (const UnitSkill& known : skills) {
            const Shared<Table_Skill> skill = _tables->GetTableSkill(known.key);
            if (!skill || skill->SkillType != static_cast<int>(SKILL_TYPE::PASSIVE)) continue;
            const Shared<Table_SkillLevel> level = _tables->GetTableSkillLevel(known.key, known.level);
            if (!level) continue;
            std::vector<uint64_t> carriers;
            for (const BattleUnit& other : _units) {
                // Passives aimed at the own side or its grid reach every living unit of that side;
                // any other target type leaves the user as the sole carrier.
                const bool wide = skill->TargetType == static_cast<int>(TARGET_TYPE::OUR) ||
                                  skill->TargetType == static_cast<int>(TARGET_TYPE::OUR_GRID);
                if (other.IsAlive() && other.side == user.side && (wide || other.aid == user.aid)) {
                    carriers.push_back(other.aid);
                }
            }
            // A wave's passives are worn once: the previous wave's copies give way to the new ones.
            for (BattleUnit& carrier : _units) {
                // Only permanent buffs from this very user and skill go, so timed buffs and the
                // same passive from another unit stay. All units are searched, not just the
                // carriers, so a unit that no longer qualifies loses its old copy too.
                std::erase_if(carrier.buffs, [&](const UnitBuff& buff) {
                    return buff.fromAid == user.aid && buff.fromSkill == known.key && buff.IsPermanent();
                });
            }
            PutOnBuffs(_units[index], *skill, *level, carriers, _waveBuffs);
        }
    }
}

// Allows a repair only between waves, and only for a living, hurt character of the squad now on
// the field.
std::optional<BattleRefusal> Battle::CheckFieldRepair(uint64_t pcId) const {
    if (_outcome != BattleOutcome::WaveCleared) return BattleRefusal{BattleError::kNotNow, 0, "only between waves"};
    const BattleUnit* unit = FindCharacter(pcId);
    if (!unit || unit->squadNo != SquadNo() || !unit->IsAlive() || unit->hp >= unit->maxHp) {
        return BattleRefusal{BattleError::kUnknownUnit, 0, "nobody of the squad on the field needs mending"};
    }
    return std::nullopt;
}

FieldRepairCost Battle::FieldRepairCostOf(uint64_t pcId) const {
    const BattleUnit* unit = FindCharacter(pcId);
    const Shared<Table_PC> row = unit ? _tables->GetTablePC(unit->key) : nullptr;
    // The price follows the HP lost: 640 left of 1000 is charged as 360. An unknown character
    // gives a default cost. The namespace is spelled out because the member function hides the
    // free one of the same name.
    return row ? corvane::FieldRepairCostOf(*_tables, *row, unit->grade, unit->maxHp - unit->hp) : FieldRepairCost{};
}

// The character must be one that FindCharacter finds, which a passed CheckFieldRepair establishes;
// nothing is checked or charged here.
const BattleUnit& Battle::MendCharacter(uint64_t pcId) {
    BattleUnit& unit = *const_cast<BattleUnit*>(FindCharacter(pcId));
    unit.hp = unit.maxHp;
    return unit;
}

std::optional<BattleRefusal> Battle::ChangeSquad(int squadNo) {
    if (_outcome != BattleOutcome::WaveCleared) return BattleRefusal{BattleError::kNotNow, 0, "only between waves"};
    if (_squadChangesLeft <= 0) return BattleRefusal{BattleError::kNoChangesLeft, 0, "no squad changes left"};
    const auto squad = std::ranges::find(_setup.squads, squadNo, &SortieSquad::squadNo);
    if (squad == _setup.squads.end() || squad->squadNo == SquadNo() || squad->members.empty()) {
        return BattleRefusal{BattleError::kNoSquad, 0, "that squad is not in the sortie"};
    }
    // A change is spent only after every check has passed, so a refusal costs none.
    --_squadChangesLeft;
    // SwapSquad takes a position in the setup, not a squad number: with squads numbered 2 and 5,
    // asking for 5 passes 1.
    SwapSquad(static_cast<int>(squad - _setup.squads.begin()));
    return std::nullopt;
}

// Writes the leaving squad's state back to its members, then replaces the player's side with the
// squad at the given index. The order matters, as the members are all that remains of those units
// and a returning squad is rebuilt from them.
void Battle::SwapSquad(int index) {
    for (SquadMember& member : _setup.squads.at(_squadIndex).members) {
        if (const BattleUnit* unit = FindCharacter(member.pcId)) {
            // The fallen are saved as -1 because 0 would bring them back at full HP.
            member.hp = unit->IsAlive() ? unit->hp : -1;
            member.level = unit->level;
            member.exp = static_cast<uint32_t>(unit->exp);
            member.cell = unit->cell;
        }
    }
    // This takes the whole player side, summons included, and leaves the monsters with their HP
    // and buffs.
    std::erase_if(_units, [](const BattleUnit& unit) { return unit.side == BattleSide::Player; });
    EnterSquad(index);
    for (BattleUnit& unit : _units) {
        if (unit.side == BattleSide::Player) unit.actionPoints = kStartPoints;
    }
}

bool Battle::IsEndlessWar() const {
    return _tables->GetTableEWStage(_setup.stageKey) != nullptr;
}

bool Battle::IsDailyTraining() const {
    return DailyTicketCost(*_tables, _setup.stageKey) > 0;
}

// Lists the squads, other than the one on the field, that still have someone to fight: saved HP of
// -1, -1 and 0 keeps a squad in, all -1 rules it out. An empty squad is never listed.
std::vector<int32_t> Battle::SquadsLeft() const {
    std::vector<int32_t> left;
    for (const SortieSquad& squad : _setup.squads) {
        if (squad.squadNo == SquadNo()) continue;
        // A member who has not fallen either stands whole (0) or keeps the HP it left the field with.
        if (std::ranges::any_of(squad.members, [](const SquadMember& member) { return member.hp >= 0; })) {
            left.push_back(squad.squadNo);
        }
    }
    return left;
}

std::optional<BattleRefusal> Battle::ReplaceFallenSquad(int squadNo) {
    if (_outcome != BattleOutcome::SquadLost) return BattleRefusal{BattleError::kNotNow, 0, "the squad still stands"};
    if (std::ranges::count(SquadsLeft(), squadNo) == 0) {
        return BattleRefusal{BattleError::kNoSquad, 0, "that squad cannot take the field"};
    }
    // The search cannot miss, since SquadsLeft takes its numbers from these same squads.
    const auto squad = std::ranges::find(_setup.squads, squadNo, &SortieSquad::squadNo);
    SwapSquad(static_cast<int>(squad - _setup.squads.begin()));
    // The wave goes on against the monsters as they stand, and no squad change is deducted.
    _outcome = BattleOutcome::Fighting;
    return std::nullopt;
}

// Rearranges characters between waves. Units and cells are checked for the whole list before the
// first one moves.
std::optional<BattleRefusal> Battle::MoveCharacters(const std::vector<std::pair<uint64_t, int>>& moves) {
    if (_outcome != BattleOutcome::WaveCleared) return BattleRefusal{BattleError::kNotNow, 0, "only between waves"};
    std::vector<std::pair<BattleUnit*, int>> checked;
    for (const auto& [aid, cell] : moves) {
        BattleUnit* unit = FindUnit(aid);
        if (!unit || unit->kind != UnitKind::Character)
            return BattleRefusal{BattleError::kUnknownUnit, aid, "not ours"};
        if (cell < 0 || cell >= kGridCells) return BattleRefusal{BattleError::kCellTaken, aid, "no such cell"};
        checked.emplace_back(unit, cell);
    }
    // A move onto a taken cell trades places with whoever stands there.
    for (const auto& [unit, cell] : checked) {
        // Moves apply in turn, each seeing the results of those before. With A on 0 and B on 1,
        // the moves A to 1 and B to 0 trade the two at once, and the second then finds B already
        // in place.
        BattleUnit* other = UnitOn(BattleSide::Player, cell);
        if (other && other != unit) {
            if (other->kind != UnitKind::Character) return BattleRefusal{BattleError::kCellTaken, unit->aid, "taken"};
            other->cell = unit->cell;
        }
        unit->cell = cell;
    }
    return std::nullopt;
}

}  // namespace corvane
