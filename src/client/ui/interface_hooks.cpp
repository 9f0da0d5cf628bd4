/*
 * Fills the app shell's hooks with functions that build and steer interface objects, so the shell
 * reaches templates, message boxes and wait overlays through plain callbacks.
 * InstallInterfaceHooks also sets the sound shared by the buttons, the network's shell and the
 * emoji support of text inputs.
 */
#include "client/ui/interface_hooks.h"

#include "client/app/game_sound_manager.h"
#include "client/app/shell_hooks.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/ui/label_emoji_text.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_wait.h"
#include "client/ui/ui_network_shell.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/core/panel.h"

namespace corvane {
namespace {

// The built-in template of that name, else the interface template of "mainui" once that bundle is loaded.
Ref<Object> AddTemplate(std::string_view name, const Ref<Object>& parent) {
    // Without a parent the new object goes under the first interface root.
    const Ref<Object> under = parent ? parent : FirstUIRootObject();
    if (const Shared<Template> builtIn = PrefabLoader::GetPrefab(name)) return builtIn->Instantiate(under);
    // Asked for before the bundle is there, an interface template gives null rather than an error,
    // so callers must check the result.
    if (!Assets::FindBundle(PrefabLoader::kInterfaceBundle)) return nullptr;
    return ResourceManager::LoadObject(PrefabLoader::GetBundlePrefab(name), under, true);
}

// Takes the request by value because its texts and callbacks are moved into the panel. The item,
// its count, the parent and the raise flag are not moved and can still be read afterwards.
Ref<Object> ShowMessageBox(MessageBoxRequest request) {
    const Ref<Object> box =
        PrefabLoader::Instantiate(Panel_MessageBox::kTemplate, request.parent ? request.parent : FirstUIRootObject());
    // Null tells the caller that no box was made, and none of the request's callbacks has been
    // handed on.
    if (!box) return nullptr;
    const Ref<Panel_MessageBox> panel = box->Get<Panel_MessageBox>();
    panel->SetMessage({.msg = std::move(request.message),
                       .title = std::move(request.title),
                       .yes = std::move(request.yes),
                       .no = std::move(request.no),
                       .ok = std::move(request.ok),
                       .subMsg = std::move(request.subMsg),
                       .subMsgFontSize = request.subMsgFontSize,
                       .type = request.type,
                       .onYes = std::move(request.onYesOrOk),
                       .onNo = std::move(request.onNoOrCancel),
                       .onOk = std::move(request.onOk)});
    if (request.lackingItem) panel->AddNeedItem(*request.lackingItem, request.lackingCount);
    // The box raises itself above every screen when it starts; this is the same rule, at once.
    if (request.raiseToTop) panel->SetPanelDepth(Panel::NextDepth(FirstUIRootObject(), kSceneBoxDepth));
    return box;
}

}  // namespace

void InstallInterfaceHooks() {
    ShellHooks& hooks = Hooks();
    hooks.AddTemplate = AddTemplate;
    hooks.ShowMessageBox = ShowMessageBox;
    hooks.IsWaitOverlayShown = [] { return Panel_Wait::IsAnyShown(); };
    // A null overlay, or an object without a Panel_Wait, is ignored.
    hooks.HideWaitIndicator = [](const Ref<Object>& overlay) {
        if (const Ref<Panel_Wait> wait = overlay ? overlay->Get<Panel_Wait>() : nullptr) wait->HideIndicator();
    };
    hooks.HideWaitOverlays = [] { Panel_Wait::DestroyAll(); };
    // Every button the player presses clicks.
    Button::ClickSound() = &GameSoundManager::PlayButtonSound;
    InstallShell(std::make_shared<UiNetworkShell>());
    InstallEmojiInput();
}

}  // namespace corvane
