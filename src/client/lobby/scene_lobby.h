// The lobby: the home scene that the title opens after login and that every other scene returns to. It shows one
// of the player's characters large before the chosen background, with its touch zones and balloon, plays the
// background's music, loads the main menu and the notice ticker, and runs the entry chain: the day's attendance, the
// notices, finished explorations and repairs, and the quest and research refreshes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "client/app/scene_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class ActorPartsView;
class AudioClip;
class CameraAnimator;
class CameraControl;
class LobbyPanCamera;
class LobbyActor;
struct ClientPcInfo;
struct ExplorationRewardResult;
struct Table_CharSkin;
struct Table_LobbyBG;
struct AttendanceInfo;

// The character and skin that the lobby shows, and the model that draws them.
struct LobbyModelChoice {
    Shared<ClientPcInfo> pc;
    Shared<Table_CharSkin> skin;
    std::string modelName;
};

// Picks by the master view option; random views never repeat the skin shown last when there is another.
LobbyModelChoice ChooseLobbyModel(int masterViewType, bool masterWound);

class Scene_Lobby : public SceneBase {
public:
    static void Describe(Binder<Scene_Lobby>& b);
    static constexpr std::string_view kMenuTemplate = "Panel_Lobby";
    static constexpr std::string_view kTickerTemplate = "Panel_GameNotice";
    static constexpr std::string_view kNoticeTemplate = "Panel_Notice";
    static constexpr std::string_view kAttendanceTemplate = "Panel_Attendance";
    // The world map's result screen, when the game has it: it shows the result and runs one of the two actions.
    static inline std::function<void(const ExplorationRewardResult&, Callback<> next, Callback<> stop)>
        ShowExplorationResult;

    // Set in the scene: the parents of the character and of the background; for a background in depth, its parent,
    // the camera that turns and its intro (a scene without them shows every background flat).
    Ref<Object> _modelObj;
    Ref<Object> _modelRoby;
    Ref<CameraAnimator> _cameraAnimator;
    Ref<Object> _go2dLobbyBgParent;
    Ref<CameraControl> _3dCam;
    Ref<LobbyPanCamera> _2dCam;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    const Ref<Object>& MasterModel() const { return _goMasterModel; }
    const Ref<LobbyActor>& Actor() const { return _lobbyActor; }
    const Ref<Object>& Background() const { return _go2dLobbyBg; }
    const Ref<Object>& BackgroundInDepth() const { return _go3dLobbyBg; }
    const Ref<Object>& Menu() const { return _goPanelLobby; }
    const Shared<ClientPcInfo>& ShownCharacter() const { return _lobbyPcInfo; }
    const Shared<Table_CharSkin>& ShownSkin() const { return _lobbySkin; }

private:
    // The model (scene_lobby_model.cpp).
    Routine CoMasterModelLoad();
    void PlaceMasterModel(const Ref<Object>& model);
    void DestroyMasterModel();
    void AttachTouchZones(bool bindOwner);
    void SetModelParts();
    void ShowFavorHearts();
    void PlayConnectVoice();
    void ReadyConnectVoice();
    // The table key of the character that greets the pilot, and the model id of its skin.
    std::optional<std::pair<std::string, std::string>> GreeterVoice() const;
    void SetMaster();

    // The background and the menu (scene_lobby.cpp).
    void SetLobbyBg();
    bool ShowsDepth(const Table_LobbyBG& row) const;
    void ShowBackgroundInDepth(const Table_LobbyBG& row);
    void ShowFlatBackground(const Table_LobbyBG& row);
    void ConvertCamByPartsType(bool isOn);
    void EndCameraIntro();
    void Init2dCamPos();
    void Show2dCamera(bool shown);
    void CheckLobbyBgMsg();
    Routine CoLobbyUI();
    Routine CoPresetUpdate();
    Routine CoLobbyBgType();
    Routine CoConvertCamByPartsType(bool isOn);
    Routine CoFade(float seconds);
    void RegisterReplies();
    void PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply);

    // The entry chain (scene_lobby_chain.cpp).
    void SendEntryRequests();
    void SendQuestAndResearch();
    void PacketHandlerAttendanceCheck(W2C_ATTENDANCE_CHECK& reply);
    Routine CoAttendance(Records<AttendanceInfo> calendars);
    // The menu and the screens inside it (the resource bar) have opened: screens opened now go above them all.
    bool MenuOpened() const;
    void OpenNoticesOrGoOn();
    void SendExplorationReward();
    void HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply);
    void HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);
    void OnSendExplorationReward();
    void ContinueExploration(const ExplorationRewardResult& result);
    Routine CoLobbyFinishCheck();
    void HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS& reply);

    Ref<Object> _goPanelLobby;
    // The menu is loaded once per visit: a load under way counts as loaded.
    bool _lobbyUILoading = false;
    Ref<Object> _go2dLobbyBg;
    Ref<Object> _go3dLobbyBg;
    bool _isShowing3d = false;
    Vec3 _2dCamStartPos{0};
    Callback<> callbackJoin;
    // The greeting that callbackJoin plays, decoded ahead of it.
    Shared<AudioClip> _connectVoice;
    Ref<LobbyActor> _lobbyActor;
    Ref<Object> _goMasterModel;
    Ref<Object> _goBalloon;
    Shared<ClientPcInfo> _lobbyPcInfo;
    Shared<Table_CharSkin> _lobbySkin;
    Ref<ActorPartsView> _actorPartsView;
    std::string _modelName;
    // Each model load takes a number; only the newest one keeps its model, so quick changes never leave two.
    uint32_t _modelLoadSerial = 0;
    // The server may still report a due exploration as running; it is asked again a few times, then the lobby is
    // left free.
    int _explorationChecks = 0;
};

}  // namespace corvane
