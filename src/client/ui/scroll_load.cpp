#include "client/ui/scroll_load.h"

#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(UIScrollLoad);
REGISTER_COMPONENT(UIReuseDragScrollView);

void UIScrollLoad::Describe(Binder<UIScrollLoad>& b) {
    b.OPTIONAL(_lblText).OPTIONAL(_ScrollView).FIELD(_goWindow).OPTIONAL(_limitPacketTime);
}

void UIScrollLoad::SetText(std::string_view text, Callback<> eventScroll) {
    if (_lblText) _lblText->SetPlainText(text);
    _eventScroll = std::move(eventScroll);
}

void UIScrollLoad::Start() {
    if (!_ScrollView) _ScrollView = GetObject()->GetInParent<ScrollView>();
    if (!_ScrollView && GetObject()->Parent())
        _ScrollView = GetObject()->Parent()->GetInChildren<ScrollView>(Search::All);
    _goWindow->SetActive(false);
    if (!_ScrollView) return;
    _ScrollView->DragMoved.Add(Bind(&UIScrollLoad::OnDragMove));
    _ScrollView->DragFinished.Add(Bind(&UIScrollLoad::OnDragFinished));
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
    if (!HasCall("Hold")) CallAfter("Hold", _limitPacketTime, [this] { _sendPacket = true; });
}

void UIScrollLoad::OnDragFinished() {
    const bool load = IsPastTheEnd() && _sendPacket;
    Disarm();
    if (load) _eventScroll();
}

void UIScrollLoad::Disarm() {
    CancelCall("Hold");
    _sendPacket = false;
    _goWindow->SetActive(false);
}

void UIReuseDragScrollView::Describe(Binder<UIReuseDragScrollView>& b) {
    b.OPTIONAL(scrollView);
}

void UIReuseDragScrollView::OnPress(bool pressed) {
    if (IsUsable()) scrollView->OnPress(pressed);
}

void UIReuseDragScrollView::OnDrag(Vec2 delta) {
    if (IsUsable()) scrollView->OnDrag(delta);
}

void UIReuseDragScrollView::OnScroll(float notches) {
    if (IsUsable()) scrollView->OnScroll(notches);
}

}  // namespace corvane
