/*
 * Fills a fresh account from the first row of the start package table, with tuning values and
 * fallbacks where the tables lack something. FillStarterKit gives characters first, because the
 * squads are built from the characters the account holds, and gives gifts after the package's
 * items, because it skips kinds already held. FillTestStart runs that ordinary start and then adds
 * spare crew, levels and equipment on top. The steps append to the account's lists without
 * clearing them, so running them twice on one account would double squads, repair slots and
 * presets.
 */
#include "server/starter_kit.h"

#include <algorithm>
#include <array>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "server/rewards.h"

namespace corvane {
namespace {

// Equals the number of DefaultDeck columns that BuildSquads lists; the two have to change
// together.
constexpr int kSquads = 5;
constexpr int kCells = 9;
constexpr int kRepairSlots = 4;
// How many of the kRepairSlots slots start open, counted from slot 0.
constexpr int kOpenRepairSlots = 2;
constexpr uint32_t kGiftsOfEachKind = 5;

// The table's value of a tuning constant, or the fallback when the tables have none.
int TuningValue(const Turn& turn, GLOBAL_VALUE_TYPE type, int fallback) {
    const Shared<Table_GlobalValue> row = turn.tables.TableManager()._Table_GlobalValue.First(
        [&](const Table_GlobalValue& value) { return value.Type == static_cast<int>(type); });
    // The table's value is converted to int, so a fraction would be dropped.
    return row ? static_cast<int>(row->Value) : fallback;
}

// A deck names the character keys of its nine cells; "0" or an empty text leaves a cell empty. Each key takes the
// first character of that kind not yet placed.
void BuildSquads(const Turn& turn, const Table_StartPackage& package) {
    const std::array<const std::vector<std::string>*, kSquads> decks = {&package.DefaultDeck1, &package.DefaultDeck2,
                                                                        &package.DefaultDeck3, &package.DefaultDeck4,
                                                                        &package.DefaultDeck5};
    // Shared by all five squads, so no character stands in two of them. If two cells name the same
    // key and the account holds one such character, the earlier cell gets it and the later one
    // stays empty.
    std::vector<uint64_t> placed;
    for (int index = 0; index < kSquads; ++index) {
        auto squad = MakeShared<SquadInfo>();
        // Squads are numbered from 1, while the decks array is indexed from 0.
        squad->SquadIndex = static_cast<uint8_t>(index + 1);
        for (int cell = 0; cell < kCells; ++cell) {
            auto slot = MakeShared<SquadSlotInfo>();
            const std::vector<std::string>& deck = *decks[index];
            // The size check comes first, so a deck with fewer than nine entries is never read
            // past its end; its remaining cells stay empty.
            if (cell < static_cast<int>(deck.size()) && !deck[cell].empty() && deck[cell] != "0") {
                for (const Shared<PCInfo>& pc : turn.account.Characters) {
                    if (pc->Index != deck[cell] || std::ranges::find(placed, pc->PCId) != placed.end()) continue;
                    slot->PCId = pc->PCId;
                    placed.push_back(pc->PCId);
                    // The leader is the character in the first filled cell. A PCID of 0 means that
                    // none has been set yet.
                    if (squad->LeaderPCID == 0) squad->LeaderPCID = pc->PCId;
                    break;
                }
            }
            // The slot is added even when it is empty, so a squad has all nine cells and a slot's
            // place in the list is its cell.
            squad->SquadSlotList.push_back(slot);
        }
        turn.account.Squads.push_back(squad);
    }
}

void GiveCharacters(const Turn& turn, const Table_StartPackage& package) {
    for (const std::string& key : package.DefaultGivePC) {
        // A key that the character table lacks is passed over, and the rest of the package is
        // still given.
        if (const Shared<Table_PC> row = turn.tables.GetTablePC(key)) turn.GiveCharacter(*row);
    }
    const auto master = std::ranges::find_if(
        turn.account.Characters, [&](const Shared<PCInfo>& pc) { return pc->Index == package.DefaultMasterPC; });
    // The master has to be a character the account holds. If none is of the package's master kind,
    // the first character takes the part; an account without characters keeps its MasterPCID as it
    // was.
    if (master != turn.account.Characters.end()) {
        turn.account.User->MasterPCID = (*master)->PCId;
    } else if (!turn.account.Characters.empty()) {
        turn.account.User->MasterPCID = turn.account.Characters.front()->PCId;
    }
}

void GiveMoneyAndItems(const Turn& turn, const Table_StartPackage& package) {
    const std::array<std::pair<int, int>, 7> money = {
        std::pair{package.DefaultGiveCurrencyType1, package.DefaultGiveCurrencyValue1},
        {package.DefaultGiveCurrencyType2, package.DefaultGiveCurrencyValue2},
        {package.DefaultGiveCurrencyType3, package.DefaultGiveCurrencyValue3},
        {package.DefaultGiveCurrencyType4, package.DefaultGiveCurrencyValue4},
        {package.DefaultGiveCurrencyType5, package.DefaultGiveCurrencyValue5},
        {package.DefaultGiveCurrencyType6, package.DefaultGiveCurrencyValue6},
        {package.DefaultGiveCurrencyType7, package.DefaultGiveCurrencyValue7}};
    for (const auto& [type, amount] : money) {
        // Only positive amounts are granted. This also keeps a negative one from turning into a
        // huge number in the unsigned cast.
        if (amount > 0) GrantCurrency(turn, nullptr, type, static_cast<uint32_t>(amount));
    }
    // Keys and counts are paired by position, so the shorter list sets the limit: three keys with
    // two counts give the first two items.
    const size_t count = std::min(package.DefaultGiveItemIndex.size(), package.DefaultGiveItemCount.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string& key = package.DefaultGiveItemIndex[i];
        // An item with a count of 0 or less, or with a key that the item table lacks, is skipped.
        if (package.DefaultGiveItemCount[i] > 0 && turn.tables.GetTableItem(key)) {
            turn.Give(key, static_cast<uint32_t>(package.DefaultGiveItemCount[i]));
        }
    }
}

// The lodging has something to give from the first day.
void GiveGifts(const Turn& turn) {
    for (const Shared<Table_ItemConsumable>& item : turn.tables.GetTableItemConsumable()) {
        // Only kinds the account has no stack of are given, so a gift item that the package gave 2
        // of stays at 2 and is not raised to 7.
        if (item->IsGiftItem != 0 && !turn.account.FindStack(item->Key)) turn.Give(item->Key, kGiftsOfEachKind);
    }
}

void PrepareRooms(const Turn& turn) {
    Account& account = turn.account;
    for (int slot = 0; slot < kRepairSlots; ++slot) {
        auto repair = MakeShared<PCRestoreSlotInfo>();
        repair->SlotNo = static_cast<uint8_t>(slot);
        // Slots are numbered from 0: slots 0 and 1 get state 1, slots 2 and 3 get state 0.
        repair->SlotState = slot < kOpenRepairSlots ? 1 : 0;
        account.RepairSlots.push_back(repair);
    }
    const int presets = TuningValue(turn, GLOBAL_VALUE_TYPE::PRESET_DEFAULT_COUNT, 3);
    // Preset numbers start at 1, unlike the repair slots. With the fallback of 3 the account gets
    // presets 1, 2 and 3.
    for (int index = 1; index <= presets; ++index) {
        account.Presets.push_back(MakeShared<PresetInfo>(PresetInfo{.PresetIndex = static_cast<uint8_t>(index)}));
    }
    if (const Shared<Table_LobbyBG> background = turn.tables.GetTableLobbyBgDefault()) {
        account.Backgrounds.push_back(background->Key);
    }
    // Auto battle and the first level of daily training come researched: the lab that studies them is not open yet.
    for (const RESEARCH_RESULT result : {RESEARCH_RESULT::AUTO_BATTLE, RESEARCH_RESULT::DAILY_STAGE}) {
        const Shared<Table_Research> research = turn.tables.GetTableResearch(result);
        if (!research) continue;
        auto done = MakeShared<ResearchInfo>();
        done->UID = account.NextId();
        done->ResearchKeyString = research->Key;
        done->Status = 1;
        done->ResultType = static_cast<uint8_t>(research->Research_Result);
        done->EffectValue = research->Research_ResultTypeValue;
        // Start and end are the same moment, so the research has no time left to run.
        done->StartTime = done->EndTime = turn.Seconds();
        account.Research.push_back(done);
    }
}

// An account that starts past the tutorial has its battles, the first three stages, cleared, with the missions that
// the tutorial's guided play wins (all of the first, fewer of the later ones).
void RecordTutorialClears(const Turn& turn) {
    constexpr std::pair<std::string_view, int> kTutorialStages[] = {
        {"Ch01Stage01", 3}, {"Ch01Stage02", 2}, {"Ch01Stage03", 1}};
    for (const auto& [key, won] : kTutorialStages) {
        const Shared<Table_MapStage> stage = turn.tables.GetTableChapterStage(key);
        // A stage that the tables lack is left out, and the others are still recorded.
        if (!stage) continue;
        auto clear = MakeShared<StageClearInfo>();
        clear->UID = turn.account.NextId();
        clear->StageKeyString = stage->Key;
        clear->ClearCount = 1;
        int place = 0;
        for (const std::string* mission :
             {&stage->StageMission1, &stage->StageMission2, &stage->StageMission3, &stage->StageMission4}) {
            if (mission->empty() || *mission == "0") continue;
            auto result = MakeShared<MissionInfo>();
            result->MissionKeyString = *mission;
            // place counts only the missions that exist, since blank ones are skipped above. With
            // 2 to win and missions A, "0", B, C, the stage records A and B as won and C as not
            // won.
            result->SuccessYN = place++ < won ? 1 : 0;
            clear->MissionInfoList.push_back(std::move(result));
        }
        turn.account.StageClears.push_back(std::move(clear));
    }
}

// Brings every character the account holds now to the given level; those given later are not
// touched.
void RaiseCrew(const Turn& turn, uint8_t level) {
    for (const Shared<PCInfo>& pc : turn.account.Characters) {
        const Shared<Table_PC> row = turn.tables.GetTablePC(pc->Index);
        if (!row) continue;
        // A fresh record is computed at the character's own grade, and only its level and stats
        // are copied over. The character keeps its PCId, so the squads and the master that refer
        // to it stay valid.
        const Shared<PCInfo> raised = CharacterRecord(turn.tables, *row, pc->Grade, level);
        pc->Level = raised->Level;
        pc->CurrentExp = 0;
        // Health is set to the new maximum, so the character starts the new level unhurt.
        pc->HP = pc->MaxHP = raised->MaxHP;
        pc->ATK = raised->ATK;
        pc->DEF = raised->DEF;
        pc->TURNSPEED = raised->TURNSPEED;
    }
}

// A second of the master character's kind, and the first kind of the character table that the start does not hold.
void GiveSpareCrew(const Turn& turn, const Table_StartPackage& package) {
    // The spare is a later recruit, not one of the starter crew, so that it may serve as a core.
    if (const Shared<Table_PC> master = turn.tables.GetTablePC(package.DefaultMasterPC)) {
        turn.GiveCharacter(*master)->IsFirstGainPC = 0;
    }
    // Looks through the package's list of given keys, not through the account, and takes the first
    // row in table order that is not on it.
    const Shared<Table_PC> other = turn.tables.TableManager()._Table_PC.First([&](const Table_PC& row) {
        return std::ranges::find(package.DefaultGivePC, row.Key) == package.DefaultGivePC.end();
    });
    if (other) turn.GiveCharacter(*other);
}

void GiveEveryEquipment(const Turn& turn) {
    for (const Shared<Table_ItemEquip>& equipment : turn.tables.GetTableItemEquip()) {
        // Compared by item key, so equipment that the start package already gave is not given
        // again.
        const bool held = std::ranges::any_of(
            turn.account.Items, [&](const Shared<ItemInfo>& item) { return item->ItemKeyString == equipment->Key; });
        if (!held) turn.Give(equipment->Key, 1);
    }
}

// The first row of the tutorial's first battle; the end when the tables have no tutorial.
uint64_t FirstTutorialStep(const Turn& turn) {
    const Shared<Table_Tutorial> first = turn.tables.GetTableTutorialByGroupFirst(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
    return first ? static_cast<uint64_t>(first->Index) : kTutorialDone;
}

}  // namespace

void FillTestStart(const Turn& turn, const TestStart& start) {
    // Runs first because the squads must be built before the spare crew arrives; otherwise a spare
    // could be placed in a deck.
    FillStarterKit(turn, true);
    const DataTable<Table_StartPackage>& packages = turn.tables.TableManager()._Table_StartPackage;
    // An empty package stands in when the table has no rows, so the steps below need no case of
    // their own for it.
    const Table_StartPackage package = packages.empty() ? Table_StartPackage{} : *packages.Rows().front();
    GiveSpareCrew(turn, package);
    // Comes after the spare crew is given, so that the spares are raised with the rest.
    RaiseCrew(turn, start.level);
    if (turn.tables.GetTableItem(kReleaseTicket)) turn.Give(kReleaseTicket, kTestStartReleaseTickets);
    GiveEveryEquipment(turn);
}

void FillStarterKit(const Turn& turn, bool tutorialDone) {
    Account& account = turn.account;
    UserInfo& user = *account.User;
    user.AccountLevel = 1;
    user.CreateTime = turn.Seconds();
    user.MasterSquadIndex = 1;
    // Without a tutorial in the tables, FirstTutorialStep returns kTutorialDone as well, so a new
    // pilot does not wait on a step that does not exist.
    account.TutorialSqIndex = tutorialDone ? kTutorialDone : FirstTutorialStep(turn);
    // The fallback of 100 applies only when the table has no row for the value; a row that holds 0
    // is taken as 0.
    account.MaxHavePCSlot = static_cast<uint32_t>(TuningValue(turn, GLOBAL_VALUE_TYPE::PC_SLOT_START_COUNT, 100));
    account.EquipSlots = static_cast<uint16_t>(TuningValue(turn, GLOBAL_VALUE_TYPE::INVAN_EQUIP_START_COUNT, 100));
    account.EtcSlots = static_cast<uint16_t>(TuningValue(turn, GLOBAL_VALUE_TYPE::INVEN_ETC_START_COUNT, 100));
    const DataTable<Table_StartPackage>& packages = turn.tables.TableManager()._Table_StartPackage;
    if (!packages.empty()) {
        // Only the first row of the table is used, here and in FillTestStart, so both work from
        // the same package.
        const Table_StartPackage& package = *packages.Rows().front();
        GiveCharacters(turn, package);
        GiveMoneyAndItems(turn, package);
        BuildSquads(turn, package);
    } else {
        // Even without a package the account gets its five squads, each with nine empty cells and
        // no leader.
        BuildSquads(turn, Table_StartPackage{});
    }
    GiveGifts(turn);
    PrepareRooms(turn);
    if (tutorialDone) RecordTutorialClears(turn);
}

}  // namespace corvane
