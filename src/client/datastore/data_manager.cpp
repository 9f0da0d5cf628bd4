// The store's life, its way out to the host, and the account's login, connection and clock.
#include "client/datastore/data_manager.h"

#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

constexpr int32_t kReconnectRefused = 959;
constexpr int32_t kReconnectExpired = 960;

// Values are saved on the device under these keys, so renaming one makes the next start miss the
// saved value and use the fallback.
constexpr std::string_view kAuthTypePreference = "OPTION_AUTH_TYPE_LAST";
constexpr std::string_view kAuthDevicePreference = "OPTION_AUTH_DEVICE";
constexpr std::string_view kLanguagePreference = "corvane_Lang";
constexpr std::string_view kDefaultLanguage = "ko";

}  // namespace

Shared<DataManager> DataManager::Create(StoreHost& host) {
    Shared<DataManager> store = std::make_shared<DataManager>(host, Key());
    // Runs after make_shared has returned, because shared_from_this and weak_from_this find no
    // owner while the constructor is still running.
    store->ListenToReplies();
    store->ProcessLogin();
    const std::string language =
        host.SetLanguage(host.GetPreferenceText(kLanguagePreference).value_or(std::string(kDefaultLanguage)));
    // Saves what SetLanguage returned, not what was asked for, so the next start asks for the
    // language the host settled on.
    host.SetPreference(kLanguagePreference, language);
    return store;
}

DataManager::DataManager(StoreHost& host, Key) : _host(host) {}

void DataManager::ProcessLogin() {
    int32_t kind = _host.GetPreferenceInt(kAuthTypePreference).value_or(0);
    // Only 0 to 4 are accepted before the cast; a stored 7, for example, is read as 0.
    if (kind < 0 || kind >= 5) kind = 0;
    mAuthType = static_cast<AUTH_TYPE>(kind);
    auth_email.clear();
    auth_name.clear();
    if (mAuthType != AUTH_TYPE::DEVICE) return;
    // A saved id wins over the device's own, and it is written back below, so the account keeps
    // its id even if DeviceUniqueId later answers differently.
    auth_id = _host.GetPreferenceText(kAuthDevicePreference).value_or(_host.DeviceUniqueId());
    _host.SetPreference(kAuthTypePreference, static_cast<int32_t>(AUTH_TYPE::DEVICE));
    _host.SetPreference(kAuthDevicePreference, auth_id);
}

void DataManager::InitAccount() {
    // Must be read before DeleteAllPreferences, which erases the kind that decides whether Google
    // has to be signed out.
    if (_host.GetPreferenceInt(kAuthTypePreference).value_or(1) == static_cast<int32_t>(AUTH_TYPE::GOOGLE)) {
        _host.SignOutGoogle();
    }
    _host.DeleteAllPreferences();
    auth_id.clear();
    mAuthType = AUTH_TYPE::NONE;
    // Written after the wipe, since a missing kind would read as 1 in the check above, while a
    // stored 0 stays 0.
    _host.SetPreference(kAuthTypePreference, 0);
}

void DataManager::Broadcast(StoreEventType type) const {
    _host.Broadcast(StoreEvent{.type = type});
}

void DataManager::SendWorld(C2W id, const std::vector<int32_t>& storyNumbers) const {
    _host.SendWorld(id, AccessToken, WID, storyNumbers);
}

void DataManager::PlayVoice(const ClientPcInfo& pc, VOICETYPE voice) const {
    // A character without a current skin is passed on with an empty model id.
    const Shared<Table_CharSkin>& skin = pc.CurrentSkin();
    _host.PlayVoice(pc.Index, skin ? std::string_view(skin->PC2DModelID) : std::string_view(), voice);
}

// Login, connection and server time

void DataManager::HandlePakcetServerList(const W2C_GET_SERVER_LIST& reply) {
    // Also on failure: the waiting queue's code carries the token.
    const ServerListResult& result = *reply.result;
    FrontAccessToken = result.FrontAccessToken;
    WaitingIndex = result.WaitingIndex;
    WaitingPersonCount = result.WaitingPeopleCount;
}

void DataManager::HandlePakcetLogin(const W2C_LOGIN& reply) {
    const LoginResult& result = *reply.result;
    _userInfo = result.Result;
    // A reply without user info empties _userInfo but leaves the earlier token and WID in place.
    if (_userInfo) {
        AccessToken = _userInfo->AccessToken;
        WID = _userInfo->WID;
    }
    // The server time and the monotonic reading form one pair: GetDBTimestamp adds the time since
    // the second to the first, so they must be set together.
    mDBTime = result.ServerTime;
    mStartMonotonic = Clock::Current().Monotonic();
    ChatServerIP = result.ChatServerIP;
    // The port arrives as text; one that cannot be parsed becomes 0, which the check below takes
    // as no chat server to connect to.
    ChatServerPort = TryParse<int32_t>(result.ChatServerPort).value_or(0);
    _leftChatRooms.clear();
    IsMasterPCGiveToFavorPoint = result.IsMasterPCGiveToFavorPoint;
    _host.SetTutorialIndex(result.TutorialSqIndex);
    if (!ChatServerIP.empty() && ChatServerPort != 0) _host.ConnectChat(ChatServerIP, ChatServerPort, WID);
    _currentPresetIndex = result.PresetIndex;
    // An absent list keeps the presets already held, while a present but empty one clears them.
    if (result.PresetInfoList) _presetInfo = *result.PresetInfoList;
    if (result.BGKeyList) _haveBgList = *result.BGKeyList;
}

void DataManager::HandlePakcetBattleServer(const W2C_GET_BATTLE_SERVER& reply) {
    InstantKey = reply.result->InstantKey;
    BattleServer = reply.result;
    // No currency polling during a battle; the battle logout starts it again.
    _currencyDue.reset();
}

void DataManager::HandlePakcetServerTime(const W2C_SERVER_TIME& reply) {
    Weekday = reply.result->Weekday;
}

void DataManager::HandlePakcetUsecoupon(const W2C_USE_COUPON& reply) {
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

void DataManager::HandlerPakcetReconnect(const S2C_RECONNECT& packet) {
    // Just these two codes end the attempt. Any other goes on to the sync request with the wait
    // overlay untouched, and HandlerPakcetSyncEndNtf hides it later.
    if (packet.nErrCode == kReconnectRefused || packet.nErrCode == kReconnectExpired) {
        _host.ShowReconnectFailed();
        _host.HideWaitOverlay();
        return;
    }
    _host.SendBattle(C2S::C2S_SYNC_START, false);
}

void DataManager::HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF&) {
    _host.HideWaitOverlay();
    _host.SendBattle(C2S::C2S_SYNC_COMPLETE, _host.AllowSceneActivation());
    _host.ResendStageLoadingState();
}

void DataManager::HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT&) {
    SendWorld(C2W::C2W_CURRENCY_INFO);
    for (uint64_t pcid : _host.BattleEnteredPcIds()) {
        // Ids that no longer belong to an owned character are skipped.
        if (const Shared<ClientPcInfo> pc = GetMyPCClient(pcid)) pc->UpdateAttr(false);
    }
    if (_host.StageClearQueue().empty()) return;
    // One stage per logout; the others wait for later ones.
    std::deque<std::string>& cleared = _host.StageClearQueue();
    // The key is moved out before pop_front destroys its element. With two stages queued, this
    // logout runs the first one's triggers and leaves the second.
    const std::string stageKey = std::move(cleared.front());
    cleared.pop_front();
    RunStoryTriggers(DLG_START_TRIGGER_TYPE::STAGECLEAR, stageKey, DLG_END_TRIGGER_TYPE::STAGECLEAR);
}

uint64_t DataManager::GetDBTimestamp() const {
    const TimeSpan elapsed = Clock::Current().Monotonic() - mStartMonotonic;
    // Whole seconds only, the fraction being dropped: a login at 1000 read 2.9 seconds later gives
    // 1002.
    return mDBTime + static_cast<uint64_t>(elapsed.Ticks / TimeSpan::kTicksPerSecond);
}

double DataManager::GetDBTimestampMil() const {
    const TimeSpan elapsed = Clock::Current().Monotonic() - mStartMonotonic;
    // Counts hundredths down within the second, from the same start as GetDBTimestamp, so both
    // turn over together: 250 ms into a second gives 99 - 25 = 74.
    return 99 - elapsed.Milliseconds() / 10;
}

}  // namespace corvane
