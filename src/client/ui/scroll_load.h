// The load-more footer of a list: pulling the list past its end shows it, and letting go after holding there a moment
// asks the screen for more records. Beside it, the forwarder that lets a widget outside a scroll view drag it.
#pragma once

#include <string_view>

#include "client/ui/reuse_scroll_view.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Label;

// Where on the list's window the footer stands.
NAMED_ENUM(FooterSide, uint8_t, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center);

class UIScrollLoad : public Component {
public:
    static void Describe(Binder<UIScrollLoad>& b);

    Ref<Label> _lblText;
    Ref<ScrollView> _ScrollView;
    Ref<Object> _goWindow;
    float _limitPacketTime = 0.2f;
    // Placed once, when it starts: at `side` of the window, moved by shares of the window's size and by units.
    FooterSide side = FooterSide::Center;
    Vec2 relativeOffset{0};
    Vec2 pixelOffset{0};

    void SetText(std::string_view text, Callback<> eventScroll);
    bool IsArmed() const { return _sendPacket; }

    void Start() override;

private:
    void PlaceAtSide();
    bool IsPastTheEnd() const;
    void OnDragMove();
    void OnDragFinished();
    void Disarm();

    Callback<> _eventScroll;
    bool _sendPacket = false;
};

class UIReuseDragScrollView : public Component, public PointerHandler {
public:
    static void Describe(Binder<UIReuseDragScrollView>& b);

    Ref<ScrollView> scrollView;

    void SetScrollView(Ref<ScrollView> scroll) { scrollView = std::move(scroll); }
    void Start() override;
    bool TakesDrags() const override { return IsUsable(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float notches) override;

private:
    bool IsUsable() const { return scrollView && scrollView->IsRunning(); }
    // Without a scroll view set, the nearest one above; looked for again after each release, as a cell may have
    // moved to another list.
    void FindScrollView();

    bool _foundItself = false;
};

}  // namespace corvane
