// The lobby of an account that the replies of a login made, with every bundle that the server would hand out.
#pragma once

#include <filesystem>

#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/net/web_manager.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "engine_test.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {

inline const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";
inline const Path kShots = ExecutableFolder() / "screens";

class LobbyScene : public EngineTest {
protected:
    // The lobby has run this many frames when a test begins: two bring its menu.
    explicit LobbyScene(int framesRun = 2) : scoped(clock), store(DataManager::Create(host)) {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            Assets::Add(Bundle::FromArchive(entry.path().filename().string(), *ReadFile(entry.path())));
        }
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Reply<W2C_LOGIN>(
            R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Kestrel","AccountLevel":3,"AccountExp":40,"MasterPCID":1},)"
            R"("BGKeyList":["LobbyBG_Bridge","LobbyBG_Harbour"],"ServerTime":1000000})");
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":5,"HP":5,"FavorPoint":4500}]})");
        GameOption::LobbyBgType = 0;
        Scenes::Load("Scene_Lobby");
        Step(framesRun);
    }

    // The lobby asks the world server as it enters; no server answers here, and nothing is left under way.
    ~LobbyScene() override { WebManager::Release(); }

    template <class Wrapper>
    static void Reply(std::string_view json) {
        Shared<Wrapper> wrapper = MakeShared<Wrapper>();
        int32_t error = 0;
        int32_t sequence = 0;
        wrapper->Read(json, error, sequence);
        EventManager::TriggerWebEvent(Wrapper::kId, wrapper);
    }

    static void Shot(const std::string& name) {
        std::filesystem::create_directories(kShots);
        WriteFile(kShots / (name + ".png"), CaptureScreen().EncodePng());
    }

    ManualClock clock;
    ScopedClock scoped;
    StoreHost host;
    Shared<DataManager> store;
};

}  // namespace corvane
