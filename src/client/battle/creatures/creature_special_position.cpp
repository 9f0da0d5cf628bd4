/*
 * Resolves a kind of point to a place on the creature's model through a table of member pointers,
 * and keeps model instances for reuse. A position read prefers the snapshot taken on a SetPlay
 * message and falls back to the live object, while the transform getter answers with the live
 * object alone, so the two can disagree during a dodge. The component listens from Start until
 * OnDestroy. The pool below is independent of the points and still works, by plain creation and
 * destruction, when its store was not built.
 */
#include "client/battle/creatures/creature_special_position.h"

#include <array>

#include "client/app/event_messages.h"
#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(CreatureSpecialPosition);
REGISTER_COMPONENT(CreaturePool);

using namespace CVEventSystem;

namespace {

using Point = Ref<Object> CreatureSpecialPosition::*;
// The field of each kind, by its number.
constexpr std::array<Point, CreatureSpecialPosition::kPointCount> kPoints{
    &CreatureSpecialPosition::_root,         &CreatureSpecialPosition::_root,
    &CreatureSpecialPosition::_name,         &CreatureSpecialPosition::_breast,
    &CreatureSpecialPosition::_hit1,         &CreatureSpecialPosition::_hit2,
    &CreatureSpecialPosition::_hit3,         &CreatureSpecialPosition::_fire1,
    &CreatureSpecialPosition::_fire2,        &CreatureSpecialPosition::_fire3,
    &CreatureSpecialPosition::_fire4,        &CreatureSpecialPosition::_damageFont,
    &CreatureSpecialPosition::_buff,         &CreatureSpecialPosition::_bubble,
    &CreatureSpecialPosition::_melee,        &CreatureSpecialPosition::_buffIcon,
    &CreatureSpecialPosition::_grab,         &CreatureSpecialPosition::_grabbed,
    &CreatureSpecialPosition::_skillconfirm, &CreatureSpecialPosition::_turnAp,
    &CreatureSpecialPosition::_effectAttach};

bool IsHit(eCreatureSpecialPositionType type) {
    return type == eCreatureSpecialPositionType::_hit_1 || type == eCreatureSpecialPositionType::_hit_2 ||
           type == eCreatureSpecialPositionType::_hit_3;
}

}  // namespace

void CreatureSpecialPosition::Describe(Binder<CreatureSpecialPosition>& b) {
    b.OPTIONAL(_root).OPTIONAL(_name).OPTIONAL(_breast).OPTIONAL(_hit1).OPTIONAL(_hit2).OPTIONAL(_hit3);
    b.OPTIONAL(_fire1).OPTIONAL(_fire2).OPTIONAL(_fire3).OPTIONAL(_fire4).OPTIONAL(_damageFont).OPTIONAL(_buff);
    b.OPTIONAL(_bubble).OPTIONAL(_melee).OPTIONAL(_buffIcon).OPTIONAL(_grab).OPTIONAL(_grabbed);
    b.OPTIONAL(_skillconfirm).OPTIONAL(_turnAp).OPTIONAL(_effectAttach).FIELD(_sortingGroupSleep);
}

void CreatureSpecialPosition::OnCreate() {
    mTrans = GetObject();
}

void CreatureSpecialPosition::Start() {
    Handler::RegListner(this, eType::SetPlay);
}

void CreatureSpecialPosition::OnDestroy() {
    Handler::RemoveListner(this);
}

// The range test must come before the table read, because the kind is cast straight to an index.
// The field found may be empty, so callers test the result before using it.
const Ref<Object>& CreatureSpecialPosition::Point(eCreatureSpecialPositionType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kPointCount) return _root;
    return this->*kPoints[index];
}

// The range is tested again here because Point answers with the root for numbers outside it.
// Without the test, kind 0 or a number equal to kPointCount would count as present on a model that
// has a root.
bool CreatureSpecialPosition::IsSpecialPos(eCreatureSpecialPositionType type) const {
    const int index = static_cast<int>(type);
    return index >= 1 && index < kPointCount && Point(type);
}

Ref<Object> CreatureSpecialPosition::GetSpecialTransform(eCreatureSpecialPositionType type) const {
    if (const Ref<Object>& point = Point(type)) return point;
    return mTrans;
}

Vec3 CreatureSpecialPosition::GetSpecialPos(eCreatureSpecialPositionType type) const {
    // An empty list means no snapshot is held, or the model has no hit points; both cases go on to
    // the live point.
    if (IsHit(type) && !_HitList.empty()) {
        for (const auto& [kind, position] : _HitList) {
            if (kind == type) return position;
        }
        // With a snapshot held, a hit kind the model lacks gets the object's own position from
        // that same moment. If only _hit1 is set, asking for _hit_2 returns vPos, not where the
        // creature stands now.
        return vPos;
    }
    // A remembered melee point with x and y both zero counts as not taken.
    if (type == eCreatureSpecialPositionType::_meleePos && (_meleePos.x != 0 || _meleePos.y != 0)) return _meleePos;
    if (const Ref<Object>& point = Point(type)) return point->Position();
    return mTrans ? mTrans->Position() : Vec3(0);
}

// The hit points and the melee point as they are now, for attacks aimed while a creature dodges.
void CreatureSpecialPosition::CalcSpecialPostion() {
    // Emptied first because GetSpecialPos returns the first match: with older entries left in, a
    // second snapshot would never be seen.
    _HitList.clear();
    vPos = GetObject()->Position();
    for (eCreatureSpecialPositionType hit : {eCreatureSpecialPositionType::_hit_1, eCreatureSpecialPositionType::_hit_2,
                                             eCreatureSpecialPositionType::_hit_3}) {
        if (const Ref<Object>& point = Point(hit)) _HitList.emplace_back(hit, point->Position());
    }
    const Ref<Object>& melee = _melee ? _melee : _root ? _root : mTrans;
    _meleePos = melee ? melee->Position() : Vec3(0);
}

// The message is not matched to a creature, so each listening creature takes or drops its hit
// points together, whichever one dodges.
void CreatureSpecialPosition::OnEvent(Msg::Base& msg) {
    if (msg.Type != eType::SetPlay) return;
    if (static_cast<const Msg::SetPlay&>(msg).setPlay) {
        CalcSpecialPostion();
    } else {
        _HitList.clear();
    }
}

void CreaturePool::OnCreate() {
    const Ref<Object> group = Object::Create("Creature", GetObject());
    group->SetActive(false);
    _creaturePool = std::make_unique<ObjectPool>(group);
}

void CreaturePool::AddPool(const Shared<Template>& model) {
    if (!model) return;
    _creaturePool->Preload(model, 1);
}

Ref<Object> CreaturePool::Spawn(const Shared<Template>& model) {
    if (!model) return nullptr;
    return _creaturePool ? _creaturePool->Spawn(model, nullptr) : model->Instantiate(nullptr);
}

// An instance the pool does not take back is destroyed, which also covers those Spawn made without
// a pool.
void CreaturePool::DeSpawn(const Ref<Object>& instance) {
    if (!instance) return;
    if (!_creaturePool || !_creaturePool->Despawn(instance)) instance->Destroy();
}

}  // namespace corvane
