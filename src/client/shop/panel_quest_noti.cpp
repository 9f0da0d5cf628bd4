/*
 * Fills the quest notice and times its removal. Panel_QuestNoti hands the quest to its UIQuestNoti
 * and keeps the end action; SetDestory starts the countdown, and End destroys the notice and runs
 * the action. Start does not begin the countdown, so the notice stays until SetDestory is called.
 */
#include "client/shop/panel_quest_noti.h"

#include "client/datastore/client_records.h"
#include "client/tables/model/quest_rows.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIQuestNoti);
REGISTER_COMPONENT(Panel_QuestNoti);

namespace {

// The name under which the delayed End is scheduled, so that SetDestory can cancel it.
constexpr std::string_view kEndCall = "self";

// The caption of each quest kind that has one; events and research keep the template's.
int QuestTypeText(int32_t type) {
    // Zero stands for no caption; SetQuestNoti tests for it and then leaves the label alone.
    switch (static_cast<QUEST_TYPE>(type)) {
        case QUEST_TYPE::DAY: return 438;
        case QUEST_TYPE::WEEK: return 439;
        case QUEST_TYPE::MONTH: return 440;
        case QUEST_TYPE::ACHIEVEMENT: return 441;
        default: return 0;
    }
}

}  // namespace

void UIQuestNoti::Describe(Binder<UIQuestNoti>& b) {
    b.FIELD(_lblQuestNo).FIELD(_lblQuestTitle).FIELD(_lblQuestContents).FIELD(_barIng).FIELD(_lblIng);
    b.FIELD(_lblQuestType);
}

void UIQuestNoti::SetQuestNoti(const ClientQuestInfo& quest) {
    const Shared<Table_Quest>& row = quest.TableQuest();
    if (!row) return;
    _lblQuestNo->SetPlainText("No." + row->QuestSortIndex);
    _lblQuestTitle->SetPlainText(row->QuestTitle);
    _lblQuestContents->SetPlainText(row->QuestDesc);
    if (const int text = QuestTypeText(row->QuestType)) _lblQuestType->SetPlainText(Localization::Get(text));
    // With 3 of 10 done the label reads "3 / 10" and the bar gets 0.3. Both numbers become floats
    // first, since a whole-number division would give 0 until the quest is complete.
    _lblIng->SetPlainText(std::to_string(quest.IngCount) + " / " + std::to_string(row->QuestCompleteValue));
    // A quest that asks for nothing shows an empty bar rather than dividing by its zero.
    const float progress = row->QuestCompleteValue > 0
                               ? static_cast<float>(quest.IngCount) / static_cast<float>(row->QuestCompleteValue)
                               : 0.0f;
    _barIng->SetValue(progress, false);
}

void Panel_QuestNoti::Describe(Binder<Panel_QuestNoti>& b) {
    b.FIELD(_questNoti).OPTIONAL(_destroyTime).METHOD(SetDestory);
}

void Panel_QuestNoti::Start() {
    Show(true, false, false);
}

void Panel_QuestNoti::SetQuestNoti(const ClientQuestInfo& quest, Callback<> end) {
    _questNoti->SetQuestNoti(quest);
    callbackEnd = std::move(end);
}

void Panel_QuestNoti::SetDestory() {
    // Cancelling first makes a repeated call restart the full delay instead of leaving two endings
    // pending.
    CancelCall(kEndCall);
    CallAfter(kEndCall, _destroyTime, [this] { End(); });
}

void Panel_QuestNoti::End() {
    GetObject()->Destroy();
    // The action is taken out of the member before it runs, so a second End finds nothing to call.
    Callback<> end = std::move(callbackEnd);
    callbackEnd = nullptr;
    if (end) end();
}

}  // namespace corvane
