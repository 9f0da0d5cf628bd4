/*
 * Lists the event chapters, shows the banner of one of them and enters the event that is picked.
 * SetEventDungeon makes the entries and gives each two callbacks, one that changes the banner and
 * one that runs ChooseEvent. ChooseEvent writes the event mode and chapter into GameManager, then
 * leaves either for the opening story or straight for the world scene. Preferences remember which
 * stories were started, so that a story is not played from here again.
 */
#include "client/world/panel_event_dungeon.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/world/world_ui.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UIEventDungeon);
REGISTER_COMPONENT(UIEventBtn);
REGISTER_COMPONENT(Panel_EventDungeon);

namespace {

// A StartCutsceneIndex of this value means the event has no opening story.
constexpr std::string_view kNoCutscene = "0";

// Once any event stage is cleared, no opening story plays from the list any more.
bool AnyEventStageCleared() {
    // Clear records without a stage row are passed over; the null test must stay ahead of the mode
    // test, which reads that row.
    return std::ranges::any_of(WorldUi::Store().GetStageClearInfo(), [](const Shared<ClientStageClearInfo>& clear) {
        return clear->TableMapStage && clear->TableMapStage->GameModeType == static_cast<int>(GAME_MODE::EVENT);
    });
}

}  // namespace

void UIEventDungeon::Describe(Binder<UIEventDungeon>& b) {
    b.FIELD(_lblTitle).FIELD(_lblDesc).METHOD(OnBtnEventSelect).METHOD(OnBtnEventBanner);
}

void UIEventDungeon::SetEventDungeon(Shared<Table_EventChapter> row, Callback<> select) {
    _eventChapter = std::move(row);
    callbackSelect = std::move(select);
    _lblTitle->SetText(_eventChapter->Event_CategoryName);
    _lblDesc->SetText(_eventChapter->Event_CategoryDesc);
}

void UIEventDungeon::OnBtnEventSelect() {
    callbackSelect();
}

void UIEventDungeon::OnBtnEventBanner() {
    callbackBannerSelect(_eventChapter);
}

void UIEventBtn::Describe(Binder<UIEventBtn>& b) {
    b.OPTIONAL(_texImg).FIELD(_lblTitle).FIELD(_toggel).METHOD(OnBtnEventClick);
}

void UIEventBtn::SetEvent(Shared<Table_EventDesc> row, Callback<> tapped) {
    _tableEventDesc = std::move(row);
    callback = std::move(tapped);
    _lblTitle->SetText(_tableEventDesc->Event_Title);
}

void UIEventBtn::OnBtnEventClick() {
    callback();
}

void Panel_EventDungeon::Describe(Binder<Panel_EventDungeon>& b) {
    b.FIELD(_txEventIcon).OPTIONAL(_scrollView).FIELD(_table);
}

void Panel_EventDungeon::SetEventDungeon(const Records<Table_EventChapter>& events) {
    for (const Shared<Table_EventChapter>& row : events) {
        const Ref<Object> made = WorldUi::Open(UIEventDungeon::kTemplate, _table->GetObject());
        if (!made) continue;
        const Ref<UIEventDungeon> entry = made->Get<UIEventDungeon>();
        entry->SetEventDungeon(row, Bind([this, row] { ChooseEvent(row); }));
        entry->SetEventBanner(Bind([this](Shared<Table_EventChapter> shown) { ShowBanner(shown); }));
        // Puts the first event's banner up before any tap.
        if (row == events.front()) ShowBanner(row);
    }
    _table->Reposition();
}

void Panel_EventDungeon::ShowBanner(const Shared<Table_EventChapter>& row) {
    // A null row leaves the banner as it is.
    if (row) WorldUi::SetTexture(_txEventIcon, BundleNames::EventDungeon, row->Event_CategoryIcon);
}

void Panel_EventDungeon::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_EventDungeon::OnBack() {
    Panel_Base::OnBack();
    _callbackBack();
}

void Panel_EventDungeon::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    _callbackBack();
}

void Panel_EventDungeon::ChooseEvent(const Shared<Table_EventChapter>& row) {
    GameManager& game = *GameManager::Instance();
    game.GameMode = static_cast<int32_t>(GAME_MODE::EVENT);
    // The mode goes in before MapInit and the chapter after it, so the chapter chosen here cannot
    // be lost to whatever MapInit sets up.
    game.MapInit();
    game.MapEventChapter = row;
    Preferences& preferences = Preferences::Get();
    const std::string& cutscene = row->StartCutsceneIndex;
    // The story's index is itself the preference key. A key that was never written reads as
    // "false", so a new story counts as unseen.
    const bool seen = preferences.GetText(cutscene, "false") == "true";
    // A story that this build cannot tell is skipped as if it had been seen.
    if (!seen && cutscene != kNoCutscene && !AnyEventStageCleared() && Hooks().CutSceneExists(cutscene)) {
        game.CutsceneIndex = cutscene;
        game.CutsceneName = "Scene_World";
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = "Scene_DialogNovel"});
        // Marked when the story is sent off, not when it ends, so breaking it off does not bring
        // it back. Save comes before the open panels are removed.
        preferences.SetText(cutscene, "true");
        preferences.Save();
        game.RemoveAllOpenUI();
        return;
    }
    ShowScene("Scene_World");
    game.RemoveAllOpenUI();
}

}  // namespace corvane
