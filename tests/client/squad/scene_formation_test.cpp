// The older squad editor's scene: its figures step away while a message box is open, so that none covers the box.
#include <gtest/gtest.h>

#include "client/app/event_messages.h"
#include "client/squad/scene_formation.h"
#include "engine_test.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

class SceneFormationTest : public EngineTest {};

TEST_F(SceneFormationTest, TheFiguresHideWhileAMessageBoxIsOpen) {
    const Ref<Object> scene = Object::Create("Scene_Formation");
    const Ref<Object> view = Object::Create("view", scene);
    const Ref<Scene_Formation> controller = scene->Add<Scene_Formation>();
    controller->_ViewUI = view;
    CVEventSystem::Msg::ShowMessageBox opened;
    opened.show = true;
    controller->OnEvent(opened);
    EXPECT_FALSE(view->IsActiveSelf());
    CVEventSystem::Msg::ShowMessageBox closed;
    controller->OnEvent(closed);
    EXPECT_TRUE(view->IsActiveSelf());
    CVEventSystem::Msg::SceneChange other;
    view->SetActive(false);
    controller->OnEvent(other);
    EXPECT_FALSE(view->IsActiveSelf()) << "other messages leave the view as it is";
}

}  // namespace
}  // namespace corvane
