// A squad member on the formation stage as the player touches it: a tap opens its menu, a drag carries it to another
// cell; and the markers of the empty cells and of the move mode.
#include "client/squad/formation_character.h"

#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"
#include "client/squad/squad_tutorial.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/ui_squad_info_creature_select.h"
#include "client/tables/model/const.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "platform/base/text.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/physics/physics.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/localization.h"

namespace corvane {

// Turns touches on the squad stage into menu choices and server requests. A tap reaches OnPick,
// which resets the stage, reports the member through callbackPick and opens a menu whose choices
// return to OnMenu. A press that strays runs from Update through OnBeginDrag and OnDrag to
// OnEndDrag, which offers the cell under the member to callbackChange. A playing preview, the
// tutorial or an exploring member can refuse along the way. SetCallback has to come first: without
// callbackPick a tap does nothing, and without callbackChange a drag ends at home. The marker
// classes answer taps alone and send their own lineSpot on.
REGISTER_COMPONENT(FormationCharacterPick);
REGISTER_COMPONENT(FormationAddCharacter);
REGISTER_COMPONENT(FormationMoveCharacter);

namespace {

// The drop test in OnEndDrag reaches as far as the tap picker's ray, so both find objects at the
// same depth.
constexpr float kRayLength = ObjectPicker::kRayLength;

// Without a stage nothing counts as playing, so touches stay allowed.
bool IsPreviewPlaying() {
    const Ref<FormationSet> stage = FormationSet::Instance();
    return stage && stage->IsPreviewPlaying();
}

}  // namespace

void FormationCharacterPick::Describe(Binder<FormationCharacterPick>&) {}

void FormationCharacterPick::OnCreate() {
    OtherPick = true;
}

// This position is the pick's home: ReturnHome puts it back here, and OnBeginDrag takes the drag
// depth and the grab offset from it.
void FormationCharacterPick::Start() {
    _startPosition = GetObject()->Position();
}

// DraggedInstance is shared by the picks, so it is cleared only when it points at this object;
// another member's running drag keeps its entry.
void FormationCharacterPick::OnDestroy() {
    callbackPick = nullptr;
    callbackChange = nullptr;
    if (DraggedInstance == GetObject()) DraggedInstance = nullptr;
}

void FormationCharacterPick::SetCallback(PickCallback pick, Action change) {
    callbackPick = std::move(pick);
    callbackChange = std::move(change);
}

const Shared<ClientPcInfo>& FormationCharacterPick::GetClientPc() const {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const Shared<ClientPcInfo> none;
    return _formationCharacter ? _formationCharacter->ClientPc() : none;
}

// 0 stands for no member, the same value that marks an empty squad slot in OnMenu.
uint64_t FormationCharacterPick::GetPCID() const {
    return GetClientPc() ? GetClientPc()->PCId : 0;
}

bool FormationCharacterPick::IsTouchAllowed() const {
    return !IsPreviewPlaying();
}

// Outside the squad tutorial a drag needs only what a touch needs. During it the pick must also
// hold a character whose cell the tutorial lets go; a pick without a character is refused.
bool FormationCharacterPick::IsDragAllowed() const {
    if (!IsTouchAllowed()) return false;
    return !SquadTutorial::IsSquadEdit() ||
           (_formationCharacter && SquadTutorial::MayDrag(_formationCharacter->FormationLineSpot()));
}

void FormationCharacterPick::OnPick() {
    if (!callbackPick || !_formationCharacter || !GetClientPc()) return;
    // The reset comes before the touch test, so a tap closes the move mode and clears previews and
    // buff labels even when the tap itself is then refused.
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->FormaiontInit();
    if (!IsTouchAllowed()) return;
    if (SquadTutorial::IsSquadEdit()) {
        if (!SquadTutorial::MayPick(_formationCharacter->FormationLineSpot())) return;
        SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
    }
    // The member is reported before the exploration test: an exploring member is still picked but
    // gets no menu. A menu that is already open is kept, and no second one is created.
    callbackPick(GetPCID());
    if (Common::Store().IsExploration(GetPCID()) || _uiSelect) return;
    const Ref<Object> menu =
        ResourceManager::LoadUIPrefab("UISquadInfoCreatureSelect")->Instantiate(FirstUIRootObject());
    // Above the editor and the marks it carries (another member's leader tag), which would cover the menu's buttons.
    RaiseAboveScreens(menu);
    _uiSelect = menu->Get<UISquadInfoCreatureSelect>();
    _uiSelect->SetCreatureSelect(_formationCharacter, GetPickList(), Bind([this](int choice) { OnMenu(choice); }));
}

void FormationCharacterPick::OnMenu(int choice) {
    const DataManager& store = Common::Store();
    // A counted copy rather than the returned reference, so the record stays alive while the
    // packets and broadcasts below use it. A choice that arrives after the member is gone does
    // nothing.
    const Shared<ClientPcInfo> pc = GetClientPc();
    if (!pc) return;
    switch (static_cast<SQUADINFOMENU>(choice)) {
        case SQUADINFOMENU::SQUADPC_REMOVE: {
            // The last member of the master squad cannot be removed; the player gets a message and
            // no packet is sent.
            if (store.IsMasterSquadOnlyOneMember(pc->PCId)) return ShowSceneOk(Localization::Get(811));
            const Shared<SquadInfo> squad = CurrentSquad();
            if (squad && squad->LeaderPCID == pc->PCId) {
                // The squad keeps a leader: the first other member takes over before the leader leaves.
                for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) {
                    // Empty slots hold 0 and are passed over, as is the leader. With leader 7 and
                    // slots 7, 0, 9, the new leader is 9. The handover packet must go out before
                    // the removal packet below. When nobody else is found, only the removal is
                    // sent.
                    if (cell->PCId == 0 || cell->PCId == pc->PCId) continue;
                    C2WPacket::Send_C2W_SET_LEADER(store.AccessToken, store.WID, uint32_t{squad->SquadIndex},
                                                   cell->PCId);
                    break;
                }
            }
            ShowSceneWait(true);
            C2WPacket::Send_C2W_UNSET_PC_TO_SQUAD(store.AccessToken, store.WID, pc->PCId,
                                                  static_cast<uint32_t>(store.GetSquadNumber(pc->PCId)),
                                                  store.GetSquadSlotNumber(pc->PCId));
            return;
        }
        case SQUADINFOMENU::SQUADPC_POSMOVE:
            // ShowMoveCharacter disables the picks and shows the move markers; the move itself is
            // sent by FormationMoveCharacter::OnPick.
            if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->ShowMoveCharacter();
            return;
        // The list is emptied before OnPick, which passes GetPickList() to any menu it opens.
        case SQUADINFOMENU::SQUADPC_SELECT1: ClearPickList(); return OnPick();
        case SQUADINFOMENU::SQUADPC_SELECT2: {
            ClearPickList();
            // The second member is read from this pick's menu, and its own OnPick then runs with
            // its own callback and checks. Without a menu or a second entry the choice has no
            // effect.
            const Ref<FormationCharacterPick> second = _uiSelect ? _uiSelect->GeFormationCharacter(1) : nullptr;
            if (second) second->OnPick();
            return;
        }
        case SQUADINFOMENU::SQUADPC_RECOVERY:
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PCRecovery{.ClientPcInfo = pc});
            return;
        case SQUADINFOMENU::SQUADPC_RECOVERYFINISH:
        case SQUADINFOMENU::SQUADPC_RECOVERYFINISHITEM:
            // Both ways of finishing share one message: Inst is true only for the item choice. The
            // restore slot comes from the menu and is null when the menu is gone.
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PCRecoveryFinish{
                .ClientPcInfo = pc,
                .PCRestoreSlotInfo = _uiSelect ? _uiSelect->GetRestoreSlot() : nullptr,
                .Inst = static_cast<SQUADINFOMENU>(choice) == SQUADINFOMENU::SQUADPC_RECOVERYFINISHITEM});
            return;
        case SQUADINFOMENU::SQUADPC_DETAILINFO:
            // The id is stored before the scene change is broadcast, so a handler that reads
            // SelectPCID already finds this member.
            GameManager::Instance()->SelectPCID = pc->PCId;
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = "Scene_CharacterDetails"});
            return;
    }
}

// A pick without a character has nothing to test against and counts as shown.
bool FormationCharacterPick::IsShownAt(const Camera& camera, Vec2 position) const {
    return !_formationCharacter || _formationCharacter->IsShownAt(camera, position);
}

// The tap picker decides, so where members overlap on screen, a drag starts on the same one a tap
// would choose. Without a picker no drag can start.
bool FormationCharacterPick::IsUnderPointer(Vec2 pointer) const {
    if (const Ref<ObjectPicker> picker = Object::FindComponent<ObjectPicker>())
        return picker->GetPickableObject(pointer) == this;
    return false;
}

// The engine gives the world no drag events: the pick follows the pointer itself, from a press on its own box that
// has strayed past the tap limit (the tap picker then drops the tap) to the end of that press.
void FormationCharacterPick::Update() {
    const Vec2 pointer = Input::PointerPosition();
    if (Input::TouchBegan()) {
        // The decision is made once, when the press begins, and holds until it ends: a pointer
        // that slides onto a member later does not grab it.
        _pressed = IsEnabled() && !UICamera::HasFocus() && IsUnderPointer(pointer);
        _pressPoint = pointer;
    }
    if (_pressed && Input::IsTouching()) {
        // Where the tap picker gives up the tap, the drag begins: a finger wanders further than the mouse.
        const std::optional<Touch>& touch = Input::GetTouch();
        const float dragStart =
            touch && touch->byFinger ? ObjectPicker::kFingerDragLimit : ObjectPicker::kMouseDragLimit;
        // The distance is measured from the press point, not from the last frame, so a slow drag
        // counts too. OnBeginDrag may refuse and leave _dragging false; it is then asked again
        // each frame while the pointer stays beyond the limit. Once it accepts, OnDrag follows in
        // the same frame.
        if (!_dragging && glm::distance(pointer, _pressPoint) > dragStart) OnBeginDrag(pointer);
        if (_dragging) OnDrag(pointer);
    }
    if (Input::TouchEnded()) {
        if (_dragging) OnEndDrag();
        _pressed = false;
        _dragging = false;
    }
}

void FormationCharacterPick::OnBeginDrag(Vec2 pointer) {
    if (!IsDragAllowed() || UICamera::HasFocus()) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    _dragging = true;
    DraggedInstance = GetObject();
    // ScreenToWorldPoint needs a depth, and the distance along z from the camera to home keeps the
    // member on its own plane. With home at z 0 and the camera at z -10 it is 10.
    _zDistanceToCamera = std::abs(_startPosition.z - camera->GetObject()->Position().z);
    // Keeps the grabbed point under the pointer, so the member does not jump to be centred on it.
    // With home at x 2.0 and a press at world x 2.3 the offset is -0.3; a pointer at 4.3 then puts
    // the member at 4.0.
    _offsetToMouse = _startPosition - camera->ScreenToWorldPoint({_pressPoint, _zDistanceToCamera});
    (void)pointer;
}

void FormationCharacterPick::OnDrag(Vec2 pointer) {
    // Permission is tested again on each move: if a preview starts during the drag, the member
    // stops following, and OnEndDrag sends it home.
    if (!IsDragAllowed()) return;
    const Ref<Camera> camera = Camera::Main();
    GetObject()->SetPosition(camera->ScreenToWorldPoint({pointer, _zDistanceToCamera}) + _offsetToMouse);
    // A menu opened by an earlier tap would stay behind while its member moves. The reference is
    // cleared as well, because OnPick opens no new menu while it is set.
    if (_uiSelect) {
        _uiSelect->GetObject()->Destroy();
        _uiSelect = nullptr;
    }
}

// The shared drag state is cleared before any return, so a refused drop leaves none behind.
void FormationCharacterPick::OnEndDrag() {
    DraggedInstance = nullptr;
    _offsetToMouse = Vec3(0);
    if (!IsDragAllowed() || UICamera::HasFocus()) return ReturnHome();
    const Ref<Camera> camera = Camera::Main();
    Ref<UIFormationLineData> drop;
    // The drop is judged by where the member stands, not by the pointer, which may hold it well
    // away from its origin. The first hit that carries line data is the target; other colliders
    // are skipped.
    const Vec2 feet = Vec2(camera->WorldToScreenPoint(GetObject()->Position()));
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(feet), kRayLength)) {
        if (const Ref<UIFormationLineData> cell = hit.collider->GetObject()->Get<UIFormationLineData>()) {
            drop = cell;
            break;
        }
    }
    if (callbackChange && drop) {
        if (SquadTutorial::IsSquadEdit()) {
            if (!SquadTutorial::MayDrop(drop->LineSpot())) return ReturnHome();
            SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
        }
        if (Common::Store().IsExploration(GetPCID())) {
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ExploringMsg{});
        } else if (callbackChange(drop->LineSpot())) {
            return;
        }
    }
    ReturnHome();
}

void FormationCharacterPick::ReturnHome() {
    GetObject()->SetPosition(_startPosition);
}

// Markers of empty cells and of the move mode

void FormationAddCharacter::Describe(Binder<FormationAddCharacter>& b) {
    b.FIELD(lineSpot);
}

void FormationAddCharacter::OnPick() {
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = CurrentSquad();
    if (!squad) return;
    if (SquadTutorial::IsSquadEdit()) {
        if (!SquadTutorial::MayAdd(lineSpot)) return;
        SquadTutorial::End(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
    }
    if (store.IsExplorationSquad(squad->SquadIndex)) {
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ExploringMsg{});
        return;
    }
    // A squad exactly at the maximum is already full, so the picker opens only while at least one
    // place is free.
    if (Common::GetSquadPersonCount(*squad) >= Const::MAX_SQUAD_ENTER_UNIT_COUNT)
        return ShowSceneOk(Localization::Get(212), Localization::Get(211));
    OpenSquadPicker(0, static_cast<uint8_t>(lineSpot));
}

void FormationMoveCharacter::Describe(Binder<FormationMoveCharacter>& b) {
    b.FIELD(lineSpot);
}

// The marker knows only its cell; the member to move is the one in SelectPCID. FormaiontInit ends
// the move mode and enables the picks and add markers again before the request goes out.
void FormationMoveCharacter::OnPick() {
    const DataManager& store = Common::Store();
    const Shared<SquadInfo> squad = CurrentSquad();
    if (!squad) return;
    GameManager::Instance()->IsSquadPosChangeButton = true;
    ShowSceneWait(true);
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->FormaiontInit();
    C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, GameManager::Instance()->SelectPCID,
                                        uint32_t{squad->SquadIndex}, static_cast<uint8_t>(lineSpot), uint8_t{0});
}

}  // namespace corvane
