// The named points of a creature's model: where the name plate and buff icons sit, where blows land, where
// projectiles leave and where a grab skill holds its victim. Beside the live points it keeps a snapshot of the hit
// points and the melee point, taken when any creature starts to dodge, so that attacks keep aiming at the spot a
// dodging creature left.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/app/singleton.h"
#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/pool.h"

namespace corvane {

class CreatureSpecialPosition : public Component, public CVEventSystem::Listener {
public:
    static constexpr int kPointCount = static_cast<int>(eCreatureSpecialPositionType::_effectAttach) + 1;
    static void Describe(Binder<CreatureSpecialPosition>& b);

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    Vec3 GetSpecialPos(eCreatureSpecialPositionType type) const;
    // The kind's live point (the root for _None and _Root); this object when the point is absent.
    Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType type) const;
    bool IsSpecialPos(eCreatureSpecialPositionType type) const;
    void CalcSpecialPostion();
    int GetSleepSortingGroup() const { return _sortingGroupSleep; }

    // Set in the model; any of them may be absent.
    Ref<Object> _root, _name, _breast, _hit1, _hit2, _hit3, _fire1, _fire2, _fire3, _fire4, _damageFont, _buff, _bubble,
        _melee, _buffIcon, _grab, _grabbed, _skillconfirm, _turnAp, _effectAttach;
    int _sortingGroupSleep = 1;

private:
    // The field of a kind; the root for _None, _Root and values outside the kinds.
    const Ref<Object>& Point(eCreatureSpecialPositionType type) const;

    std::vector<std::pair<eCreatureSpecialPositionType, Vec3>> _HitList;
    Vec3 vPos{0};
    Vec3 _meleePos{0};
    Ref<Object> mTrans;
};

// An app-wide store of model instances by template, kept across scene loads.
class CreaturePool : public SingleTon<CreaturePool> {
public:
    void OnCreate() override;

    // Gives the template a pool with one instance made and put back, so that the first real spawn finds it ready.
    void AddPool(const Shared<Template>& model);
    Ref<Object> Spawn(const Shared<Template>& model);
    void DeSpawn(const Ref<Object>& instance);

private:
    std::unique_ptr<ObjectPool> _creaturePool;
};

}  // namespace corvane
