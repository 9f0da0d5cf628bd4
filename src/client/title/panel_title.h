// The title screen and the driver of the login road: touch to start, the sign-in choice, the bundle pass behind the
// download puzzle, the server choice and waiting queue, the version check, the login and terms, the chain of the
// account's lists with its percentage, and at the end the choice of the first scene.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/engine/core/routine.h"

namespace corvane {

class Label;
class TextInput;
class Panel_Login;
class Panel_Puzzle;
class Panel_ServerList;
class Panel_Terms;
class DataManager;
struct ServerListResult;
struct LoginResult;
struct S2C_BATTLE_LOGIN_SUCCESS;

class Panel_Title;

// Registers the handlers of the chain's replies, one for each reply type.
struct TitleChain {
    static void Listen(Panel_Title& title);
};

class Panel_Title : public Panel_Base {
public:
    static void Describe(Binder<Panel_Title>& b);

    // Steps of the road that the percentage counts: the version and login replies and the 26 lists.
    static constexpr int kLoadSteps = 28;
    static constexpr int32_t kPacketVersion = 397;
    static constexpr int32_t kDataVersion = 1;
    static constexpr float kReplyPause = 0.2f;
    static constexpr uint8_t kQuestWeek = 1;
    static constexpr uint8_t kQuestMonth = 2;

    Ref<TextInput> _inputAccount;
    Ref<Object> _goTitle;
    Ref<Object> _lblTouch;
    Ref<Object> _goTouch;
    Ref<Object> _btnAccountChange;
    Ref<Label> _lblVersion;
    Ref<Object> _goLogin;
    Ref<Object> _goSignInChoices, _goGoogle;

    void SetLoginCallback(Callback<> login) { callbackLogin = std::move(login); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The template's bindings.
    void OnFinish();
    void OnBtnTouch();
    void OnBtnGuestBind();
    void OnBtnGoogleBind();
    void OnBtnLogin();
    void OnBtnAccountChange();
    void eventMaintenanceOK();

    // The server choice: its login address becomes the world server's, and the version check goes out.
    void OnBtnServerSelect(const std::string& host, const std::string& port);
    // Whether a server has been chosen and the road is under way: the list's rows wait until it ends.
    bool IsLoginRunning() const { return _loginRunning; }

    // The road's percentage: the whole part of the counted steps of 28.
    static int Percent(int loadCount);
    // The download's size as the question shows it: whole kilobytes, or whole megabytes above 1024 KB.
    static std::string DownloadSizeText(double bytes);
    // Seconds until the queue is asked again, for that many people ahead.
    static float WaitingPollSeconds(int32_t peopleAhead);

private:
    friend struct TitleChain;

    // Sign-in (title_touch.cpp)
    void RequestPermission();
    void ShowTouch();
    void LastAuthTypeCheck();
    void InvokeLogin();
    void OnGoogleSignIn(bool signedIn);

    // The server list, the bundle pass and the queue (title_servers.cpp)
    void HandlePakcetServerList(W2C_GET_SERVER_LIST& reply);
    void HandlePakcetCheckWaiting(W2C_CHECK_WAITING& reply);
    Routine CoServerList(Shared<ServerListResult> list);
    Routine CoLoadBundle();
    void OnNeedDownload(bool broken, int count, double totalSize);
    void eventLTE_OK();
    void ChooseServer(const ServerListResult& list);
    void EnterQueue(int32_t peopleAhead, uint64_t ticket);
    void InvokeWaitingCheck();
    void CloseQueuePopup();

    // Version, login, terms and the chain (title_login.cpp)
    void HandlePakcetVersionCheck(W2C_CHECK_VERSION& reply);
    Routine CoVersionCheck(int32_t errorCode);
    void HandlePakcetLogin(W2C_LOGIN& reply);
    Routine CoLogin(Shared<LoginResult> result);
    void SendLogin();
    void ShowBlocked(uint8_t blockType, uint64_t blockEnd);
    void HandlePakcetAcceptTerms(W2C_ACCEPT_TERMS& reply);
    Routine CoAcceptTerms();
    template <class Wrapper>
    void HandleChainReply(Wrapper& reply);
    Routine CoChainStep(int step, int32_t errorCode, std::optional<uint64_t> nextPageKey);
    // The request of that step of the chain, or the next page of it after that key.
    void SendChainStep(int step, std::optional<uint64_t> pageKey);
    void SendMasterSquad();
    void SendTimeQuests();
    void FinishChain();
    // A refusal that does not end the app: the player is back at touch to start, and the road starts afresh.
    void ReturnToTouch();
    // Forgets the road so far: the overlay, the terms and the percentage go, the login action is ready again, and the
    // counter, the time-quest queue and the sequence check start afresh.
    void ResetRoad();

    // The first scene (title_start_scene.cpp)
    void CheckStartScene();
    // The battle server has let the player in: a tutorial that resumes in its battle enters the stage.
    void HandlePakcetLoginSuccess(const S2C_BATTLE_LOGIN_SUCCESS& packet);

    Callback<> callbackLogin;
    Ref<Panel_ServerList> panelServerList;
    Ref<Panel_Login> _panelLogin;
    Ref<Object> _panelMsgWaiting;
    Ref<Panel_Puzzle> _panel_puzzle;
    Ref<Panel_Terms> _terms;
    uint64_t _waitingIndex = 0;
    int32_t _loadCount = 0;
    std::vector<std::string> blockString;
    bool _IsGoMarket = false;
    // The time-quest kinds (week, month) still to ask for after the day's.
    std::deque<uint8_t> _quResQuestType;
    bool _loginRunning = false;
    bool _timeQuestStarted = false;
};

}  // namespace corvane
