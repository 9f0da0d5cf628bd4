// The app-wide state of the client: what one screen or scene hands to the next, the scene loads and the battle
// transition, and the touch effect. It exists from the logo scene on and survives every scene load.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "client/app/singleton.h"
#include "client/net/model/battle_records.h"
#include "client/tables/model/rows_fwd.h"
#include "client/webapi/model/records_fwd.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/scenes.h"

namespace corvane {

class LodgingCharacter;
struct S2C_BATTLE_LOGIN_FAIL;
struct S2C_ENTER_STAGE_FAIL;
struct S2C_ENTER_STAGE_SUCCESS;
struct S2C_LOAD_STAGE_FRIENDINFO;
struct S2C_LOAD_STAGE_RESOURCE;
struct S2C_PACKET_VERSION_FAIL;
struct S2C_PACKET_VERSION_SUCCESS;
struct S2C_PING_PONG;

NAMED_ENUM(eSceneType, uint8_t, LOGO, TITLE, LOBBY, LOBBY_STAGE_MODE, SQUAD, SQUADINVEN, SQUADFORM, BATTLESTAGE,
           ANDROIDINVENTORY, CHARACTERDETAILS, WORKBENCH, LODGING, DIALOGNOVE);
// The four animations of the battle transition, in the order they play.
NAMED_ENUM(eBattleLoadingType, uint8_t, LobbyOutScreen, BattleInScreen, BattleOutScreen, LobbyInScreen, NONE);

// One cut scene inside a battle: shown as wave `cutscene_wave` begins (step 0) or has been won (step 1).
struct BattleCutScene {
    std::string cutscene_index;
    int32_t cutscene_wave = 0;
    int32_t cutscene_step = 0;
};

class UIFloatingText;

class GameManager : public SingleTon<GameManager> {
public:
    static constexpr std::string_view kLoadingScene = "Scene_Loading";
    static constexpr std::string_view kBattleScene = "Scene_StageBattle";
    static constexpr std::string_view kBattleStoryScene = "Scene_BattleDialogNovel";
    static constexpr std::string_view kTouchEffect = "UI_click_FX";
    static constexpr float kLoadingFadeSeconds = 4;

    // Scene and loading state.
    eSceneType CurrentSceneType = eSceneType::LOGO;
    std::string CurrentSceneName;
    std::string ReqSceneName;
    Shared<SceneLoad> asyncSceneChange;
    Shared<SceneLoad> m_asyncs;
    bool BattleSquadStep = false;
    // The transition animation on screen.
    Ref<Object> AniAction;
    std::array<std::string, 4> battleLoading{"1_loby_out_screen", "2_battle_in_screen", "3_battle_out_screen",
                                             "4_lobby_in_screen"};

    // Choices handed from screen to screen.
    Shared<Table_MapStage> MapStage;
    Shared<Table_MapStageEW> MapStageEW;
    Shared<Table_MapChapter> MapChapter;
    Shared<Table_DailyStage> MapDailyStage;
    int32_t MapDailyStageLevelTab = 0;
    Shared<Table_EventChapter> MapEventChapter;
    int32_t GameMode = 0;  // GAME_MODE
    int32_t CurrentSquadIndex = 1;
    int32_t CurrentBattleSquadIndex = 0;
    std::vector<int32_t> BattleSquadIndex;
    uint64_t FriendWID = 0;
    int32_t FriendSquadIndex = 0;
    uint64_t SelectPCID = 0;
    uint8_t SelectPCSlot = 0;
    int32_t CharacterDetailOpeType = 0;
    int32_t WorkbechOpentype = 0;  // the workbench tab, from TAB_ANDROIDMAKING
    int32_t InvertSort = 1;
    bool IsSquadPosChangeButton = false;
    bool IsRepeatAutoBattleButton = false;
    bool IsSendLogout = false;
    float SkillSelectTimeSpan = 0;
    int32_t ExShopBuyCount = 0;
    bool IsWorldExplorationView = false;
    std::string PanelName;
    bool GameLogin = false;
    Shared<PresetInfo> RandomPresetInfo;
    Shared<Table_CharSkin> CurrentLobbySkin;
    int32_t CurrentLobbyBgIndex = -1;
    Ref<corvane::LodgingCharacter> LodgingCharacter;
    // The view of the lodging's deck that the player had when a story opened from it began: the lodging gives it back
    // when it opens again.
    struct LodgingView {
        Vec3 panTarget{0};
        float halfHeight = 0;
    };
    std::optional<LodgingView> LodgingViewBeforeStory;

    // Story and battle records.
    std::string CutsceneIndex;
    std::string CutsceneName;
    bool IsCutsceneStart = false;
    Shared<Table_PCStory> CurrentPCStory;
    Shared<Table_PCStory> ReplayPCStory;
    std::deque<Shared<Table_PCStory>> StoryComplete;
    std::deque<std::string> StageClear;
    std::vector<Shared<PCEnterInfo>> PCEnterInfoList;
    std::vector<Shared<MonsterEnterInfo>> MonsterEnterInfoList;
    std::vector<Shared<PCInfo>> PCEnterFriendList;
    Shared<FriendInfo> _battleSupport;
    std::vector<BattleCutScene> ListBattleCutScene;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    void SetBattleInfo(Records<PCEnterInfo> pcs, Records<MonsterEnterInfo> monsters) {
        PCEnterInfoList = std::move(pcs);
        MonsterEnterInfoList = std::move(monsters);
    }
    void SetBattleFriendInfo(Records<PCInfo> friends) { PCEnterFriendList = std::move(friends); }
    // Calls `msg` out in the interface's cyan, over `target` when one is given; one floating text is made and
    // reused.
    void ShowText(const std::string& msg, const Ref<Object>& target = nullptr);

    // Lets the app state exist from the data store's creation on.
    void InitGameManager() {}
    void MapInit();

    // The object names of the popups open when a scene was left, for the next scene to reopen; newest on top.
    std::vector<std::string>& GetCurrentOpenUI() { return _CurrentOpenUI; }
    void AddCurrentOpenUI(std::string name) { _CurrentOpenUI.push_back(std::move(name)); }
    void RemoveAllOpenUI() { _CurrentOpenUI.clear(); }

    // Scene loads (game_manager_loading.cpp).
    // Through the loading scene, behind a wait overlay and, when `bFade`, a four-second fade to black.
    void LoadScene(std::string reqSceneName, bool bFade);
    // Preloads every interface template of the bundle "mainui"; the loading scene waits for it.
    void OnStartResourceLoad();
    int32_t UiMaxCount() const { return _uiMaxCount; }
    int32_t ProCount() const { return _proCount; }
    // The share of the preload done, 1 when there is nothing to preload.
    float PreloadShare() const;
    bool IsPreloadDone() const { return _proCount >= _uiMaxCount; }
    // Out of the scene with one animation, load, into the next with another; a battle is held at 90 % until the
    // server confirms the stage entry.
    void BattleLoadeScene(std::string reqSceneName, eBattleLoadingType eType, bool backKey);
    bool ReSendStage_resource_loading_state();
    // The battle's load may become active; without one it may not.
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);
    void SetBattleSceneData();
    void FindCutScene(int32_t wave, int32_t step, Callback<> action);
    void DestoryAniAction();

    // Characters and equipment received by mail or coupon wait here for their result screens, which show them one
    // after another (game_manager_rewards.cpp). Enchant materials and core units get no screen.
    void SetMailRewardPc(const Shared<PCInfo>& pc);
    void SetMailRewardEquip(const Shared<ItemInfo>& equip);
    Shared<PCInfo> GetMailRewardPc();
    Shared<ItemInfo> GetMailRewardEquip();
    bool SetMailViewPc();
    bool SetMailViewEquip();

    // The replies that carry a sortie from the battle server's address to the stage entry, and the account link
    // (game_manager_replies.cpp).
    static constexpr float kBattleServerPatience = 5;
    // Addresses in a row that may fail to answer before the sortie gives up.
    static constexpr int kBattleServerAttempts = 10;
    void InvokeReGetBattleServer();
    void HandlePakcetBattleServer(W2C_GET_BATTLE_SERVER& reply);
    void PacketHandleFriendChatserverInfo(W2C_FRIEND_CHATSERVER_INFO& reply);
    void PacketHandlerAccountLink(W2C_ACCOUNT_LINK& reply);
    void HandlePakcetVersionSuccess(const S2C_PACKET_VERSION_SUCCESS& packet);
    void HandlePakcetVersionFail(const S2C_PACKET_VERSION_FAIL& packet);
    void HandlePakcetLoginFail(const S2C_BATTLE_LOGIN_FAIL& packet);
    void HandlePakcetStageFail(const S2C_ENTER_STAGE_FAIL& packet);
    void HandlePakcetStageResource(const S2C_LOAD_STAGE_RESOURCE& packet);
    void HandlePakcetStageFriendInfo(const S2C_LOAD_STAGE_FRIENDINFO& packet);
    void HandlePakcetEnterStageSuccess(const S2C_ENTER_STAGE_SUCCESS& packet);
    void HandlerPacketPingPong(const S2C_PING_PONG& packet);

private:
    void RegisterReplyHandlers();
    // The battle server refused the sortie: every overlay goes, and the player is told why.
    void RefuseStageEntry(int32_t errorCode);
    void UnlinkGoogle();
    void ShowTouchEffect();
    Routine FadeThenLoad();
    Routine PreloadInterfaceTemplates();
    Routine LoadBehindTransition(eBattleLoadingType eType);
    Routine FollowTransition(eBattleLoadingType eType);
    Routine EndNextFrame(Callback<> ended);
    Routine PlayBattleCutScene(BattleCutScene cutScene, Callback<> action);
    Ref<Object> ShowTransition(eBattleLoadingType eType, Callback<> ended);

    Ref<UIFloatingText> _floatingText;

    std::vector<std::string> _CurrentOpenUI;
    std::deque<Shared<PCInfo>> _mailPcReward;
    std::deque<Shared<ItemInfo>> _mailEquipReward;
    int32_t _uiMaxCount = 0;
    int32_t _proCount = 0;
    bool _preloading = false;
    bool _cutSceneEnded = false;
    // The battle server named last, and how many named in a row have not answered.
    Shared<BattleServerResult> _battleServer;
    int _silentBattleServers = 0;
};

}  // namespace corvane
