// Every kind of shot played through the real flow: the hero's skill launches it at the wave's monsters, it flies,
// strikes each target once and ends, and only then does the client acknowledge the action, once. Each case runs at
// the slowest and the fastest battle speed.
#include "client/battle/presentation/projectile_manager.h"
// After the engine's headers: its shorthand for an action record would hide the engine's Action.
#include "../battle_field.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays one attack per parameter row from the server's message to the client's reply. The fixture
// replaces the hero's states with a plain idle state and Shooting, whose callback leads back into
// Fire, where the row's kind picks the projectile manager's call. While the test steps frames,
// Hits tallies the messages the shot sends out, and the test polls the link for the first packet.
// The row is shared through GetParam, so launch and expectations read the same case. The wave must
// have started before anything is fired, because Fire looks the monsters up in the battle by id.
enum class Shot { AtCreature, AtCell, Area, Piercing, Beam };

struct ShotCase {
    const char* name;
    Shot shot;
    const char* bullet;
    float timeScale;
    bool dodged = false;
};

// The skill state of this test: it fires the case's shot on entry and, like a clip, ends a few frames later.
class Shooting : public FSMState<eFSM_Creature_State> {
public:
    // The counter is set before the shot is fired, so Update counts from a full 6 on each entry,
    // also when the same state object is entered again.
    void Enter(FsmParam, FsmParam, FsmParam) override {
        left = 6;
        fire(GetObject()->Get<Creature>());
    }
    void Update() override {
        // The order of the tests matters: the counter drops only while this is the current state.
        // From 6, five updates return with 5 down to 1 left; the sixth reaches 0 and goes on.
        // After that the first test stops further updates until the next Enter.
        if (left <= 0 || Fsm()->GetCurrentState().Get() != this || --left > 0) return;
        // Called for every kind of shot, though only the beam case has a beam to end; the others
        // fly on after the hero is back in idle.
        BattleManager::GetInstance()->ProjecTileManager()->RazerDestory(0.2f);
        Fsm()->ChangeState(eFSM_Creature_State::IDLE);
    }
    std::function<void(const Ref<Creature>&)> fire;
    int left = 0;
};

class ShotsInBattle : public PlayedBattle, public testing::WithParamInterface<ShotCase> {
protected:
    static constexpr uint64_t kSecondMonster = 102;
    static constexpr uint64_t kThirdMonster = 103;

    ShotsInBattle() {
        // The pairs hold the cell as an int, hence the cast below: braces refuse to narrow a
        // variable to uint16_t. Both entries must be listed before the test starts the battle,
        // which is when it expects all three monsters to exist.
        for (const auto& [aid, cell] : {std::pair{kSecondMonster, 1}, std::pair{kThirdMonster, 2}}) {
            battle->_monsterEnterInfo.push_back(MakeShared<MonsterEnterInfo>(
                MonsterEnterInfo{.Aid = aid, .GridPosIndex = static_cast<uint16_t>(cell), .WaveStep = 0}));
        }
        const auto& fsm = hero->Fsm();
        // The fixture's own hero states go first, so that entering SKILLATTACK can only mean
        // Shooting and the shot comes from Fire alone.
        fsm->RemoveAllState();
        fsm->AddState<FSMState<eFSM_Creature_State>>(hero->GetObject(), eFSM_Creature_State::IDLE);
        fsm->AddState<Shooting>(hero->GetObject(), eFSM_Creature_State::SKILLATTACK)->fire =
            [this](const Ref<Creature>& thrower) { Fire(thrower); };
        fsm->ChangeState(eFSM_Creature_State::IDLE);
        Handler::RegListner(&hits, eType::ProjectileHited);
        Handler::RegListner(&hits, eType::ProjectileMissCheck);
    }
    ~ShotsInBattle() override {
        // The handler was given a plain pointer to a member, so it has to be dropped before the
        // fixture is destroyed.
        Handler::RemoveListner(&hits);
        // The time scale is global and would carry a fast case's 2.25 into the next test.
        Time::SetScale(1);
    }

    std::vector<Ref<Creature>> Monsters() const {
        return {battle->GetCreature(kFirstWave), battle->GetCreature(kSecondMonster),
                battle->GetCreature(kThirdMonster)};
    }

    void Fire(const Ref<Creature>& thrower) {
        const ShotCase& shot = GetParam();
        const Ref<ProjectileManager>& shots = battle->ProjecTileManager();
        const auto fire = eCreatureSpecialPositionType::_fire_1;
        const std::vector<Ref<Creature>> monsters = Monsters();
        switch (shot.shot) {
            case Shot::AtCreature:
                shots->ThrowProjectile(thrower, nullptr, monsters[0], 10, shot.bullet, fire, true);
                break;
            case Shot::AtCell:
                // With the cell given and no creature, the shot still has to find the monster
                // standing there: the test expects the same single hit as for AtCreature.
                shots->ThrowProjectile(thrower, monsters[0]->LineData(), nullptr, 10, shot.bullet, fire, true);
                break;
            case Shot::Area: shots->ThrowProjectileExplosion(thrower, -1, monsters, 10, shot.bullet, fire, true); break;
            case Shot::Piercing:
                shots->ThrowProjectilePiercing(thrower, {}, monsters, 10, shot.bullet, fire, true);
                break;
            case Shot::Beam:
                shots->ThrowProjectileRazer(thrower, nullptr, monsters[0], 0, shot.bullet, fire, 0.1f);
                break;
        }
    }

    // The objects of effect and shot templates that are still out of their pools.
    static int LiveEffects() {
        int live = 0;
        // A std::function, since the lambda has to call itself by name. Children are visited even
        // below an inactive or unrelated object, and a matching child counts separately from its
        // matching parent.
        const std::function<void(const Ref<Object>&)> walk = [&](const Ref<Object>& object) {
            const std::string& name = object->Name();
            const bool effect = name.starts_with("Bullet_") || name.starts_with("Beam_") || name.starts_with("FX_") ||
                                name.starts_with("Hit(");
            if (effect && object->IsActive()) ++live;
            for (const Ref<Object>& child : object->Children()) walk(child);
        };
        for (const Ref<Object>& root : Object::Roots()) walk(root);
        return live;
    }

    // Counts the hit messages of each target and the evade questions.
    struct Hits : Listener {
        void OnEvent(Msg::Base& msg) override {
            if (msg.Type == eType::ProjectileMissCheck) {
                ++missChecks;
                return;
            }
            // Only two message types are registered for this listener, so whatever is not a miss
            // check can be cast to a hit. Empty target entries are skipped.
            for (const Ref<Creature>& target : static_cast<Msg::ProjectileHited&>(msg).Target) {
                if (target) ++struck[target->GetAid()];
            }
        }
        std::map<uint64_t, int> struck;
        int missChecks = 0;
    } hits;
};

TEST_P(ShotsInBattle, FliesStrikesEndsAndIsAcknowledgedOnce) {
    const ShotCase& shot = GetParam();
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEBATTLESTART);
    Step(30);
    ASSERT_EQ(SpotState(), eBATTLESPOTSTATE::STATEREADYTOPLAY);
    for (const Ref<Creature>& monster : Monsters()) {
        ASSERT_TRUE(monster);
        // Set on the monsters themselves before the attack, since they are the ones asked whether
        // they dodge.
        static_cast<TestEnemy&>(*monster).misses = shot.dodged;
    }
    // Reading the link also empties it, so packets from the start of the battle are not taken for
    // the acknowledgement.
    link.Sent();
    const std::vector<Shared<TurnInfo>> turns{Turn(kHero), Turn(kFirstWave), Turn(kSecondMonster), Turn(kThirdMonster)};
    ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = turns, .IsSkillSelectTurn = 1});
    rounds->ChangeState(eFSM_BattleRound_State::ReadyToGame);
    PlayTurn(1, turns);
    Time::SetScale(shot.timeScale);
    ServerLink::Deliver(S2C_ATTACK_TARGET{
        .AttackTargetList = {Action(kHero, {kFirstWave, kSecondMonster, kThirdMonster}, "hero_strike")}});
    const Ref<ProjectileManager>& shots = battle->ProjecTileManager();
    // The launch may take a few frames after the message. The count must then be exactly 1, also
    // for an area or piercing shot with three targets.
    for (int wait = 0; wait < 10 && shots->NumOfProjectilesInCurRound() == 0; ++wait) Step();
    ASSERT_EQ(shots->NumOfProjectilesInCurRound(), 1);

    int frames = 0;
    std::vector<std::string> sent;
    // Stops at the first frame that sends anything, or after 600 frames, in which case the empty
    // list fails the check below.
    while (frames < 600 && sent.empty()) {
        Step();
        ++frames;
        for (std::string& packet : link.Sent()) sent.push_back(std::move(packet));
        // Nothing is acknowledged while a shot is still in flight.
        if (!sent.empty()) {
            EXPECT_EQ(shots->NumOfProjectilesInCurRound(), 0);
        }
    }
    EXPECT_THAT(sent, ElementsAre(Ack(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = kHero})));
    // Time for a second acknowledgement to show up, and for hits and fading parts to return to
    // their pools before they are counted.
    RunFor(3);
    EXPECT_THAT(link.Sent(), IsEmpty());
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(battle->GetHitEffectCount(), 0);
    EXPECT_TRUE(shots->Projectiles().empty());
    EXPECT_TRUE(shots->Razers().empty());

    // Each target of the shot is struck once and asked once whether it dodges; a beam carries no hit.
    std::map<uint64_t, int> expected;
    int asked = 0;
    // The dodged flag plays no part here: a dodged shot still reports its target once, so
    // TracerDodged expects the same numbers as TracerAtCreature.
    switch (shot.shot) {
        case Shot::AtCreature:
        case Shot::AtCell: expected = {{kFirstWave, 1}}, asked = 1; break;
        case Shot::Area:
        case Shot::Piercing: expected = {{kFirstWave, 1}, {kSecondMonster, 1}, {kThirdMonster, 1}}, asked = 3; break;
        case Shot::Beam: break;
    }
    EXPECT_EQ(hits.struck, expected);
    EXPECT_EQ(hits.missChecks, asked);
}

// The last argument turns each row's name into the test's suffix, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryKind, ShotsInBattle,
                         testing::Values(ShotCase{"TracerAtCreature", Shot::AtCreature, "Bullet_Tracer", 1},
                                         ShotCase{"TracerDodged", Shot::AtCreature, "Bullet_Tracer", 1, true},
                                         ShotCase{"TracerAtCellFast", Shot::AtCell, "Bullet_Tracer", 2.25f},
                                         ShotCase{"GrenadeArc", Shot::AtCreature, "Bullet_Grenade", 1},
                                         ShotCase{"HowitzerFast", Shot::AtCreature, "Bullet_Shell", 2.25f},
                                         ShotCase{"CannonAtCell", Shot::AtCell, "Bullet_Cannon", 1},
                                         ShotCase{"AreaBurst", Shot::Area, "Bullet_Mortar", 1},
                                         ShotCase{"AreaBurstDodgedFast", Shot::Area, "Bullet_Mortar", 2.25f, true},
                                         ShotCase{"LanceThroughALine", Shot::Piercing, "Bullet_Lance", 1},
                                         ShotCase{"LanceDodgedFast", Shot::Piercing, "Bullet_Lance", 2.25f, true},
                                         ShotCase{"RailBeam", Shot::Beam, "Beam_Rail", 1},
                                         ShotCase{"RailBeamFast", Shot::Beam, "Beam_Rail", 2.25f}),
                         [](const testing::TestParamInfo<ShotCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
