// Every way a skill is shown, and a guard, a counter, a dodge and a death, played in the game's own battle scene by
// the crew and Strays of the game, at the slowest and the fastest battle speed: each result comes up once, the
// action is acknowledged once, and afterwards everyone rests on its cell facing the other side with no shot or
// effect left. A picture of the middle of each goes to kinds/ beside the test program.
#include <functional>

#include "battle_on_stage.h"
#include "client/battle/creatures/creature_ui.h"
#include "client/battle/hud/ui_creature_sprite.h"

namespace corvane {
namespace {

using testing::Combine;
using testing::Values;
using testing::ValuesIn;

// One result as the server decided it. hp is what the target has left after the blow, so 0 or less
// means that it falls; damage 0 is a dodge, which leaves hp as it was.
struct Blow {
    uint64_t target;
    uint64_t doer;
    int32_t hp;
    int32_t damage;
    uint8_t critical = 0;
};

// An extra effect carried by one entry of the action. The cases below use type 0 for a grab, whose
// value is the cell the target is pulled to, 1 for a guard, 2 for a counter and 3 for a delayed
// attack; value stays 0 where a case gives none.
struct Special {
    uint8_t type;
    uint64_t target;
    float value = 0;
};

struct Entry {
    uint64_t actor;
    const char* skill;
    std::vector<uint64_t> targets;
    std::vector<Special> specials = {};
    std::vector<int32_t> cells = {};  // the cells an area skill covers
};

// What the server announces besides the results. Deliver sends a buff or a transformation before
// the attack packet, while a summon takes that packet's place.
enum class Extra { None, Buff, Summon, Transformation };

// One row of the table below. entries must not be empty, since the first one names the actor whose
// acknowledgement and resting state are checked. The name also goes into the test's name and the
// picture's file name, so it must be unique and hold just letters, digits and underscores.
struct KindCase {
    const char* name;
    std::vector<Entry> entries;  // the action, and a counter-attack after it
    std::vector<Blow> blows = {};
    Extra extra = Extra::None;
    uint8_t centre = 0;
    float picture = 0.8f;      // seconds into the action
    float numbersPicture = 0;  // seconds after that, for a second picture with the damage numbers up
    // The clip the actor plays: its skill's, or the miss of a dash whose every target dodges.
    eAndroidAnimationType played = eAndroidAnimationType::NONE;
    // How the actor rests afterwards: a charge waits charged.
    eFSM_Creature_State actorRests = eFSM_Creature_State::IDLE;
    // What else the kind leaves behind.
    std::function<void(BattleManager&)> afterwards = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase. A failing test then names its case instead of dumping the bytes of the struct.
void PrintTo(const KindCase& kind, std::ostream* out) {
    *out << kind.name;
}

constexpr uint64_t kSentry = 301;

// Plays one kind at one battle speed: the parameter pairs the case with a speed index, where 0 is
// the slowest.
class SkillKinds : public BattleOnStage, public testing::WithParamInterface<std::tuple<KindCase, int>> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the speed can already be
    // read here and handed to the base.
    SkillKinds() : BattleOnStage(std::get<1>(GetParam())) {}
    static const KindCase& Kind() { return std::get<0>(GetParam()); }

    // The server's packets for the case: results first, then what the case adds, then the action.
    void Deliver() {
        const KindCase& kind = Kind();
        uint64_t trid = 1;
        for (const Blow& blow : kind.blows) {
            Shared<S2C_HP> result = Result(trid++, blow.target, blow.doer, blow.hp, blow.damage);
            // ServerLink::Deliver takes the packet by value, so the critical flag has to be set
            // before the call; a later change to result would not reach the client.
            result->IsCri = blow.critical;
            ServerLink::Deliver(*result);
        }
        const uint64_t actor = kind.entries.front().actor;
        switch (kind.extra) {
            case Extra::None: break;
            case Extra::Buff:
                ServerLink::Deliver(S2C_APPLY_BUFF{{.FromAid = actor,
                                                    .Aid = actor,
                                                    .BuffID = 1,
                                                    .BuffTableKeyString = "Buff_HoldFast",
                                                    .LeftRoundCount = 2,
                                                    .AttrValue = 0.4f,
                                                    .BuffSortIndex = 1}});
                break;
            case Extra::Transformation:
                ServerLink::Deliver(S2C_APPLY_BUFF{{.FromAid = actor,
                                                    .Aid = actor,
                                                    .BuffID = 2,
                                                    .BuffTableKeyString = "Buff_Unfold",
                                                    .LeftRoundCount = 3,
                                                    .BuffSortIndex = 1,
                                                    .IsTransform = 1,
                                                    .TransformPCInfo = Record(kShrike, "Char_Shrike_N", true)}});
                break;
            // GridPosIndex counts cells from 0 and LineSpot from 1, so the sentry sent to index 1
            // is expected on spot 2. The skill's key travels in this packet because no attack
            // packet follows it.
            case Extra::Summon:
                ServerLink::Deliver(S2C_ENTER_SUMMONINFO{
                    .EnterInfoList = {MakeShared<SummonEnterInfo>(SummonEnterInfo{
                        .Aid = kSentry, .Index = "Summon_Sentry_N", .HP = 300, .MaxHP = 300, .GridPosIndex = 1})},
                    .ParentActorAID = actor,
                    .SkillKeyString = kind.entries.front().skill});
                return;  // the summons' announcement is the action
        }
        S2C_ATTACK_TARGET packet{.TargetGridPos = kind.centre};
        // The entries keep their order in the packet, which is how a counter is told: Rook's
        // attack comes first and Skitter's answer second.
        for (const Entry& entry : kind.entries) {
            auto info = MakeShared<AttackTargetInfo>(AttackTargetInfo{.AttackerAid = entry.actor,
                                                                      .TargetAidList = entry.targets,
                                                                      .TargetGridList = entry.cells,
                                                                      .AttackerSkillKeyString = entry.skill});
            for (const Special& special : entry.specials) {
                info->SsInfoList.push_back(MakeShared<SpecialSkillInfo>(
                    SpecialSkillInfo{.Type = special.type, .Value = special.value, .TargetAID = special.target}));
            }
            packet.AttackTargetList.push_back(info);
        }
        ServerLink::Deliver(packet);
    }

    // Called for each creature still listed, not just for those in the action. Only the actor of
    // the first entry may rest in another state, as a charge does in CHARGEIDLE.
    void ExpectAtRest(const Ref<Creature>& creature) const {
        const std::string name = creature->GetName();
        const bool actor = creature->GetAid() == Kind().entries.front().actor;
        EXPECT_EQ(creature->CurrentState(), actor ? Kind().actorRests : eFSM_Creature_State::IDLE) << name;
        // LineSpot starts at 1 and the spawn points at 0. After the grab Bollard is on spot 6, so
        // it is measured against spawn point 5.
        const Ref<Object> cell = creature->OwnSpawnPoint(creature->LineSpot() - 1);
        EXPECT_LT(glm::distance(creature->GetObject()->Position(), cell->Position()), 0.001f) << name;
        const bool rightSide = creature->OnMonsterGrid();
        EXPECT_EQ(Facing(creature) < 0, rightSide) << name << " faces the wrong way";
    }
};

TEST_P(SkillKinds, IsShownOnceAndLeavesEveryoneAtRestOnTheirCells) {
    ASSERT_TRUE(ReachTheFirstRound());
    const KindCase& kind = Kind();
    const uint64_t actor = kind.entries.front().actor;
    Deliver();
    RunFor(kind.picture);
    // Pictures are taken at speed 0 alone, because the file name does not hold the speed and a
    // second run would overwrite them. The numbers picture runs the clock on from the first: for
    // the ranged case it falls at 1.6 + 0.5 = 2.1 seconds.
    if (std::get<1>(GetParam()) == 0) Shoot(std::string(kind.name) + ".png");
    if (std::get<1>(GetParam()) == 0 && kind.numbersPicture > 0) {
        RunFor(kind.numbersPicture);
        Shoot(std::string(kind.name) + "_numbers.png");
    }

    // The first ack can come late at the slowest speed: the whole action plays within half a minute of game time.
    EXPECT_EQ(PlayUntilAcknowledged(actor, 60), 1);

    // NONE means that the case makes no claim about the clip. The dodge expects missskill1
    // although its packet names Skill_Rook_1, because its one target took no damage.
    if (kind.played != eAndroidAnimationType::NONE) {
        EXPECT_EQ(battle->GetCreature(actor)->ReadySkill, kind.played);
    }
    EXPECT_TRUE(battle->TargetResult.empty());
    // One number for each creature hit, as the player reads it: the digits, "MISS" for a dodge, and the tag of a
    // critical hit.
    std::vector<std::string> expected;
    // Damage 80 with the critical flag becomes "80 Critical", and damage 0 becomes "MISS". A case
    // without blows leaves the list empty, so a number shown for it fails the test too.
    for (const Blow& blow : kind.blows) {
        const std::string digits = blow.damage == 0 ? "MISS" : std::to_string(blow.damage);
        expected.push_back(blow.critical ? digits + " Critical" : digits);
    }
    // shown->read also holds what was read before this action, so the copy starts at
    // numbersBefore. The comparison ignores the order but counts duplicates: the arcing explosion
    // must give "50" exactly three times.
    const std::vector<std::string> read(shown->read.begin() + numbersBefore, shown->read.end());
    EXPECT_THAT(read, testing::UnorderedElementsAreArray(expected));
    // A transformation arrives as a buff packet too, so it counts as one shown buff just as a
    // plain buff does.
    EXPECT_EQ(shown->buffs, kind.extra == Extra::Buff || kind.extra == Extra::Transformation ? 1 : 0);
    EXPECT_EQ(battle->ProjecTileManager()->NumOfProjectilesInCurRound(), 0);
    EXPECT_EQ(battle->GetThrowEffectCount(), 0);
    EXPECT_EQ(battle->GetHitEffectCount(), 0);
    EXPECT_FALSE(battle->IsDirecting());
    for (const Blow& blow : kind.blows) {
        const Ref<Creature> target = battle->GetCreature(blow.target);
        // A fallen creature must be gone, and the loop moves on because there is no HP left to
        // read from it. For the others the ASSERT below stops the test before an empty reference
        // is used.
        if (blow.hp <= 0) {
            EXPECT_FALSE(target) << "a felled creature stays on the field";
            continue;
        }
        ASSERT_TRUE(target);
        EXPECT_EQ(target->GetCurrentHP(), blow.hp) << target->GetName();
    }
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        if (creature) ExpectAtRest(creature);
    }
    if (kind.afterwards) kind.afterwards(*battle);
}

// In these rows hp plus damage gives the same total for a target each time: 900 for Rook and Wren,
// 500 for Skitter, Welder, Bollard and Buzzgull. Keep to the totals in a new row so that the bar
// and the number agree. Fields left out take the defaults of KindCase, and those given must follow
// the order of its declaration.
const std::vector<KindCase> kKinds = {
    {.name = "melee_dash",
     .entries = {{kRook, "Skill_Rook_1", {kSkitter}}},
     .blows = {{kSkitter, kRook, 400, 100}},
     .played = eAndroidAnimationType::skill1},
    {.name = "ranged",
     .entries = {{kDunlin, "Skill_Dunlin_1", {kBollard}}},
     .blows = {{kBollard, kDunlin, 420, 80, 1}},
     .picture = 1.6f,
     .numbersPicture = 0.5f},
    {.name = "counted_fire",
     .entries = {{kMagpie, "Skill_Magpie_1", {kWelder}}},
     .blows = {{kWelder, kMagpie, 380, 120}},
     .picture = 1.6f},
    {.name = "arcing_explosion",
     .entries = {{kWren, "Skill_Wren_2", {kWelder, kBollard, kSkitter}, {}, {0, 1, 2, 4}}},
     .blows = {{kWelder, kWren, 450, 50}, {kBollard, kWren, 450, 50}, {kSkitter, kWren, 450, 50}},
     .centre = 1,
     .picture = 1.3f,
     .numbersPicture = 0.6f},
    {.name = "piercing_shot",
     .entries = {{kWelder, "Skill_Welder_2", {kRook, kWren}}},
     .blows = {{kRook, kWelder, 800, 100}, {kWren, kWelder, 800, 100}},
     .picture = 1.0f},
    {.name = "beam",
     .entries = {{kWelder, "Skill_Welder_1", {kRook}}},
     .blows = {{kRook, kWelder, 750, 150}},
     .picture = 1.0f},
    {.name = "effect_borne_hits",
     .entries = {{kTern, "Skill_Tern_2", {kWelder, kBollard}, {}, {0, 1}}},
     .blows = {{kWelder, kTern, 460, 40}, {kBollard, kTern, 460, 40}},
     .picture = 1.65f},
    {.name = "buff", .entries = {{kRook, "Skill_Rook_2", {kRook}}}, .extra = Extra::Buff},
    {.name = "summon",
     .entries = {{kMagpie, "Skill_Magpie_2", {}}},
     .extra = Extra::Summon,
     .picture = 1.2f,
     .afterwards =
         [](BattleManager& battle) {
             const Ref<Creature> sentry = battle.GetCreature(kSentry);
             ASSERT_TRUE(sentry);
             EXPECT_EQ(sentry->LineSpot(), 2);
         }},
    {.name = "charge",
     .entries = {{kHalcyon, "Skill_Halcyon_2", {kWelder}}},
     .picture = 1.0f,
     .actorRests = eFSM_Creature_State::CHARGEIDLE},
    {.name = "delayed_attack",
     .entries = {{kDunlin, "Skill_Dunlin_2", {kWelder, kBollard}, {{3, kWelder}}}},
     .blows = {{kWelder, kDunlin, 440, 60}, {kBollard, kDunlin, 440, 60}},
     .picture = 0.6f},
    {.name = "grab",
     .entries = {{kDodo, "Skill_Dodo_2", {kBollard}, {{0, kBollard, 5}}}},
     .blows = {{kBollard, kDodo, 430, 70}},
     .picture = 1.4f,
     .afterwards = [](BattleManager& battle) { EXPECT_EQ(battle.GetCreature(kBollard)->LineSpot(), 6); }},
    {.name = "transformation",
     .entries = {{kShrike, "Skill_Shrike_2", {kShrike}}},
     .extra = Extra::Transformation,
     .picture = 0.75f,
     .afterwards =
         [](BattleManager& battle) {
             const Ref<Creature> shrike = battle.GetCreature(kShrike);
             // The transformation replaces the skills, so the first one must now belong to the new
             // form. Emptiness is checked beforehand because front() on an empty list is
             // undefined.
             ASSERT_FALSE(shrike->TableSkill().empty());
             EXPECT_EQ(shrike->TableSkill().front()->Key, "Skill_ShrikeCH_1");
         }},
    {.name = "guard",
     .entries = {{kSkitter, "Skill_Skitter_1", {kRook}, {{1, kWren}}}},
     .blows = {{kRook, kSkitter, 820, 80}},
     .picture = 1.6f},
    {.name = "counter",
     .entries = {{kRook, "Skill_Rook_1", {kSkitter}}, {kSkitter, "Skill_Skitter_1", {kRook}, {{2, kRook}}}},
     .blows = {{kSkitter, kRook, 400, 100}, {kRook, kSkitter, 830, 70}},
     .picture = 2.6f,
     .numbersPicture = 0.3f},
    {.name = "dodge",
     .entries = {{kRook, "Skill_Rook_1", {kSkitter}}},
     .blows = {{kSkitter, kRook, 500, 0}},
     .picture = 1.0f,
     .numbersPicture = 0.5f,
     .played = eAndroidAnimationType::missskill1},
    {.name = "death",
     .entries = {{kMagpie, "Skill_Magpie_1", {kBuzzgull}}},
     .blows = {{kBuzzgull, kMagpie, 0, 500}},
     .picture = 1.6f},
};

INSTANTIATE_TEST_SUITE_P(BattleSpeeds, SkillKinds,
                         Combine(ValuesIn(kKinds), Values(0, GameOption::kBattleSpeedCount - 1)),
                         [](const testing::TestParamInfo<std::tuple<KindCase, int>>& info) {
                             // The suffix keeps the two runs of a row apart, as in
                             // melee_dash_slowest and melee_dash_fastest; GoogleTest refuses
                             // duplicate names.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 0 ? "_slowest" : "_fastest");
                         });

// The shield, guard and favour-loss marks stand over the creature they are about and follow it on screen.
class CreatureMarks : public BattleOnStage {
protected:
    CreatureMarks() : BattleOnStage(0) {}
};

TEST_F(CreatureMarks, EachMarkFollowsTheBreastOfItsCreature) {
    ASSERT_TRUE(ReachTheFirstRound());
    const Ref<Creature> rook = battle->GetCreature(kRook);
    const Ref<Object> breast = rook->GetSpecialTransform(eCreatureSpecialPositionType::_Breast);
    for (const char* mark : {"UIBattleShield", "UIBattleProtect", "UIBattleFavorDown"}) {
        ShowMarkOver(mark, *rook, eCreatureSpecialPositionType::_Breast);
        const Ref<Object> shown = Object::FindNamed(std::string(mark) + "(Clone)");
        ASSERT_TRUE(shown) << mark;
        const Ref<UICreatureSprite> follower = shown->GetInChildren<UICreatureSprite>(Search::All);
        ASSERT_TRUE(follower) << mark;
        // The target is compared as an object, not as a position on screen, so no frame has to run
        // first.
        EXPECT_EQ(follower->target, breast) << mark;
        shown->DestroyNow();
    }
}

// The server's favour notices: a rise shows its heart over the character at once; a loss waits for the character's
// fall, which shows it and takes it; a robot, a Stray or a creature not on the field is told nothing.
TEST_F(CreatureMarks, AFavourRiseShowsAtOnceAndALossWaitsForTheFall) {
    ASSERT_TRUE(ReachTheFirstRound());
    // Reads a character's own record, so it is not used for the Stray or for id 999, which have
    // none to read; for those two the missing mark and the empty waiting list are the evidence.
    const auto favourOf = [&](uint64_t aid) { return battle->GetCreature(aid).As<Character>()->PC()->FavorPoint; };
    const uint32_t robotBefore = favourOf(kDunlin);
    for (const S2C_CURRENT_FAVORPOINT& nothing :
         {S2C_CURRENT_FAVORPOINT{kDunlin, 4100, 100}, S2C_CURRENT_FAVORPOINT{kWelder, 4100, 100},
          S2C_CURRENT_FAVORPOINT{999, 4100, 100}}) {
        ServerLink::Deliver(nothing);
    }
    RunFor(0.1f);
    EXPECT_EQ(favourOf(kDunlin), robotBefore);
    EXPECT_FALSE(Object::FindNamed("UIBattleFavorPoint(Clone)"));
    EXPECT_TRUE(battle->FavorPoint.empty());

    ServerLink::Deliver(S2C_CURRENT_FAVORPOINT{kWren, 4100, 100});
    RunFor(0.4f);
    Shoot("favour_up.png");
    EXPECT_EQ(favourOf(kWren), 4100u);
    EXPECT_TRUE(Object::FindNamed("UIBattleFavorPoint(Clone)"));
    EXPECT_TRUE(battle->FavorPoint.empty());

    ServerLink::Deliver(S2C_CURRENT_FAVORPOINT{kMagpie, 3950, -50});
    RunFor(0.1f);
    // The new value 3950 is stored at once; just the mark waits, as one entry in
    // battle->FavorPoint.
    EXPECT_EQ(favourOf(kMagpie), 3950u);
    ASSERT_EQ(battle->FavorPoint.size(), 1u);
    EXPECT_FALSE(Object::FindNamed("UIBattleFavorDown(Clone)")) << "not before the fall";
    // The result with 0 HP left goes first, in the same order as in SkillKinds::Deliver, so that
    // it is already there when the attack that fells Magpie is played.
    ServerLink::Deliver(*Result(1, kMagpie, kSkitter, 0, 900));
    ServerLink::Deliver(S2C_ATTACK_TARGET{
        .AttackTargetList = {MakeShared<AttackTargetInfo>(AttackTargetInfo{
            .AttackerAid = kSkitter, .TargetAidList = {kMagpie}, .AttackerSkillKeyString = "Skill_Skitter_1"})}});
    bool shownOnFall = false;
    // The moment of the fall is not known in advance, so the loop steps frame by frame for up to
    // 30 seconds and stops once the mark appears. The picture below is therefore timed from the
    // mark, not from the attack.
    for (float t = 0; t < 30 && !shownOnFall; t += kFrame) {
        Step();
        shownOnFall = bool(Object::FindNamed("UIBattleFavorDown(Clone)"));
    }
    EXPECT_TRUE(shownOnFall);
    EXPECT_TRUE(battle->FavorPoint.empty()) << "the fall takes its notice";
    RunFor(0.4f);
    Shoot("favour_down.png");
}

}  // namespace
}  // namespace corvane
