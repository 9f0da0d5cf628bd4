// The battle manager's creature lookups and removal. The creatures' owner completes this family (creation of the
// squad, the waves and the summons, and the creature packets).
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"

namespace corvane {

Ref<Creature> BattleManager::GetCreature(uint64_t aid) const {
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->GetAid() == aid) return creature;
    }
    return nullptr;
}

std::vector<Ref<Creature>> BattleManager::GetCharacter() const {
    std::vector<Ref<Creature>> characters;
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature && creature->CreatureType() == eCreatureType::CHARACTER) characters.push_back(creature);
    }
    return characters;
}

Ref<Character> BattleManager::GetCharacterLineSpot(int slot) const {
    for (const Ref<Creature>& creature : GetCharacter()) {
        if (creature->LineSpot() == slot) return creature.As<Character>();
    }
    return nullptr;
}

void BattleManager::RemoveCreature(const Ref<Creature>& creature) {
    const auto found = std::ranges::find(_listCreature, creature);
    if (!creature || found == _listCreature.end()) return;
    if (const Ref<LineData>& cell = creature->LineData(); cell && cell->LineCreature() == creature) {
        cell->SetLineCreature(nullptr);
    }
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::DeleteCreature{.Aid = creature->GetAid()});
    creature->GetObject()->Destroy();
    _listCreature.erase(std::ranges::find(_listCreature, creature));
}

}  // namespace corvane

namespace corvane {

std::vector<Ref<Creature>> BattleManager::GetTarget(const std::vector<uint64_t>& aids) const {
    std::vector<Ref<Creature>> targets;
    for (uint64_t aid : aids) {
        const Ref<Creature> creature = GetCreature(aid);
        targets.push_back(creature && creature->Live() != eCreatureState::DIE ? creature : nullptr);
    }
    return targets;
}

void BattleManager::AllRemoveEnemy() {
    const std::vector<Ref<Creature>> all = _listCreature;
    for (const Ref<Creature>& creature : all) {
        if (creature && creature->CreatureType() == eCreatureType::MONSTER) RemoveCreature(creature);
    }
}

std::vector<Shared<MonsterEnterInfo>> BattleManager::GetCurrentMonsterEnterInfo() const {
    std::vector<Shared<MonsterEnterInfo>> wave;
    for (const Shared<MonsterEnterInfo>& entry : _monsterEnterInfo) {
        if (entry->WaveStep == _currentWave) wave.push_back(entry);
    }
    return wave;
}

void BattleManager::GenerateMonster() {
    const std::vector<Shared<MonsterEnterInfo>> wave = GetCurrentMonsterEnterInfo();
    ++_currentWave;
    if (!_waveMobGroup.empty()) _waveMobGroup.pop_front();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    for (const Shared<MonsterEnterInfo>& entry : wave) {
        const Ref<Creature> monster = BattleHook().MakeMonster(entry);
        if (!monster) continue;
        _listCreature.push_back(monster);
        if (map) monster->SetMovePos(map->GetMonsterSwapnTransform(entry->GridPosIndex));
        monster->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
    }
}

std::vector<Ref<Creature>> BattleManager::GenerateAllCharacter(int squadIndex) {
    std::vector<Ref<Creature>> squad = BattleHook().MakeSquad(squadIndex);
    std::erase_if(squad, [](const Ref<Creature>& creature) { return !creature; });
    _listCreature.insert(_listCreature.end(), squad.begin(), squad.end());
    return squad;
}

std::vector<Ref<Creature>> BattleManager::GenerateSummon() {
    if (SummonEnterInfoList.empty()) return {};
    std::vector<Ref<Creature>> created;
    for (const Shared<SummonEnterInfo>& entry : SummonEnterInfoList) {
        const Ref<Creature> summon = BattleHook().MakeSummon(entry);
        if (!summon) continue;
        summon->SetLineSpot(entry->GridPosIndex + 1);
        _listCreature.push_back(summon);
        created.push_back(summon);
    }
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::CreateCreatureInfo{.createCreautre = created});
    SummonEnterInfoList.clear();
    return created;
}

}  // namespace corvane
