/*
 * Logs each call meant for a screen and answers queries with neutral values, and keeps the one
 * slot through which another shell takes over. Callers reach the slot through Shell(), whose
 * reference stays good only while that shell is installed or someone else still holds it.
 */
#include "client/net/network_shell.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

std::shared_ptr<NetworkShell>& Installed() {
    // Built on first use. The slot is never null, because InstallShell turns null into a fresh
    // default, so Shell() can dereference it unchecked.
    static std::shared_ptr<NetworkShell> shell = std::make_shared<NetworkShell>();
    return shell;
}

}  // namespace

Ref<Object> NetworkShell::ShowMessage(NetMessage message) {
    LogWarning("network box {}: no screen shows it yet", message.text.empty() ? message.textKey : message.text);
    return nullptr;
}

void NetworkShell::CloseMessage(const Ref<Object>& box) {
    Destroy(box);
}

Ref<Object> NetworkShell::ShowWaitOverlay(bool) {
    LogInfo("network: wait overlay shown");
    return nullptr;
}

void NetworkShell::HideWaitOverlay() {
    LogInfo("network: wait overlay hidden");
}

void NetworkShell::DestroyIndicators() {
    LogInfo("network: indicators removed");
}

void NetworkShell::ReleaseSequence() {
    LogInfo("network: input released");
}

void NetworkShell::QuitApp() {
    LogWarning("network: the app would quit now");
}

void NetworkShell::ReturnToTitle() {
    LogWarning("network: the app would return to the title now");
}

std::optional<std::string> NetworkShell::ServerErrorText(int32_t) const {
    // Without a text, an out-of-sequence reply gets the box "833", and a code from 8000 to 9000
    // gets none.
    return std::nullopt;
}

NetScene NetworkShell::CurrentScene() const {
    return NetScene::Elsewhere;
}

void NetworkShell::StopBattleConnectionCheck() {
    LogInfo("network: battle connection check stopped");
}

void NetworkShell::AskForAnotherBattleServer() {
    LogWarning("network: no battle server answered, and nobody can ask for another yet");
}

uint64_t NetworkShell::AccountId() const {
    return 0;
}

NetworkShell& Shell() {
    return *Installed();
}

std::shared_ptr<NetworkShell> InstallShell(std::shared_ptr<NetworkShell> shell) {
    // The replaced shell lives on in the result, so a caller can put it back later.
    return std::exchange(Installed(), shell ? std::move(shell) : std::make_shared<NetworkShell>());
}

}  // namespace corvane
