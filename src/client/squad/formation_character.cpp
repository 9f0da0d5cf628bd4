#include "client/squad/formation_character.h"

#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"
#include "client/squad/squad_tutorial.h"

#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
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
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/ui/panel_base.h"
#include "client/ui/pending_screens.h"
#include "client/webapi/c2w_packet.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(FormationCharacter);
REGISTER_COMPONENT(FormationCharacterPick);
REGISTER_COMPONENT(FormationAddCharacter);
REGISTER_COMPONENT(FormationMoveCharacter);
REGISTER_COMPONENT(FormationIconCharacter);

namespace {

constexpr std::string_view kIconModel = "Model_IconModel_N";
constexpr std::string_view kIconBundle = "Cha_IconModel_N";
constexpr float kRayLength = ObjectPicker::kRayLength;
// A press that moves this far on the screen is a drag, not a tap.
constexpr float kDragStart = ObjectPicker::kDragLimit;
// A member's touch box stands on its feet and covers the figure; the lower part lies over its cell.
constexpr Vec3 kTouchBoxCenter{0, 0.35f, 0};
constexpr Vec3 kTouchBoxSize{1.2f, 2.0f, 1};
constexpr float kDashSeconds = 0.3f;
constexpr float kDashStop = 1.1f;
constexpr float kFadedAlpha = 0.45f;
constexpr int kFigureOrder = 0;
constexpr float kClipDone = 0.99f;

std::string_view StateOf(eFormationAnim animation) {
    switch (animation) {
        case eFormationAnim::idle01: return "anim_idle1";
        case eFormationAnim::skill1: return "anim_skill1";
        case eFormationAnim::skill2: return "anim_skill2";
        case eFormationAnim::hit: return "anim_hit1";
        case eFormationAnim::victory: return "anim_victory";
    }
    return "anim_idle1";
}

// What the preview makes of the events of a member's skill clip: a hit makes the targets flinch, a dash carries the
// member to its first target and back. The battle's own presentation answers the rest; here they pass silently.
enum class ClipMeaning { Hit, DashOut, DashBack, Quiet };
struct ClipEvent {
    std::string_view name;
    ClipMeaning meaning;
};
constexpr ClipEvent kClipEvents[] = {
    {"EventHit", ClipMeaning::Hit},
    {"EventGrabHit", ClipMeaning::Hit},
    {"EventThrowProjectileFire", ClipMeaning::Hit},
    {"EventThrowProjectileFire1", ClipMeaning::Hit},
    {"EventThrowProjectileFire2", ClipMeaning::Hit},
    {"EventDelaySkillBullet", ClipMeaning::Hit},
    {"EventThrowEffect", ClipMeaning::Hit},
    {"EventMoveMotionStart", ClipMeaning::DashOut},
    {"EventGrabMoveStart", ClipMeaning::DashOut},
    {"EventMoveMotionBackStart", ClipMeaning::DashBack},
    {"EventGrabMoveBackStart", ClipMeaning::DashBack},
    {"EventMoveMotionEnd", ClipMeaning::Quiet},
    {"EventMoveMotionBackEnd", ClipMeaning::Quiet},
    {"EventGrabMoveEnd", ClipMeaning::Quiet},
    {"EventGrabMoveBackEnd", ClipMeaning::Quiet},
    {"EventApplyBuff", ClipMeaning::Quiet},
    {"EventBuffeffect", ClipMeaning::Quiet},
    {"EventSelfEffect", ClipMeaning::Quiet},
    {"EventEffect", ClipMeaning::Quiet},
    {"EventHitFxParamString", ClipMeaning::Quiet},
    {"EventSoundPlaySFX", ClipMeaning::Quiet},
    {"EventSpawnSFXEffect", ClipMeaning::Quiet},
    {"EventCameraShake", ClipMeaning::Quiet},
    {"EventCameraControlStart", ClipMeaning::Quiet},
    {"EventCameraControlSelf", ClipMeaning::Quiet},
    {"EventCameraControlStop", ClipMeaning::Quiet},
    {"EventTimeScale", ClipMeaning::Quiet},
    {"EventTimeScaleEnd", ClipMeaning::Quiet},
    {"EventJumpMoveStart", ClipMeaning::Quiet},
    {"EventJumpMoveEnd", ClipMeaning::Quiet},
    {"EventGrabEnemy", ClipMeaning::Quiet},
    {"EventGrabEnemyThrowStart", ClipMeaning::Quiet},
    {"EventGrabEnemyThrowEnd", ClipMeaning::Quiet},
    {"EventSkillEnd", ClipMeaning::Quiet},
    {"EventChargeIdleChange", ClipMeaning::Quiet},
    {"EventHitEffectEndTime", ClipMeaning::Quiet},
    {"EventDie", ClipMeaning::Quiet},
    {"EventSelfDie", ClipMeaning::Quiet},
    {"EventEvadeCheck", ClipMeaning::Quiet},
    {"EventSummonJumpMoveStart", ClipMeaning::Quiet},
    {"EventSummonJumpMoveEnd", ClipMeaning::Quiet},
    {"EventSummonBackJumpMoveStart", ClipMeaning::Quiet},
    {"EventSummonBackJumpMoveEnd", ClipMeaning::Quiet},
    {"EventSummonCreate", ClipMeaning::Quiet},
    {"EventLineStartTime", ClipMeaning::Quiet},
    {"EventLineEndTime", ClipMeaning::Quiet},
    {"EventLineDestory", ClipMeaning::Quiet},
    {"EventCutin", ClipMeaning::Quiet},
};

ClipMeaning MeaningOf(std::string_view name) {
    for (const ClipEvent& event : kClipEvents) {
        if (event.name == name) return event.meaning;
    }
    return ClipMeaning::Quiet;
}

// On the model's own object, where its animator calls the clips' events: hands them to the stage character.
class FormationClipEvents : public Component {
public:
    static void Describe(Binder<FormationClipEvents>& b) {
        for (const ClipEvent& event : kClipEvents) b.Method(event.name, &FormationClipEvents::OnClipEvent);
    }
    Ref<FormationCharacter> owner;
    void OnClipEvent(const MethodCall& call) {
        if (owner) owner->OnClipEvent(call);
    }
};
REGISTER_COMPONENT(FormationClipEvents);

bool IsPreviewPlaying() {
    const Ref<FormationSet> stage = FormationSet::Instance();
    return stage && stage->IsPreviewPlaying();
}

}  // namespace

// The stage character

void FormationCharacter::Describe(Binder<FormationCharacter>&) {}

void FormationCharacter::Start() {
    // The figure's parts sort together, in front of the cells and their markers and behind the move markers.
    GetObject()->GetOrAdd<SortingGroup>()->SortingOrder = kFigureOrder;
}

void FormationCharacter::SetFormationLineSpot(int cell) {
    _lineSpot = cell;
    _coll = cell % 3;
}

void FormationCharacter::LoadModel(Shared<ClientPcInfo> pcInfo, Shared<ClientPcInfo> selectedPcInfo, bool resetScale) {
    _clientPcInfo = std::move(pcInfo);
    _resetScale = resetScale;
    _home = GetObject()->LocalPosition();
    StartRoutine(CoLoadMember(std::move(selectedPcInfo)));
}

void FormationCharacter::SetExplorationing(Ref<UIExplorationing> marker) {
    _goExplorationing = std::move(marker);
    if (_goExplorationing && IsModelLoad) _goExplorationing->GetObject()->SetActive(true);
}

Routine FormationCharacter::CoLoadMember(Shared<ClientPcInfo> selected) {
    co_await CoLoad(GameOption::Formation2DMode);
    if (_goExplorationing) _goExplorationing->GetObject()->SetActive(true);
    // A member moved through its menu is selected again once it stands on its new cell.
    if (GameManager::Instance()->IsSquadPosChangeButton && selected && selected == _clientPcInfo &&
        _formationCharacterPick)
        _formationCharacterPick->Pick();
}

void FormationCharacter::LoadModel(std::string_view modelId, bool resetScale) {
    _modelId = modelId;
    _resetScale = resetScale;
    _home = GetObject()->LocalPosition();
    StartRoutine(CoLoad(false));
}

void FormationCharacter::LoadFullModel(Shared<ClientPcInfo> pcInfo) {
    _clientPcInfo = std::move(pcInfo);
    _home = GetObject()->LocalPosition();
    StartRoutine(CoLoad(false));
}

void FormationCharacter::ChangeModel() {
    StartRoutine(CoLoad(GameOption::Formation2DMode));
}

Ref<Object> FormationCharacter::InstantiateModel(bool flat) {
    Shared<Template> prefab;
    if (!_clientPcInfo) {
        prefab = Assets::Find<Template>(_modelId);
    } else if (flat) {
        prefab = Assets::Find<Template>(kIconModel);
        if (!prefab && Assets::FindBundle(ToLower(kIconBundle)))
            prefab = ResourceManager::LoadModel(kIconBundle, kIconModel);
    } else if (const Shared<Table_CharSkin> skin = _clientPcInfo->CurrentSkin()) {
        prefab = Assets::Find<Template>(skin->PCModelID);
    }
    if (!prefab) return nullptr;
    return ResourceManager::LoadObject(prefab, GetObject(), _resetScale);
}

Routine FormationCharacter::CoLoad(bool flat) {
    IsModelLoad = false;
    GetObject()->DestroyChildren();
    _animator = nullptr;
    _model = nullptr;
    // The load is one of the bundles' own: it is there at once, shown from the next frame.
    co_await NextFrame();
    _model = InstantiateModel(flat);
    if (_model) {
        _animator = _model->Get<Animator>();
        if (_animator) _model->GetOrAdd<FormationClipEvents>()->owner = this;
        // The dummies stand facing the squad.
        if (!_clientPcInfo) _model->SetLocalScale(_model->LocalScale() * Vec3(-1, 1, 1));
        if (const Ref<FormationIconCharacter> icon = _model->Get<FormationIconCharacter>())
            icon->SetPcInfo(_clientPcInfo);
    }
    if (!GetObject()->Get<BoxCollider>()) {
        const Ref<BoxCollider> box = GetObject()->Add<BoxCollider>();
        box->Center = kTouchBoxCenter;
        box->Size = kTouchBoxSize;
    }
    // A new figure keeps the fade of the one it replaces.
    SetTint(_alpha);
    IsModelLoad = true;
}

Vec3 FormationCharacter::GetSpecialPos(std::string_view point) const {
    if (_model) {
        if (const Ref<Object> found = _model->FindDescendant(point)) return found->Position();
    }
    return GetObject()->Position();
}

bool FormationCharacter::PlayAnimation(eFormationAnim animation) {
    if (!_animator || !_animator->FindClip(StateOf(animation))) return false;
    _animator->SetTrigger(StateOf(animation));
    return true;
}

// A clip that does not loop holds its last pose: it counts as played out once it nears its end.
bool FormationCharacter::IsPlaying(eFormationAnim animation) const {
    if (!_animator) return false;
    if (_animator->NextState() == StateOf(animation)) return true;
    return _animator->CurrentState() == StateOf(animation) &&
           (_animator->CurrentClip()->Loops || _animator->NormalizedTime() < kClipDone);
}

bool FormationCharacter::HasAnimationEvent(eFormationAnim animation, std::string_view event) const {
    const Shared<AnimationClip> clip = _animator ? _animator->FindClip(StateOf(animation)) : nullptr;
    if (!clip) return false;
    return std::ranges::any_of(clip->Events, [&](const AnimationEvent& e) { return e.name == event; });
}

Routine FormationCharacter::PlaySkill(eFormationAnim animation, std::vector<Ref<FormationCharacter>> targets,
                                      Shared<Table_Skill>) {
    const Ref<FormationSet> stage = FormationSet::Instance();
    if (stage) stage->SetPreviewPlaying(true);
    if (GameOption::Formation2DMode) co_await CoLoad(false);
    // A skill that acts on its user alone aims at no one, whatever the splash holds.
    _previewTargets =
        HasAnimationEvent(animation, "EventSelfEffect") ? std::vector<Ref<FormationCharacter>>{} : std::move(targets);
    _previewing = PlayAnimation(animation);
    if (_previewing) {
        co_await NextFrame();
        // A skill's clip holds its last pose: the preview ends as it runs out, and the member stands at rest again.
        co_await Until([this, animation] { return !IsPlaying(animation); });
        PlayAnimation(eFormationAnim::idle01);
    }
    _previewing = false;
    GetObject()->SetLocalPosition(_home);
    for (const Ref<FormationCharacter>& target : _previewTargets) {
        if (target) target->PlayAnimation(eFormationAnim::idle01);
    }
    _previewTargets.clear();
    if (stage) stage->SetPreviewPlaying(false);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ActionDirectingFinish{});
}

Routine FormationCharacter::EndSkill() {
    co_await CoLoad(true);
}

void FormationCharacter::OnClipEvent(const MethodCall& call) {
    if (!_previewing) return;
    switch (MeaningOf(call.name)) {
        case ClipMeaning::Hit:
            for (const Ref<FormationCharacter>& target : _previewTargets) {
                if (target) target->PlayAnimation(eFormationAnim::hit);
            }
            return;
        case ClipMeaning::DashOut:
            if (!_previewTargets.empty() && _previewTargets.front()) {
                const Vec3 target = _previewTargets.front()->GetObject()->Position();
                const Vec3 stop = target - glm::normalize(target - GetObject()->Position()) * kDashStop;
                StartRoutine(CoDash(stop, kDashSeconds), "dash");
            }
            return;
        case ClipMeaning::DashBack:
            StartRoutine(CoDash(GetObject()->Parent() ? GetObject()->Parent()->ToWorld(_home) : _home, kDashSeconds),
                         "dash");
            return;
        case ClipMeaning::Quiet: return;
    }
}

Routine FormationCharacter::CoDash(Vec3 to, float seconds) {
    const Vec3 from = GetObject()->Position();
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        GetObject()->SetPosition(glm::mix(from, to, std::min(elapsed / seconds, 1.0f)));
    }
}

void FormationCharacter::SetTint(float alpha) {
    _alpha = alpha;
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>(Search::All)) renderer->Tint.a = alpha;
}

void FormationCharacter::FadeIn(float seconds) {
    StopRoutine("fade");
    StartRoutine(CoFade(1, seconds), "fade");
}

void FormationCharacter::FadeOut(float seconds) {
    StopRoutine("fade");
    StartRoutine(CoFade(kFadedAlpha, seconds), "fade");
}

Routine FormationCharacter::CoFade(float to, float seconds) {
    const float from = _alpha;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        SetTint(glm::mix(from, to, std::min(elapsed / seconds, 1.0f)));
    }
    SetTint(to);
}

// The member's pick

void FormationCharacterPick::Describe(Binder<FormationCharacterPick>&) {}

void FormationCharacterPick::OnCreate() {
    OtherPick = true;
}

void FormationCharacterPick::Start() {
    _startPosition = GetObject()->Position();
}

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
    static const Shared<ClientPcInfo> none;
    return _formationCharacter ? _formationCharacter->ClientPc() : none;
}

uint64_t FormationCharacterPick::GetPCID() const {
    return GetClientPc() ? GetClientPc()->PCId : 0;
}

bool FormationCharacterPick::IsTouchAllowed() const {
    return !IsPreviewPlaying();
}

bool FormationCharacterPick::IsDragAllowed() const {
    if (!IsTouchAllowed()) return false;
    return !SquadTutorial::IsSquadEdit() ||
           (_formationCharacter && SquadTutorial::MayDrag(_formationCharacter->FormationLineSpot()));
}

void FormationCharacterPick::OnPick() {
    if (!callbackPick || !_formationCharacter || !GetClientPc()) return;
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->FormaiontInit();
    if (!IsTouchAllowed()) return;
    if (SquadTutorial::IsSquadEdit()) {
        if (!SquadTutorial::MayPick(_formationCharacter->FormationLineSpot())) return;
        SquadTutorial::Advance(TUTORIAL_GUIDE_TYPE::SQUAD_EDIT);
    }
    callbackPick(GetPCID());
    if (Common::Store().IsExploration(GetPCID()) || _uiSelect) return;
    const Ref<Object> menu =
        ResourceManager::LoadUIPrefab("UISquadInfoCreatureSelect")->Instantiate(FirstUIRootObject());
    _uiSelect = menu->Get<UISquadInfoCreatureSelect>();
    _uiSelect->SetCreatureSelect(_formationCharacter, GetPickList(), Bind([this](int choice) { OnMenu(choice); }));
}

void FormationCharacterPick::OnMenu(int choice) {
    const DataManager& store = Common::Store();
    const Shared<ClientPcInfo> pc = GetClientPc();
    if (!pc) return;
    switch (static_cast<SQUADINFOMENU>(choice)) {
        case SQUADINFOMENU::SQUADPC_REMOVE: {
            if (store.IsMasterSquadOnlyOneMember(pc->PCId)) return ShowSceneOk(Localization::Get(811));
            const Shared<SquadInfo> squad = CurrentSquad();
            if (squad && squad->LeaderPCID == pc->PCId) {
                // The squad keeps a leader: the first other member takes over before the leader leaves.
                for (const Shared<SquadSlotInfo>& cell : squad->SquadSlotList) {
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
            if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->ShowMoveCharacter();
            return;
        case SQUADINFOMENU::SQUADPC_SELECT1: ClearPickList(); return OnPick();
        case SQUADINFOMENU::SQUADPC_SELECT2: {
            ClearPickList();
            const Ref<FormationCharacterPick> second = _uiSelect ? _uiSelect->GeFormationCharacter(1) : nullptr;
            if (second) second->OnPick();
            return;
        }
        case SQUADINFOMENU::SQUADPC_RECOVERY:
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PCRecovery{.ClientPcInfo = pc});
            return;
        case SQUADINFOMENU::SQUADPC_RECOVERYFINISH:
        case SQUADINFOMENU::SQUADPC_RECOVERYFINISHITEM:
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PCRecoveryFinish{
                .ClientPcInfo = pc,
                .PCRestoreSlotInfo = _uiSelect ? _uiSelect->GetRestoreSlot() : nullptr,
                .Inst = static_cast<SQUADINFOMENU>(choice) == SQUADINFOMENU::SQUADPC_RECOVERYFINISHITEM});
            return;
        case SQUADINFOMENU::SQUADPC_DETAILINFO:
            GameManager::Instance()->SelectPCID = pc->PCId;
            if (PendingScreens::IsPending("Scene_CharacterDetails")) return ShowSceneOk(Localization::Get(225));
            CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = "Scene_CharacterDetails"});
            return;
    }
}

bool FormationCharacterPick::IsUnderPointer(Vec2 pointer) const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(pointer), kRayLength)) {
        if (hit.collider && hit.collider->GetObject() == GetObject()) return true;
    }
    return false;
}

// The engine gives the world no drag events: the pick follows the pointer itself, from a press on its own box that
// has strayed past the tap limit (the tap picker then drops the tap) to the end of that press.
void FormationCharacterPick::Update() {
    const Vec2 pointer = Input::PointerPosition();
    if (Input::TouchBegan()) {
        _pressed = IsEnabled() && !UICamera::HasFocus() && IsUnderPointer(pointer);
        _pressPoint = pointer;
    }
    if (_pressed && Input::IsTouching()) {
        if (!_dragging && glm::distance(pointer, _pressPoint) > kDragStart) OnBeginDrag(pointer);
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
    _zDistanceToCamera = std::abs(_startPosition.z - camera->GetObject()->Position().z);
    _offsetToMouse = _startPosition - camera->ScreenToWorldPoint({_pressPoint, _zDistanceToCamera});
    (void)pointer;
}

void FormationCharacterPick::OnDrag(Vec2 pointer) {
    if (!IsDragAllowed()) return;
    const Ref<Camera> camera = Camera::Main();
    GetObject()->SetPosition(camera->ScreenToWorldPoint({pointer, _zDistanceToCamera}) + _offsetToMouse);
    if (_uiSelect) {
        _uiSelect->GetObject()->Destroy();
        _uiSelect = nullptr;
    }
}

void FormationCharacterPick::OnEndDrag() {
    DraggedInstance = nullptr;
    _offsetToMouse = Vec3(0);
    if (!IsDragAllowed() || UICamera::HasFocus()) return ReturnHome();
    const Ref<Camera> camera = Camera::Main();
    Ref<UIFormationLineData> drop;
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
    if (Common::GetSquadPersonCount(*squad) >= Const::MAX_SQUAD_ENTER_UNIT_COUNT)
        return ShowSceneOk(Localization::Get(212), Localization::Get(211));
    OpenSquadPicker(0, static_cast<uint8_t>(lineSpot));
}

void FormationMoveCharacter::Describe(Binder<FormationMoveCharacter>& b) {
    b.FIELD(lineSpot);
}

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

// The icon model

void FormationIconCharacter::Describe(Binder<FormationIconCharacter>& b) {
    b.FIELD(_sprIcon).FIELD(_goGrade).FIELD(_goLeader);
}

void FormationIconCharacter::Start() {
    RefreshInfo();
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::FormationIconRefresh);
}

void FormationIconCharacter::OnDestroy() {
    CVEventSystem::Handler::RemoveListner(this);
}

void FormationIconCharacter::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::FormationIconRefresh) RefreshInfo();
}

void FormationIconCharacter::RefreshInfo() {
    for (const Ref<Object>& frame : _goGrade) frame->SetActive(false);
    for (const Ref<Object>& mark : _goLeader) mark->SetActive(false);
    if (!_pcInfo) return;
    if (const Shared<Table_CharSkin> skin = _pcInfo->CurrentSkin())
        _sprIcon->Art = ResourceManager::LoadFrom<Sprite>(BundleNames::PcInvenIcon, skin->PCInvenIconID);
    const size_t grade = static_cast<size_t>(std::max(_pcInfo->Grade - 2, 0));
    if (grade < _goGrade.size()) _goGrade[grade]->SetActive(true);
    const Shared<ClientPcInfo> leader =
        Common::Store().GetSquadLeader(static_cast<uint8_t>(GameManager::Instance()->CurrentSquadIndex));
    if (leader && leader->PCId == _pcInfo->PCId && grade < _goLeader.size()) _goLeader[grade]->SetActive(true);
}

}  // namespace corvane
