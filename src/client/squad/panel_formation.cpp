/*
 * A tap or drag on a member's icon arms that member: its stats, skills, reach and acting figure
 * appear and the free cells light up. The next tap or drop then either moves it to a free cell or
 * swaps it with another member. Both go out as squad requests, and the icons are redrawn from the
 * store when the reply arrives. _SelectPCID says who is armed, bSendPacketGridChange that the
 * arming is used up, and _changeSquad that the next reply is the first of a swap's two. One
 * routine at a time plays the figure's skill.
 */
#include "client/squad/panel_formation.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/event_listener.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Formation);

namespace {

// The cells form three columns, and the cell number indexes the squad's slots, the icons and the
// cell pictures alike, so those lists must agree in length and order.
constexpr int kCells = 9;
constexpr std::string_view kDummy = "Model_TrainingDummy";
// The dummy stands to the figure's right, facing it.
constexpr Vec3 kDummyPlace{3.2f, 0, 0};
// In seconds: how long the figure rests before it cheers again.
constexpr float kVictoryPause = 1.5f;

// Keeps the order of the character's own list. Empty entries, entries without a usable key and
// skills without a table row are dropped, as are those that aren't active.
std::vector<Shared<SkillInfo>> ActiveSkills(const ClientPcInfo& pc) {
    std::vector<Shared<SkillInfo>> skills;
    for (const Shared<SkillInfo>& skill : pc.HaveSkillList) {
        if (!skill || skill->SkillKeyString.empty() || skill->SkillKeyString == "0") continue;
        const Shared<Table_Skill> row = Common::Store().GetTableSkill(skill->SkillKeyString);
        if (row && row->SkillType == static_cast<int>(SKILL_TYPE::ACTIVE)) skills.push_back(skill);
    }
    return skills;
}

void SetButtonColor(const Ref<Image>& cell, Color color) {
    cell->SetColor(color);
}

}  // namespace

// A member loses one step of reach for each column behind the front one. Cells 2, 5 and 8 lose
// nothing, 1, 4 and 7 lose one, and 0, 3 and 6 lose two: distance 3 from cell 7 gives 3 - (8 - 7)
// % 3 = 2. A negative cell means no place in the squad and leaves the distance unchanged. The
// result can be zero or less.
int FormationReach(int distance, int cell) {
    return cell < 0 ? distance : distance - (8 - cell) % 3;
}

void Panel_Formation::Describe(Binder<Panel_Formation>& b) {
    b.FIELD(_goSkillColRange).FIELD(_goSkill1SplashRange).FIELD(_goSkill2SplashRange).FIELD(_texBG).FIELD(_lblName);
    b.FIELD(_sprGrade).FIELD(_lblSkill1Name).FIELD(_lblSkill2Name).FIELD(_lblPcAttack).FIELD(_lblPcDef);
    b.FIELD(_lblPcHP).FIELD(_lblPcHitRate).FIELD(_lblAvoidRate).FIELD(_texPcIcon).FIELD(_sprPcSlot);
    b.FIELD(_transPCSelect).FIELD(_transSkillSelect).FIELD(_btnSkill1).FIELD(_btnSkill2).FIELD(_texSkill1Icon);
    b.FIELD(_texSkill2Icon).FIELD(_lblSuqadNumber).FIELD(_goRangeOut).FIELD(_goRangeBuff);
    b.METHOD(OnBtnConfirm).METHOD(OnBtnPcInfo).METHOD(OnBtnPcChange).METHOD(OnBtnSkill1).METHOD(OnBtnSkill2);
    b.METHOD(OnBtnSupport).METHOD(OnBtnModelClick);
}

// Handlers on the cell pictures are added here once, with no clearing, unlike those on the icons,
// which Notifiy sets anew at each redraw.
void Panel_Formation::Start() {
    Show(true, false, false);
    AddResources(false);
    Notifiy();
    EventManager::StartListening(this, &Panel_Formation::packetHandlerSetPcToSquad);
    InitPcInfo();
    for (int cell = 0; cell < kCells; ++cell) {
        const Ref<Object>& slot = _sprPcSlot.at(cell)->GetObject();
        slot->Get<Button>()->Click.Add(Bind([this, cell] { OnBtnPCSlot(cell); }));
        // A drop on a free cell runs the same handler as a tap, so dragging a member there moves
        // it.
        slot->GetOrAdd<UIFormationDragAndDrop>()->onClick.Add(Bind([this, cell] { OnBtnPCSlot(cell); }));
    }
    for (const auto& [marks, cells] :
         {std::pair{&_skill1SpashRange, &_goSkill1SplashRange}, std::pair{&_skill2SpashRange, &_goSkill2SplashRange}}) {
        for (const Ref<Object>& cell : *cells) {
            Common::SkillSplashRange range;
            range.LoadUI(cell);
            marks->push_back(range);
        }
    }
    _lblSuqadNumber->SetText(std::to_string(GameManager::Instance()->CurrentSquadIndex));
}

void Panel_Formation::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// The dummy is built on the first call only; a later call changes the parent used for new figures
// but leaves the dummy where it is. Until a parent is set, OnPcClick shows the stats without a
// figure.
void Panel_Formation::SetModelParent(const Ref<Object>& root) {
    _goSpriteModel = root;
    if (_targetLobby) return;
    const Ref<Object> dummy = Object::Create("dummy", root);
    dummy->SetLocalPosition(kDummyPlace);
    _targetLobby = dummy->Add<FormationCharacter>();
    _targetLobby->LoadModel(kDummy, true);
}

// Gives 0 both for an empty cell and when there is no current squad.
uint64_t Panel_Formation::PcIdAt(int cell) const {
    const Shared<SquadInfo> squad = CurrentSquad();
    return squad ? squad->SquadSlotList.at(cell)->PCId : 0;
}

// Redraws the icons from the store and disarms the member. _SelectPCInfo is left alone, so the
// stats and figure stay on show after a move.
void Panel_Formation::Notifiy() {
    for (int cell = 0; cell < kCells; ++cell) {
        const Ref<Image>& icon = _texPcIcon.at(cell);
        const uint64_t pcId = PcIdAt(cell);
        // More than looks: OnPcClick takes a cell with a hidden icon as free and colours it as a
        // target.
        icon->GetObject()->SetActive(pcId != 0);
        if (pcId != 0) {
            if (const Shared<ClientPcInfo> pc = Common::Store().GetMyPCClient(pcId); pc && pc->CurrentSkin())
                SetInvenIcon(*icon, pc->CurrentSkin()->PCInvenIconID);
            // A listener, not a button: a button would put its own look back over the member's icon.
            const Ref<EventListener> listener = EventListener::On(icon->GetObject());
            // Cleared because this method runs again after each move. Without it the handlers
            // would pile up, and after three redraws a single tap would run OnBtnPC three times.
            listener->Click.Clear();
            listener->Click.Add(Bind([this, cell] { OnBtnPC(cell); }));
            const Ref<UIFormationDragAndDrop> drag = icon->GetObject()->GetOrAdd<UIFormationDragAndDrop>();
            drag->onClick.Clear();
            drag->onDragStart.Clear();
            drag->onClick.Add(Bind([this, cell] { OnBtnPC(cell); }));
            drag->onDragStart.Add(Bind([this, cell] { OnBtnPCDragStart(cell); }));
        }
    }
    SetSlotColors(Color::White());
    _SelectPCID = 0;
}

void Panel_Formation::SetSlotColors(Color color) {
    for (const Ref<Image>& cell : _sprPcSlot) SetButtonColor(cell, color);
}

// Puts the panel back to showing nobody. It is safe to call before any member was shown, and
// leaves _SelectPCID to the callers.
void Panel_Formation::InitPcInfo() {
    for (const Ref<Label>& label : {_lblPcAttack, _lblPcDef, _lblPcHP, _lblPcHitRate, _lblAvoidRate})
        label->SetText("-");
    _SelectPCTable = nullptr;
    _SelectPCInfo = nullptr;
    _sprGrade->GetObject()->SetActive(false);
    _lblName->SetText("");
    // The figure goes at once and the pointer is cleared with it, because coAni tests that pointer
    // to see whether there is still something to act with.
    if (_character) _character->GetObject()->DestroyNow();
    _character = nullptr;
    _transPCSelect->SetActive(false);
    _transSkillSelect->SetActive(false);
    _texSkill1Icon->GetObject()->SetActive(false);
    _texSkill2Icon->GetObject()->SetActive(false);
    _lblSkill1Name->SetText(Localization::Get(30));
    _lblSkill2Name->SetText(Localization::Get(31));
    for (const Ref<Object>& view : _goSkillColRange) view->SetActive(false);
    _goRangeOut->SetActive(false);
    _goRangeBuff->SetActive(false);
    for (std::vector<Common::SkillSplashRange>* marks : {&_skill1SpashRange, &_skill2SpashRange}) {
        for (Common::SkillSplashRange& cell : *marks) cell.Hide();
    }
    // Ends the acting of the figure just removed, before another one can start.
    StopAllRoutines();
}

// Arms the member and fills the panel. Everything is reset first, so a member with fewer skills
// shows nothing left over from the one before.
void Panel_Formation::OnPcClick(uint64_t pcId, int cell) {
    InitPcInfo();
    // False makes the arming count: the next tap on a free cell moves this member instead of
    // opening the picker.
    bSendPacketGridChange = false;
    // Remembered as the armed member's own cell, which a swap gives to the other member.
    _SelectSlot = static_cast<uint8_t>(cell);
    _SelectPCID = pcId;
    const DataManager& store = Common::Store();
    const Shared<ClientPcInfo> pc = store.GetMyPCClient(pcId);
    _SelectPCTable = pc ? pc->PCTable() : nullptr;
    if (!pc || !_SelectPCTable) {
        ShowMessage(Localization::Get(37) + std::to_string(pcId), MessageType::OK);
        return;
    }
    _SelectPCInfo = pc;
    const std::vector<Shared<SkillInfo>> active = ActiveSkills(*pc);
    // The panel has room for exactly two skills. Another number is reported, but the rest is still
    // filled in, with at most two names.
    if (active.size() != 2) ShowMessage(Localization::Get(38) + std::to_string(active.size()), MessageType::OK);
    const Ref<Label> names[] = {_lblSkill1Name, _lblSkill2Name};
    for (size_t k = 0; k < active.size() && k < 2; ++k) {
        if (const Shared<Table_Skill> row = store.GetTableSkill(active[k]->SkillKeyString))
            names[k]->SetText(row->SkillName);
    }
    _transPCSelect->SetPosition(_texPcIcon.at(cell)->GetObject()->Position());
    _transPCSelect->SetActive(true);
    _sprGrade->GetObject()->SetActive(true);
    SetGradeTag(*_sprGrade, pc->Grade);
    _lblName->SetText("Lv. " + std::to_string(pc->Level) + " " + _SelectPCTable->Name);
    _lblPcAttack->SetText(pc->GetAttrPcAttack(true));
    _lblPcDef->SetText(pc->GetAttrPcDef(true));
    _lblPcHitRate->SetText(pc->GetAttrPcAtkRate(true));
    _lblPcHP->SetText(pc->GetAttrPcHp(true));
    _lblAvoidRate->SetText(pc->GetAttrPcAvoid(true));
    if (_goSpriteModel) {
        const Ref<Object> model = Object::Create("member", _goSpriteModel);
        _character = model->Add<FormationCharacter>();
        _character->LoadFullModel(pc);
    }
    // Colours the free cells, the places where the armed member can go.
    for (int free = 0; free < kCells; ++free) {
        if (!_texPcIcon.at(free)->GetObject()->IsActiveSelf()) SetButtonColor(_sprPcSlot.at(free), _slotMoveColor);
    }
    const Ref<Image> icons[] = {_texSkill1Icon, _texSkill2Icon};
    std::vector<Common::SkillSplashRange>* areas[] = {&_skill1SpashRange, &_skill2SpashRange};
    for (size_t k = 0; k < 2 && k < pc->HaveSkillList.size(); ++k) {
        const Shared<SkillInfo>& skill = pc->HaveSkillList[k];
        const Shared<Table_Skill> row = skill ? store.GetTableSkill(skill->SkillKeyString) : nullptr;
        if (!row) continue;
        icons[k]->GetObject()->SetActive(true);
        SetSkillIcon(*icons[k], row->SkillIconIDCircle);
        const Shared<Table_SkillLevel> level = store.GetTableSkillLevel(skill->SkillKeyString, 1);
        if (const Shared<Table_Grid> grid = level ? store.GetTableGrid(level->GridIndex) : nullptr)
            Common::ShowSplash(*areas[k], *grid);
    }
    // Opens with the first skill chosen, which also draws the reach and starts the figure's
    // acting.
    OnBtnSkill1();
}

// Shows how far one skill of the shown member reaches from its current cell, so it has to run
// again after each move.
void Panel_Formation::UpdateDistView(int skill) {
    if (!_SelectPCInfo) return;
    // Stored before the checks below, so the redraw after a move returns to the same skill.
    _SelectSkillIndex = skill;
    for (const Ref<Object>& view : _goSkillColRange) view->SetActive(false);
    _transSkillSelect->SetActive(true);
    const Shared<SquadInfo> squad = CurrentSquad();
    // A member who isn't in the squad gets -1, for which FormationReach uses the plain distance.
    const int cell = squad ? Common::GetSquadSlotNumber(*squad, _SelectPCInfo->PCId) : -1;
    if (static_cast<size_t>(skill) >= _SelectPCInfo->HaveSkillList.size()) return;
    const Shared<SkillInfo>& entry = _SelectPCInfo->HaveSkillList[skill];
    const DataManager& store = Common::Store();
    const Shared<Table_SkillLevel> level = store.GetTableSkillLevel(entry->SkillKeyString, entry->SkillLevel);
    const Shared<Table_Skill> row = store.GetTableSkill(entry->SkillKeyString);
    if (!level || !row) return;
    const int reach = FormationReach(level->Distance, cell);
    Ref<Object> view;
    _goRangeOut->SetActive(reach < 1);
    // There are three views, for reaches 1, 2 and 3 or more: reach 5 becomes min(5, 3) - 1 = 2,
    // the last view. A reach below 1 shows no view, just the out-of-range mark.
    if (reach >= 1) view = _goSkillColRange.at(static_cast<size_t>(std::min(reach, 3) - 1));
    // Target types up to OUR_GRID count as aimed at the own side. For them the buff mark replaces
    // the out-of-range mark, whatever the reach.
    const bool ownSide = row->TargetType <= static_cast<int>(TARGET_TYPE::OUR_GRID);
    if (ownSide) _goRangeOut->SetActive(false);
    _goRangeBuff->SetActive(ownSide);
    if (view) view->SetActive(true);
}

void Panel_Formation::ChooseSkill(int skill) {
    if (!_SelectPCInfo) return;
    _transSkillSelect->SetPosition((skill == 0 ? _btnSkill1 : _btnSkill2)->Position());
    UpdateDistView(skill);
    // The previous acting must end first, or two routines would drive the same figure.
    StopAllRoutines();
    StartRoutine(coAni(skill));
}

void Panel_Formation::OnBtnSkill1() {
    ChooseSkill(0);
}

void Panel_Formation::OnBtnSkill2() {
    ChooseSkill(1);
}

// The figure acts the skill on the dummy, then cheers and stands at rest, over and over while the panel shows it.
Routine Panel_Formation::coAni(int skill) {
    while (_character && !_character->IsModelLoad) co_await NextFrame();
    // The wait above also ends when the figure is removed while its model is still loading.
    if (!_character) co_return;
    const eFormationAnim animation = skill == 0 ? eFormationAnim::skill1 : eFormationAnim::skill2;
    std::vector<Ref<FormationCharacter>> targets;
    targets.push_back(_targetLobby);
    co_await _character->PlaySkill(animation, targets, nullptr);
    while (_character) {
        _character->PlayAnimation(eFormationAnim::victory);
        // One frame is given for the cheer to begin; asked in the same frame, IsPlaying could
        // still say no and the wait would end at once.
        co_await NextFrame();
        co_await Until([this] { return !_character || !_character->IsPlaying(eFormationAnim::victory); });
        _character->PlayAnimation(eFormationAnim::idle01);
        co_await Seconds(kVictoryPause);
    }
}

// Starts the acting afresh with the first skill, even if the second is the one chosen; the reach
// views are not touched. Before the figure has an animator the tap is ignored.
void Panel_Formation::OnBtnModelClick() {
    if (!_character || !_character->GetAnimator()) return;
    StopAllRoutines();
    StartRoutine(coAni(0));
}

// A free cell has two uses. With nobody armed, or with the arming used up, it opens the picker to
// fill this cell; otherwise the armed member moves here.
void Panel_Formation::OnBtnPCSlot(int cell) {
    if (_SelectPCID == 0 || bSendPacketGridChange) {
        const Shared<SquadInfo> squad = CurrentSquad();
        // Refused before the picker opens, since a full squad can't take another member even
        // though cells are free.
        if (squad && Common::GetSquadPersonCount(*squad) >= Const::MAX_SQUAD_ENTER_UNIT_COUNT) {
            ShowMessageBox(Localization::Get(212), Localization::Get(211), {}, MessageType::OK, nullptr, nullptr);
            return;
        }
        OpenSquadPicker(0, static_cast<uint8_t>(cell));
        return;
    }
    // Set before sending, so a second tap while the reply is pending doesn't send the same move
    // again.
    bSendPacketGridChange = true;
    SendMove(_SelectPCID, cell);
    ShowWaitMessage(true, false);
}

// Sends the request that the picker also uses, here with a leader flag of 0. The store is not
// changed here; the icons follow when the reply comes.
void Panel_Formation::SendMove(uint64_t pcId, int cell) {
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = CurrentSquad();
    if (!squad) return;
    C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, pcId, uint32_t{squad->SquadIndex},
                                        static_cast<uint8_t>(cell), uint8_t{0});
}

// Tapping the armed member again disarms it, tapping another while one is armed swaps the two, and
// tapping with nobody armed arms the tapped one.
void Panel_Formation::OnBtnPC(int cell) {
    const uint64_t pcId = PcIdAt(cell);
    if (pcId != 0 && pcId == _SelectPCID) {
        _SelectPCID = 0;
        SetSlotColors(Color::White());
        // Marks the arming as used up, so a free cell tapped next opens the picker.
        bSendPacketGridChange = true;
        return;
    }
    if (_SelectPCID != 0) {
        // A swap: the armed member into the tapped cell, then the tapped one into the armed one's; one redraw after
        // the second reply, which the world server's single request in flight keeps in order.
        bSendPacketGridChange = true;
        ShowWaitMessage(true, false);
        SendMove(_SelectPCID, cell);
        // With the armed member in cell 2 and a tap on cell 5, the first request sends the armed
        // one to 5 and this one sends the tapped one to 2.
        SendMove(pcId, _SelectSlot);
        _changeSquad = true;
        _transPCSelect->SetPosition(_texPcIcon.at(cell)->GetObject()->Position());
        _transPCSelect->SetActive(true);
        return;
    }
    OnPcClick(pcId, cell);
}

// Arms the dragged member before the drop arrives, since the drop handlers know just their own
// cell. A member already armed is left so; passing through OnBtnPC here would disarm it.
void Panel_Formation::OnBtnPCDragStart(int cell) {
    const uint64_t pcId = PcIdAt(cell);
    if (pcId != _SelectPCID) OnPcClick(pcId, cell);
}

void Panel_Formation::packetHandlerSetPcToSquad(const W2C_SET_PC_TO_SQUAD&) {
    // The first reply of a swap merely clears the mark, leaving the wait message up; the second
    // one passes through to the redraw, so the half-done state isn't drawn.
    if (_changeSquad) {
        _changeSquad = false;
        return;
    }
    ShowWaitMessage(false, false);
    Notifiy();
    // The reach depends on the new cell: a skill of distance 3 moved from cell 8 to cell 6 drops
    // from 3 to 1.
    UpdateDistView(_SelectSkillIndex);
}

void Panel_Formation::OnBtnConfirm() {
    KeyListener::GetClass()->Call_BackBtnAction();
}

// The member is handed over through the shared SelectPCID, which must be set before the scene
// opens.
void Panel_Formation::OnBtnPcInfo() {
    if (!_SelectPCInfo) return;
    GameManager::Instance()->SelectPCID = _SelectPCInfo->PCId;
    ShowScene("Scene_CharacterDetails");
}

// Works on the member whose stats are shown, armed or not, and does nothing when there is none.
void Panel_Formation::OnBtnPcChange() {
    if (_SelectPCInfo) OpenSquadPickerInPlaceOf(_SelectPCInfo->PCId);
}

void Panel_Formation::OnBtnSupport() {
    NoFunc();
}

}  // namespace corvane
