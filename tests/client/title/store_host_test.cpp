// The account store and the shell: a change the store makes reaches every screen listening on the client bus, and
// the app state it reads is the shell's own.
#include <gtest/gtest.h>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/datastore/data_manager.h"
#include "client/title/title_services.h"
#include "engine_test.h"

namespace corvane {
namespace {

using CVEventSystem::eType;
using CVEventSystem::Handler;

class Heard final : public CVEventSystem::Listener {
public:
    ~Heard() override { Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base& msg) override { types.push_back(msg.Type); }
    std::vector<eType> types;
};

class GameStoreHost : public EngineTest {
protected:
    ~GameStoreHost() override { TitleServices::DropStore(); }
};

TEST_F(GameStoreHost, ScreensHearTheResourcesTheStoreRefreshes) {
    Heard heard;
    Handler::RegListner(&heard, eType::ResourceRefresh);
    TitleServices::Store().UpdateResource(120, 80, 40);
    EXPECT_EQ(heard.types, std::vector<eType>{eType::ResourceRefresh});
    EXPECT_EQ(TitleServices::Store().Metal, 120u);
}

// The store keeps no copies of the app state: what the shell holds is what the store sees, and what it chooses
// lands there.
TEST_F(GameStoreHost, TheStoreReadsAndWritesTheAppStateOfTheShell) {
    GameManager::Instance()->CurrentLobbyBgIndex = 5;
    EXPECT_EQ(TitleServices::Store().GetLobbyBgChoice(0, 0).CurrentLobbyBgIndex, 5);
    TitleServices::Store().SetLobbyBgRandom();
    EXPECT_EQ(GameManager::Instance()->CurrentLobbyBgIndex, 0);
}

}  // namespace
}  // namespace corvane
