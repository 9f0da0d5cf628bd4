#include "client/battle/flow/scene_battle_test.h"

#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_damage_spawner.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/input/ui_camera.h"

namespace corvane {

REGISTER_COMPONENT(Scene_BattleTest);
REGISTER_COMPONENT(TestBattlePc);
REGISTER_COMPONENT(TestBattleMonster);

namespace {

template <class Creature>
void MakeEachChild(Object& group) {
    for (const Ref<Object>& child : group.Children()) child->GetOrAdd<Creature>();
}

}  // namespace

void Scene_BattleTest::Describe(Binder<Scene_BattleTest>& b) {
    b.OPTIONAL(BattleObj);
}

void Scene_BattleTest::Start() {
    // Tooltips would cover the figures that the scene is there to show.
    UICamera::EnableTooltips(false);
    GetInstantPanel()->GetOrAdd<UIDamageSpawner>();
    GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
    BattleManager::Instance()->StartLobbyBattle(BattleObj);
}

// The switch is the toolkit's, not the scene's: the scenes after this one have their tooltips back.
void Scene_BattleTest::OnDestroy() {
    SceneBase::OnDestroy();
    UICamera::EnableTooltips(true);
}

void TestBattlePc::Start() {
    MakeEachChild<Character>(*GetObject());
}

void TestBattleMonster::Start() {
    MakeEachChild<Enemy>(*GetObject());
}

}  // namespace corvane
