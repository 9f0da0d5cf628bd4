/*
 * Holds the one table through which the app shell calls the screens, bundles, account data and
 * battle, filled at first with stand-alone behaviour. A layer replaces entries in the table
 * itself, and the shortcuts at the end read it at each call, so a replacement counts from the next
 * call on. Every entry has a default because calling an empty std::function throws.
 */
#include "client/app/shell_hooks.h"

#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"
#include "platform/services/sign_in.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// Returns null when no template has the name, after a warning in the log; callers must be ready
// for that, as the logo scene is.
Ref<Object> AddFromAnyBundle(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> found = Assets::Find<Template>(name);
    if (!found) {
        LogWarning("There is no template {}", name);
        return nullptr;
    }
    // A scene without an interface root still gets it, at its own root.
    if (!parent && !UIRoot::First()) return found->Instantiate();
    return UIRoot::AddChild(found, parent);
}

// Until the screens exist, a box is only its log line, and the waiting is over at once.
Ref<Object> LogMessageBox(MessageBoxRequest request) {
    // Only the message is logged. The request's callbacks are not run here, so a caller must not
    // count on an answer from this default.
    LogInfo("Message: {}", request.message);
    return AddFromAnyBundle("Panel_MessageBox", request.parent);
}

// Without a data store there is only the stored sign-in to forget.
void ForgetAccount() {
    Services::GetSignIn().SignOut();
    // The wipe has to come before the write, or it would delete the value just stored. The 0 is
    // AUTH_TYPE::NONE, so the last sign-in kind is explicitly none.
    Preferences::Get().DeleteAll();
    Preferences::Get().SetInt("OPTION_AUTH_TYPE_LAST", 0);
}

}  // namespace

// Built on the first call and shared from then on; the reference lets a layer assign its entries.
// A new hook needs a default here, in the order of the struct's fields, as designated initializers
// require. Defaults that take an end callback differ: RunBattleConversation calls it at once so
// the battle goes on, while AskInBattle only logs its text and calls neither answer. The speed
// defaults are 1, which leaves a product unchanged.
ShellHooks& Hooks() {
    static ShellHooks hooks{
        .AddTemplate = AddFromAnyBundle,
        .HideWaitIndicator = [](const Ref<Object>&) {},
        .IsWaitOverlayShown = [] { return static_cast<bool>(Object::FindNamed("Panel_Wait(Clone)")); },
        .ShowMessageBox = LogMessageBox,
        .IsTutorialRunning = [] { return false; },
        .MayReopenPopup = [](std::string_view) { return true; },
        .PrepareReopenedPopup = [](std::string_view, const Ref<Object>&) {},
        .CurrentAccount = [] { return AccountIdentity{}; },
        .ResetAccount = ForgetAccount,
        .DropAccountState = [] {},
        .ShowFullInventory = [] { return false; },
        .SetCharacterMaxHp = [](uint64_t, int32_t) {},
        .CutSceneExists = [](std::string_view) { return false; },
        .FindFriend = [](uint64_t) { return Shared<FriendInfo>(); },
        .ServerTimestamp = [] { return static_cast<uint64_t>(0); },
        .StoreCurrencies = [](uint32_t, uint32_t, uint32_t) {},
        .KnownChatServer = [] { return std::pair<std::string, int32_t>(); },
        .KeepChatServer = [](std::string, int32_t) {},
        .SetSignInIdentity = [](int32_t, std::string, std::string, std::string) {},
        .FindPcRow = [](std::string_view) { return Shared<Table_PC>(); },
        .FindEquipRow = [](std::string_view) { return Shared<Table_ItemEquip>(); },
        .ShowRewardResult = [](std::string_view name, const Shared<PCInfo>&,
                               const Shared<ItemInfo>&) { AddFromAnyBundle(name, nullptr); },
        .HideWaitOverlays = [] {},
        .IsBattlePlaying = [] { return false; },
        .AskInBattle = [](std::string text, Callback<>, Callback<>) { LogInfo("Battle question: {}", text); },
        .LogOutOfPlayingBattle = [] {},
        .PullBackTo = [](std::string) {},
        .StayInBattle = [] {},
        .IsStageCleared = [](std::string_view) { return false; },
        .RunBattleConversation = [](Callback<> ended) { ended(); },
        .BattleSpeedFactor = [] { return 1.0f; },
        .BattleTimeScale = [] { return 1.0f; },
    };
    return hooks;
}

// Goes through the hook rather than straight to AddFromAnyBundle, so callers get the template
// cache once the bundle layer has filled the entry.
Ref<Object> AddShellTemplate(std::string_view name, const Ref<Object>& parent) {
    return Hooks().AddTemplate(name, parent);
}

bool IsTutorialRunning() {
    return Hooks().IsTutorialRunning();
}

}  // namespace corvane
