// The lobby of an account that the replies of a login made, with every bundle that the server would hand out.
#pragma once

#include <algorithm>

#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/net/web_manager.h"
#include "client/served_account.h"
#include "client/tables/model/general_rows.h"
#include "client/ui/panel_message_box.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

class LobbyScene : public ServedAccount {
protected:
    // The lobby has run this many frames when a test begins: two bring its menu. The screens' tests stand in the lamp
    // room drawn flat, whose menu comes at once; in depth the menu waits for the camera's intro.
    explicit LobbyScene(int framesRun = 2, bool inDepth = false) {
        Reply<W2C_LOGIN>(
            R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Kestrel","AccountLevel":3,"AccountExp":40,"MasterPCID":1},)"
            R"("BGKeyList":["LobbyBG_Bridge","LobbyBG_Harbour"],"ServerTime":1000000})");
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":5,"HP":5,"FavorPoint":4500}]})");
        GameOption::LobbyBgType = 0;
        if (!inDepth) {
            const Shared<Table_LobbyBG> lampRoom = store->GetTableLobbyBg("LobbyBG_Bridge");
            lampRoom->is_3D = 0;
            lampRoom->BG_Prefab = lampRoom->BG_Texture;
        }
        Scenes::Load("Scene_Lobby");
        Step(framesRun);
    }

    // The master greets the pilot as the lobby opens; a touch, or a notice in the balloon, is refused until the
    // greeting ends.
    void RunOutTheGreeting() {
        for (int frame = 0; frame < 300 && GameSoundManager::Instance()->IsConnectVoice; ++frame) Step();
    }

    // Some caption on the screen holds the text: a message box's own, in the tests that look for one.
    static bool BoxSays(std::string_view text) {
        return std::ranges::any_of(Object::FindComponents<Label>(), [&](const Ref<Label>& label) {
            return label->Text().find(text) != std::string::npos;
        });
    }
    // Closes every message box at once, and runs the frame after.
    static void CloseBoxes() {
        for (const Ref<Panel_MessageBox>& box : Object::FindComponents<Panel_MessageBox>())
            box->GetObject()->DestroyNow();
        EngineTest::Step();
    }

    // The lobby asks the world server as it enters; no server answers here, and nothing is left under way.
    ~LobbyScene() override { WebManager::Release(); }
};

}  // namespace corvane
