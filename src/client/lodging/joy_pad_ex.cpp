/*
 * Turns a pointer held on the pad into a steering angle for the character that GameManager holds.
 * OnPress starts and ends a hold, and its flag splits Update in two: while held, Steer places the
 * knob and sends the angle; otherwise the pad fades and the knob springs home. InitMove has to
 * record the home positions before a release can restore them. Freezing stops Update and new
 * holds, but a release still goes through.
 */
#include "client/lodging/joy_pad_ex.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/object_utilities.h"
#include "client/lodging/lodging_character.h"
#include "client/lodging/scene_lodging.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(JoyPadEx);

namespace {

constexpr Vec3 kUp{0, 1, 0};

// A figure's box holds what it carries, a blade or a banner held out: the joystick fades for the figure itself, the
// middle half of its box across.
Rect FigureOf(Rect body) {
    // Taken once from the full width, before either edge moves: a box from 100 to 300 gives 50 and
    // shrinks to 150 to 250.
    const float inset = body.Size().x / 4;
    body.min.x += inset;
    body.max.x -= inset;
    return body;
}

// The joystick is round: what lies in the corners of its square is not hidden.
bool UnderDisc(const Rect& disc, const Rect& figure) {
    // Clamping the centre into the box gives the box's nearest point. For a disc 160 wide at (100,
    // 100), a figure whose nearest corner is (160, 160) is about 85 away, beyond the radius of 80,
    // so it counts as visible though it lies in the square.
    const Vec2 centre = disc.Center();
    return glm::distance(glm::clamp(centre, figure.min, figure.max), centre) < disc.Size().x / 2;
}

}  // namespace

void JoyPadEx::Describe(Binder<JoyPadEx>& b) {
    b.FIELD(m_sprBackMove).FIELD(m_sprBarMove).FIELD(m_alphaValueWhenMoving).OPTIONAL(m_uiCamera).FIELD(m_bFreeze);
}

Ref<LodgingCharacter> JoyPadEx::Target() {
    return GameManager::Instance()->LodgingCharacter;
}

void JoyPadEx::Start() {
    if (!m_uiCamera) {
        // May find no root; TouchWorldPoint then answers with the world origin.
        if (const UIRoot* root = UIRoot::Of(*GetObject())) m_uiCamera = root->GetCamera();
    }
    m_lodging = Object::FindComponent<Scene_Lodging>();
    InitMove();
}

// Home is kept within the pad, which follows the window's corner.
void JoyPadEx::InitMove() {
    m_vInitialBackMovePos = m_sprBackMove->GetObject()->LocalPosition();
    m_vInitialBarMovePos = m_sprBarMove->GetObject()->LocalPosition();
}

// A hold that was under way when the pad was disabled is ended here, since OnClickStartMove
// refuses a new one while the flag is set.
void JoyPadEx::OnEnable() {
    if (m_bCheckMove) OnClickEndMove();
}

void JoyPadEx::OnPress(bool pressed) {
    if (pressed) return OnClickStartMove();
    OnClickEndMove();
}

Vec3 JoyPadEx::TouchWorldPoint() const {
    const Vec2 screen = Input::PointerPosition();
    return m_uiCamera ? m_uiCamera->ScreenToWorldPoint({screen, 0}) : Vec3(0);
}

void JoyPadEx::OnClickStartMove() {
    if (m_bFreeze || !Target() || m_bCheckMove) return;
    m_bCheckMove = true;
    const Vec3 touched = TouchWorldPoint();
    m_sprBackMove->GetObject()->SetPosition(touched);
    m_sprBarMove->GetObject()->SetPosition(touched);
    SetAlpha(m_alphaValueWhenMoving);
}

// Letting go puts the joystick back and leaves the character to finish its last step.
void JoyPadEx::OnClickEndMove() {
    if (!Target()) return;
    m_bCheckMove = false;
    m_sprBackMove->GetObject()->SetLocalPosition(m_vInitialBackMovePos);
    m_sprBarMove->GetObject()->SetLocalPosition(m_vInitialBarMovePos);
    // A release jumps straight to the idle opacity; only later changes are faded by Update.
    SetAlpha(HidesCrew() ? kAlphaOverCrew : 1);
}

void JoyPadEx::SetAlpha(float alpha) {
    m_fAlpha = alpha;
    m_sprBackMove->SetAlpha(alpha);
    m_sprBarMove->SetAlpha(alpha);
}

bool JoyPadEx::HidesCrew() const {
    const Ref<Camera> world = Camera::Main();
    if (!world || !m_lodging) return false;
    const Rect pad = m_sprBackMove->ScreenRect();
    const auto behind = [&](const Ref<LodgingCharacter>& character) {
        // A character whose tap box is not there yet has no bounds and is passed over.
        const std::optional<Bounds> body = character ? character->BodyBounds() : std::nullopt;
        return body && UnderDisc(pad, FigureOf(world->WorldToScreenRect(*body)));
    };
    return std::ranges::any_of(m_lodging->Characters(), behind) || std::ranges::any_of(m_lodging->Captains(), behind);
}

void JoyPadEx::FadeOverCrew() {
    const float goal = HidesCrew() ? kAlphaOverCrew : 1;
    if (goal == m_fAlpha) return;
    const float step = kFadeRate * Time::Delta();
    // At 0.05 s a frame the step is 0.2, so 1 goes to 0.8, 0.6, 0.4 and then exactly 0.3. The
    // clamp lands on the goal itself, which is why the equality test above can end the fade.
    SetAlpha(std::clamp(goal, m_fAlpha - step, m_fAlpha + step));
}

void JoyPadEx::Update() {
    if (m_bFreeze) return;
    if (!m_bInitData) {
        InitMove();
        m_bInitData = true;
    }
    // Comes before the target check, so the pad also fades while no character is chosen.
    if (!m_bCheckMove) FadeOverCrew();
    if (!Target()) return;
    if (m_bCheckMove) return Steer();
    const Ref<Object> knob = m_sprBarMove->GetObject();
    const Vec3 home = m_sprBackMove->GetObject()->LocalPosition();
    // A frame of 0.02 s covers half the remaining way; from 0.04 s on the cap at 1 keeps the knob
    // from overshooting.
    knob->SetLocalPosition(Lerp(knob->LocalPosition(), Vec3(home.x, home.y, knob->LocalPosition().z),
                                std::min(Time::Delta() * kReturnRate, 1.0f)));
}

void JoyPadEx::Steer() {
    m_vNowTouchPos = {Input::PointerPosition(), 0};
    const Vec3 touched = TouchWorldPoint();
    const Vec3 delta = touched - m_sprBackMove->GetObject()->Position();
    const Ref<Object> knob = m_sprBarMove->GetObject();
    // Placed at the touch first, so that its local position gives the touch in the pad's own
    // space, where the rim is measured.
    knob->SetPosition(touched);
    const Vec3 base = m_sprBackMove->GetObject()->LocalPosition();
    const float rim = m_sprBackMove->Size().x / 2;
    const Vec3 local = knob->LocalPosition();
    // The length test keeps a zero drag out of normalize, which would divide by zero if the rim
    // were 0.
    if (glm::distance(Vec2(base), Vec2(local)) >= rim && glm::length(Vec2(delta)) > 0) {
        const Vec2 onRim = Vec2(base) + rim * glm::normalize(Vec2(delta));
        knob->SetLocalPosition({onRim, local.z});
    }
    m_fNowDirection = 360 - UtilityEx::ContAngle(kUp, delta);
    Target()->SetDirection(SteeringAngle(delta));
}

float JoyPadEx::SteeringAngle(Vec3 delta) {
    const float direction = 360 - UtilityEx::ContAngle(kUp, delta);
    // Turns a clockwise angle from up into a counter-clockwise one from +x. A drag to the left has
    // direction 270, giving -180 and, wrapped, 180; an upward drag gives 90 whether its direction
    // reads 0 or 360.
    const float steering = 90 - direction;
    return steering < 0 ? steering + 360 : steering;
}

}  // namespace corvane
