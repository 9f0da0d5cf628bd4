/*
 * Draws the squad editor from the account's stored squads and keeps its tabs, markers, totals and
 * 3D figures in step with them. Notify rebuilds every cell, while RefreshSquad rebuilds only the
 * cells whose member changed; both end in FinishRebuild, which sets the texts, warnings and leader
 * marker that depend on the finished member list. The panel's list of characters and the
 * FormationSet's list of picks run in parallel by cell and must change together. The list of
 * present members is refilled in cell order by each rebuild. Start must run Notify before anything
 * indexes the cells, because ClearStage gives both lists their kCells entries.
 */
#include "client/squad/panel_squad_info.h"
#include "client/squad/squad_rules.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/resources/resource_manager.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/squad_tutorial.h"
#include "client/squad/ui_formation_squad_list.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_SquadInfo);

namespace {

constexpr std::string_view kEmptyFormationIcon = "FormationIcon_empty";
// The deck is seen from further back than a battle: its figures stand a little smaller.
constexpr float kModelScale = 0.8f;

// The tab's formation icon of a leader: its inventory icon's name with "InvenIcon" as "FormationIcon".
std::string FormationIconName(std::string invenIcon) {
    // A name without "InvenIcon" passes through unchanged. The 9 is the length of the text
    // replaced, so "InvenIcon_7" becomes "FormationIcon_7" with its ending kept.
    const size_t at = invenIcon.find("InvenIcon");
    if (at != std::string::npos) invenIcon.replace(at, 9, "FormationIcon");
    return invenIcon;
}

// Without the icon bundle the sprite is looked up among the assets by name; with the bundle, that
// same lookup serves as fallback for a sprite the bundle does not yield. The result can still be
// null, so a caller that must keep its present art has to test it.
Shared<Sprite> FormationIcon(std::string_view name) {
    if (!Assets::FindBundle(BundleNames::FormationIcon)) return Assets::Find<Sprite>(name);
    Shared<Sprite> sprite = ResourceManager::LoadFrom<Sprite>(BundleNames::FormationIcon, name);
    return sprite ? sprite : Assets::Find<Sprite>(name);
}

}  // namespace

// Gives the binder the widget fields and the button handlers. The refresh methods use these
// widgets without a null check, so a new widget field needs its entry here as well.
void Panel_SquadInfo::Describe(Binder<Panel_SquadInfo>& b) {
    b.FIELD(_colorSupport).FIELD(_texCharPcInfo).FIELD(_texCharSkillInfo).FIELD(_btnSkill).FIELD(_goSkillSelect);
    b.FIELD(_btnStatus).FIELD(_goPcEmptyMessageBox).FIELD(_lblpcEmpty).FIELD(_tabToggle).FIELD(_goEmptySlot);
    b.FIELD(_texSquadLeaderIcon).FIELD(_exploringSquad).FIELD(_goSupportSquadList).FIELD(_goSlotColorList);
    b.FIELD(_goSlotNotice).FIELD(_goNotSelectPc).FIELD(_goUserPcInfo).FIELD(_goUserSkillInfo);
    b.FIELD(_goNeedAddCharacter).FIELD(_goNeedSelectCharacter);
    b.FIELD(_goSkillSplashRangeTab1).FIELD(_goSkillSplashRangeTab2).FIELD(_goSkillSplashRangeTab3);
    b.FIELD(_goSkillSplashRangeTab4).FIELD(_goSkillSplashRangeTab5).FIELD(_goSkillSplashRangeTab6);
    b.FIELD(_btnNukerAlram).FIELD(_btnTankerAlram).FIELD(_btnSupporterAlram);
    b.FIELD(_lblSquadAttack).FIELD(_lblNukerCount).FIELD(_lblTankerCount).FIELD(_lblSupporterCount);
    b.FIELD(_lblRequireResourceMetal).FIELD(_lblRequireResourceNutrient).FIELD(_lblRequireResourcePower);
    b.FIELD(_lblSquadAverageLv).FIELD(_lblPcRequireResourceMetal).FIELD(_lblPcRequireResourceNutrient);
    b.FIELD(_lblPcRequireResourcePower).FIELD(_goPlay).FIELD(_goDetailNotice).FIELD(_goSquadChangeWarning);
    b.FIELD(_goSkillDistWarning).FIELD(_goExploringWarning).FIELD(_sprGrade).FIELD(_lblLevel).FIELD(_lblName);
    b.FIELD(_lblClassRoleType).FIELD(_lblAttack).FIELD(_lblDef).FIELD(_lblHitRate).FIELD(_lblHP).FIELD(_lblAvoidRate);
    b.FIELD(_lblCriRate).FIELD(_lblActionPoint).FIELD(_sliderHp).FIELD(_texSkillIcon).FIELD(_lblSkillDistance);
    b.FIELD(_lblSkillCost).FIELD(_go2DModeBg).FIELD(_toggle2DMode).FIELD(_toggleStatus).FIELD(_sprSkillAttr);
    b.FIELD(_lblSkillLv).FIELD(_lblSkillName).FIELD(_lblSkillDesc).FIELD(_lblSkillInfoCost).FIELD(_goSkillEffect);
    b.FIELD(_lblSkillEffect).FIELD(_tbSkillEffect).FIELD(_btnLeader).FIELD(_goLeader).FIELD(_goSquadList);
    b.FIELD(_gridSquadList);
    b.METHOD(OnBtnSquadTab).METHOD(OnBtnSquadListOn).METHOD(OnBtnSquadListOff).METHOD(OnBtnSquadListConfirm);
    b.METHOD(OnBtnSquadSlotAdd).METHOD(OnBtnSetLeader).METHOD(OnBtnPcChange).METHOD(OnBtnPcInfo);
    b.METHOD(OnBtnConfirm).METHOD(OnBtnNukerAlram).METHOD(OnBtnTankerAlram).METHOD(OnBtnSupporterAlram);
    b.METHOD(OnBtnStatus).METHOD(OnBtnSkill).METHOD(OnBtnSkillPlay).METHOD(OnToggle2DMode).METHOD(OnBack);
}

void Panel_SquadInfo::Start() {
    Show(true, false, false);
    // The list of squads opens on its button; until then its rows are not made.
    _goSquadList->SetActive(false);
    const std::vector<Ref<Object>>* areas[] = {&_goSkillSplashRangeTab1, &_goSkillSplashRangeTab2,
                                               &_goSkillSplashRangeTab3, &_goSkillSplashRangeTab4,
                                               &_goSkillSplashRangeTab5, &_goSkillSplashRangeTab6};
    // The position in areas is the skill slot: slot 0 takes its cells from Tab1, slot 5 from Tab6.
    // kSkillSlots must therefore not exceed the six lists. Each slot's cells keep the order of
    // their widgets.
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        std::vector<Common::SkillSplashRange>& cells = SplashOf(slot);
        for (const Ref<Object>& cell : *areas[slot]) {
            Common::SkillSplashRange range;
            range.LoadUI(cell);
            cells.push_back(range);
        }
    }
    // The selection is set up before the figures because BuildMember hands _SelectPCInfo to each
    // model it loads. The squad list is already switched off here, so the refresh inside Notify
    // only marks its rows out of date and builds none.
    InitPcInfo();
    Notify();
    // Listening starts after Notify, so the handlers are registered against a stage whose cell
    // lists already have their full size.
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketSetPcToSquad);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketSetLeader);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketUnsetPcToSquad);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketUnitRestoreAdd);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketUnitRestoreUseItem);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePakcetExplorationCancel);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePakcetExplorationIngInfo);
    EventManager::StartListening(this, &Panel_SquadInfo::HandlePacketBattleServer);
    EventManager::BattleStartListening(this, &Panel_SquadInfo::HandlePacketLoginSuccess);
    EventManager::BattleStartListening(this, &Panel_SquadInfo::HandlePacketLoginFail);
    EventManager::BattleStartListening(this, &Panel_SquadInfo::HandlePacketVersionFail);
    EventManager::BattleStartListening(this, &Panel_SquadInfo::HandlePacketStageFail);
    for (const CVEventSystem::eType type :
         {CVEventSystem::eType::ActionDirectingFinish, CVEventSystem::eType::PCRecovery,
          CVEventSystem::eType::PCRecoveryFinish, CVEventSystem::eType::ExploringMsg})
        CVEventSystem::Handler::RegListner(this, type);
    CalcRequireResource();
    RefreshNotice();
    _toggle2DMode->Set(GameOption::Formation2DMode, false);
    _go2DModeBg->SetActive(!GameOption::Formation2DMode);
    SquadTutorial::Start(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
}

void Panel_SquadInfo::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
    // The markers are made under the first UI root and not under this panel, so they have to be
    // destroyed here explicitly.
    ClearMarkers();
}

// Repeats the first two steps of the setup in Start, in the same order, without registering the
// listeners or loading the skill areas a second time.
void Panel_SquadInfo::EnterFirstInit() {
    InitPcInfo();
    Notify();
}

// Counts the members placed by the last rebuild. The list is emptied and refilled during a
// rebuild, so the count is complete only once the loop over the cells has ended.
int Panel_SquadInfo::MemberCount() const {
    return static_cast<int>(_listHaveFormationCharacter.size());
}

// With no FormationSet present the answer is false, so callers need no check of their own.
bool Panel_SquadInfo::IsPreviewPlaying() const {
    const Ref<FormationSet> stage = FormationSet::Instance();
    return stage && stage->IsPreviewPlaying();
}

void Panel_SquadInfo::ClearMarkers() {
    for (std::vector<Ref<Object>>* markers : {&_listNeedRecovery, &_listExplorationing}) {
        for (const Ref<Object>& marker : *markers) {
            // A marker may already be gone by the time the list is cleared, hence the test before
            // destroying it.
            if (marker) marker->Destroy();
        }
        markers->clear();
    }
}

void Panel_SquadInfo::ClearStage() {
    for (const Ref<FormationCharacter>& member : _listFormationCharacter) {
        if (member) member->GetObject()->DestroyNow();
    }
    // Assigning kCells nulls both empties the cells and fixes the list's size, which the at()
    // calls elsewhere rely on. The stage's list gets the same treatment, so that it keeps no pick
    // of a destroyed figure.
    _listFormationCharacter.assign(kCells, nullptr);
    _listHaveFormationCharacter.clear();
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->_listFormationChr.assign(kCells, nullptr);
}

// Empties one cell in both parallel lists and accepts a cell that is already empty. It leaves
// _listHaveFormationCharacter alone, so a caller has to rebuild that list itself, as RefreshSquad
// does by clearing it first.
void Panel_SquadInfo::ClearCell(int cell) {
    if (const Ref<FormationCharacter>& member = _listFormationCharacter.at(cell)) member->GetObject()->DestroyNow();
    _listFormationCharacter.at(cell) = nullptr;
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->_listFormationChr.at(cell) = nullptr;
}

// Makes a figure with its pick and links the two, but enters them in no list; PlaceOnCell does
// that. A member id the account does not own fails the Require, so empty cells must be filtered
// out by the caller.
Panel_SquadInfo::Member Panel_SquadInfo::BuildMember(int cell, uint64_t pcId, const Shared<SquadInfo>&) {
    const Shared<ClientPcInfo> pc = Common::Store().GetMyPCClient(pcId);
    Require(pc != nullptr, "squad cell {} holds {}, which the account does not own", cell, pcId);
    const Ref<Object>& line = _listCharacterLine.at(cell);
    // The figure is a sibling of the cell's object, not its child, so the cell's position is
    // copied to it and its scale is set separately.
    const Ref<Object> object = Object::Create("member_" + std::to_string(cell), line->Parent());
    // A little nearer the camera than the cells, so that a touch finds the member before its cell.
    object->SetPosition(line->Position() + Vec3(0, 0, -0.5f));
    object->SetLocalScale(Vec3(kModelScale));
    const Member member{object->Add<FormationCharacter>(), object->Add<FormationCharacterPick>()};
    member.pick->SetFormationCharacter(member.character);
    member.character->SetFormationCharacterPick(member.pick);
    member.character->SetFormationLineSpot(cell);
    member.pick->Slot = cell;
    // The tap callback keeps the cell and the drop callback keeps the member's id. The kept cell
    // stays right because a member that turns up on another cell is built anew there, with new
    // callbacks, and not moved across.
    member.pick->SetCallback(Bind([this, cell](uint64_t id) { SelectMember(id, cell); }),
                             Bind([this, pcId](int target) { return ChangeCell(pcId, target); }));
    member.character->LoadModel(pc, _SelectPCInfo, true);
    return member;
}

// Writes the character to the panel's list and its pick to the stage's list under the same index.
// Without a stage only the panel's list is filled.
void Panel_SquadInfo::PlaceOnCell(int cell, const Member& member) {
    _listFormationCharacter.at(cell) = member.character;
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->_listFormationChr.at(cell) = member.pick;
}

// A member can get both markers, one for needing recovery and one for being on an exploration.
// Each is recorded in its own list for ClearMarkers to destroy, so calling this twice for a cell
// without clearing would double them.
void Panel_SquadInfo::AddMemberMarkers(int cell) {
    const Ref<FormationCharacter>& member = _listFormationCharacter.at(cell);
    if (!member || !member->ClientPc()) return;
    if (member->ClientPc()->Destroyed == 1) {
        const Ref<Object> marker = ResourceManager::LoadUIPrefab("UINeedRecovery")->Instantiate(FirstUIRootObject());
        marker->Get<UINeedRecovery>()->SetNeedRecoveryCreature(member);
        _listNeedRecovery.push_back(marker);
    }
    if (Common::Store().IsExploration(member->ClientPc()->PCId)) {
        const Ref<Object> marker = ResourceManager::LoadUIPrefab("UIExplorationing")->Instantiate(FirstUIRootObject());
        const Ref<UIExplorationing> away = marker->Get<UIExplorationing>();
        away->SetExplorationingCreature(member);
        // Made hidden; RefreshExplorationSquad switches these markers on or off together,
        // according to whether the current squad is exploring.
        marker->SetActive(false);
        _listExplorationing.push_back(marker);
        member->SetExplorationing(away);
    }
}

// The tabs and role counts read the stored squads and not the figures, so they can be refreshed
// first. Markers point at members and are dropped before the members are. FinishRebuild comes last
// because it needs the complete member list and the empty cells.
void Panel_SquadInfo::Notify() {
    SetSquadSlotList();
    SetSquadRoleType();
    ClearMarkers();
    ClearStage();
    std::vector<int> empty;
    const Shared<SquadInfo> squad = CurrentSquad();
    for (int cell = 0; cell < kCells; ++cell) {
        // An id of 0 marks an empty cell. With no current squad every cell counts as empty, and
        // the stage ends up bare.
        const uint64_t pcId = squad ? squad->SquadSlotList.at(cell)->PCId : 0;
        if (pcId == 0) {
            empty.push_back(cell);
            continue;
        }
        const Member member = BuildMember(cell, pcId, squad);
        PlaceOnCell(cell, member);
        _listHaveFormationCharacter.push_back(member.character);
        AddMemberMarkers(cell);
    }
    FinishRebuild(empty);
}

// Only the cells whose member changed are built again; a kept member is put back on its cell, in case a refused drop
// left it where it was let go.
void Panel_SquadInfo::RefreshSquad() {
    SetSquadSlotList();
    SetSquadRoleType();
    ClearMarkers();
    // Only the list of present members is emptied here. The list by cell must survive, since it is
    // what the loop compares the stored squad with.
    _listHaveFormationCharacter.clear();
    std::vector<int> empty;
    const Shared<SquadInfo> squad = CurrentSquad();
    for (int cell = 0; cell < kCells; ++cell) {
        const uint64_t pcId = squad ? squad->SquadSlotList.at(cell)->PCId : 0;
        const Ref<FormationCharacter>& held = _listFormationCharacter.at(cell);
        if (pcId == 0) {
            ClearCell(cell);
            empty.push_back(cell);
            continue;
        }
        // Figures are matched by member id. If members A and B swap cells 1 and 4, both cells
        // mismatch: each old figure is destroyed and a new one is built with the right cell in its
        // callbacks, while the other cells keep their models.
        if (held && held->ClientPc() && held->ClientPc()->PCId == pcId) {
            held->GetObject()->SetPosition(_listCharacterLine.at(cell)->Position() + Vec3(0, 0, -0.5f));
        } else {
            ClearCell(cell);
            PlaceOnCell(cell, BuildMember(cell, pcId, squad));
        }
        _listHaveFormationCharacter.push_back(_listFormationCharacter.at(cell));
        AddMemberMarkers(cell);
    }
    RefreshPCInfo();
    FinishRebuild(empty);
}

// While there is room for more members, the message names how many are missing and the stage
// offers the empty cells. If the limit were 5 and 3 members stood, the text would say 2. At or
// above the limit the message is hidden and no cells are offered.
void Panel_SquadInfo::FinishRebuild(const std::vector<int>& emptyCells) {
    const Ref<FormationSet> stage = FormationSet::Instance();
    if (MemberCount() >= Const::MAX_SQUAD_ENTER_UNIT_COUNT) {
        if (stage) stage->AddCharacterInit();
        _goPcEmptyMessageBox->SetActive(false);
    } else {
        _goPcEmptyMessageBox->SetActive(true);
        _lblpcEmpty->SetText(Localization::Format(305, Const::MAX_SQUAD_ENTER_UNIT_COUNT - MemberCount()));
        if (stage) stage->ShowAddCharacter(emptyCells);
    }
    // Exactly one of these two hints is on: choose a member when there is one, add a member when
    // there is none.
    _goNeedSelectCharacter->SetActive(MemberCount() > 0);
    _goNeedAddCharacter->SetActive(MemberCount() == 0);
    const Shared<SquadInfo> squad = CurrentSquad();
    _lblSquadAttack->SetText(Common::ConvertCommaNumber(squad ? Common::GetSquadPower(*squad) : 0));
    // Looks the leader up among the present members, so it must follow the loop that fills their
    // list.
    SetUiLeader(squad);
    for (const Ref<Object>& warning : {_goSkillDistWarning, _goSquadChangeWarning, _goExploringWarning})
        warning->SetActive(false);
}

void Panel_SquadInfo::SetSquadSlotList() {
    const DataManager& store = Common::Store();
    const Records<SquadInfo>& squads = store.GetAllSquadInfo();
    const Shared<Sprite> empty = FormationIcon(kEmptyFormationIcon);
    // All tabs start from the empty icon, and only a squad with a leader icon that can be found
    // replaces it. A squad that lost its leader therefore does not keep the old picture.
    for (const Ref<Image>& icon : _texSquadLeaderIcon) icon->Art = empty;
    // Tabs beyond the number of squads show as empty slots: with 2 squads, tabs 0 and 1 are in use
    // and those from 2 on are marked.
    for (size_t tab = 0; tab < _goEmptySlot.size(); ++tab) _goEmptySlot[tab]->SetActive(tab >= squads.size());
    for (size_t tab = 0; tab < squads.size() && tab < _texSquadLeaderIcon.size(); ++tab) {
        const std::string invenIcon = Common::GetSquadLeaderSpriteName(*squads[tab]);
        if (invenIcon.empty()) continue;
        if (Shared<Sprite> icon = FormationIcon(FormationIconName(invenIcon))) _texSquadLeaderIcon[tab]->Art = icon;
    }
    // CurrentSquadIndex counts from 1 and the tabs from 0. An index of 0 wraps round to a huge
    // value in the cast, fails the bound check and leaves the tabs as they are.
    const size_t current = static_cast<size_t>(GameManager::Instance()->CurrentSquadIndex - 1);
    if (current < _tabToggle.size()) _tabToggle[current]->Set(true, true);
    RefreshExplorationSquad();
    RefreshSupportSquad();
    RefreshFormationSquadList();
}

void Panel_SquadInfo::RefreshExplorationSquad() {
    for (const Ref<Object>& mark : _exploringSquad) mark->SetActive(false);
    const DataManager& store = Common::Store();
    const Records<SquadInfo>& squads = store.GetAllSquadInfo();
    // The tab is the squad's position in the records, but the store is asked by the squad's own
    // SquadIndex. Tabs without a squad stay unmarked from the loop above.
    for (size_t tab = 0; tab < squads.size() && tab < _exploringSquad.size(); ++tab)
        _exploringSquad[tab]->SetActive(store.IsExplorationSquad(squads[tab]->SquadIndex));
    const bool away = store.IsExplorationSquad(static_cast<uint8_t>(GameManager::Instance()->CurrentSquadIndex));
    for (const Ref<Object>& marker : _listExplorationing) {
        if (marker) marker->SetActive(away);
    }
}

void Panel_SquadInfo::RefreshSupportSquad() {
    const Shared<UserInfo>& user = Common::Store().GetUserInfo();
    // MasterSquadIndex counts from 1: a value of 3 gives tab 2. A value of 0, or no user record,
    // falls to tab 0, so the first tab is then shown as the support squad.
    const int master = std::max(user ? user->MasterSquadIndex - 1 : 0, 0);
    for (size_t tab = 0; tab < _goSlotColorList.size(); ++tab) {
        for (const Ref<Image>& sprite : _goSlotColorList[tab]->GetAllInChildren<Image>(Search::All)) {
            const Color tint = static_cast<int>(tab) == master ? _colorSupport : Color::White();
            // Only red, green and blue are replaced; each sprite keeps its own alpha, so
            // translucent parts stay translucent.
            sprite->SetColor({tint.r, tint.g, tint.b, sprite->GetColor().a});
        }
    }
    for (size_t tab = 0; tab < _goSupportSquadList.size(); ++tab)
        _goSupportSquadList[tab]->SetActive(static_cast<int>(tab) == master);
}

// The rows follow the squads while the list is shown; a hidden list only notes that its rows are out of date, and
// makes them anew when it opens.
void Panel_SquadInfo::RefreshFormationSquadList() {
    if (!_goSquadList->IsActiveSelf()) {
        _squadListOutOfDate = true;
        return;
    }
    BuildFormationSquadList();
}

void Panel_SquadInfo::BuildFormationSquadList() {
    _squadListOutOfDate = false;
    // The old rows are destroyed at once, before new ones join the same grid, so that Reposition
    // at the end lays out the new rows alone.
    for (const Ref<UIFormationSquadList>& row : _listFormationSquadList) {
        if (row) row->GetObject()->DestroyNow();
    }
    _listFormationSquadList.clear();
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab("UIFormationSquadList");
    const Records<SquadInfo>& squads = Common::Store().GetAllSquadInfo();
    for (int row = 0; row < kSquadTabs; ++row) {
        const Ref<Object> made = prefab->Instantiate(_gridSquadList->GetObject());
        // Named by its squad's number, as the tabs are.
        made->SetName("squadRow_" + std::to_string(row + 1));
        const Ref<UIFormationSquadList> entry = made->Get<UIFormationSquadList>();
        // There is a row for each of the kSquadTabs tabs; a row beyond the account's squads gets a
        // null squad along with its number, which counts from 1.
        entry->SetSquadInfo(static_cast<size_t>(row) < squads.size() ? squads[row] : nullptr, row + 1);
        // The callback finds its row by index, so rows must be pushed in the order they are made.
        // Clearing all rows before setting one keeps a single row selected.
        entry->SetCallbackSelect(Bind([this, row] {
            for (const Ref<UIFormationSquadList>& other : _listFormationSquadList) other->SetSelect(false);
            _listFormationSquadList.at(row)->SetSelect(true);
            _SelectFormationSquadListSlot = row;
        }));
        entry->SetCallbackLock(Bind([this] { OpenSlotShop(); }));
        _listFormationSquadList.push_back(entry);
    }
    _gridSquadList->Reposition();
}

void Panel_SquadInfo::SetSquadRoleType() {
    // The interactable flag doubles as the record of a missing role: all three start true, and the
    // first member of a role clears its own. Two nukers and a tanker give counts of 2, 1 and 0,
    // and only the supporter alarm stays on.
    for (const Ref<Button>& alarm : {_btnNukerAlram, _btnTankerAlram, _btnSupporterAlram}) alarm->SetInteractable(true);
    int tankers = 0, nukers = 0, supporters = 0;
    const DataManager& store = Common::Store();
    if (const Shared<SquadInfo> squad = CurrentSquad()) {
        for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) {
            if (cell->PCId == 0) continue;
            const Shared<ClientPcInfo> pc = store.GetMyPCClient(cell->PCId);
            const Shared<Table_PC> row = pc ? pc->PCTable() : nullptr;
            // A member without an owned record or a table row is left out of the counts, and its
            // role still shows as missing if nobody else fills it.
            if (!row) continue;
            switch (static_cast<ROLE_TYPE>(row->RoleType)) {
                case ROLE_TYPE::NUKER: ++nukers, _btnNukerAlram->SetInteractable(false); break;
                case ROLE_TYPE::TANKER: ++tankers, _btnTankerAlram->SetInteractable(false); break;
                case ROLE_TYPE::SUPPORTER: ++supporters, _btnSupporterAlram->SetInteractable(false); break;
                default: break;
            }
        }
    }
    _lblTankerCount->SetText(std::to_string(tankers));
    _lblSupporterCount->SetText(std::to_string(supporters));
    _lblNukerCount->SetText(std::to_string(nukers));
    // A role the squad lacks lights its alarm; a filled one greys it out.
    for (const Ref<Button>& alarm : {_btnNukerAlram, _btnTankerAlram, _btnSupporterAlram})
        alarm->GetObject()->SetActive(alarm->IsInteractable());
}

// The amounts are shown without their sign, and as 0 when there is no squad. Notify and
// RefreshSquad do not call this directly, so a change of members needs its own call.
void Panel_SquadInfo::CalcRequireResource() {
    int32_t metal = 0, nutrient = 0, power = 0;
    const Shared<SquadInfo> squad = CurrentSquad();
    if (squad) Common::GetRequireResource(*squad, metal, nutrient, power);
    _lblRequireResourceMetal->SetText(std::to_string(std::abs(metal)));
    _lblRequireResourceNutrient->SetText(std::to_string(std::abs(nutrient)));
    _lblRequireResourcePower->SetText(std::to_string(std::abs(power)));
    _lblSquadAverageLv->SetText(std::to_string(squad ? Common::GetLevelAverageLevel(*squad) : 0));
}

void Panel_SquadInfo::RefreshNotice() {
    for (const Ref<Object>& dot : _goSlotNotice) dot->SetActive(false);
    _goDetailNotice->SetActive(false);
    const Records<SquadInfo>& squads = Common::Store().GetAllSquadInfo();
    for (size_t tab = 0; tab < squads.size() && tab < _goSlotNotice.size(); ++tab)
        _goSlotNotice[tab]->SetActive(Common::IsRedDotSquad(*squads[tab]));
    // The detail dot was switched off above, so it stays off when no member is selected.
    if (_SelectPCInfo) _goDetailNotice->SetActive(_SelectPCInfo->IsRedDotWithOutRecovery());
}

// The marker is made on first use and then reused. It is given a null member when there is no
// squad, no leader is set, or the leader is not among the present members.
void Panel_SquadInfo::SetUiLeader(const Shared<SquadInfo>& squad) {
    if (!_uiLeader) {
        const Ref<Object> marker = ResourceManager::LoadUIPrefab("UILeader")->Instantiate(GetObject());
        _uiLeader = marker->Get<UILeader>();
    }
    Ref<FormationCharacter> leader;
    if (squad && squad->LeaderPCID != 0) {
        for (const Ref<FormationCharacter>& member : _listHaveFormationCharacter) {
            if (member->ClientPc() && member->ClientPc()->PCId == squad->LeaderPCID) leader = member;
        }
    }
    _uiLeader->SetLeaderCreature(leader);
}

void Panel_SquadInfo::ChangeModelView() {
    for (const Ref<FormationCharacter>& member : _listHaveFormationCharacter) member->ChangeModel();
    // The leader marker is set again once all the figures have changed their model.
    SetUiLeader(CurrentSquad());
}

// More than a query: a true answer also shows the exploring warning for one second. While the
// warning is visible, further calls leave its timer alone, so repeated taps do not prolong it.
bool Panel_SquadInfo::IsExploringMemeber() {
    if (!Common::Store().IsExploration(_selectPCID)) return false;
    if (!_goExploringWarning->IsActiveSelf()) ShowFor(_goExploringWarning, 1);
    return true;
}

void Panel_SquadInfo::ShowFor(const Ref<Object>& warning, float seconds) {
    warning->SetActive(true);
    // The delayed call is keyed by the object's name, so showing a warning again restarts its
    // time: shown for 1 second at 0 and again at 0.6, it goes out at 1.6. Two warnings with the
    // same name would cancel each other's call.
    CancelCall(warning->Name());
    CallAfter(warning->Name(), seconds, [warning] {
        // The object may have been destroyed during the wait, so the reference is tested before
        // use.
        if (warning) warning->SetActive(false);
    });
}

}  // namespace corvane
