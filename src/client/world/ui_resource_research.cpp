/*
 * Presents one squad as a selectable row and supplies the figures by which a screen can judge it.
 * SetSquadInfo stores the squad, draws its leader and caches the average level, while the head
 * count and the squad index are worked out from the stored squad on each call. Presses go out
 * through two callbacks, and only while a squad is set. Whether the row is selected is kept in its
 * mark objects and not in a field.
 */
#include "client/world/ui_resource_research.h"

#include <algorithm>

#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/model/squad_records.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIResourceResearch);

namespace {

constexpr int kNotAvailable = 225;
constexpr int kBeingRepaired = 654;
constexpr int kWrecked = 655;

void SceneBox(int text) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
        scene->ShowMessage(Localization::Get(text), "", MessageType::OK, nullptr, nullptr, true);
    }
}

}  // namespace

void UIResourceResearch::Describe(Binder<UIResourceResearch>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber);
    b.FIELD(_goEmpty).FIELD(_goSelect).FIELD(_goLock).FIELD(_goSelected).FIELD(_goFinding).FIELD(_goLevelLack);
    b.FIELD(_goPersonLack).FIELD(_goRestoreing).FIELD(_goDie).FIELD(_boxCollider);
    b.METHOD(OnSelectPC).METHOD(OnRemoveSelectPC).METHOD(OnBtnLock).METHOD(OnBtnDie).METHOD(OnBtnRestoreing);
}

void UIResourceResearch::OnDestroy() {
    _calbackSelect = nullptr;
}

void UIResourceResearch::SetSquadIndex(int32_t number) {
    _lblSquadNumber->SetText(std::to_string(number));
}

// The first number given stays on the row, so that the order it was listed in does not change with its squad.
void UIResourceResearch::SetSquadInfo(Shared<SquadInfo> squad, int32_t selectSquadNumber) {
    _squadInfo = std::move(squad);
    // Zero stands for no order yet. After a first call with 3, a later call with 5 changes nothing
    // here, while a first call with 0 leaves the order open for the next one.
    if (_squadOrder == 0) {
        _lblSelectSquadNumber->SetText(std::to_string(selectSquadNumber));
        _squadOrder = selectSquadNumber;
    }
    if (!_squadInfo) {
        _goEmpty->SetActive(true);
        _texPCIcon->GetObject()->SetActive(false);
        _lblSelectSquadNumber->GetObject()->SetActive(false);
        return;
    }
    _lblSelectSquadNumber->GetObject()->SetActive(false);
    // Filling the row clears the lock, so a screen that wants it locked must call LockActive after
    // SetSquadInfo.
    _goLock->SetActive(false);
    _goEmpty->SetActive(false);
    _texPCIcon->GetObject()->SetActive(true);
    const auto leaderCell = std::ranges::find_if(_squadInfo->SquadSlotList, [&](const Shared<SquadSlotInfo>& cell) {
        return cell->PCId == _squadInfo->LeaderPCID;
    });
    const DataManager& store = WorldUi::Store();
    // A PCId of 0 marks an empty slot. A LeaderPCID of 0 would match such a slot, so the match
    // alone does not prove that there is a leader.
    const Shared<ClientPcInfo> leader = leaderCell != _squadInfo->SquadSlotList.end() && (*leaderCell)->PCId != 0
                                            ? store.GetMyPCClient((*leaderCell)->PCId)
                                            : nullptr;
    if (!leader) {
        WorldUi::SetSprite(_texPCIcon, "");
        // The dash stands for a level that was not worked out, as the return comes before
        // _averageLevel is computed.
        _lblAttack->SetText("-");
        return;
    }
    const Shared<Table_CharSkin>& skin = leader->CurrentSkin();
    WorldUi::SetSprite(_texPCIcon, skin ? std::string_view(skin->PCInvenIconID) : std::string_view());
    // The store answers -1 when the character has no squad number; the label then keeps what
    // SetSquadIndex gave it.
    if (const int32_t number = store.GetSquadNumber(leader->PCId); number != -1) {
        _lblSquadNumber->SetText(std::to_string(number));
    }
    int32_t levels = 0;
    int32_t members = 0;
    for (const Shared<SquadSlotInfo>& cell : _squadInfo->SquadSlotList) {
        if (cell->PCId == 0) continue;
        // An occupied slot whose character the store does not know adds no level but still counts
        // as a member, which lowers the average.
        if (const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId)) levels += pc->Level;
        ++members;
    }
    // Integer division drops the fraction: levels of 40 and 35 give 75 / 2 = 37.
    _averageLevel = members == 0 ? 0 : levels / members;
    _lblAttack->SetText(std::to_string(_averageLevel));
}

int32_t UIResourceResearch::GetPersonCount() const {
    if (!_squadInfo) return 0;
    return static_cast<int32_t>(std::ranges::count_if(
        _squadInfo->SquadSlotList, [](const Shared<SquadSlotInfo>& cell) { return cell->PCId != 0; }));
}

uint8_t UIResourceResearch::GetSquadIndex() const {
    // Without a squad the answer is 0. The cast keeps the low 8 bits, so an index has to stay
    // within 0 to 255 to come through unchanged.
    return _squadInfo ? static_cast<uint8_t>(_squadInfo->SquadIndex) : 0;
}

void UIResourceResearch::OnSelectPC() {
    // The callback's result is ignored and the marks stay as they are; the screen has to call
    // SetSelected itself.
    if (_calbackSelect && _squadInfo) _calbackSelect();
}

void UIResourceResearch::OnRemoveSelectPC() {
    if (_callbackRemove && _squadInfo) _callbackRemove();
}

void UIResourceResearch::SetSelected(bool selected) {
    // Both marks must change together, because IsSelect reads only _goSelect.
    _goSelected->SetActive(selected);
    _goSelect->SetActive(selected);
}

bool UIResourceResearch::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void UIResourceResearch::LockActive(bool locked) {
    _goLock->SetActive(locked);
}

void UIResourceResearch::HideConllider() {
    _boxCollider->SetEnabled(false);
}

void UIResourceResearch::OnBtnLock() {
    // Opens a message box directly, so this message does not depend on a current scene as those of
    // SceneBox do.
    const Ref<Object> made = WorldUi::Open(Panel_MessageBox::kTemplate);
    if (const Ref<Panel_MessageBox> box = made ? made->Get<Panel_MessageBox>() : nullptr) {
        box->SetMessage(Localization::Get(kNotAvailable), MessageType::OK, nullptr, nullptr);
    }
}

void UIResourceResearch::OnBtnDie() {
    SceneBox(kWrecked);
}

void UIResourceResearch::OnBtnRestoreing() {
    SceneBox(kBeingRepaired);
}

}  // namespace corvane
