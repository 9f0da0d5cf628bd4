/*
 * Runs the small menu that opens over a squad member in the formation. SetCreatureSelect decides
 * which entries show, Start places the menu by the member and begins watching for the press that
 * closes it. Most buttons go through Answer, which hands the choice to the callback at most once
 * and destroys the menu. Changing the member opens the picker instead and leaves the closing to
 * the watcher.
 */
#include "client/squad/ui_squad_info_creature_select.h"
#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_character.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/model/records.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UISquadInfoCreatureSelect);

namespace {

using Select = UISquadInfoCreatureSelect::SQUADINFOSELECT;

// The enum value is the index into the menu list, so the bound entries must stand in the enum's
// order. An entry that is not bound is passed over.
void ShowEntry(const std::vector<Ref<Object>>& menu, Select entry, bool shown) {
    const auto index = static_cast<size_t>(entry);
    if (index < menu.size() && menu[index]) menu[index]->SetActive(shown);
}

}  // namespace

void UISquadInfoCreatureSelect::Describe(Binder<UISquadInfoCreatureSelect>& b) {
    b.FIELD(_goMenu).FIELD(_goBotUser).FIELD(_sprPcIcon).FIELD(_lblPcName);
    b.METHOD(OnBtnSquadRemove).METHOD(OnBtnMoveSquadPos).METHOD(OnBtnSquadPcSelect1).METHOD(OnBtnSquadPcSelect2);
    b.METHOD(OnBtnSquadPcRecovery).METHOD(OnBtnSquadPcRecoveryFinish).METHOD(OnBtnSquadPcRecoveryFinishItem);
    b.METHOD(OnBtnCharDetail).METHOD(OnBtnSquadChange);
}

void UISquadInfoCreatureSelect::Start() {
    ChangePos();
}

void UISquadInfoCreatureSelect::OnDestroy() {
    // Lets go of whatever the callback holds, and no answer can go out after this.
    callbackOK = nullptr;
}

void UISquadInfoCreatureSelect::ChangePos() {
    if (_creature) {
        Common::SetViewPointMainCam(_creature->GetObject()->Position(), *GetObject());
        // The offset is added to the place that the camera call has just given the menu, so the
        // order matters.
        GetObject()->SetLocalPosition(GetObject()->LocalPosition() + GetEditPos());
    }
    StartRoutine(CloseCheck());
}

Vec3 UISquadInfoCreatureSelect::GetEditPos() const {
    const int cell = _creature ? _creature->FormationLineSpot() : 0;
    // Three cells make a line: 0 to 2 take the top offset, 3 to 5 the middle one, the rest the
    // bottom one. Cell 4 gets _midLinePosY; without a member the top offset applies.
    const float offset = cell < 3 ? _topLinePosY : cell < 6 ? _midLinePosY : _botLinePosY;
    return {0, offset, 0};
}

void UISquadInfoCreatureSelect::SetCreatureSelect(Ref<FormationCharacter> creature) {
    // No callback is set here. On a menu that has none, a button that goes through Answer just
    // closes it.
    _creature = std::move(creature);
    for (const Ref<Object>& entry : _goMenu) entry->SetActive(true);
    _goBotUser->SetActive(false);
}

void UISquadInfoCreatureSelect::SetCreatureSelect(Ref<FormationCharacter> creature,
                                                  const std::vector<Ref<PickableObject>>& picks,
                                                  Callback<void(int)> callback) {
    _creature = std::move(creature);
    callbackOK = std::move(callback);
    for (const Ref<Object>& entry : _goMenu) entry->SetActive(true);
    // All three recovery entries are hidden first, and at most one comes back, for a destroyed
    // member.
    for (const Select entry : {Select::RECOVERY, Select::RECOVERYFINISH, Select::RECOVERYFINISHITEM})
        ShowEntry(_goMenu, entry, false);
    const Shared<ClientPcInfo>& pc = _creature ? _creature->ClientPc() : nullptr;
    if (pc && pc->Destroyed == 1) {
        const DataManager& store = Common::Store();
        _pcRestoreSlotInfo = store.GetRecoverySlotInfo(pc->PCId);
        // No recovery slot offers the start of a recovery. With a slot that expires at 500, second
        // 400 offers RECOVERYFINISHITEM, and from second 500 on RECOVERYFINISH is shown.
        if (!_pcRestoreSlotInfo) {
            ShowEntry(_goMenu, Select::RECOVERY, true);
        } else if (_pcRestoreSlotInfo->ExpireDate > store.GetDBTimestamp()) {
            ShowEntry(_goMenu, Select::RECOVERYFINISHITEM, true);
        } else {
            ShowEntry(_goMenu, Select::RECOVERYFINISH, true);
        }
    }
    _listPick.clear();
    for (const Ref<PickableObject>& pick : picks) {
        // Other kinds of pickable objects are left out, so an index into _listPick need not match
        // one into picks.
        if (const Ref<FormationCharacterPick> member = dynamic_cast<FormationCharacterPick*>(pick.Get()))
            _listPick.push_back(member);
    }
    // With fewer than two members there is nothing to choose between.
    if (_listPick.size() < 2) {
        _goBotUser->SetActive(false);
        return;
    }
    // Only the first two members get a name and icon. Any further ones stay in the list and can be
    // had through GeFormationCharacter.
    for (size_t i = 0; i < 2 && i < _lblPcName.size(); ++i) {
        const Shared<ClientPcInfo>& member = _listPick[i]->GetClientPc();
        if (!member) continue;
        if (const Shared<Table_PC> row = member->PCTable()) _lblPcName[i]->SetText(row->Name);
        if (i < _sprPcIcon.size() && member->CurrentSkin())
            _sprPcIcon[i]->Art =
                ResourceManager::LoadFrom<Sprite>(BundleNames::PcInvenIcon, member->CurrentSkin()->PCInvenIconID);
    }
}

Ref<FormationCharacterPick> UISquadInfoCreatureSelect::GeFormationCharacter(int index) const {
    // Any index outside the list answers null: with two members, both -1 and 2 do.
    if (index < 0 || static_cast<size_t>(index) >= _listPick.size()) return nullptr;
    return _listPick[index];
}

// The press that opened the menu is over when this first looks; the end of any later press closes it, after the
// press's own button has answered.
Routine UISquadInfoCreatureSelect::CloseCheck() {
    co_await EndOfFrame();
    while (true) {
        // The start is remembered because a press usually spans several frames. Looking for the
        // start before the end also catches a tap that falls within a single frame.
        if (Input::TouchBegan()) _touchBegin = true;
        if (Input::TouchEnded() && _touchBegin) {
            GetObject()->Destroy();
            co_return;
        }
        co_await NextFrame();
    }
}

void UISquadInfoCreatureSelect::Answer(SQUADINFOMENU choice, bool blockedInTutorial) {
    // A blocked choice returns before anything else, so the menu stays open and keeps its
    // callback.
    if (blockedInTutorial && IsTutorialRunning()) return;
    if (callbackOK) {
        // The callback is taken out before it is called, so a second press, or a call back into
        // this menu from within it, finds none and cannot answer twice.
        const Callback<void(int)> answer = callbackOK;
        callbackOK = nullptr;
        answer(static_cast<int>(choice));
    }
    GetObject()->Destroy();
}

// Removing, moving and the detail view are held back while a tutorial runs; the member choices and
// the recovery entries are not.
void UISquadInfoCreatureSelect::OnBtnSquadRemove() {
    Answer(SQUADINFOMENU::SQUADPC_REMOVE, true);
}
void UISquadInfoCreatureSelect::OnBtnMoveSquadPos() {
    Answer(SQUADINFOMENU::SQUADPC_POSMOVE, true);
}
void UISquadInfoCreatureSelect::OnBtnSquadPcSelect1() {
    Answer(SQUADINFOMENU::SQUADPC_SELECT1, false);
}
void UISquadInfoCreatureSelect::OnBtnSquadPcSelect2() {
    Answer(SQUADINFOMENU::SQUADPC_SELECT2, false);
}
void UISquadInfoCreatureSelect::OnBtnSquadPcRecovery() {
    Answer(SQUADINFOMENU::SQUADPC_RECOVERY, false);
}
void UISquadInfoCreatureSelect::OnBtnSquadPcRecoveryFinish() {
    Answer(SQUADINFOMENU::SQUADPC_RECOVERYFINISH, false);
}
void UISquadInfoCreatureSelect::OnBtnSquadPcRecoveryFinishItem() {
    Answer(SQUADINFOMENU::SQUADPC_RECOVERYFINISHITEM, false);
}
void UISquadInfoCreatureSelect::OnBtnCharDetail() {
    Answer(SQUADINFOMENU::SQUADPC_DETAILINFO, true);
}

void UISquadInfoCreatureSelect::OnBtnSquadChange() {
    // The picker needs the member's id, so a menu without a character does nothing. The callback
    // is not called, and CloseCheck removes the menu when this press ends.
    if (IsTutorialRunning() || !_creature || !_creature->ClientPc()) return;
    OpenSquadPickerInPlaceOf(_creature->ClientPc()->PCId);
}

}  // namespace corvane
