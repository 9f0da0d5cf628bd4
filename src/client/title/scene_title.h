// The title scene's controller: it makes the services of the login road, puts up the title screen and gives it the
// login action, which asks the gate for the server list.
#pragma once

#include "client/app/scene_base.h"

namespace corvane {

class Scene_Title : public SceneBase {
public:
    static constexpr std::string_view kTitleTemplate = "Panel_Title";

    void OnCreate() override;
    void Start() override;

    // Points the world server at the gate and asks it for the servers.
    static void RequestServerList();
};

}  // namespace corvane
