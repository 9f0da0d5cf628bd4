// Effect preloading, the live hit and throw effects that an attack waits for, and the favour-point notices. The
// effects a clip names are pooled by the creature animator before the clip plays.
#include <algorithm>

#include "client/app/game_sound_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/datastore/client_records.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/template.h"

namespace corvane {

namespace {

constexpr std::string_view kFavorNotice = "UIBattleFavorPoint";
constexpr std::string_view kFavorSound = "Likeability_up-1";

}  // namespace

// Null entries are skipped; the others are pooled under their template's own name.
void BattleManager::PreloadFx(const std::vector<Shared<Template>>& effects) {
    const Ref<ObjectPools> pools = ObjectPools::Instance();
    for (const Shared<Template>& effect : effects) {
        if (effect) pools->PreLoadGameObject(effect->Name(), 1, effect);
    }
}

// Dead references are dropped before the new one goes in, so the list does not grow with effects
// destroyed without RemoveHitEffect. A null effect only does this clearing.
void BattleManager::AddHitEffect(const Ref<Object>& effect) {
    std::erase_if(_HitEffect, [](const Ref<Object>& live) { return !live; });
    if (effect) _HitEffect.push_back(effect);
}

// Takes out the first match only, so an effect added twice needs two removals; one that is not
// listed changes nothing.
void BattleManager::RemoveHitEffect(const Ref<Object>& effect) {
    const auto listed = std::ranges::find(_HitEffect, effect);
    if (listed != _HitEffect.end()) _HitEffect.erase(listed);
}

// Counts live references only, since a destroyed effect can stay listed until the next
// AddHitEffect.
int BattleManager::GetHitEffectCount() const {
    return static_cast<int>(std::ranges::count_if(_HitEffect, [](const Ref<Object>& live) { return bool(live); }));
}

void BattleManager::AddThrowEffect(const Ref<Component>& effect) {
    _throwEffect.push_back(effect);
}

// Like RemoveHitEffect, takes out one entry per call and ignores an effect that is not listed.
void BattleManager::RemoveThrowEffect(const Ref<Component>& effect) {
    const auto listed = std::ranges::find(_throwEffect, effect);
    if (listed != _throwEffect.end()) _throwEffect.erase(listed);
}

void BattleManager::HandlerPacketCurrentFavorPoint(const Shared<S2C_CURRENT_FAVORPOINT>& favor) {
    const Ref<Creature> creature = GetCreature(favor->ActorID);
    const auto* character = dynamic_cast<const Character*>(creature.Get());
    if (!character || !character->PC()) return;
    const Shared<Table_PC> row = Common::GetTablePC(*character->PC());
    // Robots leave here, before the total is stored, so their record keeps its old FavorPoint.
    if (!row || row->ActorBodyType == ACTOR_BODY_TYPE::ROBOT) return;
    // Stored ahead of the branch below, so the record is up to date whether the notice is shown
    // now or not.
    character->PC()->FavorPoint = favor->CurrentFavorPoint;
    // An OffSet of 0 or less is only queued in FavorPoint, without notice or sound; from 1 on the
    // notice appears at once.
    if (favor->OffSet < 1) {
        FavorPoint.push_back(favor);
        return;
    }
    const Shared<Template> notice = ResourceManager::LoadUIPrefab(kFavorNotice);
    // Without the template the sound is left out too, but the new total has already been kept.
    if (!notice) return;
    const Ref<Object> shown = notice->Instantiate(FirstUIRootObject());
    GameSoundManager::Instance()->PlaySFXAniamtor(std::string(kFavorSound), 1, 0);
    Common::SetViewPointMainCam(creature->GetSpecialPos(eCreatureSpecialPositionType::_Breast), *shown);
}

}  // namespace corvane
