// The client's one copy of the player's account, and the owner of the loaded game tables. It fills itself from the
// replies of the three servers, applies every reward bundle, keeps the notice flags and the story triggers, and
// answers the queries of every screen.
//
// Records are shared and edited in place: screens may hold them, and a list reply updates a held record rather than
// replacing it. Lists that a query hands out by reference are the store's own; the others are new lists over the same
// records. Everything runs on the main thread. The sources are split by topic (data_manager_squads.cpp and so on).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/datastore/client_records.h"
#include "client/datastore/store_host.h"
#include "client/net/model/packet_ids.h"
#include "client/story/model/story_rules.h"
#include "client/tables/model/game_tables.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/date_time.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/core/ref.h"

namespace corvane {

struct TextAsset;
class Label;
class WebResponseState;

// The twenty notice flags (red dots).
enum class REDDOT : int32_t {
    WORLD_AI_SIMULATOR = 0,
    WORLD_1 = 1,
    WORLD_2 = 2,
    UNUSED_3 = 3,
    PC_CORELINK = 4,
    PC_EQUIPSLOT_OPEN = 5,
    PC_ENCHANT_10_OVER = 6,
    PC_MAKING_DONE = 7,
    EQUIP_MAKING_DONE = 8,
    RESEARCH_QUEST_DONE = 9,
    RESEARCH_PROGRESS = 10,
    RESEARCH_UNLOCKABLE = 11,
    PC_STORY_NEW = 12,
    GIFT_ITEM_NEW = 13,
    FRIEND_CHANGED = 14,
    MAIL_SYSTEM = 15,
    MAIL_NORMAL = 16,
    SHOP_NEW = 17,
    COLLECTION_NEW = 18,
    COLLECTION_REWARD = 19,
    __MAX__ = 20,
};

// One server notice as the lobby's ticker shows it.
struct GameNotice {
    uint8_t NoticeType = 0;  // NOTICE_TYPE
    std::string Title;
    std::string NoticeMsg;
    bool Instant = false;
};

// The attribute calculator, as the store calls it. Until one is installed the grids keep their values.
class AttrCalculator {
public:
    virtual ~AttrCalculator() = default;
    struct Input {
        Shared<Table_PC> pcTable;
        Shared<Table_PCAbility> paTable;
        int grade = 0;
        int level = 0;
        std::string_view bonusCoreKeyString;
        const std::vector<EquippedItemMok>* equippedItemList = nullptr;
        const Records<PCEquipSlotInfo>* coreSlotList = nullptr;
        const Records<PCEnchantAttrInfo>* enchantList = nullptr;
        Shared<Table_PCPromotionBonus> bonusTable;
    };
    virtual void UpdateAttrPC(AttrGrid& grid, const Input& input) const = 0;
    virtual void UpdateAttrBase(AttrGrid& grid, const Input& input) const = 0;
    virtual void UpdateAttrPCOnlyABS(AttrGrid& grid, const Input& input) const = 0;
    // Per core slot, as the character's core value state reads it.
    virtual std::vector<int32_t> GetCoreValueState(const ClientPcInfo& pc) const = 0;
    virtual int32_t GetTotalCoreValue(const ClientPcInfo& pc) const = 0;
    virtual float GetFullLinkBonusValue(std::string_view fullLinkKey, CORE_LINK_BONUS kind) const = 0;
};

// The three reply channels.
enum class ReplyChannel : uint8_t { World, Battle, Chat };

class DataManager : public Entity,
                    public GameTables,
                    public std::enable_shared_from_this<DataManager>,
                    private StoryAccount {
public:
    // One of the store's registrations with the reply hub. A few ids are listened to for their place in the order
    // alone: the app state and the battle objects act on them, the store does not, and `listen` is empty.
    struct Registration {
        ReplyChannel channel;
        uint16_t id;
        std::string_view handler;
        std::function<void(DataManager&)> listen;
    };
    // The 134 registrations in the order the store makes them.
    static const std::vector<Registration>& Registrations();

    // Registers the store's handlers with the hub before anyone else's, so that every screen's handler already sees
    // the updated account. The host outlives the store.
    static Shared<DataManager> Create(StoreHost& host);
    // Only Create makes a store: its characters keep a weak reference to it.
    class Key {
        friend class DataManager;
        Key() = default;
    };
    DataManager(StoreHost& host, Key);
    // Drops every registration of the store.
    ~DataManager() override;
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    StoreHost& Host() const { return _host; }
    void SetAttrCalculator(std::shared_ptr<const AttrCalculator> calculator) { _attr = std::move(calculator); }
    const AttrCalculator* Attr() const { return _attr.get(); }

    // Restores the sign-in kind of this device and the language from the preferences; Create does it once.
    void ProcessLogin();
    // Forgets the local account: every preference goes, and the sign-in kind becomes none.
    void InitAccount();
    AUTH_TYPE mAuthType = AUTH_TYPE::NONE;
    // The guest account's credential: never logged, shown or sent anywhere but the login.
    std::string auth_id;
    std::string auth_name, auth_email;

    void Init() { _init = true; }
    bool DataInit() const { return _init; }

    // The game tables

    // Replaces the tables with "data.bin" of the bundle "textassets": the story viewer's entry when `novel` is set,
    // the title screen's otherwise; both install the same tables. A missing bundle or file, or damaged bytes, is a
    // checked error for the caller to report (the bundle pass counts it as a failed load), and the tables stay as
    // they were.
    void LoadTable(bool novel);
    // The same in two steps, so that the decoding can run on a worker: "data.bin" is taken from the bundle now, and
    // the function given back decodes it (on any thread, touching nothing of the game) and gives back what puts the
    // tables in place (on the main thread). Either step fails as LoadTable does.
    std::function<std::function<void()>()> ReadTable();
    void LoadJsonFile(const TextAsset& asset);
    void LoadJsonFileNovel(const TextAsset& asset);

    // Account, tokens and clock

    const Shared<UserInfo>& GetUserInfo() const { return _userInfo; }
    std::string GetUserNickName() const;
    int32_t GetUserLevel() const;
    uint64_t WID = 0;
    std::string FrontAccessToken, AccessToken, InstantKey, ChatServerIP;
    int32_t ChatServerPort = 0;
    Shared<BattleServerResult> BattleServer;
    Shared<ServerListResult> ServerList;  // The server list
    Shared<ServerInfo> SelectServerInfo;
    uint64_t WaitingIndex = 0;
    int32_t WaitingPersonCount = 0;
    uint8_t IsMasterPCGiveToFavorPoint = 0;
    uint8_t Weekday = 0;
    std::string NickName;
    // The server time in whole seconds: the login's server time plus the time since on a clock that never goes back.
    uint64_t GetDBTimestamp() const;
    // 99 at the start of each second, down to 0 at its end.
    double GetDBTimestampMil() const;

    // Currencies

    uint32_t Metal = 0, Nutrient = 0, Power = 0, TrainingTicket = 0, Cash = 0, Coin = 0;
    void UpdateResource(uint32_t metal, uint32_t nutrient, uint32_t power);
    // Writes the three resources, comma-grouped, into the labels of a resource bar.
    void SetResource(Label& metal, Label& nutrient, Label& power) const;
    std::string ConvertMetal() const;
    std::string ConvertNutrient() const;
    std::string ConvertPower() const;
    // The periodic currency request: due while the store is not in a battle, every 300 seconds after a reply.
    bool IsCurrencyRequestPending() const { return _currencyDue.has_value(); }
    // Called every frame; sends the currency request when it is due.
    void Update();
    void InvokeCurrencyInfo();

    // Rewards

    // Applies a bundle; `messageBox` shows the player the resources received.
    void UpdateGiveRewardInfo(const Shared<WebGiveRewardInfo>& rewardInfo, bool messageBox);

    // Notice flags

    std::array<bool, 20> AlramNotice{};
    bool IsAlram(REDDOT flag) const { return AlramNotice[static_cast<size_t>(flag)]; }
    void SetAlram(REDDOT flag, bool on) { AlramNotice[static_cast<size_t>(flag)] = on; }
    bool IsAlramWorld() const;
    // The lobby's squad dot, by the shared rules' squad test; the rules must be bound to this store.
    bool IsAlramSquad() const;
    bool IsAlramSquad(const std::function<bool(const SquadInfo&)>& isRedDotSquad) const;
    bool IsAlramWorkShot() const;
    bool IsAlramBase() const;
    bool IsAlramFriend() const;
    bool IsAlramMail() const;
    bool IsAlramQuest() const;
    bool IsAlramShop() const;
    bool IsAlramCollectionBook() const;
    bool IsAlramRecovery() const;
    bool IsAlramResearch() const { return false; }

    // Friends, chat rooms and notices

    const Records<FriendInfo>& GetFriendList() const { return _friendList; }
    const Records<FriendInfo>& GetFriendRecvList() const { return _friendRecvList; }
    void FriendListInit() { _friendList.clear(); }
    uint64_t GetLastFriendWID() const;
    uint64_t GetLastRecvFriendWID() const;
    uint64_t IsRoom(uint64_t targetWID) const;
    // A room the player has asked to leave stays left: an offer of it that crossed the leave on the way opens nothing.
    // Room numbers are the chat server's, so a new sign-in, which links to it anew, forgets them.
    void LeftRoom(uint64_t room) { _leftChatRooms.insert(room); }
    bool HasLeftRoom(uint64_t room) const { return _leftChatRooms.contains(room); }
    const std::vector<GameNotice>& ListGameNotice() const { return _listGameNotice; }
    // The ticker shows each notice once: it takes the first queued one off the list, or none when the list is empty.
    std::optional<GameNotice> TakeNextNotice();

    // Mail

    const Records<MailInfo>& GetMailList() const { return _listMailInfo; }
    void MailListInit() { _listMailInfo.clear(); }

    // Characters

    const Records<ClientPcInfo>& GetAllPc() const { return _myAllCharacter; }
    const Records<ClientPcInfo>& GetAllClientPc() const { return _myAllCharacter; }
    const std::vector<uint64_t>& GetFavorPCList() const { return _FavorPCList; }
    uint32_t InvenPcMaxSlot() const { return _invenPcMaxSlot; }
    Shared<ClientPcInfo> GetMyPCClient(uint64_t pcid) const;
    Shared<ClientPcInfo> GetMyPCClient(std::string_view index) const;
    Shared<ClientPcInfo> GetMyPCClient(std::string_view index, int level) const;
    Records<ClientPcInfo> GetMyPCClientIndexAll(std::string_view index) const;
    // The account's master character, or none.
    Shared<ClientPcInfo> GetMater() const;
    // The table rows of an owned character, by its id or at its current grade; none when it has none.
    using GameTables::GetTablePC;
    using GameTables::GetTablePcEquipSlot;
    using GameTables::GetTablePCPromotion;
    using GameTables::GetTablePCPromotionBonus;
    Shared<Table_PC> GetTablePC(uint64_t pcid) const;
    // Fails when no owned character has the id.
    Shared<Table_EquipSlot> GetTablePcEquipSlot(uint64_t pcid) const;
    Shared<Table_PCPromotion> GetTablePCPromotion(const ClientPcInfo& pc) const;
    Shared<Table_PCPromotionBonus> GetTablePCPromotionBonus(const ClientPcInfo& pc) const;
    void RemovePC(uint64_t pcid);
    Records<ClientPcInfo> GetAllNotStarterPc() const;
    Records<ClientPcInfo> GetAllPcNotCore() const;
    Records<ClientPcInfo> GetAllPcNotCoreNotMatNotCoreUnit() const;
    Records<ClientPcInfo> GetAllPcWithoutOverLap() const;
    Records<ClientPcInfo> GetAllPcEnableCharUpGrade() const;
    Records<ClientPcInfo> GetAllPcEnableCharUpGradeNotCore() const;
    Records<ClientPcInfo> GetAllPcWithoutOverLapCharCollection() const;
    bool IsSkillLevelUP(const SkillInfo& skill) const;
    void RemoveSkillLevelUP(const SkillInfo& skill);

    // Squad-aware lists
    Records<ClientPcInfo> GetAllNotStarterPcNotSquad() const;
    Records<ClientPcInfo> GetAllPcNotExplorationContainStarterSquadNotCore() const;
    Records<ClientPcInfo> GetAllPcNotExplorationNotRecoveryNotSquadNotCoreNotStarterSquadNotHaveCoreNotMaster() const;
    Records<ClientPcInfo> GetPcWithOutPcStoryInSquad() const;
    Records<ClientPcInfo> GetAllPcEnableRemoveList() const;
    bool IsOverlapIsSquadPc(const ClientPcInfo& pc) const;

    // Equipment and core slots

    Shared<CorePcInfo> GetCorePc(uint64_t corePCid) const;
    Shared<CorePcInfo> GetCorePcHave(uint64_t pcid) const;
    const Records<CorePcInfo>& GetCoreLinkList() const { return _coreLinkPcInfo; }
    std::vector<std::string> GetFullLinkBonusKey(std::string_view pcKey) const;
    void SetFullLinkKey(std::vector<std::string>& keys, std::string_view key) const;
    static std::string GetAttr(const AttrGrid& grid, VALUE_TYPE row, ACTOR_ATTR_TYPE column);
    static std::string GetAttrPcAttack(const AttrGrid& grid);
    static std::string GetAttrPcDef(const AttrGrid& grid);
    static std::string GetAttrPcHp(const AttrGrid& grid);
    static std::string GetAttrPcAtkRate(const AttrGrid& grid);
    static std::string GetAttrPcAvoid(const AttrGrid& grid);
    static std::string GetAttrPcCri(const AttrGrid& grid);
    std::string GetAttrWithOutEnchant(uint64_t pcid, ACTOR_ATTR_TYPE type) const;

    // Collection

    const std::vector<std::string>& GetCollectionHero() const { return _listCollectionHero; }
    bool IsNewCollectionHero(std::string_view pcKey) const;
    bool IsCollectionReward(int32_t squadIndex) const;
    bool IsNewReddotCollectionHero(const Shared<Table_CharCollection>& row) const;
    bool IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE type) const;
    bool IsNewReddotCollectionReward() const { return !_listReddotCollectionReward.empty(); }
    void RemoveNewReddotCollectionHero(const Shared<Table_CharCollection>& row);
    void CheckReddotSquadCollectionReward(const Shared<Table_TroopCategory>& troop);

    // Items and inventory

    void ItemUpdate(const Shared<UpdateItemInfo>& update);
    void ItemUpdate(const Records<UpdateItemInfo>& updates);
    void ItemUpdate(const Shared<ItemInfo>& info, uint8_t kind);
    Shared<ClientItemInfo> GetItem(uint64_t itemSN) const;
    Shared<ClientItemInfo> GetItem(std::string_view key) const;
    void RemoveItem(const Shared<ClientItemInfo>& item);
    void RemoveItem(const std::vector<uint64_t>& itemSNs);
    const Records<ClientItemInfo>& GetAllItem() const { return _invenItemInfo; }
    Records<ClientItemInfo> GetAllEquipItem() const;
    Records<ClientItemInfo> GetAllEquipItemNotEquipped() const;
    Records<ClientItemInfo> GetAllItemWithOutAction() const;
    Records<ClientItemInfo> GetItemConsumableGift() const;
    Records<ClientItemInfo> GetItemConsumableNotGift() const;
    Records<ClientItemInfo> GetItemConsumableSkin() const;
    Shared<ClientItemInfo> FindItem(const Shared<ClientItemInfo>& item, ITEM_SUB_TYPE subType) const;
    Shared<ClientItemInfo> GetItemConsumable(ITEM_SUB_TYPE subType) const;
    int32_t GetItemConsumableStackCount(ITEM_SUB_TYPE subType) const;
    int32_t GetItemConsumableStackCount(std::string_view key) const;
    int32_t GetItemEquipStackCount() const;
    int32_t GetItemEtcStackCount() const;
    uint32_t GetInvenMaxCount(INVENTYPE type) const;
    bool IsMaxItemEquipInven() const;
    bool IsMaxEtcItemInven() const;
    bool IsMaxPcInven() const;
    Shared<ClientItemInfo> GetEquipItem(uint64_t itemSN) const;
    const Records<InvenMaxSlotInfo>& GetInvenMaxSlotInfo() const { return _invenMaxSlotInfo; }
    bool IsCheckNetGiftItem(const ItemInfo& newGift) const;
    void RemoveNewGiftItme() { _newGiftItemInfo.clear(); }

    // Making slots and logs

    const Records<PCMakingIngInfo>& GetPCMakerIngInfo() const { return _pcMakingIngInfoList; }
    Shared<PCMakingIngInfo> GetPCMakerIngInfo(uint8_t slot) const;
    Shared<PCMakingIngInfo> GetPCMakerEmptyInfo() const;
    int32_t GetPCMakerLockSlotCount() const;
    bool IsCheckPcMakerComplelte() const;
    const Records<EquipMakingIngInfo>& GetEquipMakerIngInfo() const { return _equipMakingIngInfoList; }
    Shared<EquipMakingIngInfo> GetEquipMakerIngInfo(uint8_t slot) const;
    int32_t GetEquipMakerLockSlotCount() const;
    bool IsCheckEquipMakerComplelte() const;
    Shared<PCMakingLogResult> GetLogResultPcMaking(int isSpecial, int classType, int roleType, int grade) const;
    Shared<EquipMakingLogResult> GetLogResultEquipMaking(int itemType, int grade) const;
    // The working amounts of the making screens, which they change in place.
    std::array<uint16_t, 5>& AndroidResource() { return _androidResource; }
    std::array<uint16_t, 5>& SpecialAndroidResource() { return _SpecialandroidResource; }
    std::array<uint16_t, 3>& EquipResource() { return _equipResource; }
    int32_t SpecialAndroidModule = 0;

    // Repair slots

    const OrderedMap<uint8_t, Shared<PCRestoreSlotInfo>>& GEtPCRetoreSlotInfo() const { return _dicPcResotreSlotInfo; }
    int32_t GetPcRestoreLockSlotCount() const;
    Shared<PCRestoreSlotInfo> GetRecoveryEmptySlot() const;
    Shared<PCRestoreSlotInfo> GetRecoverySlotInfo(uint64_t pcid) const;
    Records<PCRestoreSlotInfo> GetRecoveryFinish() const;
    bool IsRecoveryIng(uint64_t pcid) const;
    bool IsRecoveryIng(const SquadInfo& squad) const;
    bool IsInabilitytoAct(const SquadInfo& squad) const;
    bool IsNeedRecovery(uint64_t pcid) const;
    Records<ClientPcInfo> GetPCNeedRecovery() const;
    bool IsNonStopRecovery = false;

    // Squads

    const Records<SquadInfo>& GetAllSquadInfo() const { return _mySquadInfo; }
    Shared<SquadInfo> GetMySquadInfo() const;
    Shared<SquadInfo> GetSquad(uint8_t squadIndex) const;
    Shared<SquadInfo> GetSquadByPc(uint64_t pcid) const;
    Shared<SquadInfo> GetCurrentSquad() const;
    Records<SquadInfo> GetSquadInfo(const std::vector<int32_t>& positions) const;
    int32_t GetSquadNumber(uint64_t pcid) const;
    uint8_t GetSquadSlotNumber(uint64_t pcid) const;
    Records<SquadSlotInfo> GetPcIdSquadSlotInfo(uint64_t pcid) const;
    bool IsSquadContainPc(uint64_t pcid) const;
    bool IsCurrentSquadPc(uint64_t pcid) const;
    bool IsMasterSquadOnlyOneMember(uint64_t pcid) const;
    Shared<ClientPcInfo> GetSquadLeader(uint8_t squadIndex) const;
    std::string GetSquadLeaderSpriteName(uint8_t squadIndex) const;
    std::string GetSquadLeaderSpriteNameTbar(uint8_t squadIndex) const;
    void RemoveSquadMember(uint64_t pcid, uint8_t squadIndex, uint8_t slotNo);

    // Lobby presets and backgrounds

    int32_t CurrentPresetIndex() const { return _currentPresetIndex; }
    const Records<corvane::PresetInfo>& PresetInfo() const { return _presetInfo; }
    const std::vector<std::string>& HaveBgList() const { return _haveBgList; }
    const Records<SquadInfo>& FreeSetList() const { return _FreeSetList; }
    Shared<corvane::PresetInfo> GetPresetInfo(int32_t idx) const;
    void SetPresetRandom();
    Shared<ClientPcInfo> GetPcPresetCurrent();
    void SetLobbyBgRandom();
    // What the tables need to pick the lobby's background, given the two lobby options.
    LobbyBgChoice GetLobbyBgChoice(int masterViewType, int lobbyBgType);

    // Stage clears and the endless war

    const Records<ClientStageClearInfo>& GetStageClearInfo() const { return _StageClearInfo; }
    Shared<ClientStageClearInfo> GetStageClearInfo(std::string_view stageKey) const;
    Records<ClientStageClearInfo> GetStageClearInfo(GAME_MODE mode) const;
    Records<ClientStageClearInfo> GetStageClearInfoOpenEvent(GAME_MODE mode) const;
    Records<ClientStageClearInfo> GetChapterStageClearInfo(uint8_t chapterIndex) const;
    const Shared<corvane::EternityStageClearInfoResult>& EternityStageClearInfoResult() const {
        return _EternityStageClearInfoResult;
    }
    Shared<corvane::EternityStageClearInfoResult> BeforeEWClearInfo;
    bool IsEternityStageNewRecord = false;
    bool IsEWStageAllClear() const;
    // The endless-war stage to play now by the clear record: the first before any, the one after a cleared one.
    Shared<Table_MapStageEW> GetTableEndlesswarStageChallengeCurrent() const;
    WolrdEWState GetEWStageState(const Shared<Table_MapStageEW>& stageEw) const;

    // Explorations

    const Records<ExplorationInfo>& GetExplorationInfo() const { return _exPlorationInfo; }
    Shared<ExplorationInfo> GetExplorationInfo(std::string_view stageKey) const;
    Records<ExplorationInfo> GetExplorationFinish() const;
    Records<ExplorationInfo> GetExplorationFinishClientCheck() const;
    bool IsExploration(uint64_t pcid) const;
    bool IsExplorationSquad(uint32_t squadIndex) const;
    std::string GetExplortionStageName(uint32_t squadIndex) const;

    // Character stories

    using GameTables::GetTablePcStoryTriggerType;
    // The story rows that an event starts, judged against this account.
    Records<Table_PCStory> GetTablePcStoryTriggerType(DLG_START_TRIGGER_TYPE type, std::string_view value,
                                                      std::string_view valueSub) const;
    void SendStoryGet(const Records<Table_PCStory>& sendList);
    void DlgCompleteCheck(DLG_END_TRIGGER_TYPE type, std::string_view value, const Records<Table_PCStory>& listStory);
    bool IsDlgCompleteCheck(const Shared<Table_PCStory>& pcStory);
    bool DlgStartTriggerCheck(int32_t type, std::string_view tableValue, std::string_view tableValueSub,
                              std::string_view value, std::string_view valueSub) const;
    bool DlgStartTriggerCheckStep(int32_t type, std::string_view tableValue, std::string_view tableValueSub) const;
    bool IsSuccessStory(int32_t storyNo) const;
    bool IsStoryIng(int32_t storyNo) const;
    bool IsPCStoryRead(int32_t storyNo) const;
    bool GetSuccessStory(std::string_view storyKey) const;
    bool IsPcStoryStageUnLock(std::string_view stageKey) const { return _dicStagePcStoryUnlock.contains(stageKey); }
    const OrderedMap<int32_t, Shared<Table_PCStory>>& GetPcStoryIng() const { return _dicStoryIng; }
    const std::vector<int32_t>& GetPcStoryComplete() const { return _listSuccessStoryIdx; }
    const OrderedMap<std::string, Records<Table_PCStory>>& GetPcStoryDic() const { return _dicStroyIngPcInfo; }
    const std::vector<int32_t>& GetStoryIngList() const { return _listStoryIng; }
    const std::vector<int32_t>& GetStoryReadList() const { return _listStoryRead; }
    const std::vector<int32_t>& GetStoryGetList() const { return _listStoryGetList; }
    Shared<ClientPcInfo> GetPcStoryBestFavor(std::string_view pcKey) const;
    Records<ClientPcInfo> GetPcWithOutPcStory() const;
    bool IsPcStoryView() const;
    Records<Table_MapStage> GetPcStroyMapStage() const;

    // Quests

    Records<ClientQuestInfo> GetQuest(QUEST_TYPE type) const;
    Shared<ClientQuestInfo> GetQuest(std::string_view key) const;
    Records<ClientQuestInfo> GetAllQuest() const;
    bool IsReddotQuestCompelte() const { return !_CompleteQuestList.empty(); }
    bool IsReddotQuestCompelte(QUEST_TYPE type) const;
    void QuestAdd(const Shared<QuestInfo>& quest);
    void QuestAdd(const Records<QuestInfo>& quests);
    void QuestComplete(const std::vector<uint64_t>& uids);

    // Attendance

    std::vector<int32_t> AttendanceType;

    // Research

    const Records<ResearchInfo>& GetResearchList() const { return _listResearchList; }
    Shared<ResearchInfo> IsResearchIng() const;
    Shared<ResearchInfo> IsResearchIng(std::string_view key) const;
    Shared<ResearchInfo> IsResearchIng(RESEARCH_CATEGORY category) const;
    bool IsResearchCompleteRobot(std::string_view needResearch) const;
    Shared<ResearchInfo> GetResourceSearchInfo(RESEARCH_RESULT result) const;
    Shared<ResearchInfo> GetResourceSearchInfo(std::string_view key) const;
    std::string GetResourceSearchValue(RESEARCH_RESULT result) const;
    bool IsResearchUnLock(const std::vector<std::string>& condition) const;
    bool IsQuestCompleteResearch(const Shared<Table_Quest>& quest) const;
    void CheckResearchAlram(const Shared<Table_Research>& complete);

    // Shop catalogue and exchange shop

    uint64_t Version = 0;
    uint64_t ExShopVer = 0;
    const std::string& ShopData() const { return _shopData; }
    const Records<Table_Shop>& GetShopList() const { return _listShopData; }
    const Records<Table_Shop>& GetNewShopList() const { return _listNewShopData; }
    // The catalogue's rows of a category, and its first row with the key, in catalogue order.
    Records<Table_Shop> GetTableShop(SHOP_CATEGORY category) const;
    Shared<Table_Shop> GetTableShop(std::string_view key) const;
    Shared<ShopBuyInfo> GetShopBuyInfo(std::string_view key) const;
    Records<ShopBuyInfo> GetShopBuyInfoType(SHOP_ITEM_TYPE type) const;
    Shared<ExShopBuyInfo> GetExShopBuyInfo(std::string_view key) const;
    Records<ExShopData> GetExShopData(EXSHOP_CATEGORY category) const;
    Records<ExShopData> GetExShopDataIsSale(EXSHOP_CATEGORY category) const;
    Shared<ExShopData> GetExShopData(std::string_view key) const;
    bool IsReddotShopCategory(SHOP_CATEGORY category) const;
    bool IsReddotShopItem(const Shared<Table_Shop>& row) const;
    void RemoveReddotShopCategory(SHOP_CATEGORY category);

protected:
    // "CvJson.js" of "textassets"; a checked error when it is not there.
    std::string ReadSideFile() const override;

private:
    friend struct ClientPcInfo;

    // A world reply reaches its handler only when it succeeded, unless the handler looks at the code itself.
    template <class Wrapper, void (DataManager::*Handle)(const Wrapper&), bool kSeesFailures>
    void OnWorldReply(const Wrapper& reply) {
        if (!kSeesFailures && reply.result->ErrorCode != 0) return;
        (this->*Handle)(reply);
    }

    void ListenToReplies();

    // What the story lookups ask of the account.
    bool IsStoryCompleted(int storyNo) const override { return IsSuccessStory(storyNo); }
    bool IsStoryInProgress(int storyNo) const override { return _dicStoryIng.contains(storyNo); }
    bool DlgStartTriggerCheck(const StoryStartCondition& condition, std::string_view triggerValue,
                              std::string_view triggerValueSub) const override;
    bool HasCharacter(std::string_view pcKey, int atLeastLevel) const override;
    bool HasItem(std::string_view itemKey) const override;
    int AccountLevel() const override;
    bool HasClearedStage(std::string_view stageKey) const override;
    bool HasCompletedStory(std::string_view storyKey) const override;
    std::optional<int64_t> BestFavour(std::string_view pcKey) const override;

    // Login, connection and server time
    void HandlePakcetServerList(const W2C_GET_SERVER_LIST& reply);
    void HandlePakcetLogin(const W2C_LOGIN& reply);
    void HandlePakcetBattleServer(const W2C_GET_BATTLE_SERVER& reply);
    void HandlePakcetServerTime(const W2C_SERVER_TIME& reply);
    void HandlePakcetUsecoupon(const W2C_USE_COUPON& reply);
    void HandlerPakcetReconnect(const S2C_RECONNECT& packet);
    void HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF& packet);
    void HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT& packet);

    // Currencies, account level and profile
    void HandlePakcetCurrencyInfo(const W2C_CURRENCY_INFO& reply);
    void HandlerPakcetAccountExp(const S2C_ACCOUNT_EXP& packet);
    void HandlePakcetChangeNickName(const W2C_CHANGE_NICKNAME& reply);
    void HandlePakcetChangeNickNameUseItem(const W2C_CHANGE_NICKNAME_USEITEM& reply);
    void HandlePacketSetProFileText(const W2C_SET_PROFILE_TEXT& reply);

    // Friends, chat rooms and notices
    void PacketHandleFriendList(const W2C_FRIEND_LIST& reply);
    void PacketHandleFriendRecvList(const W2C_FRIEND_RECVLIST& reply);
    void PacketHandleFriendAccept(const W2C_FRIEND_ACCEPT& reply);
    void PacketHandleFriendDeny(const W2C_FRIEND_DENY& reply);
    void PacketHandleFriendRemove(const W2C_FRIEND_REMOVE& reply);
    void HandlePakcetFriendRoomEnterNtf(const CH2C_FRIEND_ROOM_ENTER_NTF& packet);
    void HandlePakcetFriendRoomLeaveNtf(const CH2C_FRIEND_ROOM_LEAVE_NTF& packet);
    void HandlePakcetFriendRoomLeave(const CH2C_FRIEND_ROOM_LEAVE& packet);
    void HandlePakcetInstantNotice(const CH2C_INSTANT_NOTICE& packet);
    void HandlePakcetSystemNotice(const CH2C_SYSTEM_NOTICE& packet);

    // Mail
    void HandlePakcetMailList(const W2C_MAIL_LIST& reply);
    void HandlePakcetMailReward(const W2C_MAIL_REWARD& reply);
    void HandlePakcetMailRewardAll(const W2C_MAIL_REWARD_ALL& reply);
    void HandlePakcetMailInfo(const W2C_MAIL_INFO& reply);

    // Items
    void HandlePakcetInvenItemList(const W2C_INVEN_ITEMLIST& reply);
    void HandlePakcetDisassembleItem(const W2C_DISASSEMBLE_ITEM& reply);
    void HandlePakcetItemLockChangeState(const W2C_ITEMLOCK_CHANGE_STATE& reply);
    void HandlePakcetRemoveConsumableItem(const W2C_REMOVE_CONSUMABLE_ITEM& reply);
    void HandlerPacketItemUpdate(const S2C_ITEM_UPDATE& packet);
    void RunItemStoryTriggers(std::string_view itemKey);
    void UseOneUnlockCoreItem();

    // Roster
    void HandlePakcetPcList(const W2C_PCLIST& reply);
    void HandlePakcetPcLockChangeState(const W2C_PCLOCK_CHANGE_STATE& reply);
    void HandlePakcetDisassemblePC(const W2C_DISASSEMBLE_PC& reply);
    void HandlerPacketCreatePcSuccess(const S2C_CREATEPC_SUCCESS& packet);
    void HandlerPacketPcInfo(const S2C_PCINFO& packet);
    Shared<ClientPcInfo> AddCharacter(const PCInfo& info);
    void CollectCharacter(const ClientPcInfo& pc, bool fromReward);
    void PlayVoice(const ClientPcInfo& pc, VOICETYPE voice) const;

    // Growth
    void HanderPacketPcLevelNotiy(const S2C_PC_LEVEL& packet);
    void HandlerPakcetSkillLevelUP(const S2C_SKILL_LEVELUP& packet);
    void HandlerPacketHP(const S2C_HP& packet);
    void HandlerPacketChangeWaveBegin(const S2C_CHANGE_WAVE_BEGIN& packet);
    void HandlePakcetGift(const W2C_GIFT& reply);
    void HandlePakcetGiveFavorpoint(const W2C_GIVE_FAVORPOINT& reply);
    void HandlePakcetPcPromotion(const W2C_PC_PROMOTION& reply);
    void HandlePakcetUnitEnchantReset(const W2C_PCENCHANT_RESET& reply);
    void HandlePakcetUnitEnchant(const W2C_PCENCHANT& reply);
    void HandlePakcetUnitMaxStatEnchant(const W2C_PC_MAXENCHANT& reply);
    void HandlePakcetUnitStatEnchant(const W2C_PC_ENCHANT& reply);
    void HandlePakcetEnchant(const W2C_ENCHANT& reply);
    void HandlePakcetSetSkin(const W2C_SET_SKIN& reply);
    void RefreshCharacter(const Shared<PCInfo>& info, bool voice);

    // Equipment and core slots
    void HandlePakcetSetEquipItem(const W2C_SET_EQUIPITEM& reply);
    void HandlePakcetUnSetEquipItem(const W2C_UNSET_EQUIPITEM& reply);
    void HandlePakcetSetCoreSlot(const W2C_SET_CORESLOT& reply);
    void HandlePakcetUnSetCoreSlot(const W2C_UNSET_CORESLOT& reply);
    void HandlePakcetSetCoreBonus(const W2C_SET_COREBONUS& reply);
    void HandlePakcetSetCoreSkin(const W2C_SET_CORESKIN& reply);

    // Collection
    void HandlePakcetCollectionList(const W2C_COLLECTION_LIST& reply);
    void HandlePakcetCollectionReward(const W2C_COLLECTION_REWARD& reply);
    void HandlePakcetCollectionRewardSqList(const W2C_COLLECTION_REWARD_SQLIST& reply);

    // Making
    void HandlePakcetPCMakingList(const W2C_PCMAKING_LIST& reply);
    void HandlePakcetEquipMakingList(const W2C_EQUIPMAKING_LIST& reply);
    void HandlePakcetPCMakingCreate(const W2C_PCMAKING_CREATE& reply);
    void HandlePakcetPCMakingRobotCreate(const W2C_PCMAKING_ROBOT_CREATE& reply);
    void HandlePakcetEquipMakingCreate(const W2C_EQUIPMAKING_CREATE& reply);
    void HandlePakcetPCMakingResult(const W2C_PCMAKING_RESULT& reply);
    void HandlePakcetPCMakingUseItem(const W2C_PCMAKING_USEITEM& reply);
    void HandlePakcetEquipMakingResult(const W2C_EQUIPMAKING_RESULT& reply);
    void HandlePakcetEquipMakingUseItem(const W2C_EQUIPMAKING_USEITEM& reply);
    void HandlePakcetPcMakingLog(const W2C_PCMAKING_LOG& reply);
    void HandlePakcetEquipMakingLog(const W2C_EQUIPMAKING_LOG& reply);

    // Repair
    void HandlePakcetUnitRestoreSlotList(const W2C_PCRESTORE_SLOTLIST& reply);
    void HandlePakcetUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply);
    void HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);
    void HandlePakcetUnitRestoreOpenSlot(const W2C_PCRESTORE_OPENSLOT& reply);
    void HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet);
    void FinishRepair(uint8_t slotNo, uint64_t pcid, int32_t hp);

    // Squads
    void HandlePakcetSquadList(const W2C_SQUAD_LIST& reply);
    void HandlePakcetSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply);
    void HandlePakcetUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD& reply);
    void HandlePacketSetLeader(const W2C_SET_LEADER& reply);
    void PacketHandlerSetMasterPc(const W2C_SET_MASTER_PC& reply);
    void PacketHandleSetMasterSquad(const W2C_SET_MASTER_SQUAD& reply);

    // Presets
    void HandlePakcetFreesetList(const W2C_FREESET_LIST& reply);
    void HandlePakcetPresetUpdate(const W2C_PRESET_UPDATE& reply);
    void HandlePakcetPresetChange(const W2C_PRESET_CHANGE& reply);
    void HandlePakcetPresetInitialize(const W2C_PRESET_INITIALIZE& reply);
    void HandlePakcetPresetCancel(const W2C_PRESET_CANCEL& reply);
    // The preset whose character and background the lobby shows: the drawn one under random presets (drawn first
    // when there is none yet or it holds nobody), else the preset in use; none for either.
    Shared<corvane::PresetInfo> PresetShown();

    // Stage clears and the endless war
    void HandlePakcetStageClearList(const W2C_STAGECLEAR_LIST& reply);
    void HandlerPacketStageClearUpdate(const S2C_STAGECLEAR_UPDATE& packet);
    void HandlerPakcetEternityStageClearInfo(const W2C_ETERNITY_STAGE_CLEAR_INFO& reply);
    void HandlerPakcetEternityStageClearInfoBattle(const S2C_ETERNITY_STAGE_CLEAR_INFO& packet);

    // Explorations
    void HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply);
    void HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply);
    void RemoveExploration(std::string_view stageKey, uint32_t squadIndex);

    // Stories
    void HandlePacketStoryIngList(const W2C_STORY_INGLIST& reply);
    void HandlePacketStorySuccessList(const W2C_STORY_SUCCESSLIST& reply);
    void HandlePacketStoryGet(const W2C_STORY_GET& reply);
    void HandlePacketStoryRead(const W2C_STORY_READ& reply);
    void HandlePacketStoryComplete(const W2C_STORY_COMPLETE& reply);
    void OpenStoryStage(const Table_PCStory& row);
    void ListStoryUnderCharacter(const Shared<Table_PCStory>& row);
    void ReturnFromStoryScene();
    void RunStoryTriggers(DLG_START_TRIGGER_TYPE start, std::string_view value, DLG_END_TRIGGER_TYPE end);

    // Quests
    void HandlePakcetQuestUpdate(const W2C_QUEST_UPDATE& reply);
    void HandlePakcetTimeQuestList(const W2C_TIMEQUEST_LIST& reply);
    void HandlePakcetResearchQuestList(const W2C_RESEARCHQUEST_LIST& reply);
    void HandlePakcetAchievementCompleteList(const W2C_ACHIEVEMENT_COMPLETE_LIST& reply);
    void HandlePakcetAchievementIngList(const W2C_ACHIEVEMENT_ING_LIST& reply);
    void HandlePakcetQuestReward(const W2C_QUEST_REWARD& reply);
    void HandlePakcetQuestRewardAll(const W2C_QUEST_REWARD_ALL& reply);
    void ApplyQuestReward(const QuestRewardResult& reply);
    void HandlerPakcetQuestUPdateNtf(const S2C_QUEST_UPDATE_NTF& packet);
    void RemoveCompletedQuest(uint64_t uid);

    // Attendance
    void PacketHandlerAttendanceCheck(const W2C_ATTENDANCE_CHECK& reply);

    // Research
    void HandlePakcetResearchList(const W2C_RESEARCH_LIST& reply);
    void HandlePakcetResearchBegin(const W2C_RESEARCH_BEGIN& reply);
    void HandlePakcetResearchCancel(const W2C_RESEARCH_CANCEL& reply);
    void HandlePakcetResearchUpdate(const W2C_RESEARCH_UPDATE& reply);
    void HandlePakcetResearchUseItem(const W2C_RESEARCH_USEITEM& reply);
    void MergeResearch(const Shared<ResearchInfo>& listed);

    // Shop
    void PacketHandlerShopData(const W2C_SHOP_DATA& reply);
    void PacketHandlerShopCheckVer(const W2C_SHOP_CHECK_VER& reply);
    void PacketHandlerShopBuyCash(const W2C_SHOP_BUY_CASH& reply);
    void HandlePakcetShopBuyInfo(const W2C_SHOP_BUY_INFO& reply);
    void HandlePakcetExShopData(const W2C_EXSHOP_DATA& reply);
    void HandlePakcetExShopCheckVer(const W2C_EXSHOP_CHECK_VER& reply);
    void HandlePakcetExShopBuyInfo(const W2C_EXSHOP_BUY_INFO& reply);
    void HandlePakcetExShopBuy(const W2C_EXSHOP_BUY& reply);
    // Keeps the earlier catalogue when the text cannot be read.
    void RebuildShopCatalogue(uint64_t version, const std::string& text);
    void MergeShopBuyInfo(const Shared<ShopBuyInfo>& info);
    void MergeExShopBuyInfo(const Shared<ExShopBuyInfo>& info);
    void ReplaceExShopCatalogue(uint64_t version, const Records<ExShopData>& list);

    void Broadcast(StoreEventType type) const;
    void SendWorld(C2W id, const std::vector<int32_t>& storyNumbers = {}) const;

    StoreHost& _host;
    std::shared_ptr<const AttrCalculator> _attr;
    bool _init = false;

    Shared<UserInfo> _userInfo;
    uint64_t mDBTime = 0;
    TimeSpan mStartMonotonic{};
    std::optional<uint64_t> _currencyDue;

    Records<SquadInfo> _mySquadInfo;
    Records<ClientPcInfo> _myAllCharacter;
    std::vector<uint64_t> _FavorPCList;
    Records<ClientStageClearInfo> _StageClearInfo;
    OrderedMap<std::string, Shared<Table_MapStage>> _dicStagePcStoryUnlock;
    Records<SquadInfo> _FreeSetList;
    Records<ExplorationInfo> _exPlorationInfo;
    Records<InvenMaxSlotInfo> _invenMaxSlotInfo;
    uint32_t _invenPcMaxSlot = 0;
    Records<ClientItemInfo> _invenItemInfo;
    Records<ClientItemInfo> _newGiftItemInfo;
    Records<CorePcInfo> _coreLinkPcInfo;
    Records<EquipMakingIngInfo> _equipMakingIngInfoList;
    Records<PCMakingIngInfo> _pcMakingIngInfoList;
    Records<FriendInfo> _friendList;
    Records<FriendInfo> _friendRecvList;
    OrderedMap<uint8_t, Shared<PCRestoreSlotInfo>> _dicPcResotreSlotInfo;
    Records<PCMakingLogResult> _logResultPcMaking;
    Records<EquipMakingLogResult> _logResultEquipMaking;
    OrderedMap<int32_t, Shared<Table_PCStory>> _dicStoryIng;
    std::vector<int32_t> _listStoryIng;
    std::vector<int32_t> _listStoryRead;
    std::vector<int32_t> _listSuccessStoryIdx;
    std::vector<int32_t> _listStoryGetList;
    OrderedMap<std::string, Records<Table_PCStory>> _dicStroyIngPcInfo;
    Records<SkillInfo> _listSkillLevelUP;
    std::vector<std::string> _listCollectionHero;
    std::vector<std::string> _listNewCollectionHero;
    Records<Table_CharCollection> _listReddotCollectionHero;
    Records<Table_TroopCategory> _listReddotCollectionReward;
    std::vector<int32_t> _SqIdxList;
    Records<MailInfo> _listMailInfo;
    OrderedMap<uint64_t, std::vector<uint64_t>> _dicChatRoom;
    std::set<uint64_t> _leftChatRooms;
    OrderedMap<std::string, Shared<ClientQuestInfo>> _dicQuestInfo;
    Records<ClientQuestInfo> _CompleteQuestList;
    Records<ResearchInfo> _listResearchList;
    std::vector<GameNotice> _listGameNotice;
    std::string _shopData;
    Records<Table_Shop> _listShopData;
    Records<Table_Shop> _listNewShopData;
    OrderedMap<std::string, Shared<ShopBuyInfo>> _dicShopBuyInfo;
    Records<ExShopData> _listExShopData;
    OrderedMap<std::string, Shared<ExShopBuyInfo>> _dicExShopBuyInfo;
    std::array<uint16_t, 5> _androidResource{90, 30, 30, 30, 90};
    std::array<uint16_t, 5> _SpecialandroidResource{900, 300, 300, 300, 900};
    std::array<uint16_t, 3> _equipResource{Const::MIN_EQUIPMAKER, Const::MIN_EQUIPMAKER, Const::MIN_EQUIPMAKER};
    Shared<corvane::EternityStageClearInfoResult> _EternityStageClearInfoResult;
    int32_t _currentPresetIndex = 0;
    Records<corvane::PresetInfo> _presetInfo;
    std::vector<std::string> _haveBgList;
};

}  // namespace corvane
