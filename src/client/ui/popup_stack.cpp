/*
 * Keeps the open popups in order and closes them one at a time from the newest. OnBackKey filters
 * the key, then passes through Call_BackBtnAction to DeletePopupObj, both of which an installed
 * stack can override. Entries whose object is gone or doomed are dropped only when a pop meets
 * them.
 */
#include "client/ui/popup_stack.h"

#include <algorithm>

#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"

namespace corvane {
namespace {

std::shared_ptr<PopupStack>& Installed() {
    static auto& installed = *new std::shared_ptr<PopupStack>(std::make_shared<PopupStack>());
    return installed;
}

}  // namespace

PopupStack& Popups() {
    return *Installed();
}

void InstallPopups(std::shared_ptr<PopupStack> popups) {
    // Null brings back an empty plain stack, so Popups() has one to return. Open popups are not
    // carried over.
    Installed() = popups ? std::move(popups) : std::make_shared<PopupStack>();
}

void PopupStack::AddPopupObj(const Ref<Object>& popup) {
    if (!popup || std::ranges::find(_popups, popup) != _popups.end()) return;
    _popups.push_back(popup);
}

Ref<Object> PopupStack::PopLivePopup() {
    while (!_popups.empty()) {
        Ref<Object> top = std::move(_popups.back());
        _popups.pop_back();
        if (top && !top->IsDoomed()) return top;
    }
    return nullptr;
}

bool PopupStack::HasOpenPopup() const {
    return std::ranges::any_of(_popups, [](const Ref<Object>& popup) { return popup && !popup->IsDoomed(); });
}

void PopupStack::DeletePopupObj() {
    if (IsPlaySequence()) return;
    const Ref<Object> top = PopLivePopup();
    if (!top) return;
    const Ref<Panel_Base> panel = top->Get<Panel_Base>();
    if (!panel) {
        top->Destroy();
        return;
    }
    // The popup has already left the stack, so another press goes to the one below it. Its
    // destruction is handed to the panel as a callback.
    panel->OnEscBack(Unowned([top] { Destroy(top); }));
}

void PopupStack::Call_BackBtnAction() {
    DeletePopupObj();
}

void PopupStack::OnBackKey() {
    if (Panel_Wait::IsAnyShown() || IsPlaySequence()) return;
    Call_BackBtnAction();
}

}  // namespace corvane
