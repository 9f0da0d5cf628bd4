/*
 * Answers lookups over one shared store of game tables. Each lookup goes through TableManager() to
 * a table, then either finds a row by its indexed key or scans the rows with a test. Loading
 * decodes a whole new store and swaps it in, which also empties the cached event chapters. Single
 * rows and lists share ownership of the rows, while a returned table reference is only good as
 * long as its store lives.
 */
#include "client/tables/model/game_tables.h"

#include "client/tables/model/general_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {

// Starting with an empty store instead of null lets Store() dereference without a check before
// anything is loaded.
GameTables::GameTables() : _TableCorvane(MakeShared<CorvaneTable>()) {}

GameTables::~GameTables() = default;

void GameTables::LoadStore(std::string_view bytes) {
    // Decoding finishes before InstallStore is entered, so a failure there has not yet touched the
    // current store.
    InstallStore(CorvaneTable::Decode(bytes));
}

// The store must not be null, since Store() dereferences it unchecked. Rows handed out earlier
// stay alive through their owners but still show the old data.
void GameTables::InstallStore(Shared<CorvaneTable> store) {
    _TableCorvane = std::move(store);
    // The cached rows came from the replaced store; left in place, they would mix old event
    // chapters with the new tables.
    _listEventChapter.clear();
}

CvTableManager& GameTables::TableManager() const {
    return Store()._TableManager;
}

Shared<Table_GlobalValue> GameTables::GetTableGlobalValue(GLOBAL_VALUE_TYPE type) const {
    // On a store without the row, such as the empty one at the start, this fails instead of
    // answering none.
    return TableManager()._Table_GlobalValue.ExactlyOne([&](const Table_GlobalValue& row) { return row.Type == type; });
}

const DataTable<Table_ServerErrString>& GameTables::GetTableServerErrString() const {
    return TableManager()._Table_ServerErrString;
}

Shared<Table_Reward> GameTables::GetTableReward(std::string_view key) const {
    return TableManager()._Table_Reward.Find(key);
}

Records<Table_Reward> GameTables::GetTableRewardList(std::string_view key) const {
    // DataTable::Add refuses a repeated key, so this list has one row or is empty.
    return TableManager()._Table_Reward.Where([&](const Table_Reward& row) { return row.Key == key; });
}

Shared<Table_ShopDesc> GameTables::GetTableShopDesc(std::string_view key) const {
    return TableManager()._Table_ShopDesc.Find(key);
}

Records<Table_Gacha> GameTables::GetTableGacha(std::string_view gachaKey, int grade) const {
    return TableManager()._Table_Gacha.Where(
        [&](const Table_Gacha& row) { return row.GachaKey == gachaKey && row.Gacha_Grade == grade; });
}

Shared<Table_Quest> GameTables::GetTableQuest(std::string_view key) const {
    return TableManager()._Table_Quest.Find(key);
}

Records<Table_Quest> GameTables::GetTableQuestList(QUEST_TYPE type) const {
    return TableManager()._Table_Quest.Where([&](const Table_Quest& row) { return row.QuestType == type; });
}

Records<Table_Research> GameTables::GetTableResearch(RESEARCH_CATEGORY category) const {
    return TableManager()._Table_Research.Where(
        [&](const Table_Research& row) { return row.Research_Category == category; });
}

Shared<Table_Research> GameTables::GetTableResearch(std::string_view key) const {
    return TableManager()._Table_Research.Find(key);
}

// The argument's type picks the overload: a category gives a list, a key uses the index, and a
// result scans for a single row.
Shared<Table_Research> GameTables::GetTableResearch(RESEARCH_RESULT result) const {
    return TableManager()._Table_Research.AtMostOne(
        [&](const Table_Research& row) { return row.Research_Result == result; });
}

Records<Table_LoginReward> GameTables::GetTableLoginReward(int year, int month) const {
    return TableManager()._Table_LoginReward.Where(
        [&](const Table_LoginReward& row) { return row.Login_Reward_Year == year && row.Login_Reward_Month == month; });
}

Records<Table_EventLoginReward> GameTables::GetTableEventLoginReward(int attendanceType) const {
    return TableManager()._Table_EventLoginReward.Where(
        [&](const Table_EventLoginReward& row) { return row.AttendanceType == attendanceType; });
}

Records<Table_EventDesc> GameTables::GetTableEventApply() const {
    return TableManager()._Table_EventDesc.Where([&](const Table_EventDesc& row) { return row.Event_Activation == 1; });
}

Records<Table_LobbyBG> GameTables::GetTableLobbyBg() const {
    // Returns a copy of the list, so a caller may reorder it without disturbing the stored order;
    // the rows themselves are shared.
    return TableManager()._Table_LobbyBG.Rows();
}

Shared<Table_LobbyBG> GameTables::GetTableLobbyBg(std::string_view key) const {
    return TableManager()._Table_LobbyBG.Find(key);
}

Shared<Table_LobbyBG> GameTables::GetTableLobbyBgDefault() const {
    return TableManager()._Table_LobbyBG.AtMostOne([&](const Table_LobbyBG& row) { return row.Is_DefaultBG == 1; });
}

Shared<Table_LobbyBG> GameTables::GetTableLobbyBgCurrent(const LobbyBgChoice& choice) const {
    // With three owned backgrounds, place 2 gives the third key, while 3 and -1 give none.
    const auto owned = [&](int place) -> std::optional<std::string> {
        // A place from the preference store may be anything, negative included.
        if (place < 0 || place >= std::ssize(choice.OwnedBackgrounds)) return std::nullopt;
        return choice.OwnedBackgrounds[place];
    };
    std::optional<std::string> key;
    switch (choice.MasterViewType) {
        case 1:
            // An empty std::function throws when called, so it is tested first. Without a key the
            // switch falls through to the default background.
            if (choice.CurrentPresetIndex != 0 && choice.PresetBackground) key = choice.PresetBackground();
            break;
        case 0:
        case 2:
        case 3: key = owned(choice.LobbyBgType); break;
        case 4:
        case 5: key = owned(choice.CurrentLobbyBgIndex); break;
        default: break;
    }
    // Two things can go wrong here, no key chosen or a key the table does not know, and both end
    // at the default below.
    if (key) {
        if (Shared<Table_LobbyBG> background = GetTableLobbyBg(*key)) return background;
    }
    // This is null when no row is marked as the default, so callers still have to check.
    return GetTableLobbyBgDefault();
}

Shared<Table_LobbyScript> GameTables::GetTableLobbySkinScript(std::string_view key) const {
    return TableManager()._Table_LobbyScript.Find(key);
}

Shared<Table_LobbyScript> GameTables::GetTableLobbyScript(std::string_view charName) const {
    // Several rows may share a character name; the first in stored order wins.
    return TableManager()._Table_LobbyScript.First(
        [&](const Table_LobbyScript& row) { return row.CharName == charName; });
}

Records<Table_Announce> GameTables::GetTableAnnounceShow() const {
    return TableManager()._Table_Announce.Where([&](const Table_Announce& row) { return row.Announce_Show == 1; });
}

}  // namespace corvane
