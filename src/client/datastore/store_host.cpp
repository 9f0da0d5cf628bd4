// The host the store falls back on: it logs what it is asked, keeps preferences in memory and sends nothing.
#include "client/datastore/store_host.h"

#include "platform/base/log.h"
#include "platform/widgets/localization.h"

namespace corvane {

// Stands in for the app shell: most calls end in a log line, and no request leaves the store.
// Texts and language go to Localization, and preferences live in two maps that last as long as
// this object. Parameters left unnamed are those that a method neither uses nor logs.
void StoreHost::Broadcast(const StoreEvent& event) {
    LogDebug("Client event {}", static_cast<int>(event.type));
}

void StoreHost::ShowMessageBox(std::string_view title, std::string_view message) {
    LogInfo("Message box \"{}\": {}", title, message);
}

void StoreHost::ShowResourcesReceived(const std::vector<ResourceLine>& lines) {
    for (const ResourceLine& line : lines) LogInfo("Resource received: {} {}", line.sprite, line.amount);
}

void StoreHost::ShowReconnectFailed() {
    LogInfo("The battle cannot be rejoined");
}

std::string StoreHost::Text(std::string_view key) const {
    return Localization::Get(key);
}

std::string StoreHost::SetLanguage(std::string_view language) {
    Localization::SetLanguage(language);
    // Asks Localization for the language in use instead of repeating the argument, so the caller
    // learns what was really set.
    return Localization::Language();
}

void StoreHost::HideWaitOverlay() {
    LogDebug("Wait overlay hidden");
}

void StoreHost::PlayVoice(std::string_view pcKey, std::string_view, VOICETYPE voice) {
    LogDebug("Voice {} of {}", static_cast<int>(voice), pcKey);
}

// The number and delay are logged, but no timer starts.
void StoreHost::SetLocalNotification(int32_t taskType, int32_t seconds, std::string_view, std::string_view) {
    LogDebug("Local notification {} in {} s", taskType, seconds);
}

void StoreHost::CancelLocalNotification(int32_t taskType) {
    LogDebug("Local notification {} cancelled", taskType);
}

void StoreHost::SendWorld(C2W id, std::string_view, uint64_t, const std::vector<int32_t>&) {
    // The credentials are never logged.
    LogInfo("World request {} not sent: the store has no network", static_cast<int>(id));
}

void StoreHost::SendBattle(C2S id, bool) {
    LogInfo("Battle packet {} not sent: the store has no network", static_cast<int>(id));
}

void StoreHost::ConnectChat(std::string_view ip, int32_t port, uint64_t) {
    LogInfo("Chat server {}:{} not reached: the store has no network", ip, port);
}

void StoreHost::SetTutorialIndex(uint64_t index) {
    LogDebug("Tutorial step {}", index);
}

void StoreHost::ResendStageLoadingState() {
    LogDebug("Stage loading state not re-sent");
}

void StoreHost::SaveReddot() {
    LogDebug("Notice counts not stored");
}

// An empty result means the key was never set, so a stored 0 can be told apart. Numbers and texts
// have separate maps: a key saved as text is not found here.
std::optional<int32_t> StoreHost::GetPreferenceInt(std::string_view key) const {
    const auto found = _intPreferences.find(key);
    return found == _intPreferences.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> StoreHost::GetPreferenceText(std::string_view key) const {
    const auto found = _textPreferences.find(key);
    return found == _textPreferences.end() ? std::nullopt : std::optional(found->second);
}

void StoreHost::SetPreference(std::string_view key, int32_t value) {
    // Adds the key or overwrites its value. The map owns its keys, hence the copy of the view.
    _intPreferences[std::string(key)] = value;
}

void StoreHost::SetPreference(std::string_view key, std::string_view value) {
    _textPreferences[std::string(key)] = std::string(value);
}

void StoreHost::DeleteAllPreferences() {
    // Both maps must be cleared, as either may hold keys the other lacks.
    _intPreferences.clear();
    _textPreferences.clear();
}

uint64_t StoreHost::BattleCharacterPcId(uint64_t) const {
    // 0 stands for no owned character, whichever creature is asked about.
    return 0;
}

}  // namespace corvane
