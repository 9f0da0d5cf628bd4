// The rest of a skill clip's choreography: runs and jumps, grabs and throws, summons, the end of a skill, the camera,
// slow motion and beams. Most handlers measure a span between two marker events of the clip and tell the creature
// states or the camera over the event bus.
#include <algorithm>
#include <array>

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/presentation/battle_camera_shake.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/battle/presentation/time_scaler.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
using Type = eAndroidAnimationType;

// Text id for the battle log line that EventSummonCreate fills with the summoned creature's name.
constexpr std::string_view kSummonLog = "649";

}  // namespace

float CreatureAnimator::ReadySpan(std::string_view start, std::string_view end) const {
    if (!_AndroidCreature) return 0;
    const Type skill = _AndroidCreature->ReadySkill;
    return GetEventTime(skill, end) - GetEventTime(skill, start);
}

// The whole span goes out with the start event, so a listener knows at once how long the run lasts
// and need not wait for the end marker.
void CreatureAnimator::EventMoveMotionStart(float range) {
    if (!InBattleOrFormation() || !_AndroidCreature) return;
    Handler::Broadcast(Msg::ChargeAttackStarted{.pCreature = _AndroidCreature,
                                                .moveTime = ReadySpan("EventMoveMotionStart", "EventMoveMotionEnd"),
                                                .moveBack = false,
                                                .range = range});
}

// The way back uses the same message with moveBack set, but is timed on its own pair of markers,
// so it can be faster or slower than the run out.
void CreatureAnimator::EventMoveMotionBackStart() {
    if (!InBattleOrFormation() || !_AndroidCreature) return;
    Handler::Broadcast(
        Msg::ChargeAttackStarted{.pCreature = _AndroidCreature,
                                 .moveTime = ReadySpan("EventMoveMotionBackStart", "EventMoveMotionBackEnd"),
                                 .moveBack = true,
                                 .range = 0});
}

// A hop between cells is timed on the step clip, whichever clip carries the event.
void CreatureAnimator::EventJumpMoveStart() {
    const float time =
        GetEventTime(Type::frontstep, "EventJumpMoveEnd") - GetEventTime(Type::frontstep, "EventJumpMoveStart");
    Handler::Broadcast(Msg::JumpMove{.pCreature = _AndroidCreature, .moveTime = time, .moveBack = false});
}

// Targets() has already dropped null entries, so the messages carry a real target; with no targets
// nothing is sent.
void CreatureAnimator::EventGrabWeaponThrow() {
    for (const Ref<Creature>& target : Targets()) {
        Handler::Broadcast(Msg::GrabWeaponThrow{.target = target, .owner = _AndroidCreature});
    }
}

void CreatureAnimator::EventGrabEnemyThrowStart() {
    // Measured once before the loop, so the targets of one throw share the same flight time.
    const float time = ReadySpan("EventGrabEnemyThrowStart", "EventGrabEnemyThrowEnd");
    for (const Ref<Creature>& target : Targets()) {
        Handler::Broadcast(Msg::GrabThrow{.target = target, .time = time, .gridIndex = -1});
    }
}

// The throw's end marker doubles as the end of the skill for the targets. A clip that carries both
// this event and EventSkillEnd sends AnimSkillEnded twice to a target.
void CreatureAnimator::EventGrabEnemyThrowEnd() {
    EventSkillEnd();
}

// The clip event hands over an integer that serves as a flag: 0 becomes false, and 1, 2 or -1
// alike become true.
void CreatureAnimator::EventGrabMoveStart(int onlyX) {
    const float time = ReadySpan("EventGrabMoveStart", "EventGrabMoveEnd");
    for (const Ref<Creature>& target : Targets()) {
        Handler::Broadcast(
            Msg::GrabWeaponMoveThrow{.target = target, .owner = _AndroidCreature, .time = time, .onlyX = onlyX != 0});
    }
}

// Return leg of EventGrabMoveStart, timed on its own markers; it has no onlyX choice to pass on.
void CreatureAnimator::EventGrabMoveBackStart() {
    const float time = ReadySpan("EventGrabMoveBackStart", "EventGrabMoveBackEnd");
    for (const Ref<Creature>& target : Targets()) {
        Handler::Broadcast(Msg::GrabWeaponMoveThrowBack{.target = target, .owner = _AndroidCreature, .time = time});
    }
}

void CreatureAnimator::EventGrabMoveBackEnd() {
    // The count is taken before the first message goes out, so a listener that changes the target
    // list cannot change how many follow. Three targets give three identical messages, since the
    // message names the owner and not the target.
    const size_t targets = Targets().size();
    for (size_t i = 0; i < targets; ++i) Handler::Broadcast(Msg::GrabWeaponMoveEnd{.owner = _AndroidCreature});
}

// The message is addressed to the targets of the skill, not to the attacker whose clip is playing.
// EventGrabEnemyThrowEnd ends its throw through here as well.
void CreatureAnimator::EventSkillEnd() {
    for (const Ref<Creature>& target : Targets()) Handler::Broadcast(Msg::AnimSkillEnded{.pPlayerType = target});
}

void CreatureAnimator::EventChargeIdleChange() {
    Handler::Broadcast(Msg::ChargeIdleChange{.creature = _AndroidCreature});
}

// The summoner leaps to the cell of the summon to come: the first one announced.
void CreatureAnimator::EventSummonJumpMoveStart() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // The list must be known to hold something before front() is called on it below. The leap also
    // needs a running battle; being in formation is not enough.
    if (!InBattle() || !battle || !map || battle->SummonEnterInfoList.empty()) return;
    const SummonEnterInfo& summon = *battle->SummonEnterInfoList.front();
    const int cell = summon.GridPosIndex;
    // The index comes from the announced summon, so it is checked against 0 to kSlots - 1 before
    // it is used to look up a spawn point.
    if (cell < 0 || cell >= grid::kSlots) return;
    // A nonzero team takes the monster side's spawn points, team 0 the other side's; the same cell
    // index therefore means two different places.
    const Ref<Object> spawn = summon.TeamId != 0 ? map->GetMonsterSwapnTransform(cell) : map->GetSwapnTransform(cell);
    // The message is sent even when the spawn point is absent or has no LineData; moveLine is then
    // null and the listener has to cope with that.
    Handler::Broadcast(Msg::SummonLineMove{.pCreature = _AndroidCreature,
                                           .moveTime = ReadySpan("EventSummonJumpMoveStart", "EventSummonJumpMoveEnd"),
                                           .moveBack = false,
                                           .moveLine = spawn ? spawn->Get<LineData>() : nullptr});
}

// The leap back names no line, so moveLine keeps the message's default. Unlike the leap out, it is
// also allowed in formation.
void CreatureAnimator::EventSummonBackJumpMoveStart() {
    if (!InBattleOrFormation()) return;
    Handler::Broadcast(
        Msg::SummonLineMove{.pCreature = _AndroidCreature,
                            .moveTime = ReadySpan("EventSummonBackJumpMoveStart", "EventSummonBackJumpMoveEnd"),
                            .moveBack = true});
}

void CreatureAnimator::EventSummonCreate() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!InBattle() || !battle) return;
    // GenerateSummon is called once and its result is walked for the log. Null entries are skipped
    // because the log text needs the creature's name.
    for (const Ref<Creature>& summon : battle->GenerateSummon()) {
        if (!summon) continue;
        Handler::Broadcast(Msg::BattleLogText{.logText = Localization::Format(kSummonLog, summon->GetName())});
    }
}

void CreatureAnimator::EventCameraControlStart(float dampTime) {
    if (!MapCameraControl::GetInstance()) return;
    // Init goes first and the creatures follow. EventCameraControlStopDampTime sends init alone to
    // end the control, so an init sent after the creatures would act as a stop.
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = dampTime});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = _AndroidCreature});
    // A target that is gone has nothing to frame.
    for (const Ref<Creature>& target : Targets()) {
        Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = target});
    }
}

// Frames the attacker alone: the same sequence as EventCameraControlStart without adding the
// targets.
void CreatureAnimator::EventCameraControlSelf(float dampTime) {
    if (!MapCameraControl::GetInstance()) return;
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = dampTime});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = _AndroidCreature});
}

// "damp, x, y, edge": each part that does not read as a number keeps its default.
void CreatureAnimator::EventCameraControlSelfMultiParam(const std::string& parameters) {
    const std::vector<std::string> parts = Split(parameters, ',');
    // Exactly four parts are needed, which also keeps the indexes 0 to 3 below in range. Text with
    // three or five parts is dropped whole and no message is sent.
    if (parts.size() != 4) return;
    // Trimming takes off the space that follows a comma, so "0.3, 1, 2, 6" gives a damp of 0.3, an
    // offset of (1, 2, 0) and an edge of 6.
    const auto number = [&](size_t index) { return TryParse<float>(Trim(parts[index])); };
    const float damp = number(0).value_or(MapCameraControl::kDefaultDampTime);
    const std::optional<float> x = number(1);
    const std::optional<float> y = number(2);
    // The two coordinates stand or fall together: "0.3, 1, up, 6" gives a zero offset, not (1, 0,
    // 0), while the damp of 0.3 and the edge of 6 still apply.
    const Vec3 offset = x && y ? Vec3(*x, *y, 0) : Vec3(0);
    const float edge = number(3).value_or(static_cast<float>(Const::MapCameraControlOneTargetScreenEdgeBuffer));
    const Ref<MapCameraControl> camera = MapCameraControl::GetInstance();
    if (!camera) return;
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = damp});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = _AndroidCreature});
    // The messages above carry neither the offset nor the edge, so both are written straight to
    // the camera, which is why this handler needs the instance itself.
    camera->Offset = offset;
    camera->m_OneTargetScreenEdgeBuffer = edge;
}

void CreatureAnimator::EventCameraControlStop() {
    EventCameraControlStopDampTime(MapCameraControl::kDefaultDampTime);
}

// Control ends by sending init with no creature after it; the damp time sets how the camera
// settles.
void CreatureAnimator::EventCameraControlStopDampTime(float dampTime) {
    if (MapCameraControl::GetInstance()) Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = dampTime});
}

// With its integer set, a shake belongs to a blow that lands: it waits for a result of this attacker that does damage.
void CreatureAnimator::EventCameraShake(const MethodCall& event) {
    if (!MapCameraControl::GetInstance()) return;
    // An integer of 0 skips this block and the camera shakes whatever the outcome of the attack.
    if (event.integer != 0) {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        if (!battle || !_AndroidCreature) return;
        const std::vector<Shared<S2C_HP>> results = battle->GetTargetFromAidDamage(_AndroidCreature);
        // none_of is true for an empty list, so an attacker without results causes no shake.
        // Damages of 0 and 0 cause none either, while 0 and 35 do.
        if (std::ranges::none_of(results, [](const Shared<S2C_HP>& result) { return result->Damage != 0; })) return;
    }
    ShakeBattleCamera(event.real, event.text);
}

void CreatureAnimator::EventTimeScale(float scale) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!InBattle() || !battle) return;
    // The slow motion is relative to the battle speed in force: a scale of 0.5 at a speed factor
    // of 2 runs the clock at 1.0. GameSpeed is used directly as an index, so it must stay within
    // GameSpeedArray.
    Time::SetScale(scale * Common::GameSpeedArray[battle->GameSpeed]);
    // The scaler receives the bare scale without the speed factor, together with the span up to
    // the end marker.
    TimeScaler::Instance()->Set_ForDuration(scale, ReadySpan("EventTimeScale", "EventTimeScaleEnd"));
}

void CreatureAnimator::EventTimeScaleSlowly(float scale) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!InBattle() || !battle || !_AndroidCreature) return;
    Time::SetScale(scale * Common::GameSpeedArray[battle->GameSpeed]);
    // The hold is looked up by event name in the ready skill's clip and not handed over by the
    // event, so a creature is required here; EventTimeScale can leave that check to ReadySpan.
    const float hold = GetEventTimeParmaFloat(_AndroidCreature->ReadySkill, "EventTimeScaleSlowly");
    TimeScaler::Instance()->Set_ForDuration_Slowly(scale, hold,
                                                   ReadySpan("EventTimeScaleSlowly", "EventTimeScaleEndSlowly"));
}

// The fifth argument asks PlayBullet for a beam. MULTIPLE is just a fallback, since PlayBullet
// prefers the type in the ready skill's table row.
void CreatureAnimator::EventLineStartTime(const std::string& razer) {
    if (_AndroidCreature)
        PlayBullet(razer, eCreatureSpecialPositionType::_fire_1, true, Multi_Attack_Type::MULTIPLE, true, 0);
}

void CreatureAnimator::EventLineDestory(float seconds) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && battle->ProjecTileManager()) battle->ProjecTileManager()->RazerDestory(seconds);
}

void CreatureAnimator::EventApplyBuff() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && _AndroidCreature) battle->AnimatorSpwanBuffect(_AndroidCreature->GetAid());
}

void CreatureAnimator::EventSpawnSFXEffect(const std::string& effect) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    // One effect per buff and target: two buffs on the first target and one on the second give
    // three messages.
    for (const Ref<Creature>& target : Targets()) {
        for (const Shared<S2C_APPLY_BUFF>& buff :
             battle->AnimatorSpwanBuffectFromMeToEnmey(_AndroidCreature->GetAid(), target->GetAid())) {
            Handler::Broadcast(Msg::AddBuffEffectFx{.ApplyBuff = buff, .prefabName = effect});
        }
    }
}

void CreatureAnimator::EventSpawnSummonSFXEffect(const std::string& effect) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    // Asks for the buffs by caster alone, so the effect appears even when the creature has no
    // targets.
    for (const Shared<S2C_APPLY_BUFF>& buff : battle->AnimatorSpwanBuffectFromMe(_AndroidCreature->GetAid())) {
        Handler::Broadcast(Msg::AddBuffEffectFx{.ApplyBuff = buff, .prefabName = effect});
    }
}

void CreatureAnimator::EventBuffeffect(const std::string& effect) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || !_AndroidCreature) return;
    std::array kHitPoints{eCreatureSpecialPositionType::_hit_1, eCreatureSpecialPositionType::_hit_2,
                          eCreatureSpecialPositionType::_hit_3};
    for (const Ref<Creature>& target : Targets()) {
        // Drawn inside the loop, so two targets may be struck at different points; a draw before
        // the loop would give them the same one.
        const eCreatureSpecialPositionType point = Random::Global().Pick(kHitPoints);
        battle->PlayHitEffect_SkillAttack(_AndroidCreature, target, point, effect, 1, 0);
    }
}

}  // namespace corvane
