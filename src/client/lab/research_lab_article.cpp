/*
 * Shows researches as nodes on the lines of a tree, and the conditions for unlocking as text. A
 * line hides its slots when created and switches on the one that a row's position names, whose
 * SetCallBack fills it from the store. After that an enabled node follows the replies about
 * beginning, cancelling, updating and using items, picking out its own by research key or UID.
 * UIResearchCondition stands apart: it writes a quest's progress and reports whether LabRules
 * counts it as met.
 */
#include "client/lab/research_lab_article.h"

#include "client/app/event_manager.h"
#include "client/datastore/data_manager.h"
#include "client/lab/model/lab_rules.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIResearchLabArticle);
REGISTER_COMPONENT(UIResearchLabArticleLine);
REGISTER_COMPONENT(UIResearchCondition);

namespace {

constexpr uint8_t kCompleted = 1;

// UID and status must match on the same record, so a research that is listed with another status
// does not count. Null records are skipped.
bool ListsCompleted(const Records<corvane::ResearchInfo>& list, uint64_t uid) {
    return std::ranges::any_of(list, [&](const Shared<corvane::ResearchInfo>& record) {
        return record && record->UID == uid && record->Status == kCompleted;
    });
}

}  // namespace

void UIResearchLabArticle::Describe(Binder<UIResearchLabArticle>& b) {
    b.FIELD(_sprResearchIcon)
        .FIELD(_lblResearchName)
        .FIELD(_goSelect)
        .OPTIONAL(_btnArticle)
        .FIELD(_goResearchComplete)
        .FIELD(_goResearchIng)
        .FIELD(_goRobotBg)
        .FIELD(_goFaBg)
        .OPTIONAL(_goLock)
        .METHOD(OnBtnClick);
}

const std::string& UIResearchLabArticle::Key() const {
    // The key is returned by reference, so the case without a row needs a string that outlives the
    // call.
    static const std::string kNone;
    return TableResearch ? TableResearch->Key : kNone;
}

// The row must not be null, as it is read at once. A node can be filled again: the running record
// and both marks are reset before the new state is looked up.
void UIResearchLabArticle::SetCallBack(Shared<Table_Research> row, std::function<void(UIResearchLabArticle&)> tapped) {
    TableResearch = std::move(row);
    callback = std::move(tapped);
    const DataManager& store = Common::Store();
    const Table_Research& research = *TableResearch;
    WorldUi::SetSprite(_sprResearchIcon, research.Research_Icon);
    _lblResearchName->SetText(research.Research_Name);
    _isLock = !store.IsResearchUnLock(research.Unlock_Condition);
    ResearchInfo = store.GetResourceSearchInfo(research.Key);
    ResearchInfoing = nullptr;
    _goResearchIng->SetActive(false);
    _goResearchComplete->SetActive(false);
    // A record in the store means the research is done, and then the running ones are not
    // searched. Otherwise the node turns grey and gets the running mark if the store lists it as
    // under way.
    if (ResearchInfo) {
        ShowCompleted();
    } else {
        SetGrey(true);
        ResearchInfoing = store.IsResearchIng(research.Key);
        if (ResearchInfoing) {
            _goResearchIng->SetActive(true);
            _researchingUID = ResearchInfoing->UID;
        }
    }
    const bool robot = research.Research_Category == static_cast<int32_t>(RESEARCH_CATEGORY::ROBOT_TECH);
    _goRobotBg->SetActive(robot);
    _goFaBg->SetActive(!robot);
}

// Changes both marks together, so the running mark never stays on beside the completed one.
// SetCallBack and two of the reply handlers share it.
void UIResearchLabArticle::ShowCompleted() {
    _goResearchIng->SetActive(false);
    _goResearchComplete->SetActive(true);
    SetGrey(false);
}

// A research not yet done is drawn grey.
void UIResearchLabArticle::SetGrey(bool grey) {
    _sprResearchIcon->SetGrey(grey);
}

void UIResearchLabArticle::SetSelect(bool selected) {
    _goSelect->SetActive(selected);
}

void UIResearchLabArticle::OnBtnClick() {
    if (callback) {
        // A copy is called because the callback may fill this node again through SetCallBack,
        // which would replace the function while it runs.
        const auto tapped = callback;
        tapped(*this);
    }
}

// Listening lasts only while the node is enabled. A hidden slot hears nothing and gets its state
// from the store when SetCallBack fills it.
void UIResearchLabArticle::OnEnable() {
    EventManager::StartListening(this, &UIResearchLabArticle::HandlePakcetResearchBegin);
    EventManager::StartListening(this, &UIResearchLabArticle::HandlePakcetResearchCancel);
    EventManager::StartListening(this, &UIResearchLabArticle::HandlePakcetResearchUpdate);
    EventManager::StartListening(this, &UIResearchLabArticle::HandlePakcetResearchUseItem);
}

void UIResearchLabArticle::OnDisable() {
    EventManager::StopListening(this);
}

void UIResearchLabArticle::OnDestroy() {
    EventManager::StopListening(this);
}

// Matched by research key, since the UID is first learnt from this reply. It is kept so that a
// later cancel, which names only the UID, can find the node.
void UIResearchLabArticle::HandlePakcetResearchBegin(W2C_RESEARCH_BEGIN& reply) {
    const ResearchBeginResult& result = *reply.result;
    if (result.ErrorCode != 0 || !result.NewInfo || result.NewInfo->ResearchKeyString != Key()) return;
    _goResearchIng->SetActive(true);
    _researchingUID = result.NewInfo->UID;
}

void UIResearchLabArticle::HandlePakcetResearchCancel(W2C_RESEARCH_CANCEL& reply) {
    // A UID of 0 stands for no research, so a node that never ran one does not answer a reply
    // carrying 0.
    if (reply.result->ErrorCode != 0 || reply.result->UID != _researchingUID || _researchingUID == 0) return;
    _goResearchIng->SetActive(false);
}

void UIResearchLabArticle::HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply) {
    const ResearchUpdateResult& result = *reply.result;
    if (result.ErrorCode != 0 || !ResearchInfoing) return;
    // The reply brings a list, and only the record with this node's UID matters here.
    if (ListsCompleted(result.UpdateResearchList, ResearchInfoing->UID)) ShowCompleted();
}

void UIResearchLabArticle::HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply) {
    const ResearchUseItemResult& result = *reply.result;
    if (result.ErrorCode != 0 || !result.SuccessInfo || result.SuccessInfo->ResearchKeyString != Key()) return;
    ShowCompleted();
}

void UIResearchLabArticleLine::Describe(Binder<UIResearchLabArticleLine>& b) {
    b.FIELD(_listGoLabArticle);
}

void UIResearchLabArticleLine::OnCreate() {
    // Slots stay hidden until a row claims them, which leaves gaps in a line where no research
    // stands.
    for (const Ref<UIResearchLabArticle>& slot : _listGoLabArticle) slot->GetObject()->SetActive(false);
}

Ref<UIResearchLabArticle> UIResearchLabArticleLine::ActiveResearchLabArticle(
    const Shared<Table_Research>& row, std::function<void(UIResearchLabArticle&)> tapped) {
    // Positions count from 1, so position 1 is slot 0. Position 0 or one beyond the last slot
    // yields null, which the caller has to expect. Two rows with the same position share a slot,
    // and the later one replaces the earlier.
    const int32_t slot = row->Research_Pos_Row - 1;
    if (slot < 0 || slot >= static_cast<int32_t>(_listGoLabArticle.size())) return nullptr;
    const Ref<UIResearchLabArticle>& node = _listGoLabArticle[static_cast<size_t>(slot)];
    node->GetObject()->SetActive(true);
    node->SetCallBack(row, [tapped = std::move(tapped)](UIResearchLabArticle& article) { tapped(article); });
    return node;
}

void UIResearchCondition::Describe(Binder<UIResearchCondition>& b) {
    b.FIELD(_lblTitle).FIELD(_lblState);
}

// The colours follow the count, but the result follows the record's status, so the two can
// disagree. Without a record the count is 0 and LabRules gets no status.
bool UIResearchCondition::SetResearchCondition(const Table_Quest& quest) {
    const Shared<ClientQuestInfo> record = Common::Store().GetQuest(quest.Key);
    const int64_t count = record ? record->IngCount : 0;
    const int64_t target = quest.QuestCompleteValue;
    const std::string of = " / " + std::to_string(target);
    // At 3 of 10 the title is dimmed, the 3 is red and the rest white; at 10 of 10 everything is
    // green. A negative target always takes the green branch.
    if (target >= 0 && count < target) {
        _lblTitle->SetText("[c][ffffff7D]" + quest.QuestDesc + "[-][/c]");
        _lblState->SetText("[c][ff0000]" + std::to_string(count) + "[-][/c][c][ffffff]" + of + "[-][/c]");
    } else {
        _lblTitle->SetText("[c][8af500]" + quest.QuestDesc);
        _lblState->SetText("[c][8af500]" + std::to_string(count) + "[-][/c][c][8af500]" + of + "[-][/c]");
    }
    return LabRules::QuestMet(record ? std::optional<uint8_t>(record->Status) : std::nullopt);
}

void UIResearchCondition::SetResearchUnLockCondition(std::string_view text) {
    // Hiding the state label also tells GetCondition to return the title alone.
    _lblState->GetObject()->SetActive(false);
    _lblTitle->SetText(text);
}

std::string UIResearchCondition::GetCondition() const {
    std::string condition = _lblTitle->Text();
    if (_lblState->GetObject()->IsActive()) condition += "      " + _lblState->Text();
    return condition;
}

}  // namespace corvane
