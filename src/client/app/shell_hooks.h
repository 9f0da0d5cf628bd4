// The calls that the app shell makes into the layers above it: the screens (wait overlay, message boxes), the
// bundles (templates by name, texture quality), the tutorial and the battle. Each of those layers fills its own
// entries when it starts; until then each entry has the plain behaviour given here, so the shell runs alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "client/tables/model/rows_fwd.h"
#include "client/ui/message_type.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/object.h"

namespace corvane {

struct MessageBoxRequest {
    std::string message;
    std::string title;
    std::string yes;
    std::string no;
    std::string ok;
    MessageType type = MessageType::OK;
    Callback<> onYesOrOk;
    Callback<> onNoOrCancel;
    Callback<> onOk;
    // A second, smaller text under the message.
    std::string subMsg;
    int32_t subMsgFontSize = 0;
    // The consumable that is missing, and how many, for a box that names it.
    Shared<Table_ItemConsumable> lackingItem;
    int32_t lackingCount = 0;
    // Raised above every panel of the first interface root below depth 3000.
    bool raiseToTop = false;
    Ref<Object> parent;
};

// What a screen does when the back key closes it: its own closing steps, then `closed`, which destroys it.
class BackClosable {
public:
    virtual ~BackClosable() = default;
    virtual void OnEscBack(Callback<> closed) = 0;
};

// Who is signed in, as the data store knows it.
struct AccountIdentity {
    std::string AccessToken;
    uint64_t WID = 0;
    // An AUTH_TYPE: 1 a guest on this device, 3 a Google account.
    int32_t AuthType = 0;
    std::string Email;
};

struct ShellHooks {
    // An instance of the interface template `name` under `parent` (the first interface root when none): the
    // template cache once the bundle layer fills this, else any loaded bundle's template of that name.
    std::function<Ref<Object>(std::string_view name, const Ref<Object>& parent)> AddTemplate;
    // Hides the spinner of a wait overlay, which then only blocks input.
    std::function<void(const Ref<Object>& overlay)> HideWaitIndicator;
    // A wait overlay is on screen somewhere (the back key then does nothing).
    std::function<bool()> IsWaitOverlayShown;
    std::function<Ref<Object>(MessageBoxRequest request)> ShowMessageBox;
    std::function<bool()> IsTutorialRunning;
    // A popup stored when the player left a scene may open again (a squad choice needs its stage still chosen), and
    // is handed what it showed before it is started.
    std::function<bool(std::string_view templateName)> MayReopenPopup;
    std::function<void(std::string_view templateName, const Ref<Object>& popup)> PrepareReopenedPopup;

    // The account's side of the settings screen.
    std::function<AccountIdentity()> CurrentAccount;
    // Signs out, forgets the account and every stored preference.
    std::function<void()> ResetAccount;
    // Drops the data store, which the title makes anew.
    std::function<void()> DropAccountState;
    // Shows the message of the first full inventory, if one is full.
    std::function<bool()> ShowFullInventory;

    // The data store's side of a sortie and of the account link.
    std::function<void(uint64_t pcid, int32_t maxHp)> SetCharacterMaxHp;
    std::function<bool(std::string_view cutSceneKey)> CutSceneExists;
    std::function<Shared<FriendInfo>(uint64_t wid)> FindFriend;
    std::function<uint64_t()> ServerTimestamp;
    std::function<void(uint32_t metal, uint32_t nutrient, uint32_t power)> StoreCurrencies;
    // The chat server that the client is logged in to, or an empty address.
    std::function<std::pair<std::string, int32_t>()> KnownChatServer;
    std::function<void(std::string ip, int32_t port)> KeepChatServer;
    // The account is now a Google one (3), or a device one again (1).
    std::function<void(int32_t authType, std::string id, std::string name, std::string email)> SetSignInIdentity;
    std::function<Shared<Table_PC>(std::string_view key)> FindPcRow;
    std::function<Shared<Table_ItemEquip>(std::string_view key)> FindEquipRow;
    // Opens a result screen and hands it the character or the item received.
    std::function<void(std::string_view templateName, const Shared<PCInfo>& pc, const Shared<ItemInfo>& item)>
        ShowRewardResult;
    // Removes every wait overlay on screen, those that screens show themselves included.
    std::function<void()> HideWaitOverlays;

    // The battle's side of the back key. A round is being played back.
    std::function<bool()> IsBattlePlaying;
    // The battle's own yes/no dialog.
    std::function<void(std::string text, Callback<> yes, Callback<> no)> AskInBattle;
    // Leaving while a round plays: the battle sends its logout and leaves when the server confirms.
    std::function<void()> LogOutOfPlayingBattle;
    // Leaving between rounds: the squad pulls back, then the battle goes to `target`.
    std::function<void(std::string target)> PullBackTo;
    // Staying: the battle stops waiting for a logout.
    std::function<void()> StayInBattle;
    // The stage is in the player's stage-clear list.
    std::function<bool(std::string_view stageKey)> IsStageCleared;
    // Tells the story scene loaded over the battle to close itself when its conversation ends, and then to call.
    std::function<void(Callback<> ended)> RunBattleConversation;
    // The speed factor of the chosen battle speed, which battle sounds follow.
    std::function<float()> BattleSpeedFactor;
    // The battle's default time scale times the factor of the chosen battle speed.
    std::function<float()> BattleTimeScale;
};

// The one set of hooks, with the defaults in place of what no layer has filled.
ShellHooks& Hooks();

// Shortcuts that read the hooks.
Ref<Object> AddShellTemplate(std::string_view name, const Ref<Object>& parent = nullptr);
bool IsTutorialRunning();

}  // namespace corvane
