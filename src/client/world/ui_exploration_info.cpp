/*
 * Drives the exploration block of one stage through three states, idle, exploring and complete,
 * each with a root object of its own. SetStage supplies the stage key, with which the countdown
 * and the buttons look up the store's record and the reply handlers pass over other stages. The
 * buttons only open screens or send requests; the state changes when a reply arrives or when the
 * countdown runs out. The handlers stay registered from Start to OnDestroy.
 */
#include "client/world/ui_exploration_info.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/exploration_popups.h"
#include "client/world/panel_resource_research.h"
#include "client/world/sortie_checks.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIExplorationReward);
REGISTER_COMPONENT(UIExplorationInfo);

namespace {

constexpr int kNotClearedYet = 110;

// Recall and collection turn the wait message on before they send. Their reply handlers turn it
// off before they check anything, so a reply with an error does not leave it standing.
void SceneWait(bool show) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(show);
}

}  // namespace

void UIExplorationReward::Describe(Binder<UIExplorationReward>& b) {
    b.FIELD(_sprRewardIcon).FIELD(_lblRewardCount);
}

void UIExplorationReward::SetExplorationReward(const Table_ItemConsumable& item, int count) {
    WorldUi::SetSprite(_sprRewardIcon, item.ImgName);
    _lblRewardCount->SetText("x " + Common::ConvertCommaNumber(count));
    WorldUi::SetTooltip(_sprRewardIcon->GetObject(), item.ItemName);
}

void UIExplorationInfo::Describe(Binder<UIExplorationInfo>& b) {
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_lblExplorationTime).FIELD(_goComplete);
    // Of the bound fields only the animator is optional, so callers of GetAnimator must expect an
    // empty reference.
    b.FIELD(_goExploring).FIELD(_goGoExploration).FIELD(_lblExpSquadIndex).FIELD(_texExpIcon).OPTIONAL(_animator);
    b.FIELD(_goNoneTicket).FIELD(_tbReward);
    b.METHOD(OnBtnExpeditionEnter).METHOD(OnBtnExpeditionCancel).METHOD(OnBtnExpeditionFinish);
}

void UIExplorationInfo::OnCreate() {
    _goComplete->SetActive(false);
}

void UIExplorationInfo::Start() {
    // Until this is set OnEnable does nothing, so the first countdown begins with the Show below
    // and later ones with each new enabling.
    _started = true;
    EventManager::StartListening(this, &UIExplorationInfo::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &UIExplorationInfo::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &UIExplorationInfo::HandlePakcetExplorationCancel);
    EventManager::StartListening(this, &UIExplorationInfo::HandlePakcetExplorationIngInfo);
    Show();
}

void UIExplorationInfo::OnEnable() {
    if (_started) Show();
}

void UIExplorationInfo::OnDestroy() {
    EventManager::StopListening(this);
}

// Writes the full duration into the time label and picks the idle or exploring state, but starts
// no countdown; that is left to Show. An unknown key is stored too, and the method then returns
// before it touches the labels.
void UIExplorationInfo::SetStage(const std::string& stageKey) {
    _stageIndex = stageKey;
    _mapStage = WorldUi::Store().GetTableChapterStage(stageKey);
    if (!_mapStage) return;
    SetResources(_mapStage->GetMetal, _mapStage->GetNutrient, _mapStage->GetPower);
    _lblExplorationTime->SetText(Common::ConvertSecToTimeString(_mapStage->GetTimeNeeds));
    SetTicket();
    SetExplorationInfo(WorldUi::Store().GetExplorationInfo(stageKey));
}

UIExplorationInfo& UIExplorationInfo::SetResources(int metal, int nutrient, int power) {
    _lblMetal->SetText(Common::ConvertCommaNumber(metal));
    _lblNutrient->SetText(Common::ConvertCommaNumber(nutrient));
    _lblPower->SetText(Common::ConvertCommaNumber(power));
    return *this;
}

void UIExplorationInfo::SetTicket() {
    // The mark goes up before the checks, so an early return leaves an emptied list with the mark
    // showing.
    _goNoneTicket->SetActive(true);
    const Ref<Object> list = _tbReward->GetObject();
    // Runs from the last child to the first, because a child destroyed at once may shift the
    // indices of those behind it, and a rising index would then step over some.
    for (int i = list->ChildCount() - 1; i >= 0; --i) list->Child(i)->DestroyNow();
    const DataManager& store = WorldUi::Store();
    const Shared<Table_Reward> tickets = _mapStage ? store.GetTableReward(_mapStage->TicketReward1) : nullptr;
    // Keys and counts are parallel lists. Lists of unequal length are treated as no ticket at all,
    // which keeps ItemCount[k] below within range.
    if (!tickets || tickets->ItemIndexString.empty() || tickets->ItemIndexString.size() != tickets->ItemCount.size()) {
        return;
    }
    _goNoneTicket->SetActive(false);
    for (size_t k = 0; k < tickets->ItemIndexString.size(); ++k) {
        const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(tickets->ItemIndexString[k]);
        // A key without a consumable row is left out, and the other tickets still show.
        if (!item) continue;
        const Ref<Object> cell = WorldUi::Open(UIExplorationReward::kTemplate, list);
        if (cell) cell->Get<UIExplorationReward>()->SetExplorationReward(*item, tickets->ItemCount[k]);
    }
    // The layout is computed once, after the last cell is in the list.
    _tbReward->Reposition();
}

// Null means that the store has no exploration for the stage, and shows the idle state. Here
// _explorationInfo is written only for a real record.
void UIExplorationInfo::SetExplorationInfo(Shared<ExplorationInfo> info) {
    if (!info) return ShowIdle();
    _explorationInfo = std::move(info);
    WorldUi::SetSprite(_texExpIcon,
                       WorldUi::Store().GetSquadLeaderSpriteName(static_cast<uint8_t>(_explorationInfo->SquadIndex)));
    _lblExpSquadIndex->SetText(Format("{0:00}", _explorationInfo->SquadIndex));
    // An exploration that has already ended is shown as running as well; the first pass of
    // Countdown then switches it to complete.
    ShowExploring();
}

void UIExplorationInfo::ShowIdle() {
    _goGoExploration->SetActive(true);
    _goExploring->SetActive(false);
    _goComplete->SetActive(false);
}

void UIExplorationInfo::ShowExploring() {
    _goGoExploration->SetActive(false);
    _goExploring->SetActive(true);
    _goComplete->SetActive(false);
}

void UIExplorationInfo::SetFinish() {
    _goGoExploration->SetActive(false);
    _goExploring->SetActive(false);
    _goComplete->SetActive(true);
}

void UIExplorationInfo::Show() {
    // The old countdown has to stop first, or two of them would write the same label. Without a
    // record none is started, and the label keeps its text.
    StopAllRoutines();
    if (const Shared<ExplorationInfo> info = WorldUi::Store().GetExplorationInfo(_stageIndex)) {
        StartRoutine(Countdown(info));
    }
}

// Shows a zero time from the second of the end on, and offers collection one second later.
Routine UIExplorationInfo::Countdown(Shared<ExplorationInfo> info) {
    // The coroutine holds its own share of the record, which therefore stays alive across the
    // waits even if the store lets go of it.
    while (true) {
        const uint64_t now = WorldUi::Now();
        // The comparison is strict: with an EndTime of 100, a now of 99 shows one second, 100
        // shows zero, and 101 finishes. It also keeps the unsigned subtraction below from wrapping
        // round to a huge time.
        if (info->EndTime < now) {
            _lblExplorationTime->SetText(Common::ConvertSecToTimeString(uint64_t{0}));
            SetFinish();
            co_return;
        }
        _lblExplorationTime->SetText(Common::ConvertSecToTimeString(info->EndTime - now));
        // The wait only sets the pace. The remaining time is worked out from the clock on each
        // pass, so late wake-ups do not add up to an error.
        co_await RealSeconds(1);
    }
}

// Sends no request itself. A stage with clear info opens the dispatch screen, and any other gets a
// message with its name; the start of an exploration comes back through
// HandlePakcetExplorationEnter.
void UIExplorationInfo::OnBtnExpeditionEnter() {
    if (_panelBase && SortieChecks::IsCheckEtcItemInven(*_panelBase, "")) return;
    if (!GameManager::Instance()->MapStage) return;
    if (WorldUi::Store().GetStageClearInfo(std::string_view(_stageIndex))) {
        if (const Ref<Panel_ResourceResearch> screen = WorldUi::OpenScreen<Panel_ResourceResearch>()) {
            screen->SetStageIndex(_stageIndex);
        }
        return;
    }
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
        scene->ShowMessage(Localization::Format(std::to_string(kNotClearedYet), _mapStage ? _mapStage->StageName : ""),
                           "", MessageType::OK, nullptr, nullptr, true);
    }
}

void UIExplorationInfo::OnBtnExpeditionCancel() {
    if (!GameManager::Instance()->MapStage) return;
    const Shared<ExplorationInfo> info = WorldUi::Store().GetExplorationInfo(_stageIndex);
    if (!info) return;
    // Such a record goes to collection instead of the recall question. Status 1 is also what
    // HandlePakcetExplorationIngInfo demands before it collects.
    if (info->Status == 1 && info->EnterTime <= WorldUi::Now()) return OnBtnExpeditionFinish();
    const Ref<Panel_ExplorationCancel> question = WorldUi::OpenScreen<Panel_ExplorationCancel>();
    if (!question) return;
    // The callback carries its own copy of the key, so a late answer recalls the stage that was
    // asked about, even if SetStage has changed _stageIndex meanwhile. Of the two callbacks, only
    // the second sends.
    const std::string stageKey = _stageIndex;
    question->SetMessage(Unowned([] {}), Unowned([stageKey] {
                             SceneWait(true);
                             C2WPacket::Send_C2W_EXPLORATION_CANCEL(WorldUi::Token(), WorldUi::Wid(), stageKey);
                         }));
}

// The server says when an exploration is over: the widget asks for the list and collects on its answer.
void UIExplorationInfo::OnBtnExpeditionFinish() {
    if (!GameManager::Instance()->MapStage || !_explorationInfo) return;
    // The press counts from the very second of the end: with an EndTime of 100 it is refused at 99
    // and goes through at 100.
    if (_explorationInfo->EndTime > WorldUi::Now()) return;
    // Marks the coming list as asked for here. Without the flag, HandlePakcetExplorationIngInfo
    // would start a collection on a list requested for another purpose.
    _bSendPacket = true;
    C2WPacket::Send_C2W_EXPLORATION_INGINFO(WorldUi::Token(), WorldUi::Wid());
}

void UIExplorationInfo::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply) {
    SceneWait(false);
    const Shared<ExplorationInfo>& entered = reply.result->EnterInfo;
    if (reply.result->ErrorCode != 0 || !entered || entered->StageKeyString != _stageIndex) return;
    // The record shown is the store's and not the reply's, so the store must have taken the reply
    // in before this handler runs.
    SetExplorationInfo(WorldUi::Store().GetExplorationInfo(_stageIndex));
    StopAllRoutines();
    if (_explorationInfo) StartRoutine(Countdown(_explorationInfo));
}

void UIExplorationInfo::HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply) {
    SceneWait(false);
    if (reply.result->ErrorCode != 0 || reply.result->StageKeyString != _stageIndex) return;
    // Stopping comes first, since a countdown still running would overwrite the full duration
    // written next and could later switch the idle block to complete.
    StopAllRoutines();
    if (_mapStage) _lblExplorationTime->SetText(Common::ConvertSecToTimeString(_mapStage->GetTimeNeeds));
    ShowIdle();
}

void UIExplorationInfo::HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply) {
    SceneWait(false);
    if (reply.result->ErrorCode != 0 || reply.result->StageKeyString != _stageIndex) return;
    // As after a collection, the countdown must be gone before the label returns to the stage's
    // full duration.
    StopAllRoutines();
    if (_mapStage) _lblExplorationTime->SetText(Common::ConvertSecToTimeString(_mapStage->GetTimeNeeds));
    ShowIdle();
}

void UIExplorationInfo::HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply) {
    if (reply.result->ErrorCode != 0 || !_bSendPacket || !_explorationInfo) return;
    // The flag is used up before the status is checked, so if the fresh record is not ready yet,
    // the player has to press again.
    _bSendPacket = false;
    const Shared<ExplorationInfo> stored = WorldUi::Store().GetExplorationInfo(_stageIndex);
    if (!stored || stored->Status != 1) return;
    SceneWait(true);
    C2WPacket::Send_C2W_EXPLORATION_REWARD(WorldUi::Token(), WorldUi::Wid(), _stageIndex);
}

}  // namespace corvane
