// The projectile manager's bookkeeping of shots and beams, and the battle camera that frames them.
#include "../battle_fixture.h"
#include "client/app/event_messages.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/battle/presentation/projectile.h"
#include "client/battle/presentation/projectile_explosion.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/battle/presentation/projectile_piercing.h"
#include "client/ui/auto_despawn.h"
#include "client/ui/beam_line.h"
#include "platform/engine/graphics/camera.h"

namespace corvane {
namespace {

using namespace CVEventSystem;
constexpr auto kFire = eCreatureSpecialPositionType::_fire_1;

class ShotManager : public BattleFixture, public Listener {
protected:
    ShotManager() {
        hero = Place<TestCharacter>(1, 6);
        monster = Place<TestEnemy>(101, 1);
        Handler::RegListner(this, eType::BattleMapCameraInit);
    }
    ~ShotManager() override { Handler::RemoveListner(this); }
    void OnEvent(Msg::Base&) override { ++cameraInits; }

    const Ref<ProjectileManager>& Shots() const { return battle->ProjecTileManager(); }
    Ref<TestCharacter> hero;
    Ref<TestEnemy> monster;
    int cameraInits = 0;
};

TEST_F(ShotManager, AShotFadesOutOnceUncountedAndClearingTheRoundPutsItsPartsBack) {
    const Ref<Projectile> shot = Shots()->ThrowProjectile(hero, nullptr, monster, 5, "Bullet_Tracer", kFire, true);
    ASSERT_FALSE(shot->AutoDespawn.empty());
    const Ref<Object> sparks = shot->AutoDespawn.front()->GetObject();
    Handler::Broadcast(Msg::ProjectileDelete{.pProjectile = shot});
    Handler::Broadcast(Msg::ProjectileDelete{.pProjectile = shot});
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 0);
    EXPECT_EQ(Shots()->Projectiles().size(), 1u);
    EXPECT_FALSE(sparks->IsUnder(shot->GetObject()));  // left in the world to fade

    // The attack ends while the sparks still fade: they go back onto the shot before it returns to its pool.
    Shots()->removeAllProjectile();
    EXPECT_TRUE(sparks->IsUnder(shot->GetObject()));
    EXPECT_TRUE(Shots()->Projectiles().empty());
    // The same object serves the next shot, which the old fade-out must not end.
    const Ref<Projectile> next = Shots()->ThrowProjectile(hero, nullptr, monster, 5, "Bullet_Tracer", kFire, true);
    EXPECT_EQ(next.Get(), shot.Get());
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 1) << "at once";
    RunFor(0.1f);
    EXPECT_EQ(Shots()->Projectiles().size(), 1u);
    EXPECT_TRUE(next->GetObject()->IsActiveSelf());
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 1);
    EXPECT_EQ(cameraInits, 0);
}

// A straight area shot of a monster points back at the player's side, however often its object is reused.
TEST_F(ShotManager, AMonstersAreaShotIsMirroredEveryTimeItIsReused) {
    const Ref<Enemy> thrower = monster;
    for (int shot = 0; shot < 3; ++shot) {
        const Ref<ProjectileExplosion> blast =
            Shots()->ThrowProjectileExplosion(thrower, 0, {hero}, 5, "Bullet_Tracer", kFire, true);
        EXPECT_LT(blast->GetObject()->LocalScale().x, 0) << "shot " << shot;
        RunFor(1.5f);
        EXPECT_TRUE(Shots()->Projectiles().empty());
    }
    const Ref<ProjectileExplosion> ours =
        Shots()->ThrowProjectileExplosion(hero, 0, {monster}, 5, "Bullet_Tracer", kFire, true);
    EXPECT_GT(ours->GetObject()->LocalScale().x, 0);
}

// The object of a single shot that listened for contacts serves an area shot next, which heeds none.
TEST_F(ShotManager, AnAreaShotHeedsNoContactAlsoOnTheObjectOfASingleShot) {
    const Ref<Projectile> shot = Shots()->ThrowProjectile(hero, nullptr, monster, 5, "Bullet_Tracer", kFire, true);
    ASSERT_TRUE(shot->BoxCollider && shot->BoxCollider->TriggerEntered);
    Shots()->removeAllProjectile();
    const Ref<ProjectileExplosion> blast =
        Shots()->ThrowProjectileExplosion(hero, 0, {monster}, 5, "Bullet_Tracer", kFire, true);
    ASSERT_EQ(blast->GetObject().Get(), shot->GetObject().Get());
    EXPECT_FALSE(blast->BoxCollider->TriggerEntered);
}

TEST_F(ShotManager, APiercingShotWithNobodyToVisitEndsAtOnce) {
    Shots()->ThrowProjectilePiercing(hero, {}, {}, 5, "Bullet_Lance", kFire, true);
    Shots()->ThrowProjectilePiercing(hero, {stage->GetMonsterLineData(4)}, {}, 5, "Bullet_Lance", kFire, true);
    Shots()->ThrowProjectilePiercing(hero, {}, {nullptr, nullptr}, 5, "Bullet_Lance", kFire, true);
    RunFor(1);
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 0);
    EXPECT_TRUE(Shots()->Projectiles().empty());
}

TEST_F(ShotManager, ABeamEndsOnTheWordOfAnyOfItsLinesOrAtOnceWithoutAFade) {
    Shots()->ThrowProjectileRazer(hero, nullptr, monster, 0, "Beam_Rail", kFire, 0.05f);
    ASSERT_EQ(Shots()->Razers().size(), 1u);
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 1);
    const Ref<BeamLine> line = Shots()->Razers().front()->GetInChildren<BeamLine>();
    Handler::Broadcast(Msg::RazerDelete{.Razer = line->GetObject()});
    EXPECT_TRUE(Shots()->Razers().empty());

    Shots()->ThrowProjectileRazer(hero, nullptr, monster, 0, "Beam_Rail", kFire, 0.05f);
    RunFor(0.2f);
    Shots()->RazerDestory(0);
    EXPECT_TRUE(Shots()->Razers().empty());
    // The pool's next beam grows from its own two points, not from where the last one left off.
    Shots()->ThrowProjectileRazer(hero, nullptr, monster, 0, "Beam_Rail", kFire, 0.05f);
    RunFor(0.2f);
    EXPECT_EQ(Shots()->Razers().front()->GetInChildren<BeamLine>()->GetLineRenderer()->Positions.size(), 2u);
    Shots()->RazerDestory(0);
    // A clip without its fade event: the beam goes when the skill ends.
    Shots()->ThrowProjectileRazer(hero, stage->GetMonsterLineData(0), nullptr, 0, "Beam_Rail", kFire, 0.05f);
    Shots()->EndUnfadedRazers();
    EXPECT_TRUE(Shots()->Razers().empty());
    Step();
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 0);
}

TEST_F(ShotManager, AfterAWarmUpShotsAndTheirHitsComeFromThePools) {
    const auto volley = [&] {
        for (int shot = 0; shot < 3; ++shot) {
            Shots()->ThrowProjectile(hero, nullptr, monster, 5, "Bullet_Tracer", kFire, true);
            Shots()->ThrowProjectileExplosion(hero, -1, {monster}, 5, "Bullet_Mortar", kFire, true);
            RunFor(0.1f);
        }
        RunFor(3);
    };
    volley();
    const int warm = Object::CountAlive();
    volley();
    EXPECT_EQ(Object::CountAlive(), warm);
    EXPECT_EQ(Shots()->NumOfProjectilesInCurRound(), 0);
    EXPECT_EQ(battle->GetHitEffectCount(), 0);
}

TEST_F(ShotManager, EndingAShotThatIsNotListedChangesNothing) {
    const Ref<Projectile> stray = Object::Create("stray")->Add<Projectile>();
    Shots()->DestroyProjectile2(stray);
    EXPECT_TRUE(stray->GetObject()->IsActive());
    EXPECT_EQ(cameraInits, 0);
}

class BattleCamera : public ShotManager {
protected:
    BattleCamera() {
        rig = Object::Create("CameraRig");
        rig->SetPosition({0, 0, -10});
        camera = Object::Create("Main Camera", rig)->Add<Camera>();
        camera->Orthographic = false;
        camera->FieldOfView = 40;
        control = rig->Add<MapCameraControl>();
        control->OnStartInit();
        monster->GetObject()->SetPosition({0, 0, 0});
        Step();  // the creature fits its collider to its art when it starts; this one is given its box after
        const float side = 4 / std::sqrt(3.0f);  // a box whose diagonal is 4
        const Ref<BoxCollider> box = monster->GetObject()->GetOrAdd<BoxCollider>();
        box->Center = Vec3(0);
        box->Size = Vec3(side);
    }
    Ref<Object> rig;
    Ref<Camera> camera;
    Ref<MapCameraControl> control;
};

TEST_F(BattleCamera, OneTargetIsFittedWithTheSingleTargetMargin) {
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    RunFor(4);
    const float expected = std::atan(2 / (10 * camera->Aspect())) * 114.59156f + 6;
    EXPECT_NEAR(camera->FieldOfView, expected, 0.05f);
    EXPECT_FALSE(control->IsMapCameraEnd());

    // Once the targets are dropped the move counts as ended after the damping time, and the view glides home.
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    RunFor(0.4f);
    EXPECT_FALSE(control->IsMapCameraEnd());
    RunFor(0.2f);
    EXPECT_TRUE(control->IsMapCameraEnd());
    RunFor(4);
    EXPECT_NEAR(camera->FieldOfView, 40, 0.05f);
}

// Two entries take the wider margin, even when they name one creature twice; once a creature has been deleted the
// box only grows, whatever leaves the list, until the next initialisation.
TEST_F(BattleCamera, TwoTargetsTakeTheWiderMarginAndADeletionOnlyGrowsTheBox) {
    for (int twice = 0; twice < 2; ++twice) {
        Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    }
    RunFor(4);
    EXPECT_NEAR(camera->FieldOfView, std::atan(2 / (10 * camera->Aspect())) * 114.59156f + 4, 0.05f);

    hero->GetObject()->SetPosition({6, 0, 0});
    const Ref<BoxCollider> box = hero->GetObject()->GetOrAdd<BoxCollider>();
    box->Center = Vec3(0);
    box->Size = Vec3(1);
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = hero});
    Step();
    const Bounds both = control->GetMaxBound();
    EXPECT_FLOAT_EQ(both.max.x, 6.5f);
    Handler::Broadcast(Msg::DeleteCreature{.Aid = 1});
    std::erase(control->m_Targets, Ref<Creature>(hero));
    Step();
    EXPECT_EQ(control->GetMaxBound().max, both.max);
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    EXPECT_LT(control->GetMaxBound().max.x, 2);
}

TEST_F(BattleCamera, TwoBlastsShakeTheViewUntilTheLaterEnds) {
    const Vec3 rest = camera->GetObject()->LocalPosition();
    for (float seconds : {0.2f, 0.5f}) {
        const Ref<Projectile> blast = Object::Create("blast")->Add<Projectile>();
        blast->Shake = seconds;
        blast->ShakeAmount = 0.3f;
        blast->EventCameraShake();
        RunFor(0.05f);
    }
    RunFor(0.3f);
    EXPECT_TRUE(control->IsShake);
    RunFor(0.3f);
    EXPECT_FALSE(control->IsShake);
    EXPECT_EQ(camera->GetObject()->LocalPosition(), rest);
}

TEST_F(BattleCamera, AShakeHoldsTheRigStill) {
    control->IsShake = true;
    const Vec3 before = rig->Position();
    monster->GetObject()->SetPosition({5, 2, 0});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    RunFor(1);
    EXPECT_EQ(rig->Position(), before);
}

TEST_F(BattleCamera, AFollowedShotWithoutACollideIsFramedWhereItFlies) {
    const Ref<Object> shot = Object::Create("shot");
    shot->SetPosition({6, 3, 0});
    control->m_TargetsProjectile.emplace_back(shot->Add<Projectile>());
    RunFor(4);
    EXPECT_NEAR(rig->Position().x, 6, 0.05f);
    EXPECT_NEAR(rig->Position().y, 3, 0.05f);
}

// An orthographic sub camera waits for the battle's word, then rises above the box of its targets and grows to hold
// it, measured across from the rig; the box is taken once while the targets stay, and without them it goes home.
TEST_F(BattleCamera, ASubCameraHoldsTheBoxOfItsTargetsUntilTheyAreDropped) {
    const Ref<Object> eye = Object::Create("Sub Camera");
    eye->SetPosition({0, -1, -10});
    const Ref<Camera> lens = eye->Add<Camera>();
    lens->OrthographicSize = 3;
    const Ref<MapCameraControlSub> sub = eye->Add<MapCameraControlSub>();
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    RunFor(0.5f);
    EXPECT_EQ(eye->Position(), Vec3(0, -1, -10));
    EXPECT_TRUE(sub->IsMapCameraEnd());

    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = true});
    RunFor(3);
    const float half = 2 / std::sqrt(3.0f);
    EXPECT_NEAR(eye->Position().y, 1, 0.01f);
    EXPECT_EQ(eye->Position().x, 0);
    EXPECT_NEAR(lens->OrthographicSize, std::max(1 + half, half / lens->Aspect()) + 4, 0.01f);
    EXPECT_FALSE(sub->IsMapCameraEnd());
    monster->GetObject()->SetPosition({0, 5, 0});
    RunFor(1);
    EXPECT_NEAR(eye->Position().y, 1, 0.01f);

    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    RunFor(3);
    EXPECT_NEAR(eye->Position().y, -1, 0.01f);
    EXPECT_NEAR(lens->OrthographicSize, 3, 0.01f);
    EXPECT_TRUE(sub->IsMapCameraEnd());
}

// A perspective sub camera glides onto the box's centre, without the rig's offset, and fits its view with its own
// margin; without targets its view returns to the default width.
TEST_F(BattleCamera, APerspectiveSubCameraGlidesAndZoomsOnItsOwn) {
    const Ref<Object> eye = Object::Create("Sub Camera");
    eye->SetPosition({2, 0, -10});
    const Ref<Camera> lens = eye->Add<Camera>();
    lens->Orthographic = false;
    const Ref<MapCameraControlSub> sub = eye->Add<MapCameraControlSub>();
    control->Offset = Vec3(3, 3, 0);
    Handler::Broadcast(Msg::BattleMapCameraStart{.battleMapCamStart = true});
    Handler::Broadcast(Msg::BattleMapCameraAddCreature{.CamcontrolCreature = monster});
    RunFor(3);
    EXPECT_NEAR(eye->Position().x, 0, 0.01f);
    EXPECT_NEAR(eye->Position().y, 0, 0.01f);
    EXPECT_NEAR(lens->FieldOfView, std::atan(2 / (10 * lens->Aspect())) * 114.59156f + 6, 0.05f);
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    RunFor(3);
    EXPECT_NEAR(lens->FieldOfView, MapCameraControlSub::kDefaultFieldOfView, 0.05f);
    EXPECT_NEAR(eye->Position().x, 2, 0.01f);
}

}  // namespace
}  // namespace corvane
