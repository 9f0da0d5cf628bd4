// Where the game goes when a story ends: back to the scene that owns it, to the lodging after a crew story, to the
// squad lesson or the tutorial's third battle, or on to the scene the story was started for.
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/scene_base.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/node.h"
#include "client/story/scene_dialog_novel.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/title/tutorial_squad_preparation.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/account_records.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

constexpr std::string_view kLodgingScene = "Scene_Lodging";
constexpr std::string_view kWorldScene = "Scene_World";
// A crew story's end condition of kind 0 names the cutscene that ends it.
constexpr int32_t kEndsWithCutscene = 0;

void ChangeScene(std::string_view scene) {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = std::string(scene)});
}

Ref<SceneBase> StoryScene() {
    if (const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass()) return story;
    return SceneBase::GetInstance();
}

bool EndsWithThisCutscene(const Table_PCStory& story, std::string_view cutscene) {
    return story.DgEndTriggerType == kEndsWithCutscene && story.DgEndTriggerValue == cutscene;
}

// The crew story being played is this cutscene's own: a story left set from an earlier episode does not claim the
// stage stories played later.
bool IsEpisodeCutscene(const Table_PCStory& story, std::string_view cutscene) {
    return story.StartStoryDialog == cutscene || story.EndStoryDialog == cutscene;
}

// Every story in progress that this cutscene ends, in the order they were started.
std::vector<int32_t> StoriesEndedBy(std::string_view cutscene) {
    std::vector<int32_t> ended;
    for (const auto& [number, story] : Common::Store().GetPcStoryIng()) {
        if (story && EndsWithThisCutscene(*story, cutscene)) ended.push_back(number);
    }
    return ended;
}

}  // namespace

void ConversationManager::Finish_Conversation() {
    Reset_Conversation();
    if (!TutorialManager::Instance()->IsBattleTutorial()) Time::SetScale(1);
    finished_conversation = true;
    if (destroy_when_finished) {
        const Callback<> finished = std::move(callbackFinish);
        callbackFinish = nullptr;
        finished();
        return;
    }
    // A conversation that takes over makes the decision when it ends itself.
    if (const Ref<ConversationManager> next = start_conversation_when_done; next && next.Get() != this) {
        return next->Start_Conversation();
    }
    if (const Ref<SceneBase> scene = StoryScene()) scene->ShowWaitMessage(true);

    const Ref<GameManager> game = GameManager::Instance();
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    const DataManager& store = Common::Store();
    const std::string& cutscene = game->CutsceneIndex;
    const Shared<Table_PCStory> episode =
        game->CurrentPCStory && IsEpisodeCutscene(*game->CurrentPCStory, cutscene) ? game->CurrentPCStory : nullptr;

    if (episode && store.IsSuccessStory(episode->StoryNo)) {
        game->CurrentPCStory = nullptr;
        return ChangeScene(kLodgingScene);
    }
    // The lesson teaches on the squad it expects, not on the one the battles left.
    if (tutorial->IsTutorial(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT)) return TutorialSquadPreparation::Begin();
    if (tutorial->IsDirectBattleStage3() && !game->MapStage) {
        if (const Ref<SceneBase> scene = StoryScene()) scene->ShowWaitMessage(false);
        return C2WPacket::Send_C2W_GET_BATTLE_SERVER(store.AccessToken, store.WID, store.BattleServer);
    }
    if (episode) {
        if (EndsWithThisCutscene(*episode, cutscene)) {
            return C2WPacket::Send_C2W_STORY_COMPLETE(store.AccessToken, store.WID, std::vector{episode->StoryNo});
        }
        return C2WPacket::Send_C2W_STORY_READ(store.AccessToken, store.WID, episode->StoryNo);
    }

    game->ReqSceneName = game->CutsceneName;
    if (game->MapEventChapter && !game->MapStage) {
        ChangeScene(kWorldScene);
    } else if (game->ReqSceneName == GameManager::kBattleScene) {
        game->BattleLoadeScene(game->ReqSceneName, eBattleLoadingType::LobbyOutScreen, true);
    } else if (game->ReqSceneName == kLodgingScene) {
        ChangeScene(kLodgingScene);
    } else {
        game->BattleLoadeScene(game->ReqSceneName, eBattleLoadingType::BattleOutScreen, true);
    }
    if (const std::vector<int32_t> ended = StoriesEndedBy(cutscene); !ended.empty()) {
        C2WPacket::Send_C2W_STORY_COMPLETE(store.AccessToken, store.WID, ended);
    }
}

}  // namespace corvane
