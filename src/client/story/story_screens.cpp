/*
 * Gives the crew-story screens their shared helpers, all resting on the store that WorldUi holds
 * and on the shell's template hook. FillConditions rebuilds a table from an episode's start
 * conditions and returns the verdict for each slot, while OpenPushed opens a screen and registers
 * it for the back key.
 */
#include "client/story/story_screens.h"

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/story_rows.h"
#include "client/ui/panel_base.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane::StoryScreens {
namespace {

constexpr std::string_view kConditionRow = "UIStoryCondition";
constexpr int kMetText = 325;

}  // namespace

DataManager& Store() {
    return WorldUi::Store();
}

std::array<bool, 3> FillConditions(const Ref<Table>& table, const Table_PCStory& story, bool green) {
    // The old rows go first, so filling the same table again does not add to them.
    table->GetObject()->DestroyChildren();
    std::array<bool, 3> possible{false, false, false};
    const auto conditions = story.StartConditions();
    for (size_t slot = 0; slot < conditions.size(); ++slot) {
        const StoryStartCondition& condition = conditions[slot];
        // This type marks an unused slot. It counts as met but gets no row, so an episode without
        // conditions returns three times true.
        if (condition.Type == static_cast<int32_t>(DLG_START_TRIGGER_TYPE::__MAX__)) {
            possible[slot] = true;
            continue;
        }
        const Ref<Object> row = Hooks().AddTemplate(kConditionRow, table->GetObject());
        if (!row) continue;
        const Ref<Label> label = row->FindDescendant("lblCondition")->Get<Label>();
        std::string text(condition.Text);
        possible[slot] = Store().DlgStartTriggerCheckStep(condition.Type, condition.Value, condition.ValueSub);
        if (possible[slot]) {
            // A condition that is not met shows its bare text; a met one has text 325 added in
            // brackets, with the colour code in front only when green is asked for.
            text = (green ? Common::COLOR_GREEN : std::string()) + text + "(" + Localization::Get(kMetText) + ")";
        }
        label->SetText(text);
    }
    table->Reposition();
    return possible;
}

const Records<Table_PCStory>& FileOf(int32_t storyNo) {
    return Store().GetTablePcStoryList(storyNo);
}

Ref<Object> OpenPushed(std::string_view templateName) {
    const Ref<Object> opened = Hooks().AddTemplate(templateName, FirstUIRootObject());
    // Only a screen that was really made is pushed; otherwise the caller gets the null reference
    // back.
    if (opened) KeyListener::Instance()->AddPopupObj(opened);
    return opened;
}

}  // namespace corvane::StoryScreens
