// Effect preloading, the live hit and throw effects that an attack waits for, and the favour-point notices.
#include <algorithm>

#include "client/app/game_sound_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/presentation/projectile.h"
#include "client/datastore/client_records.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/core/template.h"

namespace corvane {

namespace {

constexpr int kClipPreloadAmount = 9;
constexpr std::string_view kFavorNotice = "UIBattleFavorPoint";
constexpr std::string_view kFavorSound = "Likeability_up-1";

bool IsFireEvent(std::string_view name) {
    return name == "EventThrowProjectileFire1" || name == "EventThrowProjectileFire2" ||
           name == "EventThrowProjectileFire3" || name == "EventThrowProjectileFire4";
}

bool IsEffectEvent(std::string_view name) {
    return name == "EventHit" || name == "EventHitFxParam" || name == "EventThrowEffect";
}

// The hit effect that a bullet template names on its projectile, or nothing.
std::string HitEffectOf(const Shared<Template>& bullet) {
    const Ref<Object> probe = bullet->InstantiateInactive();
    const Ref<Projectile> projectile = probe->Get<Projectile>();
    std::string name = projectile ? projectile->HitEffectName : std::string();
    DestroyNow(probe);
    return name;
}

}  // namespace

void BattleManager::PreloadFx(const std::vector<Shared<Template>>& effects) {
    const Ref<ObjectPools> pools = ObjectPools::Instance();
    for (const Shared<Template>& effect : effects) {
        if (effect) pools->PreLoadGameObject(effect->Name(), 1, effect);
    }
}

Routine BattleManager::PreLoadFxBullet(Shared<AnimationClip> clip) {
    if (!clip) co_return;
    const std::vector<AnimationEvent> events = clip->Events;
    for (const AnimationEvent& event : events) {
        const bool fire = IsFireEvent(event.name);
        if (!fire && !(IsEffectEvent(event.name) && !event.text.empty())) continue;
        const std::string_view bundle = fire ? BundleNames::BulletEffect : BundleNames::FxEffect;
        const Shared<AssetBundleLoadAssetOperation> load = AssetBundleManager::LoadAssetAsync(bundle, event.text);
        if (!load) co_return;
        co_await load;
        const Shared<Template> loaded = load->GetAsset<Template>();
        // A template that does not load cannot be warmed; the battle loads it when it first plays.
        if (!loaded) continue;
        ObjectPools::Instance()->PreLoadGameObject(event.text, kClipPreloadAmount, loaded);
        if (!fire) continue;
        const std::string hitEffect = HitEffectOf(loaded);
        if (hitEffect.empty()) continue;
        const Shared<AssetBundleLoadAssetOperation> hitLoad =
            AssetBundleManager::LoadAssetAsync(BundleNames::FxEffect, hitEffect);
        if (!hitLoad) co_return;
        co_await hitLoad;
        if (const Shared<Template> hit = hitLoad->GetAsset<Template>()) {
            ObjectPools::Instance()->PreLoadGameObject(hitEffect, kClipPreloadAmount, hit);
        }
    }
}

void BattleManager::AddHitEffect(const Ref<Object>& effect) {
    std::erase_if(_HitEffect, [](const Ref<Object>& live) { return !live; });
    if (effect) _HitEffect.push_back(effect);
}

void BattleManager::RemoveHitEffect(const Ref<Object>& effect) {
    const auto listed = std::ranges::find(_HitEffect, effect);
    if (listed != _HitEffect.end()) _HitEffect.erase(listed);
}

int BattleManager::GetHitEffectCount() const {
    return static_cast<int>(std::ranges::count_if(_HitEffect, [](const Ref<Object>& live) { return bool(live); }));
}

void BattleManager::AddThrowEffect(const Ref<Component>& effect) {
    _throwEffect.push_back(effect);
}

void BattleManager::RemoveThrowEffect(const Ref<Component>& effect) {
    const auto listed = std::ranges::find(_throwEffect, effect);
    if (listed != _throwEffect.end()) _throwEffect.erase(listed);
}

void BattleManager::HandlerPacketCurrentFavorPoint(const Shared<S2C_CURRENT_FAVORPOINT>& favor) {
    const Ref<Creature> creature = GetCreature(favor->ActorID);
    const auto* character = dynamic_cast<const Character*>(creature.Get());
    if (!character || !character->PC) return;
    const Shared<Table_PC> row = Common::GetTablePC(*character->PC);
    if (!row || row->ActorBodyType == ACTOR_BODY_TYPE::ROBOT) return;
    character->PC->FavorPoint = favor->CurrentFavorPoint;
    if (favor->OffSet < 1) {
        FavorPoint.push_back(favor);
        return;
    }
    const Shared<Template> notice = ResourceManager::LoadUIPrefab(kFavorNotice);
    if (!notice) return;
    const Ref<Object> shown = notice->Instantiate(FirstUIRootObject());
    GameSoundManager::Instance()->PlaySFXAniamtor(std::string(kFavorSound), 1, 0);
    Common::SetViewPointMainCam(creature->GetSpecialPos(eCreatureSpecialPositionType::_Breast), *shown);
}

}  // namespace corvane
