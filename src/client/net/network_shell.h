// What the network layer needs of the app shell: the boxes and overlays that tell the player about the server links,
// the ways out (quit, back to the title), and a few facts about the game. The shell installs its own when it starts;
// until then the default one logs every box and answers with defaults, so the links run without any screen.
//
// Boxes the network raises (text keys are localisation keys; `text` is given instead for a server-error row):
//   "894" / "895"   a world-server request went unanswered; OK re-sends it
//   "896"           too many re-sends, or the battle cannot be resumed; OK returns to the title
//   "899" / "895"   BATTLEWAIT: the battle connection was lost; OK reconnects
//   "900"           the reconnect failed for good; OK returns to the title
//   "833", "8000"   a reply out of sequence or a fatal server error; OK quits
//   "19" / "836"    error 27 outside the title, with the community link; OK quits
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/callback.h"
#include "platform/engine/core/ref.h"

namespace corvane {

enum class NetMessageKind { OK, BATTLEWAIT };

struct NetMessage {
    std::string textKey;
    std::string text;       // shown as it stands when set, in place of textKey
    std::string buttonKey;  // the confirming button's label; empty for none
    NetMessageKind kind = NetMessageKind::OK;
    bool showCommunity = false;
    Callback<> onConfirm;
};

// Where the game is, as far as the world-server watchdog is concerned.
enum class NetScene { Title, Elsewhere, BattlePlaying, BattleEnded };

class NetworkShell {
public:
    virtual ~NetworkShell() = default;

    // A box above everything, its depth raised. Returns its object, which the network may close or watch for going.
    virtual Ref<Object> ShowMessage(NetMessage message);
    // Clears the box's callbacks first, so that closing it confirms nothing.
    virtual void CloseMessage(const Ref<Object>& box);
    // With `holdSequence` the back key and picking are blocked while it is shown and freed when it is hidden; without,
    // they stay as they are.
    virtual Ref<Object> ShowWaitOverlay(bool holdSequence);
    // Removes the overlay and frees the back key and picking.
    virtual void HideWaitOverlay();
    // Removes the small "working" indicators that screens show beside their buttons.
    virtual void DestroyIndicators();
    // Gives the back key and tap picking back to the player.
    virtual void ReleaseSequence();
    virtual void QuitApp();
    // Drops the data store and the app state and loads the title scene, waiting fast.
    virtual void ReturnToTitle();

    // The server-error table's text for that code, when the table has a row for it.
    virtual std::optional<std::string> ServerErrorText(int32_t code) const;
    virtual NetScene CurrentScene() const;
    // The battle manager's periodic connection check, when there is a battle manager.
    virtual void StopBattleConnectionCheck();
    // Asks the world server for another battle server, naming the one that refused us.
    virtual void AskForAnotherBattleServer();
    virtual uint64_t AccountId() const;
};

// The one in use; the default until the shell installs its own.
NetworkShell& Shell();
// Puts `shell` in use (none: the default) and hands back the one it replaces.
std::shared_ptr<NetworkShell> InstallShell(std::shared_ptr<NetworkShell> shell);

}  // namespace corvane
