// What a battle earns: experience for every cleared wave, the stage's reward rows, its missions, and the lookups of
// the battle's units.
#include <algorithm>
#include <cmath>

#include "client/lab/model/lab_rules.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"
#include "server/battle/battle.h"

namespace corvane {

namespace {

// An empty or unreadable rate counts as certain, 1.0, so a reward row that lists an item without a
// rate gives it every time.
double Chance(std::string_view rate) {
    return rate.empty() ? 1.0 : TryParse<double>(rate).value_or(1.0);
}

// Equal or reversed bounds give the upper one without drawing a random number: 5 to 3 yields 3,
// and a negative upper bound yields 0. Otherwise a negative lower bound is raised to 0, so -4 to 6
// asks for Range(0, 7); the bound is passed as most + 1 because the table means its maximum to be
// reachable.
uint32_t Draw(Random& random, int least, int most) {
    if (most <= least) return static_cast<uint32_t>(std::max(0, most));
    return static_cast<uint32_t>(random.Range(std::max(0, least), most + 1));
}

// Folds one wave's gain into the running list of the stage, one entry per character. The before
// values of the first wave stay, the after values are replaced and the gained amounts add up: 10
// to 40 and then 40 to 70 become 10 to 70 with 60 gained.
void AddGain(std::vector<ExpGain>& gains, const ExpGain& gain) {
    const auto known = std::ranges::find(gains, gain.pcId, &ExpGain::pcId);
    if (known == gains.end()) {
        gains.push_back(gain);
        return;
    }
    known->afterExp = gain.afterExp;
    known->afterLevel = gain.afterLevel;
    known->afterHp = gain.afterHp;
    known->gained += gain.gained;
}

// Merges as AddGain does, but an entry belongs to a character and a skill together, since one
// character brings several skills and two characters may share a skill key.
void AddSkillGain(std::vector<SkillGain>& gains, const SkillGain& gain) {
    const auto known = std::ranges::find_if(
        gains, [&](const SkillGain& other) { return other.pcId == gain.pcId && other.key == gain.key; });
    if (known == gains.end()) {
        gains.push_back(gain);
        return;
    }
    known->afterExp = gain.afterExp;
    known->afterLevel = gain.afterLevel;
    known->gained += gain.gained;
}

}  // namespace

// Finds the unit whether it lives or not. The pointer leads into _units, so it holds only as long
// as that element stays where it is.
const BattleUnit* Battle::Find(uint64_t aid) const {
    const auto found = std::ranges::find(_units, aid, &BattleUnit::aid);
    return found == _units.end() ? nullptr : &*found;
}

// Reuses the const lookup; casting the const away is sound because this overload runs only on a
// battle that is itself not const.
BattleUnit* Battle::FindUnit(uint64_t aid) {
    return const_cast<BattleUnit*>(std::as_const(*this).Find(aid));
}

// The kind is checked as well as the id, because pcId is 0 by default on units that are no
// characters. A fallen character is still found.
const BattleUnit* Battle::FindCharacter(uint64_t pcId) const {
    const auto found = std::ranges::find_if(
        _units, [&](const BattleUnit& unit) { return unit.kind == UnitKind::Character && unit.pcId == pcId; });
    return found == _units.end() ? nullptr : &*found;
}

// A fallen unit gives its cell up at once, and a summon that does not hold its cell is passed
// over, so this can return null for a cell where such a summon lies.
const BattleUnit* Battle::UnitOn(BattleSide side, int cell) const {
    const auto found = std::ranges::find_if(_units, [&](const BattleUnit& unit) {
        return unit.side == side && unit.cell == cell && unit.IsAlive() && unit.HoldsCell();
    });
    return found == _units.end() ? nullptr : &*found;
}

BattleUnit* Battle::UnitOn(BattleSide side, int cell) {
    return const_cast<BattleUnit*>(std::as_const(*this).UnitOn(side, cell));
}

bool Battle::IsCellFree(BattleSide side, int cell) const {
    return UnitOn(side, cell) == nullptr;
}

// Fallen units and summons are included; a caller that wants only the living or only characters
// has to filter.
std::vector<const BattleUnit*> Battle::UnitsOf(BattleSide side) const {
    std::vector<const BattleUnit*> units;
    for (const BattleUnit& unit : _units) {
        if (unit.side == side) units.push_back(&unit);
    }
    return units;
}

// Gives no value both for a level without a row and for a row whose need is not above 0. GainExp
// relies on that to see where the curve ends.
std::optional<int> Battle::NeedExp(const GameTables& tables, int startGrade, int level) {
    for (const Shared<Table_PCExp>& row : tables.Store()._TableManager._Table_PCExp) {
        if (row->Grade == startGrade && row->Level == level && row->NeedExp > 0) return row->NeedExp;
    }
    return std::nullopt;
}

// Can be claimed once per cleared wave, the last one included, since a cleared stage passes the
// check too. It changes the units themselves and also adds the gains to the stage's totals, which
// ClaimStageSpoils later hands out.
WaveSpoils Battle::ClaimWaveSpoils() {
    Require(_outcome == BattleOutcome::WaveCleared || _outcome == BattleOutcome::StageCleared,
            "only a cleared wave earns anything");
    Require(!_waveSpoilsClaimed, "the wave's experience was already given");
    _waveSpoilsClaimed = true;
    // The stage's experience is shared out evenly between its waves.
    int stageExp = 0;
    for (const std::string& key : _stage->RewardIndex) {
        if (const Shared<Table_Reward> reward = _tables->GetTableReward(key)) stageExp += reward->ExpMax;
    }
    // Each wave's share is raised by the experience researches, as the result screen marks it.
    const int exp = static_cast<int>(LabRules::Boosted(stageExp / WaveCount(), _setup.boost.crew));
    int stageSkillExp = 0;
    for (const std::string& key : _stage->RewardIndex) {
        if (const Shared<Table_Reward> reward = _tables->GetTableReward(key)) stageSkillExp += reward->SkillExp;
    }
    const int skillExp = static_cast<int>(LabRules::Boosted(stageSkillExp / WaveCount(), _setup.boost.skill));
    WaveSpoils spoils;
    for (BattleUnit& unit : _units) {
        if (unit.kind != UnitKind::Character) continue;
        // Before and after start out equal, so a fallen character still gets an entry, with
        // nothing gained.
        ExpGain gain{unit.pcId, unit.exp, unit.exp, unit.level, unit.level, unit.hp, unit.hp};
        if (unit.IsAlive()) {
            GainExp(unit, exp);
            gain.gained = exp;
        }
        if (unit.IsAlive() && skillExp > 0) GainSkillExp(unit, skillExp, spoils.skillGains);
        gain.afterExp = unit.exp;
        gain.afterLevel = unit.level;
        gain.afterHp = unit.hp;
        spoils.gains.push_back(gain);
        AddGain(_gains, gain);
    }
    for (const SkillGain& gain : spoils.skillGains) AddSkillGain(_skillGains, gain);
    return spoils;
}

// Every skill on the bar receives the full amount; it is not split between them. A skill already
// at its highest level is left out of the gains altogether.
void Battle::GainSkillExp(BattleUnit& unit, int exp, std::vector<SkillGain>& gains) {
    for (UnitSkill& skill : unit.skills) {
        const Shared<Table_Skill> row = _tables->GetTableSkill(skill.key);
        // Only the skills that the wave result can show: those on the skill bar.
        if (!row || row->SkillSlotType > Const::SKILLSLOTMAX) continue;
        // A table maximum of 0 counts as 1, so such a skill never rises and earns nothing.
        const int highest = std::max(1, row->MaxSkillLevel);
        if (skill.level >= highest) continue;
        SkillGain gain{unit.pcId,
                       skill.key,
                       skill.exp,
                       skill.exp,
                       static_cast<uint32_t>(exp),
                       static_cast<uint8_t>(skill.level),
                       static_cast<uint8_t>(skill.level)};
        skill.exp += static_cast<uint32_t>(exp);
        // Spends experience level by level, and looks the need up again after each rise. With 30
        // stored, 80 gained and needs of 50 and then 100, the skill rises once and keeps 60. A
        // need of 0, the highest level or a missing row for the next level ends the climb.
        for (int need = _tables->GetSkillExpRequire(std::to_string(skill.level), skill.level);
             need > 0 && skill.exp >= static_cast<uint32_t>(need) && skill.level < highest &&
             _tables->GetTableSkillLevel(skill.key, skill.level + 1);
             need = _tables->GetSkillExpRequire(std::to_string(skill.level), skill.level)) {
            skill.exp -= static_cast<uint32_t>(need);
            ++skill.level;
        }
        // At its highest level (or the last that the tables describe) a skill keeps no experience.
        if (skill.level >= highest || !_tables->GetTableSkillLevel(skill.key, skill.level + 1)) skill.exp = 0;
        gain.afterExp = skill.exp;
        gain.afterLevel = static_cast<uint8_t>(skill.level);
        gains.push_back(gain);
    }
}

// The level curve is chosen by the grade that the character's table row starts with, not by the
// grade it has now; the current grade serves only when the row is missing.
void Battle::GainExp(BattleUnit& unit, int exp) {
    const Shared<Table_PC> row = _tables->GetTablePC(unit.key);
    const int curve = row ? row->StartGrade : unit.grade;
    unit.exp += exp;
    // Each filled level is spent; the last level of the curve keeps what is left.
    for (std::optional<int> need = NeedExp(*_tables, curve, unit.level); need && unit.exp >= *need;
         need = NeedExp(*_tables, curve, unit.level)) {
        // A level can be entered only if it has a need of its own. With needs listed for levels 1
        // to 3, a unit on level 3 stays there, and its experience may grow past the need.
        if (!NeedExp(*_tables, curve, unit.level + 1)) break;
        unit.exp -= *need;
        ++unit.level;
        // A level gained in the field raises the numbers at once, but not the HP the unit has left: the client has
        // no word that raises a creature's HP but a resurrection, so it could not show the gain.
        int maxHp = 0;
        unit.base = CharacterStats(unit.key, unit.level, unit.grade, maxHp, unit.gear);
        // The maximum can only grow here, even if the new level's numbers come out lower.
        unit.maxHp = std::max(unit.maxHp, maxHp);
    }
}

// A mission has two halves that must both hold: a trigger, the condition under which the stage was
// played, and an object, the thing to be done. The trigger is tested first.
bool Battle::MissionAchieved(const Table_MissionObject& mission) const {
    const std::string& value = mission.MissionTriggerValue;
    // The same text serves as a number for the limits and as a character key for the others; text
    // that is no number becomes 0, which only the limits read.
    const int number = TryParse<int>(value).value_or(0);
    bool trigger = false;
    switch (static_cast<MISSION_TRIGGER_TYPE>(mission.MissionTriggerType)) {
        case MISSION_TRIGGER_TYPE::NONE: trigger = true; break;
        case MISSION_TRIGGER_TYPE::ROUND_LIMIT_LESS: trigger = _totalRounds <= number; break;
        // The limits include their number: with a value of 2, two fallen still pass and three do
        // not.
        case MISSION_TRIGGER_TYPE::DEATH_COUNT_LESS: trigger = _tally.fallen <= number; break;
        case MISSION_TRIGGER_TYPE::SPCCHARACTER_ALIVE:
            trigger = std::ranges::any_of(_units, [&](const BattleUnit& unit) {
                return unit.kind == UnitKind::Character && unit.key == value && unit.IsAlive();
            });
            break;
        case MISSION_TRIGGER_TYPE::WITH_SPCCHARACTER:
            // Looks at the squads as they set out, so a character that fell, or whose squad never
            // came on, still counts as brought along.
            trigger = std::ranges::any_of(_setup.squads, [&](const SortieSquad& squad) {
                return std::ranges::any_of(squad.members,
                                           [&](const SquadMember& member) { return member.key == value; });
            });
            break;
        default: trigger = false;  // a condition that this server does not follow is never met
    }
    if (!trigger) return false;
    switch (static_cast<MISSION_OBJECT_TYPE>(mission.MissionObjectType)) {
        case MISSION_OBJECT_TYPE::STAGE_CLEAR: return true;
        case MISSION_OBJECT_TYPE::KILL_ENEMY:
            return _tally.kills >= TryParse<int>(mission.MissionObjectValue).value_or(0);
        case MISSION_OBJECT_TYPE::KILL_SPCENEMY:
            return std::ranges::count(_tally.killedKeys, mission.MissionObjectValue) > 0;
        default: return false;
    }
}

// Draws the random rewards, so it may run only once per battle. The last wave has to be claimed
// through ClaimWaveSpoils first, or its experience is missing from the gains copied below.
StageSpoils Battle::ClaimStageSpoils() {
    Require(_outcome == BattleOutcome::StageCleared, "only a cleared stage is rewarded");
    Require(!_stageSpoilsClaimed, "the stage's reward was already drawn");
    _stageSpoilsClaimed = true;
    StageSpoils spoils;
    for (const std::string& key : _stage->RewardIndex) {
        const Shared<Table_Reward> reward = _tables->GetTableReward(key);
        if (!reward) continue;
        // The full, unboosted figure for the result screen. The characters have already received
        // theirs wave by wave, so this must not be given to them again.
        spoils.exp += static_cast<uint32_t>(reward->ExpMax);
        spoils.accountExp += Draw(_random, reward->AccountExpMin, reward->AccountExpMax);
        spoils.coin += Draw(_random, reward->CoinMin, reward->CoinMax);
        spoils.cash += Draw(_random, reward->CashMin, reward->CashMax);
        spoils.metal += Draw(_random, reward->MetalMin, reward->MetalMax);
        spoils.nutrient += Draw(_random, reward->NutrientMin, reward->NutrientMax);
        spoils.power += Draw(_random, reward->PowerMin, reward->PowerMax);
        for (size_t index = 0; index < reward->ItemIndexString.size(); ++index) {
            // The rate and count lists may be shorter than the item list: a missing rate means
            // certain and a missing count means 1.
            const std::string& rate = index < reward->ItemRate.size() ? reward->ItemRate[index] : std::string();
            if (!_random.Chance(static_cast<float>(Chance(rate)))) continue;
            const int count = index < reward->ItemCount.size() ? reward->ItemCount[index] : 1;
            spoils.items.push_back({reward->ItemIndexString[index], std::max(1, count)});
        }
        for (size_t index = 0; index < reward->CharIndexString.size(); ++index) {
            const std::string& rate = index < reward->CharRate.size() ? reward->CharRate[index] : std::string();
            if (_random.Chance(static_cast<float>(Chance(rate))))
                spoils.characters.push_back(reward->CharIndexString[index]);
        }
    }
    for (const std::string_view key : _stage->Missions()) {
        if (key.empty() || key == "0") continue;
        const Shared<Table_MissionObject> mission = _tables->GetTableMission(key);
        // A mission key without a table row is still listed, as not achieved.
        spoils.missions.push_back({std::string(key), mission && MissionAchieved(*mission)});
    }
    spoils.gains = _gains;
    spoils.skillGains = _skillGains;
    spoils.fallen = FallenCharacters();
    return spoils;
}

// Collects the units that have no HP left, then the squad members whose HP in the setup is below
// 0. A member at exactly 0 is not taken from the setup, and the count check keeps a character from
// being listed twice.
std::vector<uint64_t> Battle::FallenCharacters() const {
    std::vector<uint64_t> fallen;
    for (const BattleUnit& unit : _units) {
        if (unit.kind == UnitKind::Character && !unit.IsAlive()) fallen.push_back(unit.pcId);
    }
    for (const SortieSquad& squad : _setup.squads) {
        for (const SquadMember& member : squad.members) {
            if (member.hp < 0 && std::ranges::count(fallen, member.pcId) == 0) fallen.push_back(member.pcId);
        }
    }
    return fallen;
}

}  // namespace corvane
