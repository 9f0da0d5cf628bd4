// The replies that belong to no screen: a sortie from the battle server's address to the stage entry, the friend
// chat server, and the account link.
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/scene_base.h"
#include "client/app/service_managers.h"
#include "client/app/shell_hooks.h"
#include "client/app/sign_in_kind.h"
#include "client/app/tutorial_manager.h"
#include "client/net/model/battle_requests.h"
#include "client/net/model/battle_session_messages.h"
#include "client/net/model/chat_packets.h"
#include "client/net/network.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/replies.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr std::string_view kReRequestCall = "InvokeReGetBattleServer";
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
// Compared with MapStage->GameModeType. A stage of this mode sets IsCutsceneStart even when its
// opening story is skipped, and a successful entry forgets the popups kept for reopening.
constexpr int32_t kStoryModeWithEndStory = 3;
constexpr int32_t kLinkedElsewhere = 18;

// Keys for Localization. kEntryRefused is a format text that takes the error code; the others are
// read as they stand.
enum TextKey {
    kEntryRefused = 39,
    kEntryNotOpen = 829,
    kEntryNoTickets = 830,
    kBattleServerSilent = 900,
    kLinkedToOtherPilot = 627,
    kLinked = 628,
    kEntryLimitReached = 1004,
};

// The entry refusals that have a text of their own.
int RefusalText(int32_t errorCode) {
    // 0 means that the code has no text of its own, and RefuseStageEntry then uses the general
    // one: 957 gives text 829, while 100 gives text 39 with 100 filled in.
    switch (errorCode) {
        case 963: return kEntryLimitReached;
        case 957: return kEntryNotOpen;
        case 955: return kEntryNoTickets;
        default: return 0;
    }
}

void ShowOk(std::string message, Callback<> onOk = nullptr) {
    Hooks().ShowMessageBox(
        {.message = std::move(message), .type = MessageType::OK, .onYesOrOk = std::move(onOk), .raiseToTop = true});
}

void HideWaitOverlays() {
    // There may be no current scene; the overlays behind the hook are hidden either way.
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
    Hooks().HideWaitOverlays();
}

}  // namespace

// Only the handler is passed, so its parameter type decides which message it receives. Web replies
// go through StartListening and battle packets through BattleStartListening; a new handler needs
// the one that fits its message.
void GameManager::RegisterReplyHandlers() {
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetEnterStageSuccess);
    EventManager::StartListening(this, &GameManager::HandlePakcetBattleServer);
    EventManager::StartListening(this, &GameManager::PacketHandleFriendChatserverInfo);
    EventManager::StartListening(this, &GameManager::PacketHandlerAccountLink);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetVersionSuccess);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetVersionFail);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetLoginFail);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetStageFail);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetStageResource);
    EventManager::BattleStartListening(this, &GameManager::HandlePakcetStageFriendInfo);
    EventManager::BattleStartListening(this, &GameManager::HandlerPacketPingPong);
}

// Begins one attempt at reaching a battle server. It connects and starts a timer, which
// HandlePakcetVersionSuccess or RefuseStageEntry cancels. If neither runs in time,
// InvokeReGetBattleServer asks for another address and its reply arrives here again.
void GameManager::HandlePakcetBattleServer(W2C_GET_BATTLE_SERVER& reply) {
    // The friend data of the previous sortie goes even when this reply is an error;
    // HandlePakcetStageFriendInfo fills it anew.
    PCEnterFriendList.clear();
    _battleSupport = nullptr;
    if (reply.result->ErrorCode != 0) return;
    _battleServer = reply.result;
    const BattleServerResult& server = *reply.result;
    Network::Instance()->OnConnectedToBattleServer(server.ServerIP, server.ServerPort, server.InstantKey);
    // Cancelling comes before the new timer is set, so that a timer left from an earlier address
    // cannot run beside it.
    CancelAllCalls();
    // Counted when an address is tried, not when it fails. After the tenth silent address the
    // count is 10, and the timer then gives up instead of asking again: about 50 seconds of
    // waiting, plus the time the replies take.
    ++_silentBattleServers;
    CallAfter(kReRequestCall, kBattleServerPatience, [this] { InvokeReGetBattleServer(); });
}

void GameManager::InvokeReGetBattleServer() {
    if (_silentBattleServers >= kBattleServerAttempts) {
        // No battle server answers: stop asking rather than keep the player waiting for ever.
        _silentBattleServers = 0;
        HideWaitOverlays();
        return ShowOk(Localization::Get(kBattleServerSilent));
    }
    const AccountIdentity account = Hooks().CurrentAccount();
    // The address that stayed silent is sent along with the request for the next one.
    C2WPacket::Send_C2W_GET_BATTLE_SERVER(account.AccessToken, account.WID, _battleServer);
}

void GameManager::HandlePakcetVersionSuccess(const S2C_PACKET_VERSION_SUCCESS&) {
    // The server has answered, so the retry must stop before the login goes out; a timer left
    // running would ask for another server in the middle of the entry.
    CancelAllCalls();
    _silentBattleServers = 0;
    C2S_BATTLE_LOGIN login{.WID = Hooks().CurrentAccount().WID,
                           .InstantKey = _battleServer ? _battleServer->InstantKey : std::string()};
    if (FriendWID != 0) {
        login.FriendWID = FriendWID;
        login.FriendSquadIndex = FriendSquadIndex;
    }
    login.IsEternityStage = MapStageEW ? 1 : 0;
    Network::Instance()->SendBattle(login);
    // The chosen friend counts for one login. Left set, the same friend would be sent with the
    // next sortie as well.
    FriendWID = 0;
    FriendSquadIndex = 0;
}

// A server that refuses the version or the login refuses the sortie: without this the player would stay behind the
// sortie's overlay, and the client would ask for another server every few seconds for ever.
void GameManager::HandlePakcetVersionFail(const S2C_PACKET_VERSION_FAIL& packet) {
    RefuseStageEntry(packet.nErrCode);
}

void GameManager::HandlePakcetLoginFail(const S2C_BATTLE_LOGIN_FAIL& packet) {
    RefuseStageEntry(packet.nErrCode);
}

void GameManager::HandlePakcetStageFail(const S2C_ENTER_STAGE_FAIL& packet) {
    RefuseStageEntry(packet.nErrCode);
}

void GameManager::RefuseStageEntry(int32_t errorCode) {
    CancelAllCalls();
    // Starts the count afresh, so that the next sortie has all its attempts again.
    _silentBattleServers = 0;
    HideWaitOverlays();
    const int own = RefusalText(errorCode);
    ShowOk(own ? Localization::Get(own) : Localization::Format(kEntryRefused, errorCode));
}

void GameManager::HandlePakcetStageResource(const S2C_LOAD_STAGE_RESOURCE& packet) {
    PCEnterInfoList = packet.PCEnterInfoList;
    MonsterEnterInfoList = packet.MonsterEnterInfoList;
    for (const Shared<PCEnterInfo>& entry : PCEnterInfoList) Hooks().SetCharacterMaxHp(entry->PCID, entry->MaxHP);
    // MapStage takes precedence when both are set. With neither, CutsceneIndex keeps the value it
    // had.
    if (MapStage) {
        CutsceneIndex = MapStage->StartCutsceneIndex;
    } else if (MapStageEW) {
        CutsceneIndex = MapStageEW->StartCutsceneIndex;
    }
    const bool seenBefore = Hooks().IsStageCleared(packet.StageKeyString);
    // The tutorial's third battle is entered from the squad lesson but returns to the lobby that its entry put in the
    // history: the lesson stays out of it.
    const bool remember = !TutorialManager::Instance()->IsDirectBattleStage3();
    // The index "0" means that the stage has no opening story. A cleared stage skips its story
    // unless StoryReview is on, so a first attempt at a stage with a story goes on to the next
    // branch.
    if (CutsceneIndex == "0" || (seenBefore && !GameOption::StoryReview)) {
        IsCutsceneStart = MapStage && MapStage->GameModeType == kStoryModeWithEndStory;
        ReqSceneName = kBattleScene;
    } else if (Hooks().CutSceneExists(CutsceneIndex)) {
        // The story plays first and enters the battle when it ends. The scene left for it is the one the battle
        // returns to, so it goes into the history (the story itself never does).
        IsCutsceneStart = true;
        // Names the scene that follows the story.
        CutsceneName = kBattleScene;
        // The flag runs opposite to the backKey of BattleLoadeScene: remember = true is sent here
        // as isHistory = false, but there as backKey = true.
        CVEventSystem::Handler::Broadcast(
            CVEventSystem::Msg::SceneChange{.sceneName = std::string(kStoryScene), .isHistory = !remember});
        return;
    } else {
        // The index names a story that cannot be found, so the battle starts without it.
        ReqSceneName = kBattleScene;
    }
    BattleLoadeScene(std::string(kBattleScene), eBattleLoadingType::LobbyOutScreen, remember);
}

void GameManager::HandlePakcetStageFriendInfo(const S2C_LOAD_STAGE_FRIENDINFO& packet) {
    PCEnterFriendList = packet.FriendPCInfoList;
    _battleSupport = Hooks().FindFriend(packet.FriendWid);
    // FindFriend may yield nothing, in which case there is no record to stamp. The time is the
    // server's, not the device's.
    if (_battleSupport) _battleSupport->LastUseTime = Hooks().ServerTimestamp();
}

void GameManager::HandlePakcetEnterStageSuccess(const S2C_ENTER_STAGE_SUCCESS& packet) {
    Hooks().StoreCurrencies(packet.CurrMetal, packet.CurrNutrient, packet.CurrPower);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ResourceRefresh{});
    // Lifts the hold that LoadBehindTransition put on the battle scene. FollowTransition waits for
    // the same load, so the closing animation can only follow after this.
    SetAllowSceneActivation(true);
    if (MapStage && MapStage->GameModeType == kStoryModeWithEndStory) RemoveAllOpenUI();
}

void GameManager::HandlerPacketPingPong(const S2C_PING_PONG& packet) {
    // The tick goes back unchanged.
    Network::Instance()->SendBattle(C2S_PING_PONG{.sendTick = packet.sendTick});
}

void GameManager::PacketHandleFriendChatserverInfo(W2C_FRIEND_CHATSERVER_INFO& reply) {
    const FriendChatServerInfoResult& info = *reply.result;
    if (info.ErrorCode != 0) return;
    // Must be read before KeepChatServer below replaces it, or the comparison would always find
    // the same server.
    const auto [knownIp, knownPort] = Hooks().KnownChatServer();
    if (info.ServerIP == knownIp && info.ServerPort == knownPort) {
        // Same address and port as before: the room is requested directly, without a new
        // connection or login.
        Network::Instance()->SendChat(C2CH_FRIEND_CREATE_ROOM{.TargetWid = info.FriendWID});
    } else {
        // Copied because the callback may run after the reply is gone, and info is only a
        // reference into it.
        const uint64_t friendWid = info.FriendWID;
        Network::Instance()->OnConnectedToChatServer(info.ServerIP, info.ServerPort, [friendWid] {
            Network::Instance()->SendChat(
                C2CH_LOGIN{.Wid = Hooks().CurrentAccount().WID, .IsAfterCreateRoom = 1, .FriendWid = friendWid});
        });
    }
    Hooks().KeepChatServer(info.ServerIP, info.ServerPort);
}

void GameManager::PacketHandlerAccountLink(W2C_ACCOUNT_LINK& reply) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
    const int32_t errorCode = reply.result->ErrorCode;
    // Three outcomes: 0 makes Google the sign-in, kLinkedElsewhere explains and returns to the
    // device sign-in once the player confirms, and any other code resets the account and goes back
    // to the title.
    if (errorCode == 0) {
        const Ref<GPGManager> google = GPGManager::Instance();
        Hooks().SetSignInIdentity(static_cast<int32_t>(AUTH_TYPE::GOOGLE), GPGManager::GetUserId(),
                                  google->GetDisplayName(), google->GetEmail());
        // The identity set above is the running one; these preferences keep the sign-in kind and
        // the user id beyond this run.
        Preferences::Get().SetInt("OPTION_AUTH_TYPE_LAST", static_cast<int32_t>(AUTH_TYPE::GOOGLE));
        Preferences::Get().SetText("OPTION_AUTH_GOOGLE", GPGManager::GetUserId());
        ShowOk(Localization::Get(kLinked));
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::GoogleBindSuccess{});
        return;
    }
    if (errorCode == kLinkedElsewhere)
        return ShowOk(Localization::Get(kLinkedToOtherPilot), Bind(&GameManager::UnlinkGoogle));
    // Anything else leaves the account unknown: start again from the title with nothing kept.
    Hooks().ResetAccount();
    Hooks().DropAccountState();
    // This destroys the object that carries this manager, so the lines after it use only static
    // calls and fields. Keep member access above this point.
    GetObject()->Destroy();
    Scenes::Load("Scene_Title");
    GameOption::WaitingFast = true;
}

void GameManager::UnlinkGoogle() {
    // Device sign-in carries no user id, name or mail address here, so the Google values are
    // replaced with empty ones.
    Hooks().SetSignInIdentity(static_cast<int32_t>(AUTH_TYPE::DEVICE), {}, {}, {});
    Preferences::Get().SetInt("OPTION_AUTH_TYPE_LAST", static_cast<int32_t>(AUTH_TYPE::DEVICE));
    GPGManager::Instance()->SignOut();
}

}  // namespace corvane
