// The battle manager's lookups over its creatures (by actor id, character id, table key or slot, one by one or for a
// list of ids as the server sends them) and the packets that change a character while the battle runs. Every lookup
// scans the list from the front, so when several creatures match, the one created first wins.
#include <algorithm>
#include <charconv>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/datastore/client_records.h"

namespace corvane {

namespace {

// Empty entries and creatures of another type never reach `matches`, so the test may use T's own
// methods without a check. The result is null when nothing fits, and callers have to expect that.
template <class T>
Ref<T> FirstOf(const std::vector<Ref<Creature>>& creatures, const auto& matches) {
    for (const Ref<Creature>& creature : creatures) {
        if (const Ref<T> typed = creature.As<T>(); typed && matches(*typed)) return typed;
    }
    return nullptr;
}

}  // namespace

Ref<Creature> BattleManager::GetCreature(uint64_t aid) const {
    return FirstOf<Creature>(_listCreature, [aid](const Creature& c) { return c.GetAid() == aid; });
}

// Zero ids are dropped but unknown ids are not: {7, 0, 9} with 9 already gone gives two entries,
// creature 7 and a null.
std::vector<Ref<Creature>> BattleManager::GetCreature(const std::vector<uint64_t>& aids) const {
    std::vector<Ref<Creature>> creatures;
    for (uint64_t aid : aids) {
        if (aid != 0) creatures.push_back(GetCreature(aid));
    }
    return creatures;
}

// Unlike the list form of GetCreature, this keeps one entry per id, zeros included, so entry i
// always belongs to aids[i]. An id that matches nothing leaves a null in its place.
std::vector<Ref<Creature>> BattleManager::GetTarget(const std::vector<uint64_t>& aids) const {
    std::vector<Ref<Creature>> targets;
    for (uint64_t aid : aids) targets.push_back(GetCreature(aid));
    return targets;
}

std::vector<Ref<Creature>> BattleManager::GetCharacter() const {
    std::vector<Ref<Creature>> characters;
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->CreatureType() == eCreatureType::CHARACTER) characters.push_back(creature);
    }
    return characters;
}

// Takes the character id; the overload for a list of numbers takes actor ids instead.
Ref<Character> BattleManager::GetCharacter(uint64_t pcid) const {
    return FirstOf<Character>(_listCreature, [pcid](const Character& c) { return c.GetPcID() == pcid; });
}

Ref<Character> BattleManager::GetCharacter(std::string_view key) const {
    return FirstOf<Character>(_listCreature, [key](const Character& c) { return c.GetTableKey() == key; });
}

std::vector<Ref<Character>> BattleManager::GetCharacter(const std::vector<uint64_t>& aids) const {
    std::vector<Ref<Character>> characters;
    for (uint64_t aid : aids) characters.push_back(GetCharacterAID(aid));
    return characters;
}

// Narrower than GetCreature: the actor id of a monster or a summon gives null here.
Ref<Character> BattleManager::GetCharacterAID(uint64_t aid) const {
    return FirstOf<Character>(_listCreature, [aid](const Character& c) { return c.GetAid() == aid; });
}

// Slots count from 1, as CreateCreature sets them: grid cell 0 is slot 1. Monsters use the same
// numbers on their own side, so the search is limited to characters.
Ref<Character> BattleManager::GetCharacterLineSpot(int slot) const {
    return FirstOf<Character>(_listCreature, [slot](const Character& c) { return c.LineSpot() == slot; });
}

// Turns slots back into grid cells, so slot 5 gives 4. The order is that of the creature list, not
// of the cells.
std::vector<int> BattleManager::GetCharacterGridIndex() const {
    std::vector<int> indexes;
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature.As<Character>()) indexes.push_back(creature->LineSpot() - 1);
    }
    return indexes;
}

std::vector<Ref<Creature>> BattleManager::GetCreatureKey(std::string_view key) const {
    std::vector<Ref<Creature>> creatures;
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->GetTableKey() == key) creatures.push_back(creature);
    }
    return creatures;
}

// GenerateMonster calls this after adding the new monster, so the count includes it and directly
// gives the position of its letter.
int BattleManager::GetCreatureSameIndex(std::string_view key) const {
    return static_cast<int>(std::ranges::count_if(
        _listCreature, [key](const Ref<Creature>& creature) { return creature && creature->GetTableKey() == key; }));
}

// Zeros are dropped, while an id that is no monster's leaves a null entry.
std::vector<Ref<Enemy>> BattleManager::GetMonster(const std::vector<uint64_t>& aids) const {
    std::vector<Ref<Enemy>> monsters;
    for (uint64_t aid : aids) {
        if (aid == 0) continue;
        monsters.push_back(FirstOf<Enemy>(_listCreature, [aid](const Enemy& e) { return e.GetAid() == aid; }));
    }
    return monsters;
}

// Matches the table key, not the actor id; with several monsters of one kind the first made is
// returned.
Ref<Enemy> BattleManager::GetMonsterAid(std::string_view key) const {
    return FirstOf<Enemy>(_listCreature, [key](const Enemy& e) { return e.GetTableKey() == key; });
}

// Compares with _currentWave, which GenerateMonster raises before it makes a wave.
std::vector<Shared<MonsterEnterInfo>> BattleManager::GetCurrentMonsterEnterInfo() const {
    std::vector<Shared<MonsterEnterInfo>> wave;
    for (const Shared<MonsterEnterInfo>& entry : _monsterEnterInfo) {
        if (entry->WaveStep == _currentWave) wave.push_back(entry);
    }
    return wave;
}

// The maximum is read whole: it may well pass what 16 bits hold.
void BattleManager::HanderPacketPcLevelNotiy(const Shared<S2C_PC_LEVEL>& packet) {
    const Ref<Character> character = GetCharacter(packet->PCID);
    if (!character || !character->PcEnterInfo() || !character->GetPcInfo()) return;
    std::string digits = character->GetPcInfo()->GetAttrPcHp(true);
    // The attribute comes as text, so everything but digits is removed before parsing: "12,345"
    // would become 12345.
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    int32_t maxHp = 0;
    // Text without digits, or a number beyond 32 bits, leaves the old maximum in place.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), maxHp).ec != std::errc()) return;
    character->PcEnterInfo()->MaxHP = maxHp;
}

void BattleManager::HandlerPakcetSkillLevelUP(const Shared<S2C_SKILL_LEVELUP>& packet) {
    const Ref<Character> character = GetCharacter(packet->PCID);
    if (!character || !character->PC()) return;
    const SkillInfo& update = *packet->UpdateSkillInfo;
    for (const Shared<SkillInfo>& skill : character->PC()->HaveSkillList) {
        // Only a skill the character already has is updated; an unknown key adds nothing.
        if (skill->SkillKeyString != update.SkillKeyString) continue;
        skill->SkillLevel = update.SkillLevel;
        skill->SkillExp = update.SkillExp;
        // Called after both fields are written, so that whatever reacts to it reads the new level
        // and experience.
        character->OnSkillUpdate();
        return;
    }
}

void BattleManager::HandlerPacketPcInfo(const Shared<S2C_PCINFO>& packet) {
    // The character keeps the packet itself, not a copy of its fields. A character that is not in
    // this battle is ignored.
    if (const Ref<Character> character = GetCharacter(packet->PCInfo->PCId)) character->S2CPCINFO = packet;
}

}  // namespace corvane
