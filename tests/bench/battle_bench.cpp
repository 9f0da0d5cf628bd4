// What one frame of a battle costs at 1280x720, drawing apart: five of the squad against nine monsters on the
// harbour stage, their models posed, with shots, area shells, lances and beams in flight and their hits playing, and
// the battle screen on top with its turn bar of all fourteen and the order panel. Measured: the frame's update and the
// batching of every camera. The shots and effects come from the pools, which five seconds of play warm before the
// measure; "new objects" counts any instance made during it.
#include <benchmark/benchmark.h>

#include <functional>

#include "battle_stage.h"
#include "client/app/event_messages.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

constexpr float kFrame = 1.0f / 60;
// Long enough for every kind of shot and effect to have been out at its busiest.
constexpr int kWarmUpFrames = 300;
constexpr auto kFire = eCreatureSpecialPositionType::_fire_1;

// A creature that stands, fires from its chest and takes every hit.
template <class Base>
class Trooper : public Base {
public:
    uint64_t aid = 0;
    Ref<Object> chest;
    std::string portrait;

    std::string GetBattleImg() const override { return portrait; }
    uint64_t GetAid() const override { return aid; }
    eCreatureState Live() const override { return eCreatureState::LIVE; }
    bool IsBuffPossible(const Table_BuffEffect_Client&) const override { return true; }
    bool MissCheckAfterMotion(const Ref<Creature>&) override { return false; }
    eAndroidAnimationType GetSkillAnim(const std::string&, const std::vector<uint64_t>&) override {
        return eAndroidAnimationType::skill1;
    }
    Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType) const override { return chest; }
    bool DoDamage(int32_t, eCreatureSpecialPositionType, const Ref<Creature>&) override { return true; }
    void InitRoundEnd() {}
};

class BattleField {
public:
    BattleField() {
        camera = battle_stage::SetUp();
        store = DataManager::Create(host);
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Common::BindTables(*store);
        ui = UIRoot::Create();
        battle = Object::Create("BattleManager")->Add<BattleManager>();
        const std::vector<std::pair<std::string, std::string>> squad{{"Char_Rook_N", "Model_Rook_N"},
                                                                     {"Char_Pipit_N", "Model_Pipit_N"},
                                                                     {"Char_Heron_N", "Model_Heron_N"},
                                                                     {"Char_Tern_N", "Model_Tern_N"},
                                                                     {"Char_Dodo_N", "Model_Dodo_N"}};
        for (size_t i = 0; i < squad.size(); ++i) {
            const Vec3 at{-7.5f + 1.6f * static_cast<float>(i % 3), -4.6f + 0.7f * static_cast<float>(i / 3 + i % 2),
                          0};
            const auto trooper =
                battle_stage::Stand<Trooper<Character>>(*battle, i + 1, squad[i].first, squad[i].second, at, false);
            trooper->portrait = "TbarIcon_" + squad[i].second.substr(6);
            characters.push_back(trooper);
        }
        const std::vector<std::string> wave{"Model_Bollard_N", "Model_Welder_N", "Model_Skitter_N"};
        for (int i = 0; i < 9; ++i) {
            const Vec3 at{2 + 1.9f * static_cast<float>(i % 3), -4.8f + 0.6f * static_cast<float>(i / 3), 0};
            const auto trooper =
                battle_stage::Stand<Trooper<Enemy>>(*battle, 101 + i, "monster", wave[i % 3], at, true);
            trooper->portrait = "TbarIcon_" + wave[i % 3].substr(6);
            monsters.push_back(trooper);
        }
        // The battle screen on top, as the fight shows it: the round, the switches and the turn bar of all fourteen.
        screen = UIRoot::AddChild(Assets::Get<Template>("Panel_StageBattle"))->Get<Panel_StageBattle>();
        Engine::Step(kFrame);
        screen->InitStageBattle();
        std::vector<Shared<TurnInfo>> turns;
        for (const Ref<Creature>& creature : battle->ListCreature()) {
            turns.push_back(MakeShared<TurnInfo>(TurnInfo{.Aid = creature->GetAid(), .TurnPos = 10}));
        }
        for (const Ref<Creature>& creature : battle->ListCreature()) creature->CurrentTurnValue = 10;
        battle->Round = 1;
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::BattleTurnPosView{.turnInfo = turns});
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ReadyToGame{.turnInfo = turns, .CurrentRound = 1});
        for (int frame = 0; frame < kWarmUpFrames; ++frame) Frame(frame);
    }
    ~BattleField() { Engine::Reset(); }

    // Keeps the fire up: a volley every few frames, from both sides, of every kind of shot.
    void Frame(int frame) {
        const Ref<ProjectileManager>& shots = battle->ProjecTileManager();
        if (frame % 6 == 0) {
            const int turn = frame / 6;
            const Ref<Creature>& character = characters[turn % characters.size()];
            const Ref<Creature>& monster = monsters[turn % monsters.size()];
            const Ref<Creature>& target = monsters[(turn + 4) % monsters.size()];
            switch (turn % 4) {
                case 0: shots->ThrowProjectile(character, nullptr, target, 1, "Bullet_Tracer", kFire, true); break;
                case 1:
                    shots->ThrowProjectileExplosion(character, -1, {target, monsters[(turn + 1) % 9]}, 1,
                                                    "Bullet_Mortar", kFire, true);
                    break;
                case 2:
                    shots->ThrowProjectilePiercing(character, {}, {monsters[0], monsters[1], monsters[2]}, 1,
                                                   "Bullet_Lance", kFire, true);
                    break;
                case 3: shots->ThrowProjectile(character, nullptr, target, 1, "Bullet_Grenade", kFire, true); break;
            }
            shots->ThrowProjectile(monster, nullptr, characters[turn % 5], 1, "Bullet_Shell", kFire, true);
            if (turn % 5 == 0) {
                shots->RazerDestory(0);
                shots->ThrowProjectileRazer(monster, nullptr, characters[(turn + 2) % 5], 0, "Beam_Rail", kFire, 0.08f);
            }
        }
        Engine::Step(kFrame);
    }

    void Batch() {
        CollectView(*camera, world);
        CollectView(*ui->GetCamera(), interface);
    }

    StoreHost host;
    Shared<DataManager> store;
    Ref<Camera> camera;
    Ref<UIRoot> ui;
    Ref<Panel_StageBattle> screen;
    Ref<BattleManager> battle;
    std::vector<Ref<Creature>> characters, monsters;
    DrawList world, interface;
};

void BattleFrame(benchmark::State& state) {
    BattleField field;
    const int before = Object::CountAlive();
    int frame = kWarmUpFrames;
    size_t batches = 0;
    int live = 0;
    for (auto _ : state) {
        field.Frame(frame++);
        field.Batch();
        batches += field.world.BatchCount() + field.interface.BatchCount();
        live += field.battle->ProjecTileManager()->NumOfProjectilesInCurRound();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw calls"] = static_cast<double>(batches) / frames;
    state.counters["shots in flight"] = live / frames;
    state.counters["new objects"] = Object::CountAlive() - before;
}
BENCHMARK(BattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace corvane
