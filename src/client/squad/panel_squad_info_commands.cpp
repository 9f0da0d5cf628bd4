// What the squad editor does with taps, drops, buttons and menu choices, and with the replies they cause. Every
// change is a request; the data store's handler updates the squads first, then these handlers redraw from it.
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/resources/resource_manager.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/panel_squad_info.h"
#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"
#include "client/squad/squad_tutorial.h"
#include "client/squad/ui_formation_squad_list.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/repair_dialogs.h"
#include "client/world/world_ui.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Sends the squad editor's requests behind a wait cover, which the matching reply handler takes
// down before it redraws from the data store. SelectMember sets the selection, held as a member id
// and a cell, and the detail area and stage follow it. The squad in view is GameManager's
// CurrentSquadIndex, counted from 1, while tabs and list rows count from 0. While a skill preview
// plays, changing tab, opening the squad list and adding slots are refused with a warning that
// OnPreviewEnd hides. Confirm goes back, except in the lesson, where it starts a chain of battle
// address, login and entry guarded by _tutorialEntering.
constexpr float kMemberFadeSeconds = 0.5f;

}  // namespace

// Selection and drops, as the members' picks report them

void Panel_SquadInfo::SelectMember(uint64_t pcId, int cell) {
    GameManager::Instance()->SelectPCID = pcId;
    _selectPCID = pcId;
    _SelectSlot = cell;
    // The id must be stored before this call, because RefreshPCInfo looks the member up on the
    // stage by _selectPCID.
    RefreshPCInfo();
    _toggleStatus->Set(true, true);
    // Opens the detail area on the status view and drops a skill chosen for the previous member,
    // so a later redraw does not bring that skill back.
    OnBtnStatus();
    for (const Ref<FormationCharacter>& member : _listHaveFormationCharacter) {
        // A character without a record can't match the id, so it fades out with the others.
        if (member->ClientPc() && member->ClientPc()->PCId == pcId) {
            member->FadeIn(kMemberFadeSeconds);
        } else {
            member->FadeOut(kMemberFadeSeconds);
        }
    }
}

void Panel_SquadInfo::LightAllMembers() {
    for (const Ref<FormationCharacter>& member : _listHaveFormationCharacter) {
        if (member) member->FadeIn(kMemberFadeSeconds);
    }
}

// Returns true only when a request was sent. A drop on the cell the member already holds changes
// nothing and returns false, so no wait cover is raised for it.
bool Panel_SquadInfo::ChangeCell(uint64_t pcId, int cell) {
    const Shared<SquadInfo> squad = CurrentSquad();
    // The range test has to stand before at(), which throws on a bad index: cell 8 is the last one
    // accepted, while 9 and -1 are refused.
    if (!squad || cell < 0 || cell >= kCells || squad->SquadSlotList.at(cell)->PCId == pcId) return false;
    const DataManager& store = Common::Store();
    // HandlePacketSetPcToSquad lowers this cover when the reply comes.
    ShowSceneWait(true);
    C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, pcId, uint32_t{squad->SquadIndex},
                                        static_cast<uint8_t>(cell), uint8_t{0});
    GameManager::Instance()->IsSquadPosChangeButton = false;
    return true;
}

// Buttons

void Panel_SquadInfo::OnBtnSquadTab(int tab) {
    // Tab 2 stands for squad 3. A tap on the squad already shown stops here, so the selection and
    // the stage are kept.
    if (GameManager::Instance()->CurrentSquadIndex == tab + 1) return;
    if (IsPreviewPlaying()) {
        _goSquadChangeWarning->SetActive(true);
        // The tab's toggle went on with the tap: the shown squad's tab stays the one lit.
        const size_t current = static_cast<size_t>(GameManager::Instance()->CurrentSquadIndex - 1);
        // An index of 0 would give -1, which becomes a huge size_t and fails the bound test
        // instead of reading outside the list.
        if (current < _tabToggle.size()) _tabToggle[current]->Set(true, false);
        return;
    }
    GameManager::Instance()->CurrentSquadIndex = tab + 1;
    // The old squad's selection is dropped before Notify rebuilds the stage, so the detail area
    // does not go on showing a member of the squad just left.
    InitPcInfo();
    Notify();
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->FormaiontInit();
    CalcRequireResource();
}

void Panel_SquadInfo::OnBtnSquadListOn() {
    if (IsPreviewPlaying()) {
        _goSquadChangeWarning->SetActive(true);
        return;
    }
    // The flag starts out true, so the rows are made when the list is first needed rather than
    // with the screen.
    if (_squadListOutOfDate) BuildFormationSquadList();
    _goSquadList->SetActive(true);
    for (size_t row = 0; row < _listFormationSquadList.size(); ++row)
        _listFormationSquadList[row]->SetSelect(static_cast<int>(row) ==
                                                GameManager::Instance()->CurrentSquadIndex - 1);
    // The choice starts at the shown squad. Confirming without touching a row then asks for the
    // same squad, and OnBtnSquadTab returns at once.
    _SelectFormationSquadListSlot = GameManager::Instance()->CurrentSquadIndex - 1;
}

void Panel_SquadInfo::OnBtnSquadListOff() {
    _goSquadList->SetActive(false);
}

void Panel_SquadInfo::OnBtnSquadListConfirm() {
    _goSquadList->SetActive(false);
    // Going through the tab handler keeps one path for changing squads, with its same-squad test
    // and its preview test.
    OnBtnSquadTab(_SelectFormationSquadListSlot);
}

void Panel_SquadInfo::OnBtnSquadSlotAdd() {
    if (IsPreviewPlaying()) {
        _goSquadChangeWarning->SetActive(true);
        return;
    }
    OpenSlotShop();
}

// More squads are bought in the shop's slot category; coming back redraws the tabs with what was bought.
void Panel_SquadInfo::OpenSlotShop() {
    Common::ShowShop(SHOP_CATEGORY::SLOT, Bind([this] { SetSquadSlotList(); }));
}

void Panel_SquadInfo::OnBtnSetLeader() {
    if (IsExploringMemeber() || !_SelectPCInfo) return;
    SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
    const Shared<SquadInfo> squad = CurrentSquad();
    if (!squad || squad->LeaderPCID == _selectPCID) return;
    // The handler captures only the panel, so the token, the squad and the chosen id are read when
    // it runs, not when the question was put. That is why the squad is tested for null a second
    // time.
    ShowMessage(Localization::Format(345, Common::GetPCName(*_SelectPCInfo)), MessageType::YESNO, Bind([this] {
                    const DataManager& store = Common::Store();
                    const Shared<SquadInfo> current = CurrentSquad();
                    if (!current) return;
                    ShowWaitMessage(true, false);
                    C2WPacket::Send_C2W_SET_LEADER(store.AccessToken, store.WID, uint32_t{current->SquadIndex},
                                                   _selectPCID);
                }));
}

void Panel_SquadInfo::OnBtnPcChange() {
    if (IsExploringMemeber() || !_SelectPCInfo) return;
    OpenSquadPickerInPlaceOf(_SelectPCInfo->PCId);
}

void Panel_SquadInfo::OnBtnPcInfo() {
    if (!_SelectPCInfo) return;
    // Set before the scene change, so that the id is already in place when the details scene
    // starts.
    GameManager::Instance()->SelectPCID = _SelectPCInfo->PCId;
    ShowScene("Scene_CharacterDetails");
}

void Panel_SquadInfo::OnBack() {
    Panel_Base::OnBack();
}

// In the squad-editing lesson confirm goes on to the lesson's battle; the app state connects and logs in.
void Panel_SquadInfo::OnBtnConfirm() {
    // A second tap while the entry is under way is dropped, so only one address request is out at
    // a time.
    if (_tutorialEntering) return;
    if (SquadTutorial::IsSquadEdit()) {
        SquadTutorial::UnloadOverlay();
        SquadTutorial::End(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
        // The lesson is ended only once, so this flag remembers that confirm still means battle.
        // After a refused login _tutorialEntering is false again but this stays true: the next tap
        // sends the address request again instead of going back.
        _tutorialBattlePending = true;
    }
    if (!_tutorialBattlePending) return OnBack();
    _tutorialEntering = true;
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_GET_BATTLE_SERVER(store.AccessToken, store.WID, store.BattleServer);
}

// A refused address, version, login or stage frees the screen, and confirm may ask again.
void Panel_SquadInfo::EndTutorialEntry() {
    // Refusals can arrive when no entry was started here. Returning early then leaves alone a wait
    // cover that another request may have raised.
    if (!_tutorialEntering) return;
    _tutorialEntering = false;
    ShowWaitMessage(false, false);
}

void Panel_SquadInfo::HandlePacketBattleServer(W2C_GET_BATTLE_SERVER& reply) {
    // Only a refusal is handled. On success the cover stays up, because the login is still to
    // come.
    if (reply.result->ErrorCode != 0) EndTutorialEntry();
}

void Panel_SquadInfo::HandlePacketLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS&) {
    if (_tutorialEntering) SquadTutorial::EnterBattle();
}

void Panel_SquadInfo::HandlePacketLoginFail(const S2C_BATTLE_LOGIN_FAIL&) {
    EndTutorialEntry();
}

void Panel_SquadInfo::HandlePacketVersionFail(const S2C_PACKET_VERSION_FAIL&) {
    EndTutorialEntry();
}

void Panel_SquadInfo::HandlePacketStageFail(const S2C_ENTER_STAGE_FAIL&) {
    EndTutorialEntry();
}

void Panel_SquadInfo::OnBtnNukerAlram() {
    ShowMessage(Localization::Get(331), MessageType::OK);
}
void Panel_SquadInfo::OnBtnTankerAlram() {
    ShowMessage(Localization::Get(332), MessageType::OK);
}
void Panel_SquadInfo::OnBtnSupporterAlram() {
    ShowMessage(Localization::Get(333), MessageType::OK);
}

// Repairs asked for from the member menu

void Panel_SquadInfo::ShowRepair(const Shared<ClientPcInfo>& pc) {
    if (!pc) return;
    if (!Common::Store().GetRecoveryEmptySlot()) return (void)ShowMessage(Localization::Get(575), MessageType::OK);
    // The repair confirmation sends the request itself.
    if (const Ref<Panel_MessageBox_Recovery> dialog = WorldUi::OpenScreen<Panel_MessageBox_Recovery>())
        dialog->SetRecoveryData(pc);
}

void Panel_SquadInfo::FinishRepair(const Shared<ClientPcInfo>&, const Shared<PCRestoreSlotInfo>& slot) {
    if (!slot) return;
    const DataManager& store = Common::Store();
    // The member comes from the slot's own id, and the record carried by the event is not used.
    const Shared<ClientPcInfo> member = store.GetMyPCClient(slot->PCID);
    if (!member) return;
    // With an expiry of 1000, a store time of 999 still offers the fast repair, while 1000 or
    // later goes on to collect the finished one.
    if (store.GetDBTimestamp() < slot->ExpireDate) {
        // The fast repair with items sends its own request.
        if (const Ref<Panel_MessageBox_RecoverySpeed> dialog = WorldUi::OpenScreen<Panel_MessageBox_RecoverySpeed>())
            dialog->SetRecoveryData(slot, member);
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PCRESTORE_CHECKSUCCESS(store.AccessToken, store.WID, slot->PCID, slot->SlotNo, member->MaxHP);
}

// Undoes what OnBtnSkillPlay hid: the leader marker, the 2D switch and the play button. The button
// comes back only if the stage no longer counts a preview as playing, since ResetSkillPlayBtn
// tests that first.
void Panel_SquadInfo::OnPreviewEnd() {
    const Shared<SquadInfo> squad = CurrentSquad();
    SetUiLeader(squad);
    _goSquadChangeWarning->SetActive(false);
    _toggle2DMode->GetObject()->SetActive(true);
    ResetSkillPlayBtn();
    if (GameOption::Formation2DMode && _SelectCharacter) _SelectCharacter->StartRoutine(_SelectCharacter->EndSkill());
}

// Each cast relies on the sender pairing Type with the matching message struct; nothing checks it
// at run time.
void Panel_SquadInfo::OnEvent(CVEventSystem::Msg::Base& msg) {
    switch (msg.Type) {
        case CVEventSystem::eType::ActionDirectingFinish: return OnPreviewEnd();
        case CVEventSystem::eType::PCRecovery:
            return ShowRepair(static_cast<CVEventSystem::Msg::PCRecovery&>(msg).ClientPcInfo);
        case CVEventSystem::eType::PCRecoveryFinish: {
            const auto& finish = static_cast<CVEventSystem::Msg::PCRecoveryFinish&>(msg);
            return FinishRepair(finish.ClientPcInfo, finish.PCRestoreSlotInfo);
        }
        // The answer is not used here, unlike in the leader and change buttons, which stop when it
        // is true.
        case CVEventSystem::eType::ExploringMsg: IsExploringMemeber(); return;
        default: return;
    }
}

// Replies

void Panel_SquadInfo::HandlePacketSetPcToSquad(const W2C_SET_PC_TO_SQUAD&) {
    ShowSceneWait(false);
    RefreshSquad();
    // The marks of a chosen skill depend on where members stand, so they are drawn again after the
    // cells are refreshed. With no skill chosen this returns at once.
    ShowSkillInfo();
    CalcRequireResource();
}

void Panel_SquadInfo::HandlePacketUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD&) {
    ShowSceneWait(false);
    RefreshSquad();
    CalcRequireResource();
    // The removed member may have been the selected one, so the selection moves to the first
    // member left, or is cleared when the squad is empty. The test also has to come before
    // front(), which needs a non-empty list.
    if (_listHaveFormationCharacter.empty()) return InitPcInfo();
    const Ref<FormationCharacter> first = _listHaveFormationCharacter.front();
    const Ref<FormationCharacterPick>& pick = first->GetFormationCharacterPick();
    if (!pick || !first->ClientPc()) return;
    SelectMember(first->ClientPc()->PCId, pick->Slot);
    pick->Pick();
}

void Panel_SquadInfo::HandlePacketSetLeader(const W2C_SET_LEADER& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    SetSquadSlotList();
    SetUiLeader(CurrentSquad());
    if (_SelectPCInfo) {
        // Compares with the present selection. If the reply names 12 and 12 is selected, the
        // button goes off and the leader mark on; with 15 selected it is the other way round.
        const bool leads = reply.result->LeaderPCID == _selectPCID;
        _btnLeader->SetInteractable(!leads);
        _goLeader->SetActive(leads);
    }
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::FormationIconRefresh{});
    SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
}

void Panel_SquadInfo::HandlePacketUnitRestoreAdd(const W2C_PCRESTORE_ADD&) {
    ShowWaitMessage(false, false);
}

// A collected repair shows its HP at once, as one finished with a kit does.
void Panel_SquadInfo::HandlePacketUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Only the HP is redrawn. A full RefreshPCInfo would also end a preview's hold on the controls
    // and rebuild the skill row.
    ShowHp();
}

void Panel_SquadInfo::HandlePacketUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    ShowHp();
}

void Panel_SquadInfo::HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationSquad();
}

void Panel_SquadInfo::HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationSquad();
}

void Panel_SquadInfo::HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply) {
    ShowSceneWait(false);
    if (reply.result->ErrorCode == 0) RefreshExplorationSquad();
}

void Panel_SquadInfo::HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply) {
    // This handler lowers no wait cover, unlike the three exploration handlers above it.
    if (reply.result->ErrorCode == 0) RefreshExplorationSquad();
}

}  // namespace corvane
