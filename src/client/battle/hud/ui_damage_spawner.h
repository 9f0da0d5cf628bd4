// Damage numbers over the battlefield: the one spawner of the battle scene, and one number. A number shows the digits,
// "MISS" for a blow that did nothing and "Critical" for a critical hit, rises over its creature and goes back to the
// pool two seconds after it was taken.
#pragma once

#include <cstdint>

#include "client/app/singleton.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/template.h"

namespace corvane {

class Label;

enum class DamageFontType : int32_t { Enemy, Me };

class UIDamage : public Component {
public:
    static void Describe(Binder<UIDamage>& b);

    // Set in the template: the looks of the digits for a blow, a recovery and the state words.
    Color font_damage_enemy = Color::White();
    Color font_damage_me = Color::White();
    Color font_recovery = Color::White();
    Color font_damage_state = Color::White();
    Ref<Label> label_damage;
    Ref<Label> label_state;

    DamageFontType type = DamageFontType::Enemy;
    bool following = false;
    int32_t damage = 0;
    Ref<Object> target;
    Vec3 targetPos{};
    bool _Recovery = false;
    uint8_t _critical = 0;

    void Start() override;
    void PhysicsUpdate() override;
    void SetDamage(DamageFontType fontType, int32_t value, bool follow, const Ref<Object>& point, uint8_t critical,
                   bool recovery);
    // Shows the number from its fields and starts its rise.
    void UpdateDamage();
    // Over the target while it lives, else over where it was last seen.
    void UpdatePosition();
};

class UIDamageSpawner : public MonoSingleton<UIDamageSpawner> {
public:
    using FontType = DamageFontType;
    static constexpr float kLifeSeconds = 2.0f;
    // Enough for a blow that reaches the whole enemy grid, made before the first hit.
    static constexpr int kPreloaded = 9;

    static void Describe(Binder<UIDamageSpawner>& b);

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    // A number from the interface pool over `target`; it follows the target every physics step.
    virtual void Spawn(const Ref<Object>& target, FontType font, int32_t damage, bool critical, bool following);

private:
    Shared<Template> _template;
};

}  // namespace corvane
