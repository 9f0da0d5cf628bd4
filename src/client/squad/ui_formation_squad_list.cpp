/*
 * Draws one squad row and keeps its exploration strip current. SetSquadInfo hands over the squad
 * and its number, Start draws the row from them and the data store, and from then on only the
 * strip and the selection mark change. The strip is matched again by squad number whenever the row
 * is enabled or an exploration reply succeeds, and a routine counts its time down. The buttons
 * send requests under the wait overlay, which the reply handlers take down.
 */
#include "client/squad/ui_formation_squad_list.h"
#include "client/squad/squad_scene.h"

#include <cstdlib>

#include "client/app/event_manager.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/char_type_go.h"
#include "client/inventory/inven_core_view.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/exploration_popups.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIFormationSquadList);

namespace {}  // namespace

void UIFormationSquadList::Describe(Binder<UIFormationSquadList>& b) {
    b.FIELD(_lblSquadNum).FIELD(_lblSquadPower).FIELD(_lblSquadResourceMetal).FIELD(_lblSquadResourceNut);
    b.FIELD(_lblSquadResourcePower).FIELD(_goLock).FIELD(_goSqaudSlot).FIELD(_goSelect).FIELD(_listGoPc);
    b.FIELD(_listLblLv).FIELD(_listSprPCIcon).FIELD(_listSprGrade).FIELD(_listGoType).FIELD(_listInvenCoreView);
    b.FIELD(_goExplorationRoot).FIELD(_lblStageNumber).FIELD(_lblRemainTime).FIELD(_goCollectEnabled);
    b.FIELD(_goCollectDisabled);
    b.METHOD(OnBtnSelect).METHOD(OnBtnLock).METHOD(OnBtnExplorComplete).METHOD(OnBtnExplorCancel);
}

void UIFormationSquadList::Start() {
    RefreshSqaudInfo();
    EventManager::StartListening(this, &UIFormationSquadList::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &UIFormationSquadList::HandlePakcetExplorationIngInfo);
    EventManager::StartListening(this, &UIFormationSquadList::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &UIFormationSquadList::HandlePakcetExplorationCancel);
}

void UIFormationSquadList::OnEnable() {
    // An enable before Start is skipped, because Start refreshes the strip itself. Later ones pick
    // up explorations that began or ended while the row was hidden.
    if (HasStarted()) RefreshExplorationInfo();
}

void UIFormationSquadList::OnDestroy() {
    EventManager::StopListening(this);
    _coExplorTime.Stop();
}

// Only keeps the values. The members are drawn once, in Start, so this has to be called before it.
void UIFormationSquadList::SetSquadInfo(Shared<SquadInfo> squad, int32_t squadIndex) {
    _squadInfo = std::move(squad);
    _squadIndex = squadIndex;
}

void UIFormationSquadList::SetSelect(bool select) {
    _selected = select;
    _goSelect->SetActive(select);
}

// A row drawn for the first time when its list opens keeps the mark that it was given while still hidden.
void UIFormationSquadList::RefreshSqaudInfo() {
    _goSelect->SetActive(_selected);
    // The row starts out in the locked look with all places hidden, and only what the squad really
    // has is turned on below.
    _goSqaudSlot->SetActive(false);
    _goLock->SetActive(true);
    for (const Ref<Object>& place : _listGoPc) place->SetActive(false);
    for (const Ref<CharTypeGo>& marks : _listGoType) marks->HideAll();
    _lblSquadNum->SetText(std::to_string(_squadIndex));
    // A number without a squad stays locked, but its strip is still brought up to date.
    if (!_squadInfo) return RefreshExplorationInfo();
    _goLock->SetActive(false);
    _goSqaudSlot->SetActive(true);
    const DataManager& store = Common::Store();
    size_t place = 0;
    for (const Shared<SquadSlotInfo>& cell : _squadInfo->SquadSlotList) {
        // The place moves on only after a member was drawn, which packs the row: cells holding 0,
        // 7, 0, 9 fill places 0 and 1. A member that the store does not know takes no place
        // either.
        if (cell->PCId == 0 || place >= _listGoPc.size()) continue;
        const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId);
        if (!pc) continue;
        _listGoPc[place]->SetActive(true);
        // Each list is checked against its own length, so a row bound with fewer icons or labels
        // than places still draws the rest.
        if (pc->CurrentSkin() && place < _listSprPCIcon.size())
            SetInvenIcon(*_listSprPCIcon[place], pc->CurrentSkin()->PCInvenIconID);
        if (place < _listLblLv.size()) _listLblLv[place]->SetText("Lv." + std::to_string(pc->Level));
        if (place < _listSprGrade.size()) SetGradeTag(*_listSprGrade[place], pc->Grade);
        if (place < _listGoType.size())
            _listGoType[place]->ShowClass(pc->PCTable() ? pc->PCTable()->ActorClassType : 0);
        if (place < _listInvenCoreView.size()) _listInvenCoreView[place]->ShowCoreView(*pc);
        ++place;
    }
    _lblSquadPower->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*_squadInfo)));
    int32_t metal = 0, nutrient = 0, power = 0;
    Common::GetRequireResource(*_squadInfo, metal, nutrient, power);
    // Only the size of each amount is shown: -120 reads as 120.
    _lblSquadResourceMetal->SetText(std::to_string(std::abs(metal)));
    _lblSquadResourceNut->SetText(std::to_string(std::abs(nutrient)));
    _lblSquadResourcePower->SetText(std::to_string(std::abs(power)));
    RefreshExplorationInfo();
}

void UIFormationSquadList::RefreshExplorationInfo() {
    // Everything is reset before the search, so that without a match the strip stays hidden and no
    // countdown of an earlier exploration runs on.
    _goExplorationRoot->SetActive(false);
    _explorInfo = nullptr;
    _coExplorTime.Stop();
    if (_squadIndex < 0 || !Common::HasStore()) return;
    for (const Shared<ExplorationInfo>& exploration : Common::Store().GetExplorationInfo()) {
        // Both sides are compared as signed 64-bit numbers. The first exploration with this row's
        // number wins.
        if (static_cast<int64_t>(exploration->SquadIndex) != _squadIndex) continue;
        _explorInfo = exploration;
        _coExplorTime = StartRoutine(CoExplorTime());
        return;
    }
}

Routine UIFormationSquadList::CoExplorTime() {
    _goExplorationRoot->SetActive(true);
    if (const Shared<Table_MapStage> stage = Common::Store().GetTableChapterStage(_explorInfo->StageKeyString))
        _lblStageNumber->SetText(stage->StageIdxString);
    // Goes on ticking after the time is up, with zero shown and the collect look on, until a
    // refresh or the row's end stops it.
    while (_explorInfo) {
        const uint64_t now = Common::Store().GetDBTimestamp();
        // Both times are unsigned, so the difference is taken only while the end is not yet past.
        // With an end of 1000, second 990 shows 10 left, second 1000 shows zero with the button
        // still off, and second 1001 turns it on.
        const bool over = _explorInfo->EndTime < now;
        _lblRemainTime->SetText(Common::ConvertSecToTimeString(over ? uint64_t{0} : _explorInfo->EndTime - now));
        _goCollectEnabled->SetActive(over);
        _goCollectDisabled->SetActive(!over);
        co_await Seconds(1);
    }
}

void UIFormationSquadList::OnBtnSelect() {
    callbackSelect();
}

void UIFormationSquadList::OnBtnLock() {
    callbackLock();
}

void UIFormationSquadList::OnBtnExplorComplete() {
    // The time is not checked here; the request goes out for whatever exploration the strip shows.
    if (!_explorInfo) return;
    const DataManager& store = Common::Store();
    ShowSceneWait(true);
    C2WPacket::Send_C2W_EXPLORATION_REWARD(store.AccessToken, store.WID, _explorInfo->StageKeyString);
}

// Ending an exploration early asks first; the popup's OK keeps the squad out, its cancel calls it home.
void UIFormationSquadList::OnBtnExplorCancel() {
    if (!_explorInfo) return;
    const Ref<Panel_ExplorationCancel> popup = WorldUi::OpenScreen<Panel_ExplorationCancel>();
    if (!popup) return;
    // The key is copied because a refresh can replace or clear _explorInfo while the popup is
    // open. The callback then needs nothing from this row.
    const std::string stageKey = _explorInfo->StageKeyString;
    popup->SetMessage(nullptr, Unowned([stageKey] {
                          const DataManager& store = Common::Store();
                          ShowSceneWait(true);
                          C2WPacket::Send_C2W_EXPLORATION_CANCEL(store.AccessToken, store.WID, stageKey);
                      }));
}

// The reply is not matched to a squad: each listening row hears it and looks up its own
// exploration again. The overlay goes on an error as well, or the screen would stay blocked.
void UIFormationSquadList::HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationInfo();
}

// Unlike the other three handlers, this one leaves the wait overlay as it is.
void UIFormationSquadList::HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply) {
    if (reply.result->ErrorCode == 0) RefreshExplorationInfo();
}

void UIFormationSquadList::HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationInfo();
}

void UIFormationSquadList::HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationInfo();
}

}  // namespace corvane
