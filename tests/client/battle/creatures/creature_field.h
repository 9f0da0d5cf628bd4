// A battlefield with real creatures: a store with two characters in squad 1, tables of monsters, summons and skills,
// model bundles whose models carry a small stand-in animator, and the share of the presentation that the creatures
// need to be seen through (a hit lands on its target and is told to the states).
//
// The stand-in animator plays clips of fixed lengths on the stepped clock, holds each at its end, and answers the
// clip events the creatures rely on: a hit per "EventHit" on every target, the dodge check before the first hit, the
// jump time of a step, the charge switch.
#pragma once

#include <map>
#include <string>

#include "../battle_fixture.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/table_store.h"

namespace corvane {

class FakeCreatureAnimator : public CreatureAnimator {
public:
    static constexpr float kJumpTime = 0.4f;

    void OnCreate() override;
    void Update() override;

    eAndroidAnimationType GetCurrentAnimType() const override { return _current; }
    bool IsCurrentPlay(eAndroidAnimationType type) const override { return _current == type; }
    bool IsNextPlay(eAndroidAnimationType) const override { return false; }
    bool HasClip(eAndroidAnimationType type) const override { return _clips.contains(type); }
    void HideSelfEffect() override {}
    void PlayAnimation(eAndroidAnimationType type, bool reset) override;
    void SetTrigger(std::string_view, bool) override {}
    void UpdateAnim() override {}
    void SetCreature(const Ref<Creature>& creature) override { _creature = creature; }
    Shared<AnimationClip> GetClip(eAndroidAnimationType type) const override;
    float GetCurAnimLength() const override { return _clip ? _clip->Length : 0; }
    bool EndAnimationDone() const override { return !_clip || _time / _clip->Length >= 0.99f; }
    int EventThrowCount() const override { return 0; }
    int ThrowCount() const override { return 0; }
    int MeleeAttackCount() const override;
    void EventSkillEnd() override;
    bool ColliderArt() const override { return false; }
    Ref<corvane::BoxCollider> BoxCollider() const override { return nullptr; }

    void RemoveClip(eAndroidAnimationType type) { _clips.erase(type); }
    // The clip of a kind with these events, replacing the standard one.
    void SetClip(eAndroidAnimationType type, float length, std::vector<std::pair<std::string, float>> events);
    std::vector<eAndroidAnimationType> played;
    // Hits counted beyond those the skill's clip deals.
    int extraHits = 0;

private:
    void Fire(const AnimationEvent& event);

    std::map<eAndroidAnimationType, Shared<AnimationClip>> _clips;
    eAndroidAnimationType _current = eAndroidAnimationType::NONE;
    Shared<AnimationClip> _clip;
    Ref<Creature> _creature;
    float _time = 0;
    size_t _nextEvent = 0;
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
    static FakeCreatureAnimator& Animator(const Ref<Creature>& creature);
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
