/*
 * Checks ray casts and trigger reports on boxes placed by hand. Ray results are compared as lists
 * of object names, which checks order and selection together. Trigger reports arrive while frames
 * run, so that test moves time on between its changes.
 */
#include "platform/engine/physics/physics.h"

#include "engine_test.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PhysicsTest : public EngineTest {
protected:
    template <class Box = BoxCollider>
    static Ref<Box> Make(std::string name, Vec3 position) {
        const Ref<Object> object = Object::Create(std::move(name));
        object->SetPosition(position);
        return object->Add<Box>();
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->GetObject()->Name());
        return names;
    }
};

TEST_F(PhysicsTest, RaysHitNearestFirstWithinRangeAndMask) {
    Make("far", {0, 0, 20})->GetObject()->SetLayer(3);
    // The front face is at 10 - 4 / 2 = 8, the distance expected below. The mirrored width still
    // reaches x = 2, so a ray at 1.9 hits.
    Make("near", {0, 0, 10})->GetObject()->SetLocalScale({-4, 1, 4});
    Make("behind", {0, 0, -5});
    Make("off", {0, 0, 5})->SetEnabled(false);
    // Switched off or scaled to nothing, a box in front of the others must not be hit.
    Make("shrunk", {0, 0, 5})->GetObject()->SetLocalScale(Vec3(0));
    Make<BoxCollider2D>("flat", {0, 0, 7});

    EXPECT_THAT(Names(Physics::RaycastAll({})), ElementsAre("near", "far"));
    EXPECT_FLOAT_EQ(Physics::Raycast({})->distance, 8);
    EXPECT_THAT(Names(Physics::RaycastAll({}, 15)), ElementsAre("near"));
    // The mask has one bit for each layer, so 1 << 3 leaves only "far".
    EXPECT_THAT(Names(Physics::RaycastAll({}, 200, 1 << 3)), ElementsAre("far"));
    EXPECT_THAT(Names(Physics::RaycastAll({{1.9f, 0, 0}})), ElementsAre("near"));
    // With no direction the 2D cast tests the point itself. The flat box reaches from -0.5 to 0.5,
    // so 0.4 is inside and -3 is not.
    EXPECT_THAT(Names(Physics::RaycastAll2D({0.4f, 0}, {0, 0})), ElementsAre("flat"));
    EXPECT_THAT(Names(Physics::RaycastAll2D({-3, 0}, {0, 0})), IsEmpty());
    EXPECT_THAT(Names(Physics::RaycastAll2D({-3, 0}, {1, 0})), ElementsAre("flat"));
}

TEST_F(PhysicsTest, ATriggerReportsEachEntryOnceAndMayDestroyItself) {
    const Ref<BoxCollider> shot = Make("shot", {0, 0, 0});
    Make("wall", {0.5f, 0, 0});
    Make("first", {5, 0, 0});
    Make("second", {5, 0, 0});
    std::vector<std::string> met;
    shot->TriggerEntered = Unowned([&](Ref<Collider> other) {
        met.push_back(other->GetObject()->Name());
        if (met.back() == "first") shot->GetObject()->DestroyNow();
    });
    RunFor(0.1f);
    // The boxes overlap from the start, but nothing is reported until IsTrigger is set.
    EXPECT_THAT(met, IsEmpty());

    shot->IsTrigger = true;
    RunFor(0.1f);
    shot->GetObject()->SetPosition({5, 0, 0});
    RunFor(0.1f);
    // Several frames inside the wall give one report. "second" lies in the same place as "first"
    // but is not reported, because the shot destroyed itself during the call for "first".
    EXPECT_THAT(met, ElementsAre("wall", "first"));
}

}  // namespace
}  // namespace corvane
