// The squad lesson's preparation on its own: both placements answered lead to the formation, and so does a run of
// refusals once it has been tried often enough, so that the pilot is never left on the screen it started from.
#include <gtest/gtest.h>

#include "client/app/event_bus.h"
#include "client/app/event_messages.h"
#include "client/net/web_manager.h"
#include "client/served_account.h"
#include "client/title/title_services.h"
#include "client/title/tutorial_squad_preparation.h"
#include "client/webapi/replies.h"

namespace corvane {
namespace {

class Preparation : public ServedAccount, public CVEventSystem::Listener {
protected:
    Preparation() {
        CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::SceneChange);
        TitleServices::Store().LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        PlayWorldReply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                                   R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":1,"HP":5},)"
                                   R"({"PCId":2,"Index":"Char_TU_Wingmate_N","Grade":2,"Level":1,"HP":5}]})");
    }
    ~Preparation() override {
        CVEventSystem::Handler::RemoveListner(this);
        WebManager::Instance()->Cancel();
        TitleServices::DropStore();
    }
    void OnEvent(CVEventSystem::Msg::Base& msg) override {
        scenes.push_back(static_cast<CVEventSystem::Msg::SceneChange&>(msg).sceneName);
    }
    static void Placed(int32_t errorCode) {
        PlayWorldReply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":)" + std::to_string(errorCode) + "}");
    }

    std::vector<std::string> scenes;
};

TEST_F(Preparation, TheFormationOpensOnceTheLeaderAndTheWingmateArePlaced) {
    TutorialSquadPreparation::Begin();
    Placed(0);
    EXPECT_TRUE(scenes.empty()) << "the wingmate is still to come";
    Placed(0);
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Formation2"});
    Step();
    EXPECT_FALSE(Object::FindComponent<TutorialSquadPreparation>()) << "it ends with the formation";
    Placed(0);
    EXPECT_EQ(scenes.size(), 1u) << "a later placement is the squad editor's own";
}

// A second character of the leader's key gets its own placement; its reply counts as the second one, so the lesson's
// formation opens then.
TEST_F(Preparation, EveryCharacterOfTheLessonsKeyIsPlaced) {
    PlayWorldReply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                               R"({"PCId":3,"Index":"Char_TU_Leader_N","Grade":2,"Level":1,"HP":5}]})");
    const int before = WebManager::Instance()->GetPendingCount();
    TutorialSquadPreparation::Begin();
    EXPECT_EQ(WebManager::Instance()->GetPendingCount(), before + 2);
    Placed(0);
    Placed(0);
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Formation2"});
}

TEST_F(Preparation, RefusalsAreTriedAgainAndThenTheFormationOpensAnyway) {
    TutorialSquadPreparation::Begin();
    Placed(0);
    for (int i = 1; i < TutorialSquadPreparation::kPlacementTries; ++i) {
        Placed(1);
        EXPECT_TRUE(scenes.empty()) << "refusal " << i << " starts the placements again";
        ASSERT_TRUE(Object::FindComponent<TutorialSquadPreparation>());
        EXPECT_EQ(Object::FindComponent<TutorialSquadPreparation>()->SetSquadCount(), 0);
    }
    Placed(1);
    EXPECT_EQ(scenes, std::vector<std::string>{"Scene_Formation2"});
}

}  // namespace
}  // namespace corvane
