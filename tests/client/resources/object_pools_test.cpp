// The pools as the battle uses them: effects by name, case aside, sized once however often they are reused, and
// handed back when their particles are done.
#include <gmock/gmock.h>

#include "client/resources/object_pools.h"
#include "client/ui/auto_despawn.h"
#include "engine_test.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/particle_system.h"

namespace corvane {
namespace {

// The effect templates are registered in a bundle of their own before the pools are asked for, and
// the tests then work through the one shared ObjectPools instance.
class ObjectPoolsTest : public EngineTest {
protected:
    ObjectPoolsTest() {
        const auto add = [](Bundle::Files& files, std::string name, std::string xml) {
            files[name + ".template"] = xml;
        };
        Bundle::Files files;
        // Fx_Spark carries two looping particle systems, one on its root and one on the child
        // embers, so a scale can be checked at both depths. Fx_Flash below has no particle system
        // at all.
        add(files, "Fx_Spark", R"(<Object name="Fx_Spark"><ParticleSystem loop="true" rate="20"/>
            <Object name="embers" at="1 0 0"><ParticleSystem loop="true" rate="5"/></Object></Object>)");
        add(files, "Fx_Flash", R"(<Object name="Fx_Flash"/>)");
        Assets::Add(std::make_shared<Bundle>("fxeffect", std::move(files)));
        pools = ObjectPools::Instance();
    }

    // Asks for the effect in lower case although its template is Fx_Spark, so a test that spawns
    // through here also depends on the lookup ignoring case.
    Ref<Object> Spark(bool resetScale, float scale, bool autoDespawn = false) {
        return pools->SpawnEffect("fx_spark", nullptr, Vec3(0), Vec3(0), resetScale, scale, autoDespawn, true);
    }

    Ref<ObjectPools> pools;
};

// A scale multiplied onto what the last use left behind would read 2, 4 and 8 over the three
// rounds; the expected value is 2 in each of them.
TEST_F(ObjectPoolsTest, AReusedEffectEndsAtItsScaleOnceHoweverOftenItIsSpawned) {
    for (int spawn = 0; spawn < 3; ++spawn) {
        const Ref<Object> effect = Spark(true, 2);
        EXPECT_EQ(effect->LocalScale(), Vec3(2));
        // The embers child must carry 2 in its own local scale as well; a child left at 1 under a
        // root of 2 fails here.
        for (const Ref<ParticleSystem>& system : effect->GetAllInChildren<ParticleSystem>()) {
            EXPECT_EQ(system->GetObject()->LocalScale(), Vec3(2));
            EXPECT_EQ(system->Scaling, ParticleScaling::Local);
        }
        EXPECT_TRUE(pools->Despawn(effect));
        Step();
    }
}

TEST_F(ObjectPoolsTest, WithoutResetTheTemplatesScaleStays) {
    const Ref<Object> effect = Spark(false, 2);
    EXPECT_EQ(effect->LocalScale(), Vec3(1));
    EXPECT_EQ(effect->Find("embers")->LocalScale(), Vec3(1));
}

TEST_F(ObjectPoolsTest, NamesDifferingInCaseShareOnePool) {
    const Ref<Object> first = pools->SpawnEffect("Fx_Spark", nullptr, Vec3(0), Vec3(0), false, 1, false, true);
    pools->Despawn(first);
    const Ref<Object> second = Spark(false, 1);
    // Equality means the same object: the one given back under Fx_Spark comes out again for
    // fx_spark, which two separate pools could not do.
    EXPECT_EQ(first, second);
}

TEST_F(ObjectPoolsTest, OnlyEffectsWithParticlesGetADespawnWatch) {
    // Both spawns in this test pass autoDespawn as true, so the component's absence on the flash
    // comes from its template, not from the argument.
    const Ref<Object> flash = pools->SpawnEffect("Fx_Flash", nullptr, Vec3(0), Vec3(0), false, 1, true, true);
    EXPECT_FALSE(flash->Get<AutoDespawnAfterParticle>());
    EXPECT_TRUE(Spark(false, 1, true)->Get<AutoDespawnAfterParticle>());
}

TEST_F(ObjectPoolsTest, ALoopingEffectWatchedGoesBackAfterASecondUnlessItsLoopIsTurnedOff) {
    const Ref<Object> effect = Spark(false, 1, true);
    const Ref<AutoDespawnAfterParticle> watch = effect->Get<AutoDespawnAfterParticle>();
    watch->DoAutoDespawn();
    // The run goes a little past the limit of one second, and the effect must be gone although its
    // particles would loop for ever.
    RunFor(1.2f);
    EXPECT_FALSE(effect->IsActiveSelf());
    EXPECT_TRUE(watch->ParticleEnd);

    // The same object comes back with a finished watch behind it, so this round also checks that a
    // watch can run a second time.
    const Ref<Object> again = Spark(false, 1, true);
    EXPECT_EQ(again, effect);
    again->Get<AutoDespawnAfterParticle>()->ParticleLoopOff();
    RunFor(1.2f);
    EXPECT_TRUE(again->IsActiveSelf()) << "its particles still live";
    // With the loop off, the one-second limit no longer ends the effect: it is still active after
    // 1.2 seconds and inactive by 21.2, when its particles have died.
    RunFor(20);
    EXPECT_FALSE(again->IsActiveSelf());
}

TEST_F(ObjectPoolsTest, AnEffectTakenBackDuringItsWatchIsWatchedAgainWhenSpawnedAgain) {
    const Ref<Object> effect = Spark(false, 1, true);
    Step();
    EXPECT_TRUE(pools->Despawn(effect)) << "taken back by its owner while the watch runs";
    Step();
    const Ref<Object> again = Spark(false, 1, true);
    ASSERT_EQ(again, effect);
    // The first watch was cut short by the despawn. If it still counted as running, this call
    // could start nothing and the effect would stay active past the second.
    again->Get<AutoDespawnAfterParticle>()->DoAutoDespawn();
    RunFor(1.2f);
    EXPECT_FALSE(again->IsActiveSelf()) << "the new spawn has a watch of its own";
}

TEST_F(ObjectPoolsTest, WhatThePoolsNeverHadTheyDoNotTake) {
    EXPECT_FALSE(pools->SpawnGameObject("Fx_Unknown", nullptr));
    EXPECT_FALSE(pools->SpawnEffect(" ", nullptr, Vec3(0), Vec3(0), false, 1, false, true));
    EXPECT_FALSE(pools->Despawn(nullptr));
    const Ref<Object> stranger = Object::Create("stranger");
    // An object made outside the pools has none to go back to. The refusal must also leave it
    // active, because its owner still uses it.
    EXPECT_FALSE(pools->Despawn(stranger));
    EXPECT_TRUE(stranger->IsActiveSelf());
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(ObjectPoolsTest, TheWarmUpShowsEveryIdleInstanceOnceOffScreenAndPutsItBack) {
    const Ref<Camera> camera = Object::Create("Main Camera")->Add<Camera>();
    camera->IsMain = true;
    const Ref<Object> effect = Spark(false, 1);
    // The warm-up is about idle instances, so the effect goes back to its pool first.
    pools->Despawn(effect);
    pools->OnPreRenderTexture();
    EXPECT_FALSE(effect->IsActiveSelf());
    // The effect was spawned with zero vectors and is inactive again, so 200 on the x axis is the
    // trace that it was moved aside for the warm-up.
    EXPECT_EQ(effect->Position(), Vec3(200, 0, 0));
    EXPECT_FALSE(camera->TargetTexture) << "the camera draws to the screen again";
}

}  // namespace
}  // namespace corvane
