// Waves, squads and summons made from the server's entries: on their cells, walked in, resting; and the entries that
// cannot be placed left out without holding up the others.
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/presentation/creature_buff_effect.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/object_pools.h"
#include "creature_field.h"
#include "platform/engine/assets/assets.h"

namespace corvane {
namespace {

using testing::ElementsAre;

using Creation = CreatureField;

TEST_F(Creation, AWaveWalksInFromTheRightOntoItsCellsAndRestsFacingTheSquad) {
    MakeWave({Monster(101, "mon_rust", 0), Monster(102, "mon_rust", 4), Monster(103, "mon_gale", 8)});
    ASSERT_EQ(battle->ListCreature().size(), 3u);
    const Ref<Creature> first = battle->GetCreature(101);
    const Vec3 cell = stage->GetMonsterSwapnTransform(0)->Position();
    // Created 50 to the right; the walk's first step is taken at once.
    EXPECT_NEAR(first->GetObject()->Position().x, cell.x + 50, 1);
    EXPECT_EQ(State(first), eFSM_Creature_State::SPOTMOVE);
    EXPECT_EQ(first->GetObject()->Name(), "Creature 0 Rustclaw");
    // Models are drawn facing the enemy's side; a monster's is turned round to face the squad.
    EXPECT_LT(first->Animator()->GetObject()->LocalScale().x, 0);

    RunFor(1.2f);
    for (const auto& [aid, index] : {std::pair{101, 0}, std::pair{102, 4}, std::pair{103, 8}}) {
        const Ref<Creature> monster = battle->GetCreature(aid);
        EXPECT_EQ(State(monster), eFSM_Creature_State::IDLE) << aid;
        EXPECT_EQ(monster->GetObject()->Position(), stage->GetMonsterSwapnTransform(index)->Position()) << aid;
        EXPECT_EQ(stage->GetMonsterLineData(index)->LineCreature(), monster) << aid;
        EXPECT_EQ(monster->GetObject()->GetAll<CreatureBuffEffect>().size(), 1u) << aid;
        EXPECT_GT((monster->GetObject()->LocalRotation() * Vec3(1, 0, 0)).x, 0.999f) << aid;
    }
    EXPECT_EQ(battle->GetCreature(101)->NameTag, "A");
    EXPECT_EQ(battle->GetCreature(102)->NameTag, "B");
    EXPECT_EQ(battle->GetCreature(103)->NameTag, "");
    EXPECT_EQ(battle->GetCreature(102)->Cell(), 1);
    EXPECT_EQ(battle->GetCreature(102)->Row(), 2);
}

// Nine of a kind fill the grid, the ninth tagged "I"; an entry without a table row or off the grid is left out
// before anything is made for it, and the rest of the wave still comes.
TEST_F(Creation, EveryPlaceableMonsterOfAWaveComesAndTheNinthOfAKindIsTaggedI) {
    std::vector<Shared<MonsterEnterInfo>> wave;
    for (int i = 0; i < 9; ++i) wave.push_back(Monster(201 + i, "mon_rust", i));
    wave.insert(wave.begin() + 2, Monster(300, "mon_missing", 1));
    wave.push_back(Monster(301, "mon_gale", 9));
    MakeWave(wave);
    EXPECT_EQ(battle->ListCreature().size(), 9u);
    EXPECT_FALSE(battle->GetCreature(300));
    EXPECT_FALSE(battle->GetCreature(301));
    EXPECT_EQ(battle->GetCreature(209)->NameTag, "I");
    EXPECT_TRUE(UntilAllRest());
}

// The battle's preload pools each monster's model and the effects its clips spawn, so that neither waits for a load
// once the wave is on the field.
TEST_F(Creation, ThePreloadPoolsTheMonstersModelsAndTheirEffects) {
    AssetBundleManager::Register("monster", Assets::FindBundle("monster"));
    GameManager::Instance()->MonsterEnterInfoList = {Monster(101, "mon_gale", 0), Monster(102, "mon_missing", 1)};
    battle->PreLoadMonster();
    GameManager::Instance()->MonsterEnterInfoList.clear();
    for (int frame = 0; frame < 60 && battle->IsPreloading(); ++frame) Step();
    EXPECT_FALSE(battle->IsPreloading());
    const Ref<ObjectPools> pools = ObjectPools::Instance();
    EXPECT_TRUE(pools->SpawnGameObject("Model_mon_gale", nullptr));
    EXPECT_TRUE(pools->SpawnGameObject("Fx_gust", nullptr));
    AssetBundleManager::Reset();
}

// The server's id lists come back in their own order: the list form passes over the ids 0 and keeps a gap for an
// unknown id, the target form keeps a place for every id; a creature that has fallen is still found until it leaves.
TEST_F(Creation, IdListsAreLookedUpInTheServersOrderWithTheirGaps) {
    MakeWave({Monster(101, "mon_rust", 0), Monster(102, "mon_gale", 1, 0)});
    const Ref<Creature> rust = battle->GetCreature(101);
    const Ref<Creature> fallen = battle->GetCreature(102);
    EXPECT_THAT(battle->GetCreature(std::vector<uint64_t>{101, 0, 999}), ElementsAre(rust, nullptr));
    EXPECT_THAT(battle->GetTarget({101, 0, 999, 102}), ElementsAre(rust, nullptr, nullptr, fallen));
}

TEST_F(Creation, ASquadStandsOnItsCellsAndWalksInToRest) {
    const std::vector<Ref<Creature>> squad = MakeSquad({Entry(1, kVera, 2), Entry(2, 99, 4), Entry(3, kOrrin, 5)});
    ASSERT_EQ(squad.size(), 2u);
    EXPECT_EQ(Heard(CVEventSystem::eType::CreateCreatureInfo), 1);
    const Ref<Character> vera = squad[0].As<Character>();
    EXPECT_EQ(vera->GetPcID(), kVera);
    EXPECT_EQ(vera->GetObject()->Name(), "Creature 0 Vera");
    EXPECT_EQ(squad[1]->GetObject()->Name(), "Creature 2 Orrin");
    EXPECT_EQ(stage->GetCharacterLineData(2)->LineCreature(), squad[0]);
    EXPECT_EQ(vera->Cell(), 0);
    EXPECT_GT(vera->Animator()->GetObject()->LocalScale().x, 0);
    EXPECT_EQ(vera->TableSkill().size(), 2u);
    EXPECT_EQ(battle->_dicPcEnterInfo.at(1)->PCId, kVera);

    // The squad-change walk: from 20 units left of their cells, the later one a little after.
    for (size_t place = 0; place < squad.size(); ++place) {
        const Ref<Creature>& walker = squad[place];
        const Ref<Object> cell = stage->GetSwapnTransform(walker->LineSpot() - 1);
        walker->GetObject()->SetPosition(cell->Position() - Vec3(20, 0, 0));
        walker->SetMovePos(cell);
        CVEventSystem::Handler::Broadcast(
            CVEventSystem::Msg::NextSpotMove{.creature = walker, .delay = 0.3f * place, .moveSpeed = 20});
    }
    Step();
    EXPECT_EQ(State(squad[0]), eFSM_Creature_State::SPOTMOVE);
    EXPECT_EQ(State(squad[1]), eFSM_Creature_State::IDLE);
    ASSERT_TRUE(UntilAllRest(3));
    for (const Ref<Creature>& walker : squad) {
        EXPECT_EQ(walker->GetObject()->Position(), stage->GetSwapnTransform(walker->LineSpot() - 1)->Position());
        EXPECT_GT((walker->GetObject()->LocalRotation() * Vec3(1, 0, 0)).x, 0.999f);
        EXPECT_EQ(walker->Animator()->GetCurrentAnimType(), eAndroidAnimationType::idle01);
    }
}

// A pause sent while a walker waits out its delay holds the walk that the delay then starts.
TEST_F(Creation, APauseSentDuringAWalkersDelayHoldsItsWalk) {
    const Ref<Creature> vera = MakeSquad({Entry(1, kVera, 2)}).front();
    const Ref<Object> cell = stage->GetSwapnTransform(1);
    vera->SetMovePos(cell);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NextSpotMove{.creature = vera, .delay = 0.2f});
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SpotMovePause{.pause = true});
    RunFor(1);
    EXPECT_EQ(State(vera), eFSM_Creature_State::SPOTMOVE);
    EXPECT_NE(vera->GetObject()->Position(), cell->Position());
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SpotMovePause{.pause = false});
    ASSERT_TRUE(UntilAllRest(2));
    EXPECT_EQ(vera->GetObject()->Position(), cell->Position());
    EXPECT_EQ(vera->LineSpot(), 2);
}

// The friend's entries take the records of their own character ids, whatever the order of the two lists.
TEST_F(Creation, TheFriendsSquadPairsEntriesAndRecordsByCharacterId) {
    battle->_pcEnterInfo = {Entry(11, 501, 0), Entry(12, 502, 1)};
    const auto record = [](uint64_t pcid, std::string index) {
        return MakeShared<PCInfo>(PCInfo{.PCId = pcid, .Index = std::move(index)});
    };
    const std::vector<Ref<Creature>> squad =
        battle->GenerateAllCharacter({record(502, "pc_orrin"), record(501, "pc_vera")});
    ASSERT_EQ(squad.size(), 2u);
    EXPECT_EQ(squad[0]->GetName(), "Vera");
    EXPECT_EQ(squad[0]->GetAid(), 11u);
    EXPECT_EQ(squad[1]->GetName(), "Orrin");
    EXPECT_EQ(Heard(CVEventSystem::eType::CreateCreatureInfo), 1);
}

// A summon joins the summons of its slot on its own side's grid and leaves the occupant alone; its column follows
// its side, and so does a throw.
TEST_F(Creation, SummonsStandAmongTheSummonsOfTheirSidesSlot) {
    const Ref<Creature> vera = MakeSquad({Entry(1, kVera, 2)}).front();
    MakeWave({Monster(101, "mon_rust", 2)});
    const auto summonOf = [](uint64_t aid, uint8_t team, int gridIndex) {
        return MakeShared<SummonEnterInfo>(SummonEnterInfo{.Aid = aid,
                                                           .Index = "sum_turret",
                                                           .HP = 30,
                                                           .MaxHP = 30,
                                                           .GridPosIndex = static_cast<uint16_t>(gridIndex),
                                                           .TeamId = team});
    };
    battle->SummonEnterInfoList = {summonOf(401, 0, 2), summonOf(402, 1, 2)};
    const std::vector<Ref<Creature>> made = battle->GenerateSummon();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(battle->SummonEnterInfoList.empty());
    const Ref<Summon> ally = made[0].As<Summon>();
    const Ref<Summon> enemy = made[1].As<Summon>();
    EXPECT_EQ(State(ally), eFSM_Creature_State::IDLE);
    EXPECT_EQ(stage->GetCharacterLineData(2)->LineCreature(), vera);
    EXPECT_THAT(stage->GetCharacterLineData(2)->ListLineSummon(), ElementsAre(ally));
    EXPECT_EQ(stage->GetMonsterLineData(2)->LineCreature(), battle->GetCreature(101));
    EXPECT_THAT(stage->GetMonsterLineData(2)->ListLineSummon(), ElementsAre(enemy));
    EXPECT_EQ(ally->Cell(), 0);
    EXPECT_EQ(enemy->Cell(), 2);
    EXPECT_GT(ally->Animator()->GetObject()->LocalScale().x, 0);
    EXPECT_LT(enemy->Animator()->GetObject()->LocalScale().x, 0);

    // Thrown to another slot, the enemy summon stays on the enemy's grid.
    enemy->hitCount = 0;
    CVEventSystem::Msg::GrabThrow thrown{.target = enemy, .time = 0.1f, .gridIndex = 5};
    CVEventSystem::Handler::Broadcast(thrown);
    RunFor(0.3f);
    EXPECT_EQ(enemy->LineSpot(), 6);
    EXPECT_TRUE(stage->GetMonsterLineData(2)->ListLineSummon().empty());
    EXPECT_THAT(stage->GetMonsterLineData(5)->ListLineSummon(), ElementsAre(enemy));
    EXPECT_FALSE(stage->GetMonsterLineData(5)->LineCreature());
    EXPECT_EQ(enemy->GetObject()->Position(), stage->GetMonsterSwapnTransform(5)->Position());

    battle->RemoveCreature(402);
    EXPECT_TRUE(stage->GetMonsterLineData(5)->ListLineSummon().empty());
    EXPECT_EQ(Heard(CVEventSystem::eType::DeleteCreature), 1);
    battle->AllRemoveEnemy();
    EXPECT_EQ(battle->ListCreature().size(), 2u);
}

// Announcements add up, one entry per summon, until the summons are made; one whose summoner cannot show the
// summoning makes them at once and reports the action finished.
TEST_F(Creation, SummonAnnouncementsAddUpAndAnUnshownOneIsMadeAtOnce) {
    const auto announce = [](uint64_t parent, std::vector<uint64_t> aids, uint8_t skip) {
        auto packet = MakeShared<S2C_ENTER_SUMMONINFO>(S2C_ENTER_SUMMONINFO{.ParentActorAID = parent, .IsSkip = skip});
        for (uint64_t aid : aids) {
            packet->EnterInfoList.push_back(
                MakeShared<SummonEnterInfo>(SummonEnterInfo{.Aid = aid, .Index = "sum_turret", .GridPosIndex = 1}));
        }
        EventManager::TriggerBattleEvent(packet);
    };
    announce(1, {401}, 1);
    announce(1, {401, 402}, 1);
    EXPECT_EQ(battle->SummonEnterInfoList.size(), 2u);
    announce(999, {403}, 0);
    EXPECT_TRUE(battle->SummonEnterInfoList.empty());
    EXPECT_EQ(battle->ListCreature().size(), 3u);
    EXPECT_EQ(Heard(CVEventSystem::eType::ActionDirectingFinish), 1);
}

// After a reconnection the server names every summon standing, to be placed: one shown already takes its HP, and one
// made while the link was down is made now.
TEST_F(Creation, TheSummonsNamedAtAResynchronisationStandAsTheServerHasThem) {
    const auto announce = [](uint64_t parent, std::vector<std::pair<uint64_t, int32_t>> summons, uint8_t skip) {
        auto packet = MakeShared<S2C_ENTER_SUMMONINFO>(S2C_ENTER_SUMMONINFO{.ParentActorAID = parent, .IsSkip = skip});
        for (const auto& [aid, hp] : summons) {
            packet->EnterInfoList.push_back(MakeShared<SummonEnterInfo>(
                SummonEnterInfo{.Aid = aid, .Index = "sum_turret", .HP = hp, .MaxHP = 90, .GridPosIndex = 1}));
        }
        EventManager::TriggerBattleEvent(packet);
    };
    announce(999, {{401, 90}}, 0);
    const size_t before = battle->ListCreature().size();
    announce(0, {{401, 35}, {402, 60}}, 1);
    battle->TakeStandingSummons();
    EXPECT_TRUE(battle->SummonEnterInfoList.empty());
    ASSERT_EQ(battle->ListCreature().size(), before + 1) << "the one made meanwhile, once";
    const Ref<Summon> shown = battle->GetCreature(401).As<Summon>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetSummonEnterInfo()->HP, 35);
    ASSERT_TRUE(battle->GetCreature(402).As<Summon>());
    EXPECT_EQ(battle->GetCreature(402).As<Summon>()->GetSummonEnterInfo()->HP, 60);
}

}  // namespace
}  // namespace corvane
