// The research trees of the lab: building a tree with its connectors, the chosen research's detail pane, and the
// running research with its countdown, its cancel and its finish at once.
#include <algorithm>

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lab/model/lab_rules.h"
#include "client/lab/panel_research_lab.h"
#include "client/lab/research_connectors.h"
#include "client/lab/research_lab_article.h"
#include "client/lab/research_popups.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/base/log.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int kQuestsNeededText = 484;
constexpr int kCancelTitleText = 487;
constexpr int kLockedText = 494;
constexpr int kCompletedText = 496;
constexpr int kInstantTitleText = 498;
constexpr int kCancelText = 499;
constexpr int kCancelLossText = 500;
constexpr int kInstantText = 501;
constexpr int kStillNeededText = 804;
// Starting and stopping go by this name, so both have to use the same one.
constexpr std::string_view kCountdown = "coResearchIng";
constexpr std::string_view kConditionTemplate = "UIResearchCondition";
constexpr std::string_view kConditionNeedButton = "btnConditionNeed";  // in each tree's start area

// Gives an empty string when the research has no table row, so the dialogs can still be built.
std::string NameOf(const ResearchInfo& research) {
    const Shared<Table_Research> row = Common::Store().GetTableResearch(research.ResearchKeyString);
    return row ? row->Research_Name : std::string();
}

// The rule check gets a lookup in which a quest the store does not hold is nullopt, which keeps it
// apart from a quest whose status is 0.
bool QuestsMet(const Table_Research& row) {
    const DataManager& store = Common::Store();
    return LabRules::QuestsMet(row.Research_ReqQuest, [&](std::string_view key) -> std::optional<uint8_t> {
        const Shared<ClientQuestInfo> quest = store.GetQuest(key);
        return quest ? std::optional<uint8_t>(quest->Status) : std::nullopt;
    });
}

// The deepest line first, then the leftmost slot.
bool DeeperThan(const Table_Research& a, const Table_Research& b) {
    if (a.Research_Pos_Line != b.Research_Pos_Line) return a.Research_Pos_Line > b.Research_Pos_Line;
    return a.Research_Pos_Row < b.Research_Pos_Row;
}

}  // namespace

// Blanks the panes of both trees and turns their start buttons off; SelectArticle fills one pane
// again and decides on its button.
void Panel_ResearchLab::InitText() {
    for (const Ref<Label>& label : _lblResearchDesc) label->SetText("");
    for (const Ref<Label>& label : _lblReserarchTitle) label->SetText("");
    for (const Ref<Label>& label : _lblResearchResult) label->GetObject()->SetActive(false);
    for (const Ref<Button>& button : _btnResearchStart) button->SetInteractable(false);
}

// Rebuilds one tree from the table: clear, place the nodes line by line, choose the node to open,
// join the nodes, scroll, and finally go to the blueprints if a robot was asked for. The order
// matters, as the later steps read what the earlier ones made.
void Panel_ResearchLab::RefreshResearch(RESEARCH_CATEGORY category) {
    InitText();
    _curCategory = category;
    // The maps describe one tree at a time, so both grids are emptied whichever category is built.
    // The maps and the selection must not outlive the nodes destroyed here.
    _dicArticle.clear();
    _dicFactoryLine.clear();
    // The connector pieces are tracked in their own list, since they are built on the scroll
    // view's object and not on the grids emptied below.
    for (const Ref<Object>& arrow : _listArrow) Destroy(arrow);
    _listArrow.clear();
    _gridFactory->GetObject()->DestroyChildren();
    _gridRobotTeck->GetObject()->DestroyChildren();
    for (const Ref<Table>& table : _tbCondition) table->GetObject()->DestroyChildren();
    const Ref<Grid>& grid = category == RESEARCH_CATEGORY::ROBOT_TECH ? _gridRobotTeck : _gridFactory;
    _selectLabArticle = nullptr;

    Records<Table_Research> rows = Common::Store().GetTableResearch(category);
    // Line objects are opened in the order they are first met, so sorting puts them into the grid
    // from the lowest line number up. Rows of the same line keep their table order.
    std::ranges::stable_sort(rows, {}, &Table_Research::Research_Pos_Line);
    const auto tapped = [this, category](UIResearchLabArticle& article) { SelectArticle(category, article); };
    for (const Shared<Table_Research>& row : rows) {
        // The first research of a line opens the line object and later ones share it: positions 1,
        // 1, 2 open two objects. A failed opening is stored as null as well, so the rest of that
        // line is skipped without another try.
        Ref<Object>* line = _dicFactoryLine.Find(row->Research_Pos_Line);
        if (!line) {
            line = &_dicFactoryLine.Add(row->Research_Pos_Line,
                                        WorldUi::Open(UIResearchLabArticleLine::kTemplate, grid->GetObject()));
        }
        if (!*line) continue;
        const Ref<UIResearchLabArticle> node =
            (*line)->Get<UIResearchLabArticleLine>()->ActiveResearchLabArticle(row, tapped);
        if (!node) {
            LogError("research {} stands in slot {}, which its line does not have", row->Key, row->Research_Pos_Row);
            continue;
        }
        _dicArticle.Add(row->Key, node);
    }

    // The running research, else the deepest open one whose quests are met, else the deepest open one.
    Ref<UIResearchLabArticle> chosen;
    // The argument must match exactly: deepest(false) looks only at nodes whose quests are not
    // met. As it is asked only after deepest(true) found none, it then covers the open nodes that
    // remain.
    const auto deepest = [&](bool questsMet) {
        Ref<UIResearchLabArticle> best;
        for (const auto& [key, node] : _dicArticle) {
            if (node->IsCompleted() || !node->IsUnLock() || QuestsMet(*node->TableResearch) != questsMet) continue;
            if (!best || DeeperThan(*node->TableResearch, *best->TableResearch)) best = node;
        }
        return best;
    };
    for (const auto& [key, node] : _dicArticle) {
        if (node->ResearchInfoing) chosen = node;
    }
    if (!chosen) chosen = deepest(true);
    if (!chosen) chosen = deepest(false);

    // A result asked for by OnBtnRobotMakeLink lasts for one build and must not carry over to the
    // next tree.
    _defalutResult = RESEARCH_RESULT::__MAX__;
    // Laid out before the connectors are built, so that the nodes they join already stand in their
    // places.
    grid->Reposition();
    const Ref<Object>& arrows = _goScrollView.at(Index(category));
    for (const auto& [key, node] : _dicArticle) {
        // Opened as if tapped, so the first selection takes the same path as one made by hand.
        if (chosen && chosen->Key() == key) node->OnBtnClick();
        for (const std::string& before : node->TableResearch->Unlock_Condition) {
            const Ref<UIResearchLabArticle>* prerequisite = _dicArticle.Find(before);
            // A prerequisite without a node in this tree gets no connector.
            if (!prerequisite) continue;
            for (const Ref<Object>& piece : BuildConnector(*node, **prerequisite, arrows)) _listArrow.push_back(piece);
        }
    }
    ResetScrollViewPos();
    // Comes last because it drops the selection and changes the view; a node opened after it would
    // bring the tree view back.
    if (_defaultRobotMaking) OnBtnRobotBlueprint();
}

// Fills the detail pane of one category for the tapped node. The start button is switched on first
// and can then only be switched off, by a lock or by a single unmet quest.
void Panel_ResearchLab::SelectArticle(RESEARCH_CATEGORY category, UIResearchLabArticle& article) {
    const size_t c = Index(category);
    const Table_Research& row = *article.TableResearch;
    if (category == RESEARCH_CATEGORY::ROBOT_TECH) {
        if (!_toggleRobot.empty()) _toggleRobot[0]->Set(true, true);
        ShowRunningResearch();
    }
    _lblResearchResult[c]->GetObject()->SetActive(true);
    _lblResearchDesc[c]->SetText(row.Research_Desc);
    // In the table "0" stands for no result text and is shown as blank.
    _lblResearchResult[c]->SetText(row.Research_ResultDesc == "0" ? std::string() : row.Research_ResultDesc);
    _lblReserarchTitle[c]->SetText(row.Research_Name);
    _tbCondition[c]->GetObject()->DestroyChildren();
    _btnResearchStart[c]->SetInteractable(true);
    // A completed research loses its whole start area, so the button state set above does not
    // matter for it.
    _goResearchStart[c]->SetActive(!article.IsCompleted());
    if (category == RESEARCH_CATEGORY::ROBOT_TECH) _goRoboTeckcomplete->SetActive(article.IsCompleted());

    const DataManager& store = Common::Store();
    const Ref<Object>& conditions = _tbCondition[c]->GetObject();
    bool listed = false;
    // An open research lists its quests, a locked one the researches that must come first.
    if (article.IsUnLock()) {
        _lblResearchRequireDesc[c]->SetText(Localization::Get(kQuestsNeededText));
        for (const std::string& key : row.Research_ReqQuest) {
            if (key.empty()) continue;
            const Shared<Table_Quest> quest = store.GetTableQuest(key);
            const Ref<Object> line = WorldUi::Open(kConditionTemplate, conditions);
            if (!quest || !line) continue;
            listed = true;
            // The line reports whether its quest is met. One false is enough, as no later line
            // turns the button on again.
            if (!line->Get<UIResearchCondition>()->SetResearchCondition(*quest)) {
                _btnResearchStart[c]->SetInteractable(false);
            }
        }
    } else {
        _btnResearchStart[c]->SetInteractable(false);
        _lblResearchRequireDesc[c]->SetText(Localization::Get(kLockedText));
        for (const std::string& key : row.Unlock_Condition) {
            const Shared<Table_Research> before = store.GetTableResearch(key);
            if (!before) continue;
            if (const Ref<Object> line = WorldUi::Open(kConditionTemplate, conditions)) {
                listed = true;
                line->Get<UIResearchCondition>()->SetResearchUnLockCondition(before->Research_Name);
            }
        }
    }
    // With a selection only its own frame has to go. Without one, SelectBlueprint may have framed
    // several nodes, so the whole tree is cleared.
    if (_selectLabArticle) {
        _selectLabArticle->SetSelect(false);
    } else {
        ClearSelectionFrames();
    }
    // A research without conditions shows no heading over an empty list, and no button that would list nothing.
    _lblResearchRequireDesc[c]->GetObject()->SetActive(listed);
    if (const Ref<Object> need = _goResearchStart[c]->FindDescendant(kConditionNeedButton)) need->SetActive(listed);
    _selectLabArticle = Ref<UIResearchLabArticle>(&article);
    // Framed after the old frame is removed, so tapping the selected node again leaves it framed.
    article.SetSelect(true);
    _tbCondition[c]->Reposition();
}

void Panel_ResearchLab::ClearSelectionFrames() {
    for (const auto& [key, node] : _dicArticle) node->SetSelect(false);
}

// Takes its texts from the lines SelectArticle put into the pane, so the message matches what is
// listed there and evaluates nothing again.
void Panel_ResearchLab::OnBtnConditionNeed() {
    if (!_selectLabArticle) return;
    std::string message = Localization::Get(kStillNeededText) + "\n";
    for (const Ref<UIResearchCondition>& line :
         _tbCondition.at(Index(_curCategory))->GetObject()->GetAllInChildren<UIResearchCondition>()) {
        message += "\n" + Common::COLOR_RED + line->GetCondition() + Common::COLOR_END;
    }
    OpenBox({.msg = message, .msgMarkup = true});
}

void Panel_ResearchLab::OnBtnResearchStart() {
    if (!_selectLabArticle) return;
    const Ref<Object> box = WorldUi::Open(Panel_ResearchMessageBox::kTemplate, FirstUIRootObject());
    if (!box) return;
    const Ref<Panel_ResearchMessageBox> confirm = box->Get<Panel_ResearchMessageBox>();
    confirm->SetResearchInfo(*_selectLabArticle->TableResearch);
    // The callback gets its own copy of the key, so the confirmed research is the one the box
    // showed, even if the selection has changed or the tree was rebuilt meanwhile.
    const std::string key = _selectLabArticle->Key();
    confirm->SetCallback(Bind([this, key] {
        ShowWaitMessage(true, false);
        C2WPacket::Send_C2W_RESEARCH_BEGIN(Common::Store().AccessToken, Common::Store().WID, key);
    }));
}

void Panel_ResearchLab::OnBtnResearchCancel() {
    if (!_researchIng) return;
    const std::string message =
        Localization::Format(kCancelText, NameOf(*_researchIng)) + "\n\n" + Localization::Get(kCancelLossText);
    ShowMessage(message, Localization::Get(kCancelTitleText), "", "", "", MessageType::YESNO, Bind([this] {
                    // The research may have ended while the question stood open, so it is tested
                    // again, and its UID is read only now.
                    if (!_researchIng) return;
                    ShowWaitMessage(true, false);
                    C2WPacket::Send_C2W_RESEARCH_CANCEL(Common::Store().AccessToken, Common::Store().WID,
                                                        _researchIng->UID);
                }),
                nullptr, nullptr);
}

void Panel_ResearchLab::OnBtnResearchInstantComplete() {
    if (!_researchIng) return;
    ShowMessage(Localization::Format(kInstantText, NameOf(*_researchIng)), Localization::Get(kInstantTitleText), "", "",
                "", MessageType::YESNO, Bind([this] {
                    // A true from the item check ends the attempt with no request sent. The
                    // running research is tested again as well, since it may have ended before the
                    // answer.
                    if (Common::IsCheckUseItem(this, ITEM_SUB_TYPE::INS_RESEARCH) || !_researchIng) return;
                    ShowWaitMessage(true, false);
                    C2WPacket::Send_C2W_RESEARCH_USEITEM(Common::Store().AccessToken, Common::Store().WID,
                                                         _researchIng->UID);
                }),
                nullptr, nullptr);
}

// Returns from the blueprints to the tree. The running research is read afresh from the store, and
// its countdown starts again if there is one.
void Panel_ResearchLab::OnBtnRobotResearch() {
    if (IsRobotViewTurnedOff()) return;
    for (size_t i = 0; i < _goRobotView.size(); ++i) _goRobotView[i]->SetActive(i == 0);
    InitText();
    _researchIng = Common::Store().IsResearchIng();
    if (_researchIng) {
        _goIng->SetActive(true);
        RestartCountdown();
    }
    // Removes the frames SelectBlueprint put on the researches a robot needs.
    ClearSelectionFrames();
    if (!_selectLabArticle) {
        for (const auto& [key, node] : _dicArticle) {
            if (node->IsCompleted()) continue;
            // Set before the click, so if the click leads back into this method, the second run
            // finds a selection and does not click again.
            _selectLabArticle = node;
            node->OnBtnClick();
            break;
        }
    }
    ResetScrollViewPos();
}

// Scrolls the tree so that the selected node's top meets the top of the window. Does nothing
// without a selection, with empty content, or when the content fits the window.
void Panel_ResearchLab::ResetScrollViewPos() {
    if (!_selectLabArticle) return;
    const Ref<ScrollView>& view = _ScrollView.at(Index(_curCategory));
    const Rect content = view->ContentBounds();
    if (content.Size().x <= 0 || content.Size().y <= 0) return;
    const Ref<Panel> panel = view->GetObject()->Get<Panel>();
    if (!panel) return;
    Rect clip = panel->ClipArea();
    // The soft edge is taken off the window height: 600 with a softness of 20 leaves 580, so
    // content 1000 high has a range of 420.
    if (panel->Clip == Clipping::Soft) clip.max.y -= panel->Softness.y;
    const float range = content.Size().y - clip.Size().y;
    // Nothing to scroll, and the range is the divisor below.
    if (range <= 0) return;
    const Widget& icon = *_selectLabArticle->GetBg();
    const Rect local = icon.LocalRect();
    // The icon's upper edge goes from its own space through world space into that of the scroll
    // view, to be measured against the content bounds.
    const float top = view->GetObject()->ToLocal(icon.GetObject()->ToWorld(Vec3(local.min.x, local.max.y, 0))).y;
    // The node's top brought to the window's top: how far below the content's top it stands, as a share of the range.
    view->SetDragAmount({0, std::clamp((content.max.y - top) / range, 0.0f, 1.0f)});
}

// Stops first, so that two loops never write the same labels or both ask for the update.
void Panel_ResearchLab::RestartCountdown() {
    StopCountdown();
    StartRoutine(coResearchIng(), kCountdown);
}

void Panel_ResearchLab::StopCountdown() {
    StopRoutine(kCountdown);
}

Routine Panel_ResearchLab::coResearchIng() {
    if (!_researchIng) co_return;
    // The loop holds its own reference, so it keeps counting for the research it began with even
    // if _researchIng changes. A new research therefore needs RestartCountdown.
    const Shared<ResearchInfo> research = _researchIng;
    _lblIngTitle->SetText(NameOf(*research));
    while (true) {
        const uint64_t now = Common::Store().GetDBTimestamp();
        if (_lblIngMil) _lblIngMil->SetText("");
        // At the end time the clock shows zero for half a second, then the server is asked for an
        // update and the loop ends. The research is not finished here; that waits for the reply in
        // HandlePakcetResearchUpdate.
        if (LabRules::IsDue(research->EndTime, now)) {
            _lblIngTime->SetText("00:00:00");
            co_await Seconds(0.5f);
            C2WPacket::Send_C2W_RESEARCH_UPDATE(Common::Store().AccessToken, Common::Store().WID);
            co_return;
        }
        // The subtraction is unsigned, so it relies on the due check above having left already
        // when the end time is past. An end at 1000 and now 990 leaves 10 seconds.
        _lblIngTime->SetText(Common::ConvertSecToTimeString(research->EndTime - now));
        co_await NextFrame();
    }
}

// Takes the running research from the reply and replaces both start areas with the countdown. It
// must be stored before RestartCountdown, whose loop ends at once without it.
void Panel_ResearchLab::HandlePakcetResearchBegin(W2C_RESEARCH_BEGIN& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    _researchIng = reply.result->NewInfo;
    _goIng->SetActive(true);
    _goTeck->SetActive(false);
    _goRobot->SetActive(false);
    RestartCountdown();
}

void Panel_ResearchLab::HandlePakcetResearchCancel(W2C_RESEARCH_CANCEL& reply) {
    ShowWaitMessage(false, false);
    // A reply for a research other than the one shown changes nothing beyond lifting the wait
    // message.
    if (reply.result->ErrorCode != 0 || !_researchIng || reply.result->UID != _researchIng->UID) return;
    _goIng->SetActive(false);
    StopCountdown();
    ShowIdleArea();
}

void Panel_ResearchLab::HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply) {
    ShowWaitMessage(false, false);
    const ResearchUpdateResult& result = *reply.result;
    if (result.ErrorCode != 0 || result.UpdateResearchList.empty() || !_researchIng) return;
    const uint64_t uid = _researchIng->UID;
    // Only the shown research counts, and only with status 1; other records in the reply do not
    // finish it.
    const bool finished = std::ranges::any_of(result.UpdateResearchList, [&](const Shared<ResearchInfo>& record) {
        return record && record->UID == uid && record->Status == 1;
    });
    if (finished) FinishShownResearch();
}

// Success alone finishes the shown research; unlike the update reply, no record is compared.
void Panel_ResearchLab::HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0 || !_researchIng) return;
    FinishShownResearch();
}

// Needs _researchIng to be set, which both callers test before the call.
void Panel_ResearchLab::FinishShownResearch() {
    _goIng->SetActive(false);
    StopCountdown();
    const Shared<Table_Research> row = Common::Store().GetTableResearch(_researchIng->ResearchKeyString);
    // Without a table row only the popup is left out; the tab still leaves the countdown.
    if (row) {
        if (const Ref<Object> popup = WorldUi::Open(Panel_ResearchLabComplete::kTemplate, FirstUIRootObject())) {
            popup->Get<Panel_ResearchLabComplete>()->SetResearchComplete(
                Localization::Format(kCompletedText, row->Research_Name), row);
        }
    }
    ShowIdleArea();
    // The open tab is run again, because a finished research can change which nodes are complete
    // or open.
    RunTab(_eTabType);
}

}  // namespace corvane
