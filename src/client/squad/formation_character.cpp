#include "client/squad/formation_character.h"

#include "client/squad/squad_rules.h"
#include "client/squad/squad_scene.h"

#include <algorithm>
#include <array>
#include <optional>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/ui/panel_base.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/graphics/texture.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

REGISTER_COMPONENT(FormationCharacter);
REGISTER_COMPONENT(FormationIconCharacter);

namespace {

constexpr std::string_view kIconModel = "Model_IconModel_N";
constexpr std::string_view kIconBundle = "Cha_IconModel_N";
// A figure's touch box holds all that it draws, with room for its sway at rest; without a model it stands on its feet.
constexpr Vec3 kTouchBoxCenter{0, 0.35f, 0};
constexpr Vec3 kTouchBoxSize{1.2f, 2.0f, 1};
constexpr float kTouchBoxRoom = 1.15f;
// The middle of a figure's legs, between its feet and the middle of its box, counts as the figure wherever the gaps of
// its art fall: what a finger aims at to take a figure by its body.
constexpr Vec2 kBodyHalf{0.2f, kTouchBoxCenter.y};
constexpr float kDashSeconds = 0.3f;
constexpr float kDashStop = 1.1f;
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
    FitTouchBox();
    // A new figure keeps the fade of the one it replaces.
    SetTint(_lit);
    IsModelLoad = true;
}

Vec3 FormationCharacter::GetSpecialPos(std::string_view point) const {
    if (_model) {
        if (const Ref<Object> found = _model->FindDescendant(point)) return found->Position();
    }
    return GetObject()->Position();
}

namespace {

// Where the point lies on a part's quad, as a share of its first side and of its last, whichever way round its corners
// run (a figure facing left is mirrored); none where the quad has no area.
std::optional<Vec2> PlaceOnQuad(const std::array<Vec2, 4>& corners, Vec2 point) {
    const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
    const float determinant = across.x * up.y - across.y * up.x;
    if (std::abs(determinant) < 1e-6f) return std::nullopt;
    const Vec2 offset = point - corners[0];
    return Vec2{(offset.x * up.y - offset.y * up.x) / determinant,
                (across.x * offset.y - across.y * offset.x) / determinant};
}

// Whether the part's art is drawn at the point: the mask of its page says so block by block, made where the page was
// read, so that the clear gaps of a limb, a head or a blade belong to what shows behind, an add marker among them.
// Until the page is read, and for art without a mask, the ellipse inside the quad stands for it: the art of a part is
// rounder than its quad, whose corners are mostly clear.
bool IsOnPart(const SpriteRenderer& part, std::span<const Vertex> quad, const std::array<Vec2, 4>& corners,
              Vec2 point) {
    const std::optional<Vec2> place = PlaceOnQuad(corners, point);
    if (!place) return false;
    const Texture& page = *part.Art->Page;
    const TexelCoverage& mask = page.Coverage();
    if (mask.IsEmpty()) {
        const Vec2 fromMiddle = *place * 2.0f - 1.0f;
        return glm::dot(fromMiddle, fromMiddle) <= 1;
    }
    if (place->x < 0 || place->x > 1 || place->y < 0 || place->y > 1) return false;
    const Vec2 uv = quad[0].uv + place->x * (quad[1].uv - quad[0].uv) + place->y * (quad[3].uv - quad[0].uv);
    return mask.IsDrawnAt(glm::ivec2(glm::floor(uv * page.Size())));
}

}  // namespace

// Which part of the box a touch lands on is for IsShownAt to say: the box only has to reach all of the figure, its
// head and weapon too, or a touch there would fall through to the one behind.
void FormationCharacter::FitTouchBox() {
    const Ref<BoxCollider> box = GetObject()->GetOrAdd<BoxCollider>();
    std::optional<Bounds> drawn;
    if (_model) {
        for (const Ref<SpriteRenderer>& part : _model->GetAllInChildren<SpriteRenderer>()) {
            if (!part->Art) continue;
            const Bounds world = part->GetBounds();
            for (const Vec3 corner : {world.min, world.max}) {
                const Vec3 local = GetObject()->ToLocal(corner);
                if (!drawn) drawn = Bounds{local, local};
                drawn->Encapsulate(local);
            }
        }
    }
    if (!drawn) {
        box->Center = kTouchBoxCenter;
        box->Size = kTouchBoxSize;
        return;
    }
    // Its middle stays low on the figure's body, whichever way its weapon reaches and however tall it stands: where
    // a press on the figure is surest to land on it, and the point it is carried by when dragged.
    const float halfWidth = std::max(-drawn->min.x, drawn->max.x);
    const float halfHeight = std::max(drawn->max.y - kTouchBoxCenter.y, kTouchBoxCenter.y - drawn->min.y);
    box->Center = kTouchBoxCenter;
    box->Size = Vec3(Vec2(2 * halfWidth, 2 * halfHeight) * kTouchBoxRoom, kTouchBoxSize.z);
}

bool FormationCharacter::IsShownAt(const Camera& camera, Vec2 position) const {
    if (!_model) return true;
    const Vec3 depth = camera.WorldToScreenPoint(GetObject()->Position());
    const Vec3 local = GetObject()->ToLocal(camera.ScreenToWorldPoint({position, depth.z}));
    if (std::abs(local.x) <= kBodyHalf.x && std::abs(local.y - kTouchBoxCenter.y) <= kBodyHalf.y) return true;
    bool anyPart = false;
    for (const Ref<SpriteRenderer>& part : _model->GetAllInChildren<SpriteRenderer>()) {
        if (!part->IsRunning() || !part->Art || part->Tint.a * part->Shade.a <= 0) continue;
        anyPart = true;
        const Object& object = *part->GetObject();
        const std::span<const Vertex> vertices = part->GetMesh().Vertices();
        for (size_t first = 0; first + 4 <= vertices.size(); first += 4) {
            std::array<Vec2, 4> corners;
            for (size_t i = 0; i < corners.size(); ++i)
                corners[i] = Vec2(camera.WorldToScreenPoint(object.ToWorld(vertices[first + i].position)));
            if (IsOnPart(*part, vertices.subspan(first, 4), corners, position)) return true;
        }
    }
    return !anyPart;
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

// A member who is not the one chosen is shaded toward the stage's tint, as the battle's creatures are, and stays as
// opaque as ever: the marks and figures behind it never show through.
void FormationCharacter::SetTint(float lit) {
    _lit = lit;
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Color shade = LerpUnclamped(map ? map->ObjectFadeInColor : Color::Grey(), Color::White(), lit);
    for (const Ref<Renderer>& renderer : GetObject()->GetAllInChildren<Renderer>(Search::All))
        renderer->Shade = Color{shade.r, shade.g, shade.b, 1};
}

void FormationCharacter::FadeIn(float seconds) {
    StopRoutine("fade");
    StartRoutine(CoFade(1, seconds), "fade");
}

void FormationCharacter::FadeOut(float seconds) {
    StopRoutine("fade");
    StartRoutine(CoFade(0, seconds), "fade");
}

Routine FormationCharacter::CoFade(float to, float seconds) {
    const float from = _lit;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        SetTint(glm::mix(from, to, std::min(elapsed / seconds, 1.0f)));
    }
    SetTint(to);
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
