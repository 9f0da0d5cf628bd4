// The grab point of weapon-grab skills: the attacker's `_grab` point is carried to its victim's breast and back. The
// point's home is always remembered as a local position, so that it returns to its owner wherever the owner stands.
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "platform/engine/animation/tween.h"

namespace corvane {

using namespace CVEventSystem;

void Creature::AttackToEnemy(const Ref<Creature>& enemy, bool grabMove, float time, bool onlyX) {
    if (!enemy) return;
    Handler::RegListner(this, eType::GrabWeaponMoveEnd);
    const Ref<Object> grab = GetSpecialTransform(eCreatureSpecialPositionType::_grab);
    const Ref<Object> breast = enemy->GetSpecialTransform(eCreatureSpecialPositionType::_Breast);
    _originalGrabPos = grab->LocalPosition();
    if (!grabMove) {
        grab->SetPosition(breast->Position());
        return;
    }
    const Vec3 to = breast->Position();
    if (onlyX) {
        Tween::MoveX(grab, to.x, time);
    } else {
        Tween::Move(grab, to, time);
    }
}

void Creature::DetachToEnemy() {
    const Ref<Object> grab = GetSpecialTransform(eCreatureSpecialPositionType::_grab);
    Tween::CancelAll(grab);
    grab->SetLocalPosition(_originalGrabPos);
    Handler::RemoveListner(this, eType::GrabWeaponMoveEnd);
}

void Creature::OnEvent(Msg::Base& msg) {
    if (msg.Type == eType::GrabWeaponMoveThrowBack) {
        const auto& back = static_cast<const Msg::GrabWeaponMoveThrowBack&>(msg);
        if (back.owner.Get() != this) return;
        Tween::MoveLocal(GetSpecialTransform(eCreatureSpecialPositionType::_grab), _originalGrabPos, back.time);
    } else if (msg.Type == eType::GrabWeaponMoveEnd) {
        if (static_cast<const Msg::GrabWeaponMoveEnd&>(msg).owner.Get() == this) DetachToEnemy();
    }
}

}  // namespace corvane
