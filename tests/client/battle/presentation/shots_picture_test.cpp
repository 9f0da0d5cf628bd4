// A picture of a battle in full fire, for the eye: three of the squad against three monsters on the harbour stage,
// with a tracer, a lobbed grenade, an area shell, a piercing lance and a rail beam in flight and their hits playing.
#include <filesystem>

#include "battle_stage.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/resources/resource_manager.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
// After the engine's headers: its shorthand for an action record would hide the engine's Action.
#include "../battle_fixture.h"

namespace corvane {
namespace {

// A creature whose shots leave from its chest and whose hits land on it, as a model's named points would place them.
template <class Base>
class Posed : public Standing<Base> {
public:
    Ref<Object> GetSpecialTransform(eCreatureSpecialPositionType) const override { return chest; }
    Ref<Object> chest;
};

class ShotsPicture : public BattleFixture {
protected:
    ShotsPicture() { battle_stage::SetUp()->BackgroundColor = Color::FromBytes(20, 26, 32); }

    template <class Kind>
    Ref<Posed<Kind>> Stand(uint64_t aid, std::string_view bundle, std::string_view model, Vec3 at, bool facingLeft) {
        return battle_stage::Stand<Posed<Kind>>(*battle, aid, bundle, model, at, facingLeft);
    }
};

TEST_F(ShotsPicture, TheSquadAndTheWaveTradeFire) {
    const auto rook = Stand<Character>(1, "Char_Rook_N", "Model_Rook_N", {-6.5f, -4.4f, 0}, false);
    const auto pipit = Stand<Character>(2, "Char_Pipit_N", "Model_Pipit_N", {-4.2f, -3.6f, 0}, false);
    const auto heron = Stand<Character>(3, "Char_Heron_N", "Model_Heron_N", {-2.6f, -4.6f, 0}, false);
    const auto bollard = Stand<Enemy>(101, "monster", "Model_Bollard_N", {2.6f, -4.5f, 0}, true);
    const auto welder = Stand<Enemy>(102, "monster", "Model_Welder_N", {4.6f, -3.7f, 0}, true);
    const auto skitter = Stand<Enemy>(103, "monster", "Model_Skitter_N", {6.6f, -4.5f, 0}, true);
    const Ref<ProjectileManager>& shots = battle->ProjecTileManager();
    const auto fire = eCreatureSpecialPositionType::_fire_1;

    shots->ThrowProjectilePiercing(heron, {}, {bollard, welder, skitter}, 10, "Bullet_Lance", fire, true);
    RunFor(0.25f);
    shots->ThrowProjectileExplosion(rook, -1, {welder, skitter}, 10, "Bullet_Mortar", fire, true);
    shots->ThrowProjectile(welder, nullptr, pipit, 10, "Bullet_Tracer", fire, true);
    RunFor(0.3f);
    shots->ThrowProjectile(pipit, nullptr, bollard, 10, "Bullet_Grenade", fire, true);
    shots->ThrowProjectileRazer(skitter, nullptr, rook, 0, "Beam_Rail", fire, 0.08f);
    shots->ThrowProjectile(bollard, nullptr, heron, 10, "Bullet_Tracer", fire, true);
    RunFor(0.2f);

    EXPECT_GE(shots->NumOfProjectilesInCurRound(), 3);
    EXPECT_GE(battle->GetHitEffectCount(), 1);
    const Path shotsFolder = ExecutableFolder() / "screens";
    std::filesystem::create_directories(shotsFolder);
    WriteFile(shotsFolder / "battle_shots.png", CaptureScreen().EncodePng());
    // The area shell comes down on the back rank.
    RunFor(0.35f);
    WriteFile(shotsFolder / "battle_blast.png", CaptureScreen().EncodePng());
    RunFor(4);
    shots->RazerDestory(0.2f);
    RunFor(1);
    EXPECT_EQ(shots->NumOfProjectilesInCurRound(), 0);
}

}  // namespace
}  // namespace corvane
