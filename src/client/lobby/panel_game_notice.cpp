/*
 * Scrolls one notice at a time from the store's queue across the band. SetNoticeStart takes the
 * next notice, shows its text and puts the label back at its start; Update moves the label and
 * calls SetNoticeStart again when the text has run out. The two packet handlers decide whether an
 * arriving notice may cut in.
 */
#include "client/lobby/panel_game_notice.h"

#include "client/app/event_manager.h"
#include "client/lobby/lobby_store.h"
#include "client/net/model/chat_packets.h"
#include "client/rules/common.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(Panel_GameNotice);

namespace {

// The ticker stands still for its first moment, while the scene settles.
constexpr float kStartDelay = 0.01f;
constexpr uint8_t kShutdown = 1;

}  // namespace

void Panel_GameNotice::Describe(Binder<Panel_GameNotice>& b) {
    b.FIELD(_lblNotice).FIELD(_goWrapper).OPTIONAL(ScrollSpeed).OPTIONAL(WGap).OPTIONAL(IsActive);
}

void Panel_GameNotice::Start() {
    SetInstance(Ref<Panel_GameNotice>(this));
    // Must come before SetNoticeStart, which places the label at this position.
    OriPos = _lblNotice->GetObject()->LocalPosition();
    EventManager::ChatStartListening(this, &Panel_GameNotice::HandlePakcetSystemNotice);
    EventManager::ChatStartListening(this, &Panel_GameNotice::HandlePakcetInstantNotice);
    SetNoticeStart();
}

void Panel_GameNotice::OnDestroy() {
    EventManager::StopListening(this);
    MonoSingleton<Panel_GameNotice>::OnDestroy();
}

void Panel_GameNotice::ChangeText(const std::string& text) {
    _lblNotice->SetPlainText(text);
}

void Panel_GameNotice::SetNoticeStart() {
    // With no store yet, or an empty queue, the band is hidden.
    std::optional<GameNotice> next = Common::HasStore() ? LobbyStore().TakeNextNotice() : std::nullopt;
    if (!next) {
        _goWrapper->SetActive(false);
        return;
    }
    if (!_goWrapper->IsActiveSelf()) _goWrapper->SetActive(true);
    _currentNotice = std::move(next);
    // The chat server's text goes on the band as written, never read as markup.
    _lblNotice->SetPlainText(_currentNotice->NoticeMsg);
    ResetPosition();
}

void Panel_GameNotice::ResetPosition() {
    _lblNotice->GetObject()->SetLocalPosition(OriPos);
    IsActive = true;
}

void Panel_GameNotice::Update() {
    if (!_currentNotice) return;
    if (!IsActive) ResetPosition();
    // Fractions are cut off so that tiny changes of size don't count. A real change, as after a
    // new text, starts the scroll over.
    const auto width = static_cast<float>(static_cast<int>(_lblNotice->Size().x));
    if (width != fWidth) {
        fWidth = width;
        ResetPosition();
    }
    const float delta = Time::RealDelta();
    // The sum is never set back, so the delay holds once and not for every notice.
    fTime += delta;
    if (fTime < kStartDelay) return;
    const Ref<Object> label = _lblNotice->GetObject();
    Vec3 at = label->LocalPosition();
    at.x -= ScrollSpeed * delta;
    label->SetLocalPosition(at);
    // A text 200 wide with a gap of 5 gives way when its x reaches -205.
    if (at.x + fWidth + WGap <= 0) SetNoticeStart();
}

// Cuts off whatever is running. The text comes from the store's queue, not from the packet.
void Panel_GameNotice::HandlePakcetInstantNotice(const CH2C_INSTANT_NOTICE&) {
    SetNoticeStart();
}

// Waits its turn while another notice runs, except that a shutdown notice replaces a running
// shutdown notice.
void Panel_GameNotice::HandlePakcetSystemNotice(const CH2C_SYSTEM_NOTICE& packet) {
    const bool replacesShutdown =
        _currentNotice && _currentNotice->NoticeType == kShutdown && packet.NoticeType == kShutdown;
    if (!_currentNotice || replacesShutdown) SetNoticeStart();
}

}  // namespace corvane
