// The account store speaks to the screens through the client bus: a change it makes reaches every screen listening.
#include <gtest/gtest.h>

#include "client/app/event_messages.h"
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

class StoreEvents : public EngineTest {
protected:
    ~StoreEvents() override { TitleServices::DropStore(); }
};

TEST_F(StoreEvents, ScreensHearTheResourcesTheStoreRefreshes) {
    Heard heard;
    Handler::RegListner(&heard, eType::ResourceRefresh);
    TitleServices::Store().UpdateResource(120, 80, 40);
    EXPECT_EQ(heard.types, std::vector<eType>{eType::ResourceRefresh});
    EXPECT_EQ(TitleServices::Store().Metal, 120u);
}

}  // namespace
}  // namespace corvane
