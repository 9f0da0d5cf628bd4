// The battle manager's creature lookups and removal. The creatures' owner completes this family (creation of the
// squad, the waves and the summons, and the creature packets).
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"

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
