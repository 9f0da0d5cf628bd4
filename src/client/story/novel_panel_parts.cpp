#include "client/story/novel_panel_parts.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"

namespace corvane::NovelPanelParts {

std::string PilotName() {
    if (!Common::HasStore()) return {};
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story && story->View ? Common::Store().NickName : Common::Store().GetUserNickName();
}

Ref<ConversationManager> Conversation() {
    if (const Ref<ConversationManager> running = VNSceneManager::current_conversation) return running;
    const Ref<Scene_DialogNovel> story = Scene_DialogNovel::GetClass();
    return story ? story->Conversation() : nullptr;
}

void Listen(CVEventSystem::Listener* panel) {
    using CVEventSystem::eType;
    for (const eType type : {eType::NovelTalk, eType::NovelTalkFinish, eType::NovelBgName, eType::NovelChocie,
                             eType::NovelStaticFadeInOut}) {
        CVEventSystem::Handler::RegListner(panel, type);
    }
}

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

bool IsUnderOrIs(const Ref<Object>& object, const Ref<Object>& ancestor) {
    return object && ancestor && (object == ancestor || object->IsUnder(ancestor));
}

Routine FadeStill(Ref<Picture> still, float seconds, bool in, Callback<> done) {
    float elapsed = 0;
    still->SetAlpha(in ? 0 : 1);
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        const float share = std::min(1.0f, elapsed / std::max(seconds, 1e-6f));
        still->SetAlpha(in ? share : 1 - share);
    }
    still->SetAlpha(in ? 1 : 0);
    if (in) co_return;
    done();
    still->SetEnabled(false);
}

Routine FadeCaption(Ref<Label> description, float seconds, Callback<> done) {
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::Delta();
        description->SetAlpha(std::max(0.0f, 1 - elapsed / seconds));
    }
    done();
}

}  // namespace corvane::NovelPanelParts
