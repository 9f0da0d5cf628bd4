// What the scene tests of the home screens share: every bundle that the local server hands out, the tables loaded
// into a fresh store, replies played as if the world server had sent them, and pictures of the screen.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "engine_test.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"

namespace corvane {

inline const Path kServed = ExecutableFolder() / "bundles" / "Linux.bundle";
inline const Path kShots = ExecutableFolder() / "screens";

class ServedAccount : public EngineTest {
protected:
    ServedAccount() : scoped(clock), store(DataManager::Create(host)) {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        for (const auto& entry : std::filesystem::directory_iterator(kServed)) {
            Assets::Add(Bundle::FromArchive(entry.path().filename().string(), *ReadFile(entry.path())));
        }
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
    }
    // Screens still open at the end may read the store as they close, so they go before it does.
    ~ServedAccount() override { Engine::Reset(); }

    template <class Wrapper>
    static void Reply(std::string_view json) {
        PlayWorldReply<Wrapper>(json);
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
