// What the data store needs of the app around it: the client event bus, message boxes, scene changes, the tutorial,
// voices, phone notifications, options and the app state of the current visit, and the requests it sends by itself.
//
// The app shell implements it and hands it to the store. This default logs what it is asked to do, keeps preferences
// and the app-state values in memory, reads the interface's texts and sends nothing, so that the store runs (and is
// tested) without a shell.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/sign_in_kind.h"
#include "client/app/voice_type.h"
#include "client/net/model/packet_ids.h"
#include "client/tables/model/rows_fwd.h"
#include "client/webapi/model/packet_ids.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

struct ClientPcInfo;

// The client events that the store broadcasts, numbered as on the bus.
enum class StoreEventType : int32_t {
    SceneChange = 53,
    CharacterGiftExp = 79,
    CharacterGiftSkillExp = 80,
    CharacterGiftFavor = 81,
    ResourceRefresh = 86,
    AccountLevelUp = 101,
    BattleCutin = 105,
    NotiReddot = 108,
    RewardItemInfo = 109,
};

// One event with the fields its type carries; the others stay empty.
struct StoreEvent {
    StoreEventType type = StoreEventType::ResourceRefresh;
    Shared<ClientPcInfo> pc;             // the gift events
    int64_t amount = 0;                  // gained experience, favour steps, an item's count change, a new level
    Shared<ItemInfo> item;               // RewardItemInfo
    std::string sceneName;               // SceneChange
    bool isHistory = false;              // SceneChange
    bool isAsync = false;                // SceneChange
    Shared<Table_BattleCutIn> cutIn;     // BattleCutin; none when an animation asked for it
    Shared<Table_CharSkin> currentSkin;  // BattleCutin
};

// The store plays the voice sheet's lines by their kind.
using GlobalDefines::VOICETYPE;

// One line of the box that lists the resources a reward brought.
struct ResourceLine {
    std::string sprite;
    uint32_t amount = 0;
};

// The scenes whose type the store asks about.
enum class SceneType : int32_t { OTHER = -1, LOBBY = 2 };

class StoreHost {
public:
    virtual ~StoreHost() = default;

    // The client event bus.
    virtual void Broadcast(const StoreEvent& event);

    // Interface
    virtual void ShowMessageBox(std::string_view title, std::string_view message);
    // The box of resources received; `lines` come in the order they are to be shown, top first.
    virtual void ShowResourcesReceived(const std::vector<ResourceLine>& lines);
    // The battle cannot be rejoined: tell the player, then return to the title.
    virtual void ShowReconnectFailed();
    virtual void HideWaitOverlay();
    virtual SceneType CurrentSceneType() const { return currentScene; }
    // Localised text of a numeric key (the interface's table); the key itself when there is none.
    virtual std::string Text(std::string_view key) const;

    // Sound and the phone
    virtual void PlayVoice(std::string_view pcKey, std::string_view skinVoice, VOICETYPE voice);
    virtual void SetLocalNotification(int32_t taskType, int32_t seconds, std::string_view title, std::string_view text);
    virtual void CancelLocalNotification(int32_t taskType);

    // Requests the store sends by itself, with the account's credentials. `storyNumbers` is read only by the two
    // story requests.
    virtual void SendWorld(C2W id, std::string_view accessToken, uint64_t wid,
                           const std::vector<int32_t>& storyNumbers);
    // C2S_SYNC_START, or C2S_SYNC_COMPLETE with its flag.
    virtual void SendBattle(C2S id, bool skipNewTurn);
    // Opens the chat connection; once it is up the chat login goes out with the account id.
    virtual void ConnectChat(std::string_view ip, int32_t port, uint64_t wid);
    virtual void SetTutorialIndex(uint64_t index);
    // In a battle scene whose activation is still held back, reports loading as complete again.
    virtual void ResendStageLoadingState();

    // The preference store. Its file must be readable by its owner only: it holds the guest account's credential.
    // Nothing that passes through here is ever logged.
    virtual std::optional<int32_t> GetPreferenceInt(std::string_view key) const;
    virtual std::optional<std::string> GetPreferenceText(std::string_view key) const;
    virtual void SetPreference(std::string_view key, int32_t value);
    virtual void SetPreference(std::string_view key, std::string_view value);
    virtual void DeleteAllPreferences();
    virtual std::string DeviceUniqueId() const { return "desktop-device"; }
    virtual void SignOutGoogle() {}
    // Switches the interface's texts to a language and answers the one in use.
    virtual std::string SetLanguage(std::string_view language);

    // The shell's options and the app state that the store reads or keeps. The game's host answers from the shell;
    // a store without one (tests, tools) reads and writes the stand-in fields below.
    virtual bool RestoreAlarm() const { return restoreAlarm; }
    virtual bool ExplorationAlarm() const { return explorationAlarm; }
    virtual bool CutinEffect() const { return cutinEffect; }
    virtual bool PresetRandom() const { return presetRandom; }
    virtual bool InBattleScene() const { return inBattleScene; }
    // Whether the battle scene, loaded behind the loading screen, may show itself.
    virtual bool AllowSceneActivation() const { return allowSceneActivation; }
    virtual int32_t CurrentSquadIndex() const { return currentSquadIndex; }
    virtual Shared<PresetInfo>& RandomPresetInfo() { return randomPresetInfo; }
    virtual int32_t& CurrentLobbyBgIndex() { return currentLobbyBgIndex; }

    // The friend and mail counts the player last saw, which survive a restart.
    virtual int32_t& FriendCount() { return friendCount; }
    virtual int32_t& SystemMailCount() { return systemMailCount; }
    virtual int32_t& NormalMailCount() { return normalMailCount; }
    // Writes the three counts to the preference store.
    virtual void SaveReddot();

    // The app state of the current visit
    // The event of the chapter that the world map shows; empty for a chapter of no event.
    virtual std::string MapChapterEventCategory() const { return mapChapterEventCategory; }
    // The owned characters that entered the current battle.
    virtual std::vector<uint64_t> BattleEnteredPcIds() const { return battleEnteredPcIds; }
    // Stages cleared in battle, waiting for their story triggers at the battle logout.
    virtual std::deque<std::string>& StageClearQueue() { return stageClearQueue; }
    // Completed stories, waiting for the lodging scene's banner.
    virtual std::deque<Shared<Table_PCStory>>& StoryCompleteQueue() { return storyCompleteQueue; }
    // The character story that the story scene shows or has just shown.
    virtual Shared<Table_PCStory>& CurrentPCStory() { return currentPCStory; }
    // The story scene is waiting behind the wait overlay for the store's answer to its read or complete request;
    // the store has sent it back to the rooms once it is released.
    virtual bool StorySceneWaiting() const { return storySceneWaiting; }
    virtual void StorySceneReleased() { storySceneWaiting = false; }
    // The owned character behind a player's battle creature; 0 outside a battle or for any other creature.
    virtual uint64_t BattleCharacterPcId(uint64_t aid) const;

    // Stand-ins for a store without a shell
    bool restoreAlarm = true;
    bool explorationAlarm = true;
    bool cutinEffect = true;
    bool presetRandom = false;
    SceneType currentScene = SceneType::OTHER;
    bool inBattleScene = false;
    bool allowSceneActivation = false;
    int32_t currentSquadIndex = 0;
    Shared<PresetInfo> randomPresetInfo;
    int32_t currentLobbyBgIndex = 0;
    int32_t friendCount = 0;
    int32_t systemMailCount = 0;
    int32_t normalMailCount = 0;
    std::string mapChapterEventCategory;
    std::vector<uint64_t> battleEnteredPcIds;
    std::deque<std::string> stageClearQueue;
    std::deque<Shared<Table_PCStory>> storyCompleteQueue;
    Shared<Table_PCStory> currentPCStory;
    bool storySceneWaiting = false;

private:
    std::map<std::string, int32_t, std::less<>> _intPreferences;
    std::map<std::string, std::string, std::less<>> _textPreferences;
};

}  // namespace corvane
