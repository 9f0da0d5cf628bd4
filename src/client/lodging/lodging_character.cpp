/*
 * Runs one member of the lodging's crew: it loads the model, lets the character act through a
 * behaviour tree, and answers steering and taps. OnCreate must come first, as OnEnable hooks its
 * handlers to the agent made there. Start then runs CoStart, which waits for the model before it
 * fits the colliders, starts the tree and hangs up the markers. Steering only sets a destination
 * on the agent; the agent's events come back to switch animation and facing. Without a model the
 * animator and tap box stay null, so methods that use them check first.
 */
#include "client/lodging/lodging_character.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_special_position.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_character_pick.h"
#include "client/lodging/lodging_markers.h"
#include "client/lodging/lodging_ui.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/highlighter.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/navigation/nav_agent.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(LodgingCharacter);

namespace {

// The agent: brisk, light and stopping on the spot.
constexpr float kAgentSpeed = 6.0f, kAgentMass = 2.0f, kAgentSlowing = 0.0f;
constexpr float kFirstPause = 2.0f;
constexpr float kCheerChance = 15;
constexpr size_t kFloatingTextLimit = 2;
constexpr float kBlinkFrequency = 1.0f;
constexpr Color kBlinkBlue = Color::FromBytes(47, 107, 255), kBlinkCyan = Color::FromBytes(47, 224, 255);

// The result may be null when no script opens, so callers test it before use.
template <class Marker>
Ref<Marker> MakeMarker(const Ref<LodgingCharacter>& character) {
    const Ref<Marker> marker = lodging::OpenScript<Marker>();
    if (marker) marker->SetLodgingCharacter(character);
    return marker;
}

// Falls back from the skin to the character's own table row, and to an empty name when there is no
// row either.
std::string ModelOf(const ClientPcInfo& pc) {
    const Shared<Table_CharSkin>& skin = pc.CurrentSkin();
    if (skin && !skin->PCModelID.empty()) return skin->PCModelID;
    return pc.PCTable() ? pc.PCTable()->PCModelID : std::string();
}

}  // namespace

void LodgingCharacter::Describe(Binder<LodgingCharacter>&) {}

void LodgingCharacter::OnCreate() {
    IsModelLoad = false;
    IsCollsionDir = COLLSIONDIR::DIR_NONE;
    _naveAgent = GetObject()->GetOrAdd<NavAgent>();
    _naveAgent->MaxSpeed = kAgentSpeed;
    _naveAgent->Mass = kAgentMass;
    _naveAgent->SlowingDistance = kAgentSlowing;
    _goDir = GetObject()->GetOrAdd<FaceTravel>();
    // Facing follows travel only while the agent walks: the navigation handlers switch this on and
    // off.
    _goDir->SetEnabled(false);
    Depth = -1;
}

void LodgingCharacter::OnEnable() {
    _naveAgent->NavigationStarted.Set(Bind(&LodgingCharacter::OnNavigationStarted));
    // Arriving and losing the destination share one handler, so a walk cut short ends in the idle
    // pose just like a finished one.
    _naveAgent->DestinationReached.Set(Bind(&LodgingCharacter::OnNavigationStopped));
    _naveAgent->DestinationInvalid.Set(Bind(&LodgingCharacter::OnNavigationStopped));
}

void LodgingCharacter::OnDisable() {
    if (!_naveAgent) return;
    _naveAgent->NavigationStarted.Clear();
    _naveAgent->DestinationReached.Clear();
    _naveAgent->DestinationInvalid.Clear();
}

// Until a map is set, MoveNave turns down every request.
void LodgingCharacter::SetNavMap(const Ref<NavMap>& map) {
    _naveAgent->Map = map;
}

void LodgingCharacter::Start() {
    StartRoutine(CoStart());
}

void LodgingCharacter::OnDestroy() {
    // Undoes the listening begun in CoStart, so that no message is delivered to a destroyed
    // character.
    EventManager::StopListening(this);
    DestroyUi();
    // DestroyUi leaves the floating text alone, so it is removed separately.
    lodging::DestroyObjectOf(_floatingText);
}

// The model of the current skin, from the character's own bundle, which the title's bundle pass registered. Like an
// asynchronous load it arrives on a later frame, and the character goes on at that frame's end. The model keeps its
// own build, so that the crew keep their heights beside each other, at the rooms' size.
Routine LodgingCharacter::CoLoadModel() {
    if (!_clientPcInfo) co_return;
    co_await NextFrame();
    const Shared<Template> prefab = ResourceManager::LoadModel(_clientPcInfo->Index, ModelOf(*_clientPcInfo));
    _model = ResourceManager::LoadObject(prefab, GetObject(), false);
    // Multiplies the scale the model came with instead of replacing it; a fixed value would make
    // differently built models lose their proportions to each other.
    if (_model) _model->SetLocalScale(_model->LocalScale() * kModelSize);
    co_await EndOfFrame();
}

Routine LodgingCharacter::CoStart() {
    Routine model = CoLoadModel();
    co_await model;
    // Listening starts before the model check below, so a character whose model failed to load
    // still hears these messages.
    EventManager::StartListening(this, &LodgingCharacter::HandlePakcetGiveFavorpoint);
    EventManager::StartListening(this, &LodgingCharacter::HandlePakcetGift);
    EventManager::StartListening(this, &LodgingCharacter::HandlePakcetSetSkin);
    _myFirstPos = GetObject()->Position();
    // Must be set before FitModel, which ends by giving the group its sorting order.
    _sGroup = GetObject()->GetOrAdd<SortingGroup>();
    _trans = GetObject();
    if (!_model) co_return;
    FitModel();
    // A low bar for meeting obstacles, as wide as the figure, apart from the tap box that FitModel
    // puts on the model. It needs the bound measured there.
    _collier2D = GetObject()->Add<BoxCollider2D>();
    _collier2D->Size = {bound.Size().x, kFootBarHeight};
    _collier2D->TriggerEntered = Bind(&LodgingCharacter::OnTriggerEnter2D);
    CreateAction();
    if (_clientPcInfo && Common::Store().IsOverlapIsSquadPc(*_clientPcInfo)) {
        _overLap = MakeMarker<UILogdingOverlap>(Ref<LodgingCharacter>(this));
    }
    MakeFloatingText();
    ShowFavorSelect();
}

// Empty until FitModel has made the tap box; JoyPadEx skips such a character when it looks for
// crew behind the pad.
std::optional<Bounds> LodgingCharacter::BodyBounds() const {
    if (!_colliderPick) return std::nullopt;
    return _colliderPick->GetBounds();
}

// Everything that hangs on the model: its touch component, animator, named points, bounds and tap box.
void LodgingCharacter::FitModel() {
    _characterPick = _model->Add<LodgingCharacterPick>();
    _characterPick->SetCharacter(Ref<LodgingCharacter>(this));
    // Set again after a skin change too, so that the captain keeps yielding to what lies in front of it.
    _characterPick->Depth = Depth;
    _animator = GetObject()->GetInChildren<CreatureAnimator>(Search::All);
    SpecialPosition = GetObject()->GetInChildren<CreatureSpecialPosition>(Search::All);
    bound = Common::GetMaxBound(*GetObject());
    // The tap box covers the figure; the model's own space is the character's, less its scale.
    const Vec3 scale = glm::abs(_model->WorldScale());
    const Vec3 size = bound.Size();
    _colliderPick = _model->Add<BoxCollider>();
    // Divides world lengths by the scale to get model units: at scale 0.5 a figure 2 high needs a
    // box of 4, which shows as 2 again. The floor of 0.001 prevents a division by zero.
    _colliderPick->Center = (bound.Center() - GetObject()->Position()) / glm::max(scale, Vec3(0.001f));
    _colliderPick->Size = Vec3(size.x, size.y, 1) / glm::max(scale, Vec3(0.001f));
    // Overrides the divided depth, so the box is 1 deep in model units whatever the scale.
    _colliderPick->Size.z = 1;
    // Reads the remembered blink state, so a model fitted during a blink keeps the raised order.
    if (_sGroup) _sGroup->SortingOrder = _blink ? kBlinkSortingOrder : kSortingOrder;
}

void LodgingCharacter::MakeFloatingText() {
    // The former display goes first, so a repeated call does not stack a second one on the
    // character.
    lodging::DestroyObjectOf(_floatingText);
    _floatingText = MakeMarker<FloatingTextDisplay>(Ref<LodgingCharacter>(this));
    if (_floatingText) _floatingText->EntryLimit = kFloatingTextLimit;
}

bool LodgingCharacter::IsRobot() const {
    return TablePC && TablePC->ActorBodyType == static_cast<int32_t>(ACTOR_BODY_TYPE::ROBOT);
}

void LodgingCharacter::ShowFavorSelect() {
    // An existing marker is kept, which makes repeated calls harmless; robots never get one.
    if (!_clientPcInfo || IsRobot() || _favorSelect) return;
    const std::vector<uint64_t>& favourList = Common::Store().GetFavorPCList();
    if (std::ranges::find(favourList, _clientPcInfo->PCId) == favourList.end()) return;
    _favorSelect = MakeMarker<UILogdingfavorSelect>(Ref<LodgingCharacter>(this));
}

void LodgingCharacter::DestroyUi() {
    lodging::DestroyObjectOf(_favorSelect);
    lodging::DestroyObjectOf(_overLap);
}

// Walking

bool LodgingCharacter::IsAction() const {
    // True while the idle animation is the current one, and false as long as there is no animator.
    return _animator && _animator->GetCurrentAnimType() == eAndroidAnimationType::idle01;
}

// The agent finds its way within the call, so no request of it is ever still being answered.
bool LodgingCharacter::IsMove() const {
    return false;
}

// The offset counts from where the character stands now. The result tells whether the agent
// accepted the destination.
bool LodgingCharacter::Move(Vec3 offset) {
    _myStartPos = GetObject()->Position();
    _targetPos = _myStartPos + offset;
    return MoveNave(_targetPos);
}

bool LodgingCharacter::MoveNave(Vec3 destination) {
    return _naveAgent->Map && _naveAgent->SetDestination({destination.x, destination.y});
}

void LodgingCharacter::SetDirection(float angle) {
    _moveAngle = angle;
    _joypadMove = angle != 0;
    const float radians = glm::radians(angle);
    // The destination lies one unit ahead: 90 degrees gives (0, 1). JoyPadEx calls this each frame
    // of a hold, so the point keeps moving ahead of the character, and after a release at most the
    // last unit is left to walk.
    Move({std::cos(radians), std::sin(radians), 0});
}

void LodgingCharacter::OnNavigationStarted() {
    // A new destination in mid-walk must not restart the walking animation, or held steering could
    // keep it at its first frames.
    if (_animator && !_animator->IsCurrentPlay(eAndroidAnimationType::move)) {
        _animator->PlayAnimation(eAndroidAnimationType::move, true);
    }
    _goDir->SetEnabled(true);
}

void LodgingCharacter::OnNavigationStopped() {
    if (_animator) _animator->PlayAnimation(eAndroidAnimationType::idle01, true);
    _goDir->SetEnabled(false);
}

void LodgingCharacter::OnTriggerEnter2D(Ref<Collider> other) {
    // Only objects tagged as obstacles end the walk; touching anything else changes nothing.
    if (other && other->GetObject()->Tag() == kObstacleTag) _naveAgent->InvalidateDestination();
}

// The tree

NodePtr LodgingCharacter::CreateBehaviourTree() const {
    auto walk = std::make_shared<BTRandomPointMove>();
    auto pause = std::make_shared<BTDelay>(kFirstPause);
    auto chance = std::make_shared<BTRandomValue>(kCheerChance);
    auto cheer = std::make_shared<BTVictoryMotion>();
    // The order matters: in a sequence each step waits for the success of the one before, so the
    // cheer comes only after a walk, a pause and a lucky draw. The repeater then begins the next
    // round.
    auto round = std::make_shared<Sequence>("rMove", std::vector<NodePtr>{walk, pause, chance, cheer});
    return std::make_shared<Repeater>(round);
}

void LodgingCharacter::CreateAction() {
    // An existing tree is kept, so a further call restarts only the routine and not the tree.
    if (!_bt) _bt = CreateBehaviourTree();
    StartRoutine(CoAction(), "coAction");
}

Routine LodgingCharacter::CoAction() {
    while (true) {
        // Waiting at the top gives the tree one tick per physics step; without it the endless loop
        // would never hand control back.
        co_await PhysicsStep();
        _bt->Behave(this);
    }
}

// Touches

void LodgingCharacter::OnBtnClickStory() {
    // With no stories left, a tap makes this character the one that JoyPadEx steers. Otherwise the
    // first unread story in list order opens, and if all are read the tap does nothing.
    if (_listGetPcStory.empty()) {
        GameManager::Instance()->LodgingCharacter = Ref<LodgingCharacter>(this);
        return;
    }
    const DataManager& store = Common::Store();
    const auto unread = std::ranges::find_if(
        _listGetPcStory, [&](const Shared<Table_PCStory>& story) { return !store.IsPCStoryRead(story->StoryNo); });
    if (unread == _listGetPcStory.end()) return;
    GameManager& app = *GameManager::Instance();
    // Story and cutscene index are stored before the broadcast, so that whoever handles the scene
    // change finds them in place.
    app.CurrentPCStory = *unread;
    app.CutsceneIndex = (*unread)->StartStoryDialog;
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::SceneChange{.sceneName = "Scene_DialogNovel", .isHistory = true, .isAsync = false});
}

// Removes the stories with the given numbers and tells whether none remain. From 3 and 5, passing
// 3 leaves 5 and returns false; passing 5 next returns true. A list that was already empty also
// returns true.
bool LodgingCharacter::IsDelete(const std::vector<int32_t>& storyNumbers) {
    std::erase_if(_listGetPcStory, [&](const Shared<Table_PCStory>& story) {
        return std::ranges::find(storyNumbers, story->StoryNo) != storyNumbers.end();
    });
    return _listGetPcStory.empty();
}

void LodgingCharacter::OnBlink(bool on) {
    if (_sGroup) _sGroup->SortingOrder = on ? kBlinkSortingOrder : kSortingOrder;
    // Kept for FitModel, which sets the sorting order again.
    _blink = on;
    const Ref<Highlighter> h = GetObject()->GetOrAdd<Highlighter>();
    if (on) {
        h->SetEnabled(true);
        h->FlashingOn(kBlinkBlue, kBlinkCyan, kBlinkFrequency);
    } else {
        h->FlashingOff();
        h->SetEnabled(false);
    }
}

// Without named points, the character's own object stands in, so callers get a usable place even
// before the model is fitted.
Ref<Object> LodgingCharacter::GetSpecialTransform(eCreatureSpecialPositionType type) const {
    return SpecialPosition ? SpecialPosition->GetSpecialTransform(type) : GetObject();
}

Vec3 LodgingCharacter::GetSpecialPos(eCreatureSpecialPositionType type) const {
    return SpecialPosition ? SpecialPosition->GetSpecialPos(type) : GetObject()->Position();
}

}  // namespace corvane
