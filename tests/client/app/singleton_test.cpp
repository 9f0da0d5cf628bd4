/*
 * Checks how the two singleton bases make, register and lose their instance. Instance creates a
 * missing object while GetInstance only looks, and a scene load destroys the MonoSingleton kind
 * but not the SingleTon kind. Destruction is checked after a Step, which lets it take place.
 */
#include "client/app/singleton.h"

#include "engine_test.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"

namespace corvane {
namespace {

class AppWide : public SingleTon<AppWide> {};
class Overlay : public MonoSingleton<Overlay> {};

class Singletons : public EngineTest {};

TEST_F(Singletons, GetInstanceMakesNothing) {
    EXPECT_FALSE(Overlay::GetInstance());
    EXPECT_FALSE(Object::FindComponent<Overlay>());
}

TEST_F(Singletons, InstanceMakesAnObjectNamedAfterTheClass) {
    const Ref<AppWide> made = AppWide::Instance();
    EXPECT_EQ(made->GetObject()->Name(), "AppWide");
    EXPECT_EQ(AppWide::Instance(), made);
}

TEST_F(Singletons, AnOlderInstanceDyingKeepsTheNewerRegistered) {
    const Ref<Overlay> first = Overlay::Instance();
    const Ref<Overlay> second = Object::Create("second")->Add<Overlay>();
    // From here second is the registered instance while first still lives, so the death of first
    // must not clear the registration.
    Overlay::SetInstance(second);
    first->GetObject()->Destroy();
    Step();
    EXPECT_EQ(Overlay::GetInstance(), second);
    second->GetObject()->Destroy();
    Step();
    EXPECT_FALSE(Overlay::GetInstance());
}

TEST_F(Singletons, OnlyTheAppWideKindOutlivesASceneLoad) {
    Assets::Add(MakeShared<Bundle>("scenes", Bundle::Files{{"Scene_Next.template", "<Object/>"}}));
    const Ref<AppWide> appWide = AppWide::Instance();
    const Ref<Overlay> overlay = Overlay::Instance();
    Scenes::Load("Scene_Next");
    Step();
    EXPECT_TRUE(appWide);
    // The reference was never reassigned: it turns false because its component went with the old
    // scene, so holding a Ref does not keep a component alive.
    EXPECT_FALSE(overlay);
    EXPECT_FALSE(Overlay::GetInstance());
}

}  // namespace
}  // namespace corvane
