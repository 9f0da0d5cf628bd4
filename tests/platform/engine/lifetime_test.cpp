/*
 * Checks when component hooks run and when objects, pooled instances, template copies, scenes and
 * art go away, with two checks of how queued keys and touches show up. A test acts, moves the
 * engine on with Step() or RunFor(), and then reads the Probe diary through Noted(). Each such
 * read empties the diary, so an expectation covers just what happened since the read before it.
 * Reactions keyed by a diary entry let a test act from inside a hook. The later tests use a
 * fixture with a small bundle of scenes and art, to follow what a load replaces, keeps or
 * releases.
 */
#include "platform/engine/core/input.h"
#include "platform/engine/core/pool.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/sprite.h"
#include "probe.h"

namespace corvane {

REGISTER_COMPONENT(Probe);

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lifetime = ProbeTest;

// Make("late") notes nothing, as its parent is off, while "early" has been created and enabled
// before any Step().
TEST_F(Lifetime, CreationIsImmediateButWaitsForAnInactiveParentAndStartComesLaterOnce) {
    const Ref<Object> parent = Object::Create("parent");
    parent->SetActive(false);
    Make("late", parent);
    Make("early");
    EXPECT_THAT(Noted(), ElementsAre("early create", "early enable"));
    Step();
    parent->SetActive(true);
    Step();
    // Off and on again within one frame gives a disable and an enable at once, but no second
    // start.
    parent->SetActive(false);
    parent->SetActive(true);
    Step();
    EXPECT_THAT(Noted(),
                ElementsAre("early start", "late create", "late enable", "late start", "late disable", "late enable"));
}

TEST_F(Lifetime, ADeadReferenceIsFalseAndItsUseIsLoggedWithoutEndingTheFrame) {
    const Ref<Probe> victim = Make("victim");
    victim->GetObject()->Destroy();
    // A second request for the same object in one frame must do no harm. The reference still tests
    // true until Step() carries the destruction out.
    victim->GetObject()->Destroy();
    EXPECT_TRUE(victim);
    Step();
    EXPECT_EQ(victim, nullptr);

    // The hook goes through a reference that is null by now. The error must reach the log with the
    // path of the failing object, and "bystander" must still get its start in the same frame.
    Probe::reactions["user start"] = [&](Probe&) { victim->Count(1); };
    Make("user", Object::Create("screen"));
    Make("bystander");
    Step();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("screen/user")));
    EXPECT_THAT(Noted("bystander start"), testing::SizeIs(1));
}

TEST_F(Lifetime, AnyHookMayDestroyItsOwnTreeAndGoOn) {
    for (const char* hook : {"child create", "child enable", "child start", "child disable", "child destroy"}) {
        const int before = Entity::Count();
        const Ref<Object> parent = Make("parent")->GetObject();
        // Assigning the whole map drops the reaction of the round before. The note after the
        // destruction uses the probe's own members, so its memory must last until the hook has
        // returned.
        Probe::reactions = {{hook, [&](Probe& self) {
                                 DestroyNow(parent);
                                 self.Note("survives");
                             }}};
        const Ref<Probe> child = Make("child", parent);
        Step();
        // In the disable and destroy rounds nothing has ended the child yet, so this call is what
        // fires the hook. The hook then destroys the parent while the child's own destruction is
        // under way. In the other rounds the child is already gone, hence the test.
        if (child) child->GetObject()->DestroyNow();
        Step();
        EXPECT_FALSE(parent) << hook;
        // Two destructions can meet on the same child, yet its destroy hook must run once.
        EXPECT_THAT(Noted("child destroy"), testing::SizeIs(1)) << hook;
        EXPECT_EQ(Entity::Count(), before) << hook;
    }
}

TEST_F(Lifetime, AChildMovedOutDuringDestructionSurvives) {
    const Ref<Object> owner = Make("owner")->GetObject();
    const Ref<Probe> model = Make("model", owner);
    // The owner's disable hook runs when its destruction has begun but the model is still
    // attached. Moving the model to the top level at that point must take it out of what is
    // destroyed.
    Probe::reactions["owner disable"] = [&](Probe&) { model->GetObject()->SetParent(nullptr); };
    owner->DestroyNow();
    EXPECT_TRUE(model && model->IsRunning());
}

TEST_F(Lifetime, ACallbackOutlivesItsOwnerAndMayClearItself) {
    // A raw pointer on purpose: after DestroyNow() a Ref would be null, while the bound callback
    // must keep the component's memory usable.
    Probe* screen = Make("screen").Get();
    Callback<> answer;
    // The callback clears the variable that holds it and then reads its captures. The 64
    // characters are too many for a usual short-string buffer, so they sit on the heap, and
    // reading them after an early release would show up in a memory checker.
    answer = screen->Bind([screen, &answer, text = std::string(64, 'x')] {
        answer = nullptr;
        screen->Note(text.substr(0, 1));
    });
    screen->GetObject()->DestroyNow();
    Step(3);
    answer();
    // The first call emptied the callback, so this one must do nothing, which leaves a single
    // "screen x".
    answer();
    EXPECT_THAT(Noted(" x"), ElementsAre("screen x"));
    Step();
    // With the callback gone nothing keeps the destroyed screen's memory, so the count falls to
    // zero.
    EXPECT_EQ(Entity::Count(), 0);
}

// A template's inspected copy does not hold the template, and goes with it: a model looked into once (for the
// effects its clips spawn) would otherwise keep its template, and its art, for the rest of the run.
TEST_F(Lifetime, AnInspectedCopyGoesWithItsTemplate) {
    const int before = Entity::Count();
    Shared<Template> source = Template::Parse(R"xml(<Object name="Model"><Probe/><Object name="arm"/></Object>)xml");
    const std::weak_ptr<Template> watched = source;
    const Ref<Object> copy = source->Inspect();
    ASSERT_TRUE(copy);
    EXPECT_EQ(source->Inspect().Get(), copy.Get());
    // The inspected copy is for looking at, so cloning it is refused with an error.
    EXPECT_THROW(Template::Clone(copy, nullptr), CheckedError);
    source = nullptr;
    EXPECT_TRUE(watched.expired());
    // The reference is null as soon as the template goes, without a Step(). The entity count is
    // compared only after one.
    EXPECT_FALSE(copy);
    Step();
    EXPECT_EQ(Entity::Count(), before);

    // A template that stays loaded lets its copy go with the scene that replaces this one, and makes another when
    // asked.
    Assets::Add(MakeShared<Bundle>("inspected", Bundle::Files{{"Next.template", "<Object/>"}}));
    source = Template::Parse(R"xml(<Object name="Model"><Probe/></Object>)xml");
    const Ref<Object> first = source->Inspect();
    // The template is still held by `source` here, so it is the change of scene alone that ends
    // the copy.
    Scenes::Load("Next");
    Step();
    EXPECT_FALSE(first);
    const Ref<Object> again = source->Inspect();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Get<Probe>());
}

TEST_F(Lifetime, TemplatesBindReferencesAndActionsAndNameTheirInstances) {
    // "#n" counts the objects of the template in document order from 0: Panel is #0, a is #1 and b
    // is #2. So Panel's `other` is the Probe on b, and its `many` holds the objects a and b.
    const auto source = Template::Parse(R"xml(
        <Object name="Panel"><Probe other="#2" many="#1|#2"/>
          <Object name="a" at="1 2" scale="2"><Probe action="#0:Probe.Count(3);#2:Probe.Note(hello)"/>
            <Object name="b" at="1 0" rotate="90"><Probe other="#0"/></Object></Object></Object>)xml");
    EXPECT_EQ(source->Inspect()->Get<Probe>()->many.size(), 2u);
    // The inspected copy must stay out of searches, even one that takes in inactive objects.
    EXPECT_FALSE(Object::FindComponent<Probe>(Search::All));

    const Ref<Probe> panel = source->Instantiate()->Get<Probe>();
    EXPECT_EQ(panel->name, "Panel(Clone)");
    // b sits at (1, 0) inside a, which is at (1, 2) with scale 2: 1 + 2 * 1 = 3 and 2 + 2 * 0 = 2.
    // Its own rotation does not move it.
    EXPECT_EQ(panel->other->GetObject()->Position(), Vec3(3, 2, 0));
    // The action on a makes two calls in turn, Count(3) on Panel's probe and Note("hello") on b's.
    panel->many.at(0)->Get<Probe>()->action();
    EXPECT_EQ(panel->amount, 3);
    EXPECT_THAT(Noted("hello"), ElementsAre("b hello"));
    // Only b is cloned, and its `other` points outside the cloned part, so the clone must refer to
    // the same panel and not to a copy.
    EXPECT_EQ(Template::Clone(panel->many.at(1), nullptr)->Get<Probe>()->other, panel);
    // An attribute that Probe does not describe is an error at parsing, before any instance is
    // made.
    EXPECT_THROW(Template::Parse(R"(<Object><Probe nothing="1"/></Object>)"), CheckedError);
}

TEST_F(Lifetime, APoolWakesAtFirstSpawnReusesWithoutStartAndForgetsDestroyedInstances) {
    const auto source = Template::Parse(R"(<Object name="fx"><Probe/></Object>)");
    ObjectPool pool(Object::Create("pool"));
    pool.Preload(source, 1);
    // The preloaded instance exists but none of its hooks has run. They wait for the first
    // Spawn().
    EXPECT_THAT(Noted(), IsEmpty());
    const Ref<Object> first = pool.Spawn(source, nullptr);
    Step();
    EXPECT_TRUE(pool.Despawn(first));
    EXPECT_FALSE(pool.Despawn(first));
    // Throws away the notes of the first spawn and of the despawn, so that the next read shows the
    // reuse alone.
    Noted();
    EXPECT_EQ(pool.Spawn(source, nullptr), first);
    Step();
    EXPECT_THAT(Noted(), ElementsAre("fx(Clone) enable"));
    // The instance is destroyed without telling the pool, which must then skip it in DespawnAll()
    // and not hand it out again.
    first->DestroyNow();
    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawn(source, nullptr));
}

TEST_F(Lifetime, TheCountOfTheLivingTakesInInactiveAndPooledObjectsAndDropsWithTheDestroyed) {
    const int before = Object::CountAlive();
    const Ref<Object> parent = Object::Create("parent");
    Object::Create("child", parent)->SetActive(false);
    const auto source = Template::Parse(R"(<Object name="fx"><Object name="spark"/></Object>)");
    ObjectPool pool(Object::Create("pool"));
    pool.Preload(source, 2);
    // Three plain objects (parent, child, pool) and two preloaded instances of two objects each
    // make 3 + 4 = 7. Destroying the parent takes its inactive child along, which leaves 1 + 4 =
    // 5. The parsed template itself adds nothing.
    EXPECT_EQ(Object::CountAlive(), before + 3 + 2 * 2);
    parent->DestroyNow();
    EXPECT_EQ(Object::CountAlive(), before + 1 + 2 * 2);
}

// A grandchild of the first child comes before the second child, and an inactive branch is looked into only when asked.
TEST_F(Lifetime, ChildSearchGoesDepthFirstWithOrWithoutInactiveObjects) {
    const Ref<Object> root = Object::Create("root");
    // The tree is root > first > hidden > (deep, twin) and root > second > twin, with "hidden"
    // switched off. Either "twin" can be the first match, depending on whether inactive branches
    // are searched.
    const Ref<Object> hidden = Object::Create("hidden", Object::Create("first", root));
    hidden->SetActive(false);
    Make("deep", hidden);
    Object::Create("twin", hidden);
    Object::Create("twin", Make("second", root)->GetObject());

    const auto names = [](const Refs<Probe>& probes) {
        std::vector<std::string> found;
        for (const Ref<Probe>& probe : probes) found.push_back(probe->GetObject()->Name());
        return found;
    };
    // The defaults differ: GetInChildren() passes over inactive objects, while FindDescendant()
    // below looks into them unless told Search::Active.
    EXPECT_EQ(root->GetInChildren<Probe>()->GetObject()->Name(), "second");
    EXPECT_THAT(names(root->GetAllInChildren<Probe>(Search::All)), ElementsAre("deep", "second"));
    EXPECT_TRUE(root->FindDescendant("twin")->IsUnder(hidden));
    EXPECT_FALSE(root->FindDescendant("twin", Search::Active)->IsUnder(hidden));
    EXPECT_EQ(root->Find("first/hidden/twin")->Parent(), hidden);
}

// Pressing the key reports nothing. Its release does, and for one frame only.
TEST_F(Lifetime, TheBackKeyIsEscapeLetGo) {
    Input::QueueKey(Key::Escape, true);
    Step();
    EXPECT_FALSE(Input::BackPressed());
    Input::QueueKey(Key::Escape, false);
    Step();
    EXPECT_TRUE(Input::BackPressed());
    Step();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(Lifetime, AQuickTapStillShowsBothPhases) {
    // Press and release arrive in the same frame. The release must be held back to the next one,
    // or code that polls once a frame would miss a phase.
    Input::QueuePress({5, 5});
    Input::QueueRelease({5, 5});
    Step();
    EXPECT_TRUE(Input::TouchBegan());
    Step();
    EXPECT_TRUE(Input::TouchEnded());
    Step();
    EXPECT_FALSE(Input::GetTouch());
}

// Gives each test the same bundle. The sprite "icon" takes its picture from "art", so art.png is
// the page that should come and go with it, while held.png belongs to no sprite.
class SceneLoads : public ProbeTest {
protected:
    SceneLoads() {
        Assets::Add(MakeShared<Bundle>(
            "scenes", Bundle::Files{{"One.template", R"(<Object><Object name="panel"><Probe/>
                                        <Object name="child"><Probe/></Object></Object>
                                        <Object name="last"><Probe/></Object></Object>)"},
                                    {"Two.template", R"(<Object><Object name="two"><Probe/></Object></Object>)"},
                                    {"art.png", Bitmap(4, 4).EncodePng()},
                                    {"icon.sprite", "art 0 0 2 2 0.5 0.5 0 0 0 0 100"},
                                    {"held.png", Bitmap(2, 2).EncodePng()}}));
    }
};

// Both parameters are taken by value, so the routine's frame owns them while it is suspended. A
// reference could dangle by the time the load is done.
Routine NoteAfter(Ref<Probe> probe, Shared<SceneLoad> load) {
    co_await load;
    probe->Note("saw the start coming");
}

TEST_F(SceneLoads, AHeldLoadWaitsThenItsWaitersRunAndSceneObjectsStartBeforeRunTimeOnes) {
    const Ref<Probe> kept = Make("kept");
    kept->GetObject()->KeepAcrossScenes();
    const Ref<Probe> old = Make("old");
    // This object is made while the scene is being built, yet its start must come after those of
    // all the scene's own objects.
    Probe::reactions["panel create"] = [](Probe&) { Make("spawned"); };
    const Shared<SceneLoad> load = Scenes::LoadAsync("One");
    load->AllowActivation = false;
    kept->StartRoutine(NoteAfter(kept, load));
    Step(3);
    // A load that is ready but not allowed to activate stays at 0.9, and the old scene lives on.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(old);
    // Drops the start notes of "kept" and "old", which the filter "start" below would otherwise
    // let through.
    Noted();

    load->AllowActivation = true;
    Step();
    EXPECT_FALSE(old);
    EXPECT_THAT(Noted("start"),
                ElementsAre("kept saw the start coming", "panel start", "child start", "last start", "spawned start"));
}

TEST_F(SceneLoads, AnAdditiveSceneLeavesAloneAndAReplacingLoadOvertakesAHeldOne) {
    const Shared<SceneLoad> held = Scenes::LoadAsync("Two");
    held->AllowActivation = false;
    Scenes::Load("One");
    Scenes::Load("Two", SceneMode::Additive);
    Step();
    EXPECT_TRUE(Object::FindNamed("two"));
    // The held load was overtaken by the load of "One". Letting it go now must not bring "Two" in
    // again or replace the active scene.
    held->AllowActivation = true;
    Scenes::UnloadAsync("Two");
    Step(2);
    EXPECT_EQ(Scenes::ActiveName(), "One");
    EXPECT_FALSE(Object::FindNamed("two"));
    EXPECT_TRUE(Object::FindNamed("child"));
}

// Art that nothing holds once a scene is loaded goes, a sprite's page with the sprite; what is held stays, and so do
// templates, which are never dropped.
TEST_F(SceneLoads, ALoadReleasesTheArtThatNothingHoldsAndKeepsTemplates) {
    // Weak pointers, so that the test does not itself keep the sprite, its page or the template
    // loaded. Only `held` is a real hold.
    const std::weak_ptr<Sprite> sprite = Assets::Get<Sprite>("icon");
    const std::weak_ptr<Texture> page = Assets::Get<Sprite>("icon")->Page;
    const Shared<Texture> held = Assets::Get<Texture>("held");
    const std::weak_ptr<Template> scene = Assets::Get<Template>("Two");
    // A frame without a scene load releases nothing, even though nobody holds the sprite.
    Step();
    EXPECT_FALSE(sprite.expired());

    Scenes::Load("One");
    Step();
    EXPECT_TRUE(sprite.expired());
    EXPECT_TRUE(page.expired());
    EXPECT_EQ(Assets::Get<Texture>("held"), held);
    EXPECT_FALSE(scene.expired());
    // A released sprite can be asked for again and is loaded anew.
    EXPECT_EQ(Assets::Get<Sprite>("icon")->Area.width, 2);
}

// Within a scene, what a closed screen showed goes a few seconds after it closed.
TEST_F(SceneLoads, TheArtOfAClosedScreenGoesAFewSecondsLater) {
    const Ref<Probe> screen = Make("screen");
    Shared<Sprite> shown = Assets::Get<Sprite>("icon");
    const std::weak_ptr<Sprite> sprite = shown;
    // As long as `shown` holds the sprite, the passing of time alone must not release it.
    RunFor(6);
    EXPECT_FALSE(sprite.expired());

    shown.reset();
    screen->GetObject()->Destroy();
    RunFor(1);
    EXPECT_FALSE(sprite.expired());
    // One second after the screen closed the sprite is still there. After 1 + 5 = 6 seconds it
    // must be gone.
    RunFor(5);
    EXPECT_TRUE(sprite.expired());
}

}  // namespace
}  // namespace corvane
