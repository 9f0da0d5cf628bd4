// Everything the local server keeps about one account. It is stored whole, as one JSON text, in the account's row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/tables/model/enums.h"
#include "client/webapi/model/records.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// The six totals that every reward bundle carries.
struct Wallet {
    uint32_t Coin = 0;
    uint32_t Cash = 0;
    uint32_t Metal = 0;
    uint32_t Nutrient = 0;
    uint32_t Power = 0;
    uint32_t TrainingTicket = 0;
    FIELDS(Coin, Cash, Metal, Nutrient, Power, TrainingTicket)
};

// The monthly calendar's progress.
struct AttendanceState {
    uint16_t Year = 0;
    uint8_t Month = 0;
    uint8_t DayCount = 0;
    int64_t LastDay = 0;  // Days since the Unix epoch of the last counted login, UTC.
    FIELDS(Year, Month, DayCount, LastDay)
};

// How far the account has climbed the endless war in one period.
struct EndlessWarClimb {
    std::string PeriodKey;     // the Table_EWRewardDay row the climb belongs to
    std::string LastStageKey;  // the highest floor fought; empty for none
    int32_t LastWave = 0;      // the waves cleared on it
    uint8_t IsClear = 0;       // 1 once that floor is cleared
    FIELDS(PeriodKey, LastStageKey, LastWave, IsClear)
};

// One maker slot of the workbench (units or equipment): locked or open, and the making in it, whose result the
// server decides when the making starts and hands out when it is collected.
struct MakerSlot {
    uint8_t SlotNo = 0;
    uint8_t Open = 0;
    uint8_t MakingType = 0;  // MAKING_TYPE, for units
    uint64_t StartTime = 0;
    uint64_t EndTime = 0;
    std::string ResultKey;  // the unit's or the item's table key; empty while nothing is being made
    uint8_t ResultGrade = 0;
    FIELDS(SlotNo, Open, MakingType, StartTime, EndTime, ResultKey, ResultGrade)
};

// A crew story granted and not completed yet; Read once its cutscene has been played.
struct StoryInProgress {
    int32_t StoryNo = 0;
    uint8_t Read = 0;
    FIELDS(StoryNo, Read)
};

// One quest of the account, kept under a UID that never changes: its progress in the period it counts for (the
// day, the week from Monday, the month, or 0 for quests that never restart), and what the last list to the login
// that `ToldLogin` counts told of it.
struct KeptQuest {
    std::string Key;
    uint64_t UID = 0;
    uint32_t IngCount = 0;
    uint8_t Status = 0;  // QUEST_STATUS_TYPE
    int64_t Period = 0;
    int32_t ToldLogin = 0;
    uint32_t ToldCount = 0;
    uint8_t ToldStatus = 0;
    FIELDS(Key, UID, IngCount, Status, Period, ToldLogin, ToldCount, ToldStatus)
};

// When the account last borrowed a friend's support squad for a battle.
struct SupportBorrow {
    uint64_t WID = 0;  // the friend who lent it
    uint64_t Time = 0;
    FIELDS(WID, Time)
};

struct Account {
    Shared<UserInfo> User = MakeShared<UserInfo>();
    Wallet Money;
    uint64_t TutorialSqIndex = 0;
    uint32_t MaxHavePCSlot = 0;
    uint16_t EquipSlots = 0;
    uint16_t EtcSlots = 0;
    uint64_t LastId = 0;  // Characters and items draw their ids from this one counter.
    Records<PCInfo> Characters;
    Records<ItemInfo> Items;
    Records<SquadInfo> Squads;
    Records<PCRestoreSlotInfo> RepairSlots;
    Records<ExplorationInfo> Explorations;
    Records<ResearchInfo> Research;
    Records<StageClearInfo> StageClears;  // ascending by UID, one per stage
    uint8_t PresetIndex = 0;
    Records<PresetInfo> Presets;
    std::vector<std::string> Backgrounds;
    AttendanceState Attendance;
    EndlessWarClimb EndlessWar;
    // Every kind of character the account has ever held, in the order first met; an entry's UID is its place from 1.
    std::vector<std::string> Collection;
    std::vector<int32_t> RewardedTroops;  // the Squad_Index of every troop whose reward was claimed
    // Crew stories, each list in the order the account reached them.
    Records<StoryInProgress> StoriesInProgress;
    std::vector<int32_t> StoriesCompleted;
    // Empty in an account stored before the workbench: it then gets the starting slots on first use.
    Records<MakerSlot> UnitMakers;
    Records<MakerSlot> EquipMakers;
    Records<KeptQuest> Quests;           // in the order first met
    Records<ShopBuyInfo> ShopPurchases;  // one record a product bought, with the count of all its purchases
    int64_t LetterDay = 0;  // the day (since the Unix epoch, UTC) of the last log-in letter; 0 for none yet
    Records<ExShopBuyInfo> ExShopPurchases;  // one record per exchange product ever bought
    std::vector<std::string> UsedCoupons;    // each code as the server compares it
    uint64_t LastSeen = 0;                  // the time of the last world request, which friends see as the last contact
    Records<SupportBorrow> SupportBorrows;  // one a friend whose squad the account has borrowed
    // The day (as LetterDay) of the last log-in that counted for the lobby character's favour.
    int64_t LoginFavourDay = 0;
    FIELDS(User, Money, TutorialSqIndex, MaxHavePCSlot, EquipSlots, EtcSlots, LastId, Characters, Items, Squads,
           RepairSlots, Explorations, Research, StageClears, PresetIndex, Presets, Backgrounds, Attendance, EndlessWar,
           Collection, RewardedTroops, StoriesInProgress, StoriesCompleted, UnitMakers, EquipMakers, Quests,
           ShopPurchases, LetterDay, ExShopPurchases, UsedCoupons, LastSeen, SupportBorrows, LoginFavourDay)

    // The time of the last resource charge. Kept in a column of the store beside the record, not in the record.
    uint64_t ChargedAt = 0;

    uint64_t NextId() { return ++LastId; }
    Shared<PCInfo> FindCharacter(uint64_t pcId) const;
    Shared<SquadInfo> FindSquad(uint32_t squadIndex) const;
    // Whether the character stands in one of the squads (which covers a squad away exploring), or lies in a repair bay.
    bool IsInSquad(uint64_t pcId) const;
    bool IsRepairing(uint64_t pcId) const;
    // The stack of a consumable or material, found by its table key.
    Shared<ItemInfo> FindStack(std::string_view itemKey) const;
    // The value of the last finished research of that result ("0.1" is ten per cent), as the client reads it; none
    // without one.
    std::optional<float> FinishedResearchShare(RESEARCH_RESULT result) const;
    // Enters a kind in the collection once; a kind stays there when its last character leaves.
    void NoteCollected(std::string_view pcKey);
    // Enters every kind held now: accounts stored before the collection was kept learn theirs so.
    void CollectHeld();
    Shared<StoryInProgress> FindStoryInProgress(int32_t storyNo) const;
    bool HasCompletedStory(int32_t storyNo) const;
};

}  // namespace corvane
