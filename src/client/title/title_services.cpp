#include "client/title/title_services.h"

#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/service_managers.h"
#include "client/app/shell_hooks.h"
#include "client/app/store_events.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/character/attr_calculator.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/net/model/battle_requests.h"
#include "client/net/model/chat_packets.h"
#include "client/net/network.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/tables/model/story_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/panel_wait.h"
#include "client/ui/ui_network_shell.h"
#include "client/webapi/c2w_packet.h"
#include "client/workbench/panel_android_create_result.h"
#include "platform/base/error.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr std::string_view kTitleScene = "Scene_Title";
constexpr std::string_view kStoryScene = "Scene_DialogNovel";
// The box of resources a reward brought, and the one of a battle that cannot be rejoined.
constexpr int kResourcesReceivedText = 447;
constexpr int kResourcesReceivedTitle = 446;
constexpr int kReconnectFailedText = 896;

Shared<DataManager>& TheStore() {
    static Shared<DataManager> store;
    return store;
}

// The app state, which the logo scene or the first store makes and which lives until the next return to the title.
GameManager& App() {
    return *GameManager::Instance();
}

// The store's way to the app: the preferences file, the game's boxes and overlays, its texts and this device's id.
class TitleStoreHost final : public StoreHost {
public:
    void Broadcast(const StoreEvent& event) override { BroadcastStoreEvent(event); }

    bool RestoreAlarm() const override { return GameOption::RestoreAlram; }
    bool ExplorationAlarm() const override { return GameOption::ExplorationAlram; }
    bool CutinEffect() const override { return GameOption::CutinEffect; }
    bool PresetRandom() const override { return GameOption::PresetRandom; }
    bool InBattleScene() const override { return Scenes::ActiveName() == GameManager::kBattleScene; }
    SceneType CurrentSceneType() const override {
        return App().CurrentSceneType == eSceneType::LOBBY ? SceneType::LOBBY : SceneType::OTHER;
    }
    bool AllowSceneActivation() const override { return App().AllowSceneActivation(); }
    int32_t CurrentSquadIndex() const override { return App().CurrentSquadIndex; }
    Shared<PresetInfo>& RandomPresetInfo() override { return App().RandomPresetInfo; }
    int32_t& CurrentLobbyBgIndex() override { return App().CurrentLobbyBgIndex; }
    void ShowMessageBox(std::string_view title, std::string_view message) override {
        Hooks().ShowMessageBox({.message = std::string(message), .title = std::string(title)});
    }
    // As the scene controller hides its own overlay, which also gives the back key back; an overlay that a screen
    // showed goes too.
    void HideWaitOverlay() override {
        if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
            scene->ShowWaitMessage(false);
        } else if (const Ref<KeyListener> keys = KeyListener::GetInstance()) {
            keys->isPlaySequence = false;
        }
        if (const Ref<Panel_Wait> overlay = Panel_Wait::GetInstance()) overlay->GetObject()->Destroy();
    }
    std::string Text(std::string_view key) const override { return Localization::Get(key); }
    std::optional<int32_t> GetPreferenceInt(std::string_view key) const override {
        if (!Preferences::Get().Has(key)) return std::nullopt;
        return Preferences::Get().GetInt(key);
    }
    std::optional<std::string> GetPreferenceText(std::string_view key) const override {
        if (!Preferences::Get().Has(key)) return std::nullopt;
        return Preferences::Get().GetText(key);
    }
    void SetPreference(std::string_view key, int32_t value) override { Preferences::Get().SetInt(key, value); }
    void SetPreference(std::string_view key, std::string_view value) override {
        Preferences::Get().SetText(key, value);
    }
    void DeleteAllPreferences() override { Preferences::Get().DeleteAll(); }
    std::string DeviceUniqueId() const override { return TitleServices::DeviceId(); }
    void SetTutorialIndex(uint64_t index) override { TutorialManager::Instance()->TutorialSqIndex = index; }
    void SendWorld(C2W id, std::string_view accessToken, uint64_t wid,
                   const std::vector<int32_t>& storyNumbers) override {
        const std::string token(accessToken);
        switch (id) {
            case C2W::C2W_CURRENCY_INFO: return C2WPacket::Send_C2W_CURRENCY_INFO(token, wid);
            case C2W::C2W_EQUIPMAKING_LIST: return C2WPacket::Send_C2W_EQUIPMAKING_LIST(token, wid);
            case C2W::C2W_PCMAKING_LIST: return C2WPacket::Send_C2W_PCMAKING_LIST(token, wid);
            case C2W::C2W_PCRESTORE_SLOTLIST: return C2WPacket::Send_C2W_PCRESTORE_SLOTLIST(token, wid);
            case C2W::C2W_QUEST_UPDATE: return C2WPacket::Send_C2W_QUEST_UPDATE(token, wid);
            case C2W::C2W_RESEARCH_UPDATE: return C2WPacket::Send_C2W_RESEARCH_UPDATE(token, wid);
            case C2W::C2W_SQUAD_LIST: return C2WPacket::Send_C2W_SQUAD_LIST(token, wid);
            case C2W::C2W_STORY_COMPLETE: return C2WPacket::Send_C2W_STORY_COMPLETE(token, wid, storyNumbers);
            case C2W::C2W_STORY_GET: return C2WPacket::Send_C2W_STORY_GET(token, wid, storyNumbers);
            default: return StoreHost::SendWorld(id, accessToken, wid, storyNumbers);
        }
    }
    void SendBattle(C2S id, bool skipNewTurn) override {
        if (id == C2S::C2S_SYNC_START) return Network::Instance()->SendBattle(C2S_SYNC_START{});
        Network::Instance()->SendBattle(C2S_SYNC_COMPLETE{.IsSkipNewturn = static_cast<uint8_t>(skipNewTurn ? 1 : 0)});
    }
    void ConnectChat(std::string_view ip, int32_t port, uint64_t wid) override {
        Network::Instance()->OnConnectedToChatServer(std::string(ip), port,
                                                     [wid] { Network::Instance()->SendChat(C2CH_LOGIN{.Wid = wid}); });
    }
    void ResendStageLoadingState() override { App().ReSendStage_resource_loading_state(); }
    void SignOutGoogle() override { GPGManager::Instance()->SignOut(); }

    void ShowResourcesReceived(const std::vector<ResourceLine>& lines) override {
        const Ref<Object> box = Hooks().ShowMessageBox({.message = Localization::Get(kResourcesReceivedText),
                                                        .title = Localization::Get(kResourcesReceivedTitle)});
        const Ref<Panel_MessageBox> panel = box ? box->Get<Panel_MessageBox>() : nullptr;
        if (!panel) return;
        // Each line goes above the ones before it, so the last added shows at the top.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            panel->AddNeedItem(line->sprite, std::to_string(line->amount), Common::COLOR_NORMAL, true, "");
        }
    }
    // The OK starts over at the title with a new store and app state, without the waiting queue's delay.
    void ShowReconnectFailed() override {
        Hooks().ShowMessageBox({.message = Localization::Get(kReconnectFailedText),
                                .onYesOrOk = Unowned([] {
                                    TitleServices::DropStore();
                                    if (const Ref<GameManager> game = GameManager::GetInstance()) {
                                        game->GetObject()->Destroy();
                                    }
                                    Scenes::Load(kTitleScene);
                                    GameOption::WaitingFast = true;
                                }),
                                .raiseToTop = true});
    }
    void PlayVoice(std::string_view pcKey, std::string_view skinVoice, VOICETYPE voice) override {
        GameSoundManager::Instance()->PlayVoice(std::string(pcKey), std::string(skinVoice), voice);
    }
    void SetLocalNotification(int32_t taskType, int32_t seconds, std::string_view title,
                              std::string_view text) override {
        NotificationManager::Instance()->SetLocalNoti(taskType, seconds, std::string(title), std::string(text));
    }
    void CancelLocalNotification(int32_t taskType) override {
        NotificationManager::Instance()->CancelLocalNoti(taskType);
    }

    int32_t& FriendCount() override { return GameOption::FriendCount; }
    int32_t& SystemMailCount() override { return GameOption::SystemMailCount; }
    int32_t& NormalMailCount() override { return GameOption::NormalMailCount; }
    void SaveReddot() override { GameOption::SaveReddot(); }

    std::string MapChapterEventCategory() const override {
        return App().MapChapter ? App().MapChapter->Event_Category : std::string();
    }
    std::vector<uint64_t> BattleEnteredPcIds() const override {
        std::vector<uint64_t> ids;
        for (const Shared<PCEnterInfo>& entry : App().PCEnterInfoList) {
            if (entry) ids.push_back(entry->PCID);
        }
        return ids;
    }
    std::deque<std::string>& StageClearQueue() override { return App().StageClear; }
    std::deque<Shared<Table_PCStory>>& StoryCompleteQueue() override { return App().StoryComplete; }
    Shared<Table_PCStory>& CurrentPCStory() override { return App().CurrentPCStory; }
    // The story scene waits for the store's answer behind its wait overlay.
    bool StorySceneWaiting() const override {
        return Scenes::ActiveName() == kStoryScene && Panel_Wait::GetInstance() != nullptr;
    }
    uint64_t BattleCharacterPcId(uint64_t aid) const override {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        const Ref<Creature> creature = battle ? battle->GetCreature(aid) : nullptr;
        if (!creature || creature->CreatureType() != eCreatureType::CHARACTER) return 0;
        const Shared<PCEnterInfo>& entry = static_cast<const Character&>(*creature).PcEnterInfo();
        return entry ? entry->PCID : 0;
    }
};

// The store's own clock work, such as the periodic currency request, runs once a frame.
const FrameHook kStoreEachFrame(Phase::Animation, [] {
    if (const Shared<DataManager>& store = TheStore()) store->Update();
});

TitleStoreHost& TheHost() {
    static TitleStoreHost host;
    return host;
}

// The network's boxes through the game's own; quitting ends the run, and a lost account starts over at the title.
class TitleNetworkShell final : public UiNetworkShell {
public:
    void QuitApp() override { Engine::RequestQuit(); }
    void ReturnToTitle() override {
        TitleServices::DropStore();
        Scenes::Load(kTitleScene);
    }
    std::optional<std::string> ServerErrorText(int32_t code) const override {
        const Shared<DataManager>& store = TheStore();
        if (!store) return std::nullopt;
        const Shared<Table_ServerErrString> row = store->GetTableServerErrString().Find(std::to_string(code));
        if (!row) return std::nullopt;
        return row->Msg;
    }
    NetScene CurrentScene() const override {
        return Scenes::ActiveName() == kTitleScene ? NetScene::Title : NetScene::Elsewhere;
    }
    uint64_t AccountId() const override { return TheStore() ? TheStore()->WID : 0; }
};

// What the app state asks of the account during a sortie and an account link. Without a store (between a return to
// the title and the next visit) each answers as nobody's account would.
void InstallStoreHooks(ShellHooks& hooks) {
    hooks.SetCharacterMaxHp = [](uint64_t pcid, int32_t maxHp) {
        const Shared<ClientPcInfo> pc = TheStore() ? TheStore()->GetMyPCClient(pcid) : nullptr;
        if (pc) pc->MaxHP = maxHp;
    };
    hooks.FindFriend = [](uint64_t wid) -> Shared<FriendInfo> {
        if (!TheStore()) return nullptr;
        for (const Shared<FriendInfo>& friendInfo : TheStore()->GetFriendList()) {
            if (friendInfo->WID == wid) return friendInfo;
        }
        return nullptr;
    };
    hooks.ServerTimestamp = [] { return TheStore() ? TheStore()->GetDBTimestamp() : uint64_t{0}; };
    // The stage entry reports the resources that the sortie left; the caller tells the screens.
    hooks.StoreCurrencies = [](uint32_t metal, uint32_t nutrient, uint32_t power) {
        if (!TheStore()) return;
        TheStore()->Metal = metal;
        TheStore()->Nutrient = nutrient;
        TheStore()->Power = power;
    };
    hooks.KnownChatServer = [] {
        if (!TheStore()) return std::pair<std::string, int32_t>();
        return std::pair(TheStore()->ChatServerIP, TheStore()->ChatServerPort);
    };
    hooks.KeepChatServer = [](std::string ip, int32_t port) {
        if (!TheStore()) return;
        TheStore()->ChatServerIP = std::move(ip);
        TheStore()->ChatServerPort = port;
    };
    hooks.SetSignInIdentity = [](int32_t authType, std::string id, std::string name, std::string email) {
        if (!TheStore()) return;
        DataManager& store = *TheStore();
        store.mAuthType = static_cast<AUTH_TYPE>(authType);
        store.auth_id = std::move(id);
        store.auth_name = std::move(name);
        store.auth_email = std::move(email);
    };
    hooks.FindPcRow = [](std::string_view key) { return TheStore() ? TheStore()->GetTablePC(key) : nullptr; };
    hooks.FindEquipRow = [](std::string_view key) { return TheStore() ? TheStore()->GetTableItemEquip(key) : nullptr; };
    // The result screens of a unit or a piece received by mail.
    hooks.ShowRewardResult = [](std::string_view name, const Shared<PCInfo>& pc, const Shared<ItemInfo>& item) {
        const Ref<Object> screen = AddShellTemplate(name);
        if (!screen) return;
        if (const Ref<Panel_AndroidCreateResult> unit = screen->Get<Panel_AndroidCreateResult>(); unit && pc)
            unit->SetResultPC(pc);
        if (const Ref<Panel_RobotCreateResult> robot = screen->Get<Panel_RobotCreateResult>(); robot && pc)
            robot->SetResultPC(pc);
        if (const Ref<Panel_EquipCreateResult> piece = screen->Get<Panel_EquipCreateResult>(); piece && item)
            piece->SetResultItem(item);
    };
    hooks.IsStageCleared = [](std::string_view key) {
        return TheStore() && TheStore()->GetStageClearInfo(key) != nullptr;
    };
}

// The account's side of the shell's hooks.
void InstallHooks() {
    ShellHooks& hooks = Hooks();
    hooks.CurrentAccount = [] {
        const Shared<DataManager>& store = TheStore();
        if (!store) return AccountIdentity{};
        return AccountIdentity{.AccessToken = store->AccessToken,
                               .WID = store->WID,
                               .AuthType = static_cast<int32_t>(store->mAuthType),
                               .Email = store->auth_email};
    };
    hooks.DropAccountState = [] { TitleServices::DropStore(); };
    hooks.IsTutorialRunning = [] { return TutorialManager::Instance()->IsTutorial(); };
    InstallStoreHooks(hooks);
}

}  // namespace

void TitleServices::StartVisit() {
    // The interface's shell, with the ways out and the account's facts that only the title's services know.
    InstallShell(std::make_shared<TitleNetworkShell>());
    InstallHooks();
    // The old store lets go of the hub before the new one registers first.
    TheStore() = nullptr;
    TutorialManager::Instance()->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
    TheStore() = DataManager::Create(TheHost());
    Common::BindStore(*TheStore());
    // The calculator reads the new store's tables: a character's cores and link bonus are looked up there.
    AttrHandler::Bind(*TheStore());
    TheStore()->SetAttrCalculator(std::make_shared<ActorAttrCalculator>());
}

DataManager& TitleServices::Store() {
    if (!TheStore()) StartVisit();
    return *TheStore();
}

void TitleServices::DropStore() {
    // The rules and the calculator let go of it first: what asks them after it has gone is told so.
    if (const Shared<DataManager>& store = TheStore()) {
        Common::ForgetStore(*store);
        AttrHandler::Forget(*store);
    }
    TheStore() = nullptr;
}

std::string TitleServices::DeviceId() {
    return Services::DeviceId();
}

Shared<Table_Tutorial> TitleServices::CurrentTutorialRow() {
    return TheStore() ? TutorialManager::Instance()->GetTutorial() : nullptr;
}

}  // namespace corvane
