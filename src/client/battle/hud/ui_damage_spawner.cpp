/*
 * Shows pooled damage numbers over battlefield targets. The spawner preloads its template in
 * Start; Spawn takes a number from the interface pool, arms its timed return, writes the fields
 * and calls UpdateDamage, which sets the labels and restarts the tweens. From then on each physics
 * step places the number again from the target's position, or from the last one stored in
 * targetPos.
 */
#include "client/battle/hud/ui_damage_spawner.h"

#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIDamage);
REGISTER_COMPONENT(UIDamageSpawner);

namespace {

constexpr std::string_view kTemplate = "UIDamage";
constexpr std::string_view kReturnCall = "ReturnToPool";

void ShowLabel(const Ref<Label>& label, bool shown) {
    if (label) label->GetObject()->SetActive(shown);
}

}  // namespace

void UIDamage::Describe(Binder<UIDamage>& b) {
    b.FIELD(label_damage).FIELD(label_state);
    b.OPTIONAL(font_damage_enemy).OPTIONAL(font_damage_me).OPTIONAL(font_recovery).OPTIONAL(font_damage_state);
}

// A number that has no target yet is left as it is, since UpdateDamage returns at once for it.
void UIDamage::Start() {
    UpdateDamage();
}

void UIDamage::PhysicsUpdate() {
    UpdatePosition();
}

void UIDamage::SetDamage(DamageFontType fontType, int32_t value, bool follow, const Ref<Object>& point,
                         uint8_t critical, bool recovery) {
    type = fontType;
    damage = value;
    following = follow;
    target = point;
    _critical = critical;
    _Recovery = recovery;
    UpdateDamage();
}

void UIDamage::UpdateDamage() {
    if (!target) return;
    ShowLabel(label_damage, true);
    ShowLabel(label_state, false);
    // A reused number may still have the scale and place of its last showing, so both are reset;
    // UpdatePosition at the end then moves it over the target.
    GetObject()->SetLocalScale(Vec3(1));
    GetObject()->SetLocalPosition(Vec3(0));
    label_damage->SetColor(_Recovery ? font_recovery : font_damage_me);
    if (damage != 0) {
        label_damage->SetPlainText(std::to_string(damage));
    } else {
        // A blow that did nothing shows the state word alone.
        ShowLabel(label_damage, false);
        ShowLabel(label_state, true);
        label_state->SetColor(font_damage_state);
        label_state->SetPlainText("MISS");
    }
    // Checked after the zero case, so it wins the shared state label: damage 0 with a critical
    // reads "Critical", while 120 with a critical shows both the digits and the word.
    if (_critical == 1) {
        ShowLabel(label_state, true);
        label_state->SetColor(font_damage_state);
        label_state->SetPlainText("Critical");
    }
    // Tweens that have already run stay at their end, so they are rewound before they play again.
    for (const Ref<UITween>& tween : label_damage->GetObject()->GetAll<UITween>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    UpdatePosition();
}

void UIDamage::UpdatePosition() {
    if (target) targetPos = target->Position();
    if (!Camera::Main() || !GetObject()->Parent()) return;
    Common::SetViewPointMainCam(targetPos, *GetObject());
}

void UIDamageSpawner::Describe(Binder<UIDamageSpawner>&) {}

void UIDamageSpawner::OnCreate() {
    SetInstance(this);
}

void UIDamageSpawner::Start() {
    if (!Assets::Find<Template>(kTemplate)) return;
    _template = ObjectPoolsUI::Instance()->PreLoadUIObject(kTemplate, kPreloaded);
}

void UIDamageSpawner::OnDestroy() {
    MonoSingleton<UIDamageSpawner>::OnDestroy();
    _template = nullptr;
}

void UIDamageSpawner::Spawn(const Ref<Object>& target, FontType font, int32_t damage, bool critical, bool following) {
    // Without the template in the content there is nothing to show.
    if (!_template) return;
    const Ref<Object> number = ObjectPoolsUI::Instance()->SpawnUIObject(kTemplate, GetObject());
    if (!number) return;
    const Ref<UIDamage> view = number->Get<UIDamage>();
    Require(view, "{} has no damage number", number->Name());
    // The pool takes the number back whatever its tweens still do.
    view->CancelCall(kReturnCall);
    // With any earlier return cancelled, one timer is pending per number and an old one cannot cut
    // this showing short. The pool is looked up when the timer fires, as it may be gone by then.
    view->CallAfter(kReturnCall, kLifeSeconds, [number] {
        if (const Ref<ObjectPoolsUI> owner = ObjectPoolsUI::Instance()) owner->Despawn(number);
    });
    view->type = font;
    view->damage = damage;
    view->following = following;
    view->target = target;
    view->_Recovery = false;
    view->_critical = critical ? 1 : 0;
    view->UpdateDamage();
}

}  // namespace corvane
