// The rooms of the deck: the warehouse holds the camera on itself while its screen is open, the panel's back button
// gives the camera back first, the zoom buttons stop at their limits, and the captain's cabin seats whom is picked.
#include "client/lodging/lodging_rooms.h"
#include "client/app/object_picker.h"
#include "client/lodging/lodging_character_pick.h"
#include "client/lodging/lodging_fixture.h"
#include "client/lodging/panel_lodgin.h"
#include "client/lodging/panel_room_screens.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/pan_and_zoom.h"

namespace corvane {
namespace {

// Members are initialised in the order they are declared: the camera is taken from the object that
// carries panAndZoom, so it has to come after it.
class Rooms : public LodgingScene {
protected:
    Ref<PanAndZoom> panAndZoom = lodging::ScenePanAndZoom();
    Ref<Camera2D> camera = panAndZoom->GetObject()->Get<Camera2D>();
    Ref<Panel_Lodgin> panel = lodging->Panel();
};

TEST_F(Rooms, TheWarehouseZoomsOntoItselfAndTheBackButtonGivesTheViewBack) {
    const Ref<RoomWarehouse> warehouse = Object::FindComponent<RoomWarehouse>();
    ASSERT_TRUE(warehouse && panel);
    // Zooming out first moves the view away from its starting size. Without this, a room that went
    // back to the default view instead of the saved one would pass the checks at the end.
    panel->OnBtnZoomOut();
    Step();
    const float size = camera->HalfHeight();
    const Vec3 target = panAndZoom->PanTarget()->Position();

    warehouse->OnPick();
    warehouse->OnPick();
    Step(2);
    ASSERT_TRUE(warehouse->OpenScreen());
    EXPECT_EQ(Object::FindComponents<Panel_RoomWarehouse>().size(), 1u) << "a second tap opens no second screen";
    EXPECT_FLOAT_EQ(camera->HalfHeight(), panAndZoom->InitialSize() / panAndZoom->MaxZoomIn) << "all the way in";
    EXPECT_NEAR(camera->GetObject()->Position().x, warehouse->GetObject()->Position().x, 0.01f);
    EXPECT_FALSE(camera->IsEnabled()) << "held still while the screen is open";
    Shot("lodging_warehouse");

    // Back is pressed on the lodging panel, not on the warehouse screen, so the panel has to find
    // the open room and close that before it thinks of leaving.
    panel->OnBack();
    Step(2);
    EXPECT_FALSE(warehouse->OpenScreen());
    EXPECT_TRUE(Object::FindNamed("Panel_Lodgin(Clone)")) << "the back button closed the room, not the lodging";
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_FLOAT_EQ(camera->HalfHeight(), size);
    EXPECT_NEAR(glm::distance(panAndZoom->PanTarget()->Position(), target), 0, 0.01f);
}

TEST_F(Rooms, ZoomPressesStopAtTheLimits) {
    const float step = Panel_Lodgin::kZoomStep * panAndZoom->InitialSize();
    // CamZoom returns how much of the requested change was applied. Away from the limits that is
    // the whole step; at the limit it is 0.
    EXPECT_NEAR(panel->CamZoom(step), step, 1e-4f);
    for (int press = 0; press < 10; ++press) panel->OnBtnZoomOut();
    EXPECT_FLOAT_EQ(camera->HalfHeight(), panAndZoom->InitialSize() * panAndZoom->MaxZoomOut);
    EXPECT_FLOAT_EQ(panel->CamZoom(step), 0) << "past the limit nothing is left to apply";
    // Twice as many presses as on the way out, because these have to cross the whole range, from
    // the far limit through the starting size to the near one. A smaller half height is a closer
    // view.
    for (int press = 0; press < 20; ++press) panel->OnBtnZoomIn();
    EXPECT_FLOAT_EQ(camera->HalfHeight(), panAndZoom->InitialSize() / panAndZoom->MaxZoomIn);
}

TEST_F(Rooms, TheCaptainIsReplacedOnlyByAnotherAndIsTouchedThroughTheCabin) {
    const Shared<ClientPcInfo> rook = store->GetMyPCClient(kRook);
    lodging->SetCaptain(rook);
    RunFor(0.3f);
    ASSERT_EQ(lodging->Captains().size(), 1u);
    // Kept to compare identity: a captain that was rebuilt for the same pick would be another
    // object, even with the same PCId.
    const Ref<LodgingCharacter> first = lodging->Captains().front();
    lodging->SetCaptain(rook);
    EXPECT_EQ(lodging->Captains().front(), first) << "the same pick keeps the captain where it is";
    EXPECT_EQ(first->CharacterPick()->Depth, 1);

    // A tap on the captain reaches the captain, not the cabin behind it.
    const Vec3 chest = first->GetSpecialPos(eCreatureSpecialPositionType::_Breast);
    const Vec2 screen = Vec2(Camera::Main()->WorldToScreenPoint(chest));
    const Ref<ObjectPicker> picker = Object::FindComponent<ObjectPicker>();
    EXPECT_EQ(picker->GetPickableObject(screen), Ref<PickableObject>(first->CharacterPick()));
    // Nor does the cabin's wall take a tap on the captain's head.
    const Bounds figure = Common::GetMaxBound(*first->GetObject());
    // A point 85% of the way up the figure: with bounds from 0 to 2 in height it lies at 1.7. It
    // keeps the chest's depth.
    const Vec3 head{figure.Center().x, figure.min.y + figure.Size().y * 0.85f, chest.z};
    EXPECT_EQ(picker->GetPickableObject(Vec2(Camera::Main()->WorldToScreenPoint(head))),
              Ref<PickableObject>(first->CharacterPick()));

    lodging->SetCaptain(store->GetMyPCClient(kPipit));
    // These frames let the old captain be destroyed. After that a Ref to it tests false, which is
    // what the next checks rely on.
    Step(2);
    ASSERT_EQ(lodging->Captains().size(), 1u);
    EXPECT_FALSE(first) << "the old captain left";
    EXPECT_EQ(lodging->Captains().front()->GetClient()->PCId, kPipit);
}

}  // namespace
}  // namespace corvane
