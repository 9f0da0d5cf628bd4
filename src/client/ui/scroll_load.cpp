/*
 * Loads more of a list when the player drags it past its end, holds it there and lets go. Drag
 * moves show the notice and start a timer; the release runs the callback only if the timer has
 * fired and the list is still past its end. UIReuseDragScrollView is separate: it passes an item's
 * touches on to the scroll view above it.
 */
#include "client/ui/scroll_load.h"

#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(UIScrollLoad);
REGISTER_COMPONENT(UIReuseDragScrollView);

namespace {

// Each side as a share of the window from its bottom left corner, in the order of FooterSide.
constexpr std::array<Vec2, 9> kSidePoints{
    {{0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0.5f, 0.5f}}};

}  // namespace

void UIScrollLoad::Describe(Binder<UIScrollLoad>& b) {
    b.OPTIONAL(_lblText).OPTIONAL(_ScrollView).FIELD(_goWindow).OPTIONAL(_limitPacketTime);
    b.OPTIONAL(side).OPTIONAL(relativeOffset).OPTIONAL(pixelOffset);
}

void UIScrollLoad::SetText(std::string_view text, Callback<> eventScroll) {
    if (_lblText) _lblText->SetPlainText(text);
    _eventScroll = std::move(eventScroll);
}

void UIScrollLoad::Start() {
    // A view set in the template wins, then one above this object, then one anywhere under its
    // parent. With none, the notice just stays hidden.
    if (!_ScrollView) _ScrollView = GetObject()->GetInParent<ScrollView>();
    if (!_ScrollView && GetObject()->Parent())
        _ScrollView = GetObject()->Parent()->GetInChildren<ScrollView>(Search::All);
    _goWindow->SetActive(false);
    if (!_ScrollView) return;
    _ScrollView->DragMoved.Add(Bind(&UIScrollLoad::OnDragMove));
    _ScrollView->DragFinished.Add(Bind(&UIScrollLoad::OnDragFinished));
    PlaceAtSide();
}

void UIScrollLoad::PlaceAtSide() {
    const Object& container = *_ScrollView->GetObject();
    const Panel& panel = _ScrollView->GetPanel();
    // A list that does not clip has no window to stand on.
    if (panel.Clip == Clipping::None) return;
    const Rect window = panel.ClipArea();
    // The side and relativeOffset are shares of the window, pixelOffset is added as it is. In a
    // 400 by 600 window starting at (-200, -300), side point (0.5, 0) gives (0, -300), and a
    // relativeOffset of (0, 0.1) lifts that to -240.
    const Vec2 point =
        window.min + window.Size() * (kSidePoints.at(static_cast<size_t>(side)) + relativeOffset) + pixelOffset;
    const Vec3 world = container.ToWorld(Vec3(point, container.ToLocal(GetObject()->Position()).z));
    GetObject()->SetPosition(world);
}

bool UIScrollLoad::IsPastTheEnd() const {
    const Rect content = _ScrollView->ContentBounds();
    return _ScrollView->GetPanel().ConstrainOffset(content.min, content.max).y < 0;
}

void UIScrollLoad::OnDragMove() {
    if (!IsPastTheEnd()) {
        Disarm();
        return;
    }
    _goWindow->SetActive(true);
    // Moves arrive throughout the drag, so a waiting timer is left to run; restarting it would put
    // off the load for as long as the finger moves.
    if (!HasCall("Hold")) CallAfter("Hold", _limitPacketTime, [this] { _sendPacket = true; });
}

void UIScrollLoad::OnDragFinished() {
    // Read before Disarm, which clears the flag.
    const bool load = IsPastTheEnd() && _sendPacket;
    Disarm();
    if (load) _eventScroll();
}

void UIScrollLoad::Disarm() {
    // Coming back inside the list drops the time already held, so the next pull waits in full.
    CancelCall("Hold");
    _sendPacket = false;
    _goWindow->SetActive(false);
}

void UIReuseDragScrollView::Describe(Binder<UIReuseDragScrollView>& b) {
    b.OPTIONAL(scrollView);
}

void UIReuseDragScrollView::Start() {
    if (!scrollView) FindScrollView();
}

void UIReuseDragScrollView::FindScrollView() {
    const Ref<Object> parent = GetObject()->Parent();
    scrollView = parent ? parent->GetInParent<ScrollView>() : nullptr;
    // Set even when no view was found, so that the next release searches again. A view given by
    // the template never sets it and is kept.
    _foundItself = true;
}

void UIReuseDragScrollView::OnPress(bool pressed) {
    if (IsUsable()) scrollView->OnPress(pressed);
    // The release goes to the old view first, since that one had the press. The new search then
    // follows an item that has moved under another parent.
    if (!pressed && _foundItself) FindScrollView();
}

void UIReuseDragScrollView::OnDrag(Vec2 delta) {
    if (IsUsable()) scrollView->OnDrag(delta);
}

void UIReuseDragScrollView::OnScroll(float notches) {
    if (IsUsable()) scrollView->OnScroll(notches);
}

}  // namespace corvane
