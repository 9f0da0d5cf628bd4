// A battlefield with real creatures: a store with two characters in squad 1, tables of monsters, summons and skills,
// and model bundles whose models carry the game's creature animator over short clips with the events the creatures
// rely on (a hit in each skill, the jump time of both steps). "mon_brittle" is a monster whose model lacks the second
// flinch, both steps and the second skill.
#pragma once

#include <map>
#include <string>

#include "../battle_fixture.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/table_store.h"

namespace corvane {

// Beside a model's animator: the kinds it played, in order, as a test reads them afterwards.
class PlayRecorder : public Component {
public:
    void LateUpdate() override;
    std::vector<eAndroidAnimationType> played;
    float brightest = 0;  // the strongest flash any of the model's renderers showed
};

class CreatureField : public BattleFixture {
protected:
    static constexpr uint64_t kVera = 7;  // character ids
    static constexpr uint64_t kOrrin = 8;

    CreatureField();
    ~CreatureField() override;

    // A monster entry of the first wave.
    static Shared<MonsterEnterInfo> Monster(uint64_t aid, std::string index, int gridIndex, int32_t hp = 100);
    static Shared<PCEnterInfo> Entry(uint64_t aid, uint64_t pcid, int gridIndex, int32_t hp = 500);
    // A result of the server, as the battle keeps it.
    void Result(uint64_t trid, uint64_t target, uint64_t doer, int32_t hp, int32_t damage);
    // The first wave, made and walked in.
    void MakeWave(std::vector<Shared<MonsterEnterInfo>> entries);
    // Squad 1 on its cells (the battle's own creation), resting.
    std::vector<Ref<Creature>> MakeSquad(std::vector<Shared<PCEnterInfo>> entries);
    // The round's order for the actor, as the turn state gives it.
    void Attack(const Ref<Creature>& actor, const std::vector<Ref<Creature>>& targets, const std::string& skill,
                std::vector<Shared<SpecialSkillInfo>> specials = {});
    static const std::vector<eAndroidAnimationType>& Played(const Ref<Creature>& creature);
    static Ref<PlayRecorder> RecorderOf(const Ref<Creature>& creature);
    // Every event of that name taken out of the clip of a kind, or one added to it.
    static void DropEvents(const Ref<Creature>& creature, eAndroidAnimationType type, std::string_view name);
    static void AddEvent(const Ref<Creature>& creature, eAndroidAnimationType type, std::string name, float time,
                         std::string text = {});
    static eFSM_Creature_State State(const Ref<Creature>& creature) { return creature->CurrentState(); }
    // Steps until every creature rests (or the time is up), as the battle waits before it acknowledges an action.
    bool UntilAllRest(float seconds = 10);
    // How often the bus carried a message of that type since the field was made.
    int Heard(CVEventSystem::eType type) const;

    struct Recorder : CVEventSystem::Listener {
        void OnEvent(CVEventSystem::Msg::Base& msg) override { heard.push_back(msg.Type); }
        std::vector<CVEventSystem::eType> heard;
    };

    StoreHost host;
    Shared<DataManager> store;
    BattleHooks saved;
    Recorder recorder;
};

}  // namespace corvane
