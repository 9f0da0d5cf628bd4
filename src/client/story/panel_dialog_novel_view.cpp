/*
 * Fills two linked drop-downs from the cutscene tables and starts the chosen cutscene. Start lists
 * the chapters that have cutscenes and installs the chapter callback; a change of chapter then
 * refills the second list through AddItemCutScene. OnBtnPlay turns the chosen conversation back
 * into a cutscene key and hands it to the next scene through GameManager and a static flag.
 */
#include "client/story/panel_dialog_novel_view.h"

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/story/scene_dialog_novel.h"
#include "client/tables/model/story_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/format.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/drop_down.h"

namespace corvane {

REGISTER_COMPONENT(Panel_DialogNovelView);

namespace {

constexpr int kChapters = 100;

// The cutscene whose conversation that is.
std::string CutsceneOf(const std::string& conversation) {
    // Searches the table in order, and the first match wins. No match gives an empty key, at which
    // OnBtnPlay stops.
    for (const auto& cutscene : Common::Store().TableManager()._Table_CutScene) {
        if (cutscene->FileName == conversation) return cutscene->Key;
    }
    return {};
}

}  // namespace

void Panel_DialogNovelView::Describe(Binder<Panel_DialogNovelView>& b) {
    b.FIELD(_uiPopupListChapter).FIELD(_uiPopupList).METHOD(OnChapterChange).METHOD(OnCutsceneChange);
    b.METHOD(OnBtnPlay);
}

void Panel_DialogNovelView::Start() {
    if (!Common::HasStore()) return;
    _uiPopupListChapter->ClearItems();
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        // Chapter 7 becomes "07" and is listed as "Cut_Ch07", so chapters 0 to 99 all have two
        // digits. The item's text later serves as the key prefix.
        const std::string digits = Format("{0:00}", chapter);
        if (!Common::Store().GetCutSceneKeys(digits).empty()) _uiPopupListChapter->AddItem("Cut_Ch" + digits);
    }
    // Installed before an index is set, so a change raised by SetIndex already finds it.
    CallBackSelect(Bind([this](const std::string& chapter) { AddItemCutScene(chapter); }), nullptr);
    if (_uiPopupListChapter->Index() < 0 && !_uiPopupListChapter->Items.empty()) _uiPopupListChapter->SetIndex(0);
}

void Panel_DialogNovelView::CallBackSelect(Callback<void(const std::string&)> chapter,
                                           Callback<void(const std::string&)> cutscene) {
    callbackKey = std::move(chapter);
    callback = std::move(cutscene);
}

void Panel_DialogNovelView::AddItemCutScene(const std::string& prefix) {
    _uiPopupList->ClearItems();
    for (const std::string& conversation : Common::Store().GetCutScenekey(prefix)) _uiPopupList->AddItem(conversation);
    if (!_uiPopupList->Items.empty()) _uiPopupList->SetIndex(0, false);
}

void Panel_DialogNovelView::OnChapterChange() {
    // The callback stays in its field, so each change of chapter refills the list.
    if (const Callback<void(const std::string&)> chosen = callbackKey) chosen(_uiPopupListChapter->Value());
}

void Panel_DialogNovelView::OnCutsceneChange() {
    // Emptied before the call, so the callback may install a new one without losing it.
    const Callback<void(const std::string&)> chosen = std::move(callback);
    callback = nullptr;
    chosen(_uiPopupList->Value());
}

// Plays the chosen cutscene in viewer mode, and comes back here when it ends.
void Panel_DialogNovelView::OnBtnPlay() {
    const std::string cutscene = CutsceneOf(_uiPopupList->Value());
    if (cutscene.empty()) return;
    // These values are set before the broadcast, since the scene change may begin at once and the
    // story scene depends on them.
    const Ref<GameManager> game = GameManager::Instance();
    game->CutsceneIndex = cutscene;
    game->CutsceneName = std::string(kScene);
    Scene_DialogNovel::OpenInViewer = true;
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::SceneChange{.sceneName = std::string(Scene_DialogNovel::kScene)});
}

}  // namespace corvane
