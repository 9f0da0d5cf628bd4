/*
 * Pins interface elements over points of the lodging's characters and writes their texts. A marker
 * receives its character through SetLodgingCharacter, which lets the subclass fill its label in
 * OnCharacterSet; LateUpdate then moves it and, where the subclass wants it, rescales it against
 * the zoom noted in Start. The touch ring follows an object instead, on physics steps. Floating
 * notes wait in a queue, oldest first, over a fixed set of labels that Show takes and Update gives
 * back.
 */
#include "client/lodging/lodging_markers.h"

#include <algorithm>

#include "client/datastore/client_records.h"
#include "client/lodging/lodging_character.h"
#include "client/rules/common.h"
#include "platform/base/text.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

REGISTER_COMPONENT(LodgingMarker);
REGISTER_COMPONENT(UILodgingTouch);
REGISTER_COMPONENT(UILogdingAddFovor);
REGISTER_COMPONENT(UILogdingfavor);
REGISTER_COMPONENT(UILogdingfavorSelect);
REGISTER_COMPONENT(UILogdingOverlap);
REGISTER_COMPONENT(FloatingTextDisplay);

namespace {

// Favour shown from this many points on reads "MAX".
constexpr uint32_t kFullFavour = 100;

// Places an interface element over a world point as the camera sees it; a marker without a camera stays put.
void PlaceOver(Vec3 world, Object& element, const Ref<Camera>& camera) {
    if (camera && UIRoot::Of(element)) Common::SetViewPoint(world, element, *camera);
}

}  // namespace

void LodgingMarker::Describe(Binder<LodgingMarker>&) {}

void LodgingMarker::Start() {
    _trans = GetObject();
    main = Camera::Main();
    if (main) ori = main->OrthographicSize;
    // Places the marker at once if its character is already set, without waiting for the frame's
    // own LateUpdate.
    LateUpdate();
}

void LodgingMarker::SetLodgingCharacter(Ref<LodgingCharacter> character) {
    _character = std::move(character);
    if (_character) OnCharacterSet();
}

void LodgingMarker::LateUpdate() {
    if (!_character || !main) return;
    PlaceOver(_character->GetSpecialPos(PointType()), *GetObject(), main);
    // The size check keeps the division from zero. A marker made at orthographic size 6 gets scale
    // 2 when the player zooms in to 3, growing as the figure under it does.
    if (ScalesWithCamera() && main->OrthographicSize > 0)
        GetObject()->SetLocalScale(Vec3(ori / main->OrthographicSize));
}

void UILodgingTouch::Describe(Binder<UILodgingTouch>&) {}

// No target need be set yet: Follow does nothing without one, and SetTarget calls it again.
void UILodgingTouch::OnEnable() {
    trans = GetObject();
    _cam = Camera::Main();
    Follow();
}

void UILodgingTouch::SetTarget(Ref<Object> target) {
    _target = std::move(target);
    Follow();
}

void UILodgingTouch::PhysicsUpdate() {
    Follow();
}

void UILodgingTouch::Follow() {
    if (_target) PlaceOver(_target->Position(), *GetObject(), _cam);
}

void UILogdingAddFovor::Describe(Binder<UILogdingAddFovor>& b) {
    b.FIELD(_lblFavorPoint).METHOD(SelfDestory);
}

void UILogdingAddFovor::SetLodgingCharacter(Ref<LodgingCharacter> character, uint32_t gain) {
    LodgingMarker::SetLodgingCharacter(std::move(character));
    _lblFavorPoint->SetText("+" + std::to_string(gain));
}

void UILogdingfavor::Describe(Binder<UILogdingfavor>& b) {
    b.FIELD(_lblFavorPoint);
}

// The level is read once, when the character is set; a later gain does not show until
// SetLodgingCharacter is called again.
void UILogdingfavor::OnCharacterSet() {
    const Shared<ClientPcInfo>& pc = _character->GetClient();
    if (!pc) return;
    const uint32_t shown = pc->ViewFavorPoint();
    _lblFavorPoint->SetText(shown >= kFullFavour ? std::string("MAX") : std::to_string(shown));
}

void UILogdingfavorSelect::Describe(Binder<UILogdingfavorSelect>&) {}

void UILogdingOverlap::Describe(Binder<UILogdingOverlap>& b) {
    b.FIELD(_lblSquadNumber);
}

void UILogdingOverlap::OnCharacterSet() {
    const Shared<ClientPcInfo>& pc = _character->GetClient();
    if (pc) _lblSquadNumber->SetText("Squad " + std::to_string(Common::GetPCSquadNumber(*pc)));
}

void FloatingTextDisplay::Describe(Binder<FloatingTextDisplay>& b) {
    b.FIELD(_lblNotes);
}

void FloatingTextDisplay::Show(const std::string& text, Color color, float seconds) {
    // At least one note is allowed even with EntryLimit 0, but never more than there are labels.
    // With EntryLimit 2 and one label the limit is 1; with no labels nothing is shown.
    const size_t limit = std::min(std::max<size_t>(EntryLimit, 1), _lblNotes.size());
    if (limit == 0) return;
    if (_notes.size() >= limit) {
        _notes.front().label->GetObject()->SetActive(false);
        _notes.pop_front();
    }
    const auto free = std::ranges::find_if(_lblNotes, [&](const Ref<Label>& label) {
        return std::ranges::none_of(_notes, [&](const Note& note) { return note.label == label; });
    });
    // A free label exists here: after the step above there are fewer notes than labels, and each
    // note holds one.
    const Ref<Label> label = *free;
    label->SetText(text);
    label->SetColor(color);
    label->GetObject()->SetLocalPosition(Vec3(0));
    label->GetObject()->SetActive(true);
    // The lower bound on the time keeps Update from dividing by zero.
    _notes.push_back({label, 0, std::max(seconds, 0.01f)});
}

// A note rises for its time and fades over the last third of it.
void FloatingTextDisplay::Update() {
    for (Note& note : _notes) {
        note.age += Time::Delta();
        const float share = std::min(note.age / note.seconds, 1.0f);
        note.label->GetObject()->SetLocalPosition({0, kRise * share, 0});
        // For a note of one second, at 0.5 s the product is 1.5 and is cut to full opacity; at 0.9
        // s it is 0.3, with the note 54 units up.
        note.label->SetAlpha(std::clamp((1 - share) * 3, 0.0f, 1.0f));
    }
    // Notes leave in the order they came. A short note behind a longer one stays queued, fully
    // faded, until the longer one ends.
    while (!_notes.empty() && _notes.front().age >= _notes.front().seconds) {
        _notes.front().label->GetObject()->SetActive(false);
        _notes.pop_front();
    }
}

}  // namespace corvane
