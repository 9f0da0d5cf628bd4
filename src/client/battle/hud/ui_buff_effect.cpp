/*
 * Fills a notice with a buff's icon and text, then keeps it over the creature's buff point on each
 * physics step. SetBuffEffect and the creature have to be in place before the object is enabled
 * for showing, since OnEnable leaves an unfilled notice alone and ends one whose creature is not
 * alive. When the creature is deleted the notice stays at the last point it read.
 */
#include "client/battle/hud/ui_buff_effect.h"

#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

using namespace CVEventSystem;

REGISTER_COMPONENT(UIBuffEffect);

void UIBuffEffect::Describe(Binder<UIBuffEffect>& b) {
    b.FIELD(_sprIcon).FIELD(_lblEffect).OPTIONAL(PosY).METHOD(EffectEnd);
}

void UIBuffEffect::SetBuffEffect(const std::string& icon, const std::string& text, uint64_t aid, uint64_t buffId) {
    _sprIcon->Art = Assets::Find<Sprite>(icon);
    _lblEffect->SetText(text);
    Aid = aid;
    BuffID = buffId;
    _filled = true;
}

void UIBuffEffect::OnEnable() {
    follow = true;
    // Taken from the pool and not yet filled: the battle shows it once it has its buff and creature.
    if (!_filled) return;
    if (!creature || creature->Live() != eCreatureState::LIVE) {
        EffectEnd();
        return;
    }
    _followPos = creature->GetSpecialPos(eCreatureSpecialPositionType::_buff);
    PlaceOver(_followPos);
    Handler::RegListner(this, eType::DeleteCreature);
}

void UIBuffEffect::OnDisable() {
    Handler::RemoveListner(this);
}

void UIBuffEffect::OnEvent(Msg::Base& msg) {
    // The cast needs no test of the type, as DeleteCreature is the only message registered for.
    if (creature && static_cast<Msg::DeleteCreature&>(msg).Aid == creature->GetAid()) follow = false;
}

void UIBuffEffect::PhysicsUpdate() {
    if (!_filled) return;
    if (follow && creature) _followPos = creature->GetSpecialPos(eCreatureSpecialPositionType::_buff);
    PlaceOver(_followPos);
}

void UIBuffEffect::PlaceOver(Vec3 world) {
    Common::SetViewPointMainCam(world, *GetObject());
    GetObject()->SetLocalPosition(GetObject()->LocalPosition() + Vec3(0, PosY, 0));
}

void UIBuffEffect::EffectEnd() {
    // Sent before the creature is cleared, so listeners can still read whose notice is ending.
    Handler::Broadcast(Msg::RemoveUIBuff{.uiBuffEffect = this});
    creature = nullptr;
    _filled = false;
    // An object the pool does not take back is destroyed.
    if (!ObjectPoolsUI::Instance()->Despawn(GetObject())) GetObject()->Destroy();
}

}  // namespace corvane
