// The game's own models, tables and stage made into a battle by the creatures' own creation: a friend's squad on its
// cells, a wave walking in from the right, and a strike. The pictures go to battle/ beside the test program, for
// looking at; the test asks that everyone stands on the right cell, facing the other side, without a fault.
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/character/model/actor_attr.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/sprite_renderer.h"

namespace corvane {
namespace {

const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";
const Path kShots = ExecutableFolder() / "battle";

// The stage at the battle's own scale (a hop is 5 units, a cell a little more), seen from far enough for the grids.
constexpr float kGround = -4.6f;
constexpr float kCell = 6;
constexpr float kRow = 1.6f;
constexpr float kView = 9;
constexpr float kArtView = 3.2f;

class BattlePicture : public EngineTest {
protected:
    BattlePicture() {
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            const std::string name = entry.path().filename().string();
            if (name != "Linux.bundle") Assets::Add(Bundle::FromArchive(name, *ReadFile(entry.path())));
        }
        // The effects' bundles come with the presentation's content; without them no effect shows.
        for (const char* effects : {"fxeffect", "bulleteffect"}) {
            if (!Assets::FindBundle(effects)) Assets::Add(MakeShared<Bundle>(effects, Bundle::Files{}));
        }
        store = DataManager::Create(host);
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Common::BindTables(*store);
        AttrHandler::Bind(*store);
        GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;

        // The stage's art is drawn for a closer view; it is scaled up to the battle's units here.
        const Ref<Object> background =
            Assets::FindBundle("battlestage")->Load<Template>("Ch01Stage01")->Instantiate(nullptr);
        background->SetLocalScale(Vec3(kView / kArtView));
        background->SetPosition({0, kGround + kView - 2.5f + (kView / kArtView) * 2.2f, 1});
        const Ref<Camera> camera = Object::Create("Camera")->Add<Camera>();
        camera->OrthographicSize = kView;
        camera->GetObject()->SetPosition({0, kGround + kView - 2.5f, -10});

        // One spot: the squad's cells to the left, the front column nearest the middle, and the enemy's mirrored.
        const Ref<Object> map = Object::Create("StageMap");
        const Ref<Object> spot = Object::Create("spot0", map);
        const Ref<Object> ours = Object::Create("character", spot);
        const Ref<Object> theirs = Object::Create("monster", spot);
        for (int slot = 1; slot <= 9; ++slot) {
            const int column = (slot - 1) % 3;
            const int row = (slot - 1) / 3;
            const float height = kGround + kRow * static_cast<float>(row);
            const float depth = 0.1f * static_cast<float>(row);
            for (const auto& [side, x] : {std::pair{ours, -3 - kCell * static_cast<float>(2 - column)},
                                          std::pair{theirs, 3 + kCell * static_cast<float>(column)}}) {
                const Ref<Object> marker = Object::Create("slot" + std::to_string(slot), side);
                marker->SetLocalPosition({x + 1.2f * static_cast<float>(row), height, depth});
                marker->Add<SpriteRenderer>();
                marker->SetActive(false);
            }
        }
        battle = Object::Create("BattleManager")->Add<BattleManager>();
        stage = map->Add<StageMapData>();
        Step();
        stage->_creatureParent = Object::Create("Creatures");
        std::filesystem::create_directories(kShots);
    }
    ~BattlePicture() override { GameManager::Instance()->PCEnterFriendList.clear(); }

    void Shoot(const std::string& picture) {
        Step();
        WriteFile(kShots / picture, CaptureScreen().EncodePng());
    }

    static float Facing(const Ref<Creature>& creature) {
        const Ref<Object> model = creature->Animator()->GetObject();
        return (creature->GetObject()->LocalRotation() * Vec3(model->LocalScale().x, 0, 0)).x;
    }

    StoreHost host;
    Shared<DataManager> store;
    Ref<BattleManager> battle;
    Ref<StageMapData> stage;
};

TEST_F(BattlePicture, TheHarbourCrewHoldsItsCellsAsTheWaveWalksInAndStrikes) {
    // The friend's records carry the skills of their characters' groups, as the server sends them.
    const auto crew = [](uint64_t pcid, std::string key) {
        auto info = MakeShared<PCInfo>(PCInfo{.PCId = pcid, .Index = key, .Level = 5});
        const Shared<Table_PC> row = Common::Tables().GetTablePC(key);
        for (const Shared<Table_Skill>& skill : Common::Tables().GetTableSkill(row->SkillGroupIndex, 3)) {
            info->HaveSkillList.push_back(
                MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = skill->Key, .SkillLevel = 1}));
        }
        return info;
    };
    GameManager::Instance()->PCEnterFriendList = {crew(11, "Char_TU_Leader_N"), crew(12, "Char_TU_Wingmate_N"),
                                                  crew(13, "Char_TU_Guest_N")};
    const auto entry = [](uint64_t aid, uint64_t pcid, uint16_t cell) {
        return MakeShared<PCEnterInfo>(
            PCEnterInfo{.Aid = aid, .PCID = pcid, .MaxHP = 900, .HP = 900, .GridPosIndex = cell});
    };
    battle->_pcEnterInfo = {entry(1, 11, 5), entry(2, 12, 1), entry(3, 13, 6)};
    const std::vector<Ref<Creature>> squad = battle->GenerateAllCharacter(255);
    ASSERT_EQ(squad.size(), 3u);
    ASSERT_FALSE(squad.front()->TableSkill().empty());

    const auto monster = [](uint64_t aid, std::string key, uint16_t cell) {
        return MakeShared<MonsterEnterInfo>(
            MonsterEnterInfo{.Aid = aid, .Index = std::move(key), .MaxHP = 500, .HP = 500, .GridPosIndex = cell});
    };
    battle->_monsterEnterInfo = {monster(101, "MOB_Harbourmaster_N", 3), monster(102, "MOB_Buzzgull_N", 0),
                                 monster(103, "MOB_Buzzgull_N", 7)};
    battle->WaveMobGroup() = {{"harbour"}};
    battle->GenerateMonster();
    RunFor(0.1f);
    Shoot("wave_walking_in.png");
    RunFor(1.5f);
    Shoot("wave_on_its_cells.png");
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        ASSERT_TRUE(creature->Animator()) << creature->GetName();
        const Ref<Object> cell = creature->OwnSpawnPoint(creature->LineSpot() - 1);
        EXPECT_EQ(creature->GetObject()->Position(), cell->Position()) << creature->GetName();
        EXPECT_EQ(creature->CurrentState(), eFSM_Creature_State::IDLE) << creature->GetName();
        const bool monster = creature->CreatureType() == eCreatureType::MONSTER;
        EXPECT_EQ(Facing(creature) < 0, monster) << creature->GetName();
    }
    EXPECT_EQ(battle->GetCreature(102)->NameTag, "A");

    // The captain strikes the front monster of her row, which takes the blow.
    const Ref<Creature> captain = battle->GetCreature(1);
    const Ref<Creature> target = battle->GetCreature(101);
    battle->AddTargetResult(
        MakeShared<S2C_HP>(S2C_HP{.Trid = 1, .Aid = 101, .HP = 380, .MaxHP = 500, .Damage = 120, .Aid_Doer = 1}));
    captain->ReadySkill = captain->GetSkillAnim(captain->TableSkill().front()->Key, {101});
    captain->MultiTargetEnemy = {target};
    captain->Fsm()->ChangeState(
        eFSM_Creature_State::SKILLATTACK, int32_t{-1}, uint8_t{0},
        MakeShared<AttackTargetInfo>(AttackTargetInfo{
            .AttackerAid = 1, .TargetAidList = {101}, .AttackerSkillKeyString = captain->TableSkill().front()->Key}));
    RunFor(0.6f);
    Shoot("captain_strikes.png");
    for (int frame = 0; frame < 600 && battle->IsDirecting(); ++frame) Step();
    EXPECT_FALSE(battle->IsDirecting());
    EXPECT_EQ(target->GetCurrentHP(), 380);
    EXPECT_EQ(captain->GetObject()->Position(), captain->OwnSpawnPoint(captain->LineSpot() - 1)->Position());
    Shoot("after_the_strike.png");
}

}  // namespace
}  // namespace corvane
