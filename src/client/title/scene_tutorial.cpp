#include "client/title/scene_tutorial.h"

#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/text_nodes.h"
#include "client/tables/model/story_rows.h"
#include "client/title/panel_tutorial_dialog_novel.h"
#include "platform/base/log.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(Scene_Tutorial);

namespace {

using namespace CVEventSystem;

constexpr float kAboveScreens = 5;

}  // namespace

void Scene_Tutorial::Describe(Binder<Scene_Tutorial>& b) {
    b.OPTIONAL(_goUiRoot);
}

// The scene beneath stays the scene: its screens, boxes and back key go on reaching its own controller.
void Scene_Tutorial::OnCreate() {}

void Scene_Tutorial::Start() {
    DialogNovelInst = this;
    const Ref<VNSceneManager> sceneManager = SetUpStage();

    const Ref<Object> root = LastInterfaceRoot();
    if (!_goUiRoot) _goUiRoot = root;
    // The dialogue is drawn, and touched, before the screen beneath and its tutorial guide.
    if (const Ref<Camera> camera = root ? root->Get<Camera>() : nullptr) camera->Depth += kAboveScreens;
    const Ref<Object> panel = AddShellTemplate(Panel_TutorialDialogNovel::kTemplate, root);
    _panelTutorialDialogNovel = panel ? panel->Get<Panel_TutorialDialogNovel>() : nullptr;

    std::string group = TutorialManager::Instance()->GetDialogName();
    if (group.empty()) group = std::string(kDefaultDialogGroup);
    const Ref<Object> conversationObject = MakeConversation(*sceneManager);
    // The tutorial owns its conversations: their end goes to the tutorial, which decides what follows.
    _conversation->destroy_when_finished = true;
    _conversation->callbackFinish = Unowned([] { TutorialManager::Instance()->OnConversationFinished(); });
    for (const Shared<Table_TutorialDialog>& row : Common::Store().GetTutorialDialog(group)) {
        try {
            CreateNode(conversationObject, *row);
        } catch (const std::exception& failure) {
            LogError("The tutorial's dialogue row {} was left out: {}", row->Key, failure.what());
        }
    }
    Handler::RegListner(this, eType::TutorialDialogStop);
}

void Scene_Tutorial::OnDestroy() {
    TearDownStory();
    _panelTutorialDialogNovel = nullptr;
    Handler::RemoveListner(this);
}

// The dialogue is over: its interface goes, and with it the stage's actors, so that the screen beneath is whole again.
// The stage's figures and cameras go too: a battle beneath would else draw them into pictures nobody sees, and hold
// those and the figures' art on the GPU until the next dialogue (some 9 MB over the tutorial's battles).
void Scene_Tutorial::OnEvent(Msg::Base& msg) {
    if (msg.Type != eType::TutorialDialogStop) return;
    if (_goUiRoot) _goUiRoot->SetActive(false);
    for (const Ref<UIRoot>& root : GetObject()->GetAllInChildren<UIRoot>()) root->GetObject()->SetActive(false);
    PutStageAway();
}

void Scene_Tutorial::CreateNode(const Ref<Object>& conversation, const Table_TutorialDialog& row) {
    _builder.CreateNode(conversation, row);
    for (const Ref<Object>& child : conversation->Children()) {
        const Ref<Node> node = child->Get<Node>();
        if (!node || node->key != row.Key) continue;
        if (const auto line = dynamic_cast<DialogueNode*>(node.Get())) {
            line->callBack = GetTalkAction(row.TalkAction, row.GuideUi_Index);
        }
        if (const auto choice = dynamic_cast<NovelChoiceNode*>(node.Get());
            choice && !row.SelectionIndex_EndAction.empty()) {
            choice->choiceEndAction = row.SelectionIndex_EndAction;
        }
    }
}

Callback<> Scene_Tutorial::GetTalkAction(int32_t talkAction, int32_t guideIndex) {
    if (talkAction != static_cast<int32_t>(DIALOG_TALK_ACTION::GUIDE_UI_SHOW)) return nullptr;
    return Unowned([guideIndex] { Handler::Broadcast(Msg::TutorialGuideUiShow{.index = guideIndex}); });
}

}  // namespace corvane
