/*
 * Fills one candidate view from a pair of characters: the one that would take the core and the one
 * offered as core. SetSquadInfo does the whole fill and must come first, since the getters answer
 * from the records and marks it leaves behind. Later, Notifiy reads only the squad number again,
 * while the link mark and the percentage wait for the next SetSquadInfo. A tap goes out through
 * the stored callback, and whoever supplied it decides whether ToggleSelect follows.
 */
#include "client/inventory/ui_inven_core.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

REGISTER_COMPONENT(UIInvenCore);

// The band is picked from the unrounded percentage: 0.805 becomes about 80.5 and stays yellow, and
// 0.405 becomes about 40.5 and stays red.
std::string CorePercentText(float coreValue) {
    const float percent = coreValue * 100;
    // The bands are half-open, so that a value between two whole percents keeps the band of the lower one.
    const std::string& colour = percent >= 81   ? Common::COLOR_GREEN
                                : percent >= 41 ? Common::COLOR_YELLOW
                                                : Common::COLOR_RED;
    return colour + ToString(percent) + "%" + Common::COLOR_END;
}

void UIInvenCore::Describe(Binder<UIInvenCore>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblName).FIELD(_lblSquadNumber).FIELD(_lblLevel).FIELD(_sprGrade).FIELD(_goSelect);
    b.FIELD(_goUsed).FIELD(_sprUsePcIcon).FIELD(_lblPersent);
    b.METHOD(OnSelectPC);
}

void UIInvenCore::OnCreate() {
    CollectWidgets();
}

// The callback may capture this view itself, as the showcase's does, so it is let go together with
// the view.
void UIInvenCore::OnDestroy() {
    _calbackSelect = nullptr;
}

void UIInvenCore::CollectWidgets() {
    _uiWidgets = GetObject()->GetAllInChildren<Widget>(Search::All);
    _widgetsCollected = true;
}

void UIInvenCore::SetSquadInfo(Shared<ClientPcInfo> targetPcInfo, Shared<ClientPcInfo> pcInfo,
                               Callback<> callbackSelect) {
    _targetPcInfo = std::move(targetPcInfo);
    _pcInfo = std::move(pcInfo);
    _calbackSelect = std::move(callbackSelect);
    // The arguments are stored even when the character is null; the return keeps the code below
    // from dereferencing it.
    if (!_pcInfo) return;
    const DataManager& store = Common::Store();
    _tablePC = store.GetTablePC(_pcInfo->Index);
    ShowCharacterFace(*_pcInfo, _tablePC.get(), *_texPCIcon, *_lblName, *_lblLevel, _sprGrade.Get());
    ShowSquadNumber();

    // Cleared first, because a view filled again may still carry the mark of the previous
    // character's link.
    _goUsed->SetActive(false);
    if (const Shared<CorePcInfo> link = store.GetCorePc(_pcInfo->PCId)) {
        _goUsed->SetActive(true);
        // The holder may have left the roster since the link was read; the mark stays, without its face.
        const Shared<ClientPcInfo> holder = store.GetMyPCClient(link->TargetPCID);
        if (holder && holder->CurrentSkin()) {
            if (Shared<Sprite> icon = FindInvenIcon(Common::GetPcInvenSpriteName(link->TargetPCID)))
                _sprUsePcIcon->Art = std::move(icon);
        }
    }
    // A missing target or table row gives 0, which lands in the red band instead of leaving an
    // earlier value in place.
    const Shared<Table_PC> target = _targetPcInfo ? store.GetTablePC(_targetPcInfo->Index) : nullptr;
    _coreValue = target && _tablePC ? Common::GetCoreValue(*target, _pcInfo->Grade, *_tablePC) : 0;
    _lblPersent->SetText(CorePercentText(_coreValue));
}

// A member shows its squad's number and remembers its cell there; anyone else shows none.
void UIInvenCore::ShowSquadNumber() {
    const DataManager& store = Common::Store();
    const int32_t squad = store.GetSquadNumber(_pcInfo->PCId);
    _lblSquadNumber->GetObject()->SetActive(squad != -1);
    if (squad == -1) {
        _squadSlotNumber = 0;
        _squadNumber = -1;
        return;
    }
    _lblSquadNumber->SetText(std::to_string(squad));
    _squadSlotNumber = store.GetSquadSlotNumber(_pcInfo->PCId);
    _squadNumber = squad;
}

bool UIInvenCore::IsOtherLink() const {
    // The mark doubles as the state, so the answer is that of the last fill and not a fresh look
    // at the links.
    return _goUsed->IsActiveSelf();
}

int32_t UIInvenCore::GetLevel() const {
    return _pcInfo ? _pcInfo->Level : 0;
}

int32_t UIInvenCore::GetRank() const {
    return _pcInfo ? _pcInfo->Grade : 0;
}

std::string UIInvenCore::GetName() const {
    return _tablePC ? _tablePC->Name : std::string();
}

uint64_t UIInvenCore::GetPCID() const {
    return _pcInfo ? _pcInfo->PCId : 0;
}

std::string UIInvenCore::GetTableIndex() const {
    return _pcInfo ? _pcInfo->Index : std::string();
}

void UIInvenCore::Notifiy() {
    if (_pcInfo) ShowSquadNumber();
    // Covers a call that arrives before OnCreate has gathered the widgets.
    if (!_widgetsCollected) CollectWidgets();
    for (const Ref<Widget>& widget : _uiWidgets) {
        if (widget) widget->MarkChanged();
    }
}

void UIInvenCore::OnSelectPC() {
    if (_calbackSelect) _calbackSelect();
}

void UIInvenCore::ToggleSelect() {
    _goSelect->SetActive(!_goSelect->IsActiveSelf());
}

}  // namespace corvane
