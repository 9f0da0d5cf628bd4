/*
 * Shows the network layer's boxes and wait overlay as panels under the first interface root. Two
 * states span the calls: the overlay held here and KeyListener's isPlaySequence flag, which
 * ShowWaitOverlay may set and which both HideWaitOverlay and ReleaseSequence clear.
 */
#include "client/ui/ui_network_shell.h"

#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_wait.h"
#include "platform/widgets/localization.h"

namespace corvane {

Ref<Object> UiNetworkShell::ShowMessage(NetMessage message) {
    const Ref<Object> box = PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, FirstUIRootObject());
    // Without a box the base class shows the message; nothing has been moved out of it yet, so it
    // arrives whole.
    if (!box) return NetworkShell::ShowMessage(std::move(message));
    // A ready text wins over its key. An empty buttonKey leaves the label empty instead of being
    // looked up.
    MessageBoxContent content{
        .msg = message.text.empty() ? Localization::Get(message.textKey) : message.text,
        .yes = message.buttonKey.empty() ? std::string() : Localization::Get(message.buttonKey),
        .type = message.kind == NetMessageKind::BATTLEWAIT ? MessageType::BATTLEWAIT : MessageType::OK,
        .onYes = std::move(message.onConfirm)};
    box->Get<Panel_MessageBox>()->SetMessage(std::move(content));
    return box;
}

void UiNetworkShell::CloseMessage(const Ref<Object>& box) {
    if (!box) return;
    if (const Ref<Panel_MessageBox> messageBox = box->Get<Panel_MessageBox>()) messageBox->InitCallback();
    // Gone from the back key's list at once, though the box itself goes only at the frame's end.
    KeyListener::GetClass()->RemovePopupObj(box);
    box->Destroy();
}

Ref<Object> UiNetworkShell::ShowWaitOverlay(bool holdSequence) {
    DestroyNow(_overlay);
    _overlay = PrefabLoader::Instantiate(Panel_Wait::kTemplate, FirstUIRootObject());
    // False leaves the flag as it was rather than clearing it.
    if (holdSequence) KeyListener::GetClass()->isPlaySequence = true;
    return _overlay;
}

void UiNetworkShell::HideWaitOverlay() {
    Destroy(_overlay);
    _overlay = nullptr;
    KeyListener::GetClass()->isPlaySequence = false;
}

void UiNetworkShell::DestroyIndicators() {
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::DestoryIndicator{});
}

void UiNetworkShell::ReleaseSequence() {
    // Clears the flag alone; an overlay on screen stays.
    KeyListener::GetClass()->isPlaySequence = false;
}

}  // namespace corvane
