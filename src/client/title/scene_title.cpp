/*
 * Opens the title scene and starts the login road: the title screen gets a callback that points
 * WebManager at the gate and asks for the server list.
 */
#include "client/title/scene_title.h"

#include "client/app/client_host.h"
#include "client/app/game_manager.h"
#include "client/net/web_manager.h"
#include "client/title/panel_title.h"
#include "client/title/title_services.h"
#include "client/webapi/c2w_packet.h"
#include "platform/engine/core/component_type.h"
#include "platform/services/services.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Title);

namespace {

constexpr int32_t kDesktopPlatform = 1;
constexpr std::string_view kClientVersion = "1.0.0";

}  // namespace

void Scene_Title::OnCreate() {
    TitleServices::StartVisit();
    SceneBase::OnCreate();
}

void Scene_Title::Start() {
    SceneBase::Start();
    GameManager::Instance()->CurrentSceneType = eSceneType::TITLE;
    const Ref<Object> title = AddShellTemplate(kTitleTemplate);
    Require(static_cast<bool>(title), "The title screen {} is missing", kTitleTemplate);
    title->Get<Panel_Title>()->SetLoginCallback(Unowned([] { RequestServerList(); }));
}

void Scene_Title::RequestServerList() {
    const std::string& gate = ClientHost::Settings().Gate;
    const size_t colon = gate.rfind(':');
    // Each login road numbers its replies afresh, from the gate on.
    WebManager::Instance()->Cancel();
    // Numbering stays off until the login reply, where CoLogin turns it on.
    WebManager::Instance()->SetSequenceStart(false);
    // The gate is split at its last colon: "host:8000" gives "host" and "8000". Without a colon,
    // substr takes the whole text as the host and the port is empty.
    WebManager::Instance()->SetURL(gate.substr(0, colon), colon == std::string::npos ? "" : gate.substr(colon + 1));
    C2WPacket::Send_C2W_GET_SERVER_LIST(kDesktopPlatform, std::string(kClientVersion), std::string(), 0,
                                        Services::DeviceId());
}

}  // namespace corvane
