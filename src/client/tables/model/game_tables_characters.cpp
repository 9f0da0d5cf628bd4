/*
 * Answers lookups about characters, skins, enchanting, promotion, making, monsters and summons
 * from the tables that TableManager() holds. Most methods hand a key to Find or a condition to a
 * table query and return the result as it comes. The character collection and the troop categories
 * work differently: their getters fill an empty table from the side file before returning it. The
 * single-row lookups and sorted views of those two tables go through the getters, so the load is
 * attempted before they read. The experience methods turn table rows into plain numbers.
 */
#include <algorithm>
#include <functional>

#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/json.h"
#include "platform/base/numbers.h"

namespace corvane {
namespace {

// The list arrives by value, so the sort reorders shared pointers in a separate list and leaves
// the stored table in its own order. Because the sort is stable, rows with the same Char_Number
// keep their table order whichever comparison is passed in.
template <class Order>
DataTable<Table_CharCollection> SortedByNumber(Records<Table_CharCollection> entries, Order order) {
    std::ranges::stable_sort(entries, order, &Table_CharCollection::Char_Number);
    DataTable<Table_CharCollection> sorted;
    for (const Shared<Table_CharCollection>& entry : entries) sorted.Add(entry);
    return sorted;
}

// The side file holds a single row object under each table's name.
template <class Row>
void AddSideRow(const std::string& sideFile, DataTable<Row>& table) {
    // The side file is read as a whole on each call, and the table's own name selects the member,
    // which lets one helper serve both tables.
    const JsonValue tables = ParseJson(sideFile);
    const JsonValue* member = tables.Find(table.Name());
    // Without a matching member the table stays as it was. If it was empty it is still empty, so
    // its getter tries the load again on the next call.
    if (!member) return;
    Shared<Row> row;
    ReadJson(*member, row);
    table.Add(row);
}

}  // namespace

const DataTable<Table_PC>& GameTables::GetTablePC() const {
    return TableManager()._Table_PC;
}

Shared<Table_PC> GameTables::GetTablePC(std::string_view key) const {
    return TableManager()._Table_PC.Find(key);
}

// Matches on PCInvenIconID, not on the row key.
Shared<Table_PC> GameTables::GetTablePCBySpr(std::string_view spriteName) const {
    return TableManager()._Table_PC.First([&](const Table_PC& row) { return row.PCInvenIconID == spriteName; });
}

// Gives one name per character row in table order. Repeated names are kept, so positions line up
// with the rows of GetTablePC().
std::vector<std::string> GameTables::GetTable2dall() const {
    std::vector<std::string> names;
    for (const Shared<Table_PC>& pc : GetTablePC()) names.push_back(pc->PC2DModelID);
    return names;
}

Shared<Table_PCAbility> GameTables::GetTablePCAbility(std::string_view key) const {
    return TableManager()._Table_PCAbility.Find(key);
}

// Covers a single step, the row where both level and grade match. GetMaxLvExp adds up the steps
// that remain to the level cap.
int GameTables::GetMaxExp(int level, int grade) const {
    const Shared<Table_PCExp> step = TableManager()._Table_PCExp.First(
        [&](const Table_PCExp& row) { return row.Level == level && row.Grade == grade; });
    // A level and grade without a row yield 0 instead of an error.
    return step ? step->NeedExp : 0;
}

// Sums NeedExp from the given level up to, but not including, the cap. With a cap of 5 and level
// 3, the steps of levels 3 and 4 are added. At or above the cap no row qualifies and the sum is 0.
int GameTables::GetMaxLvExp(int level, int grade) const {
    // The cap is data, not a constant: it is read from the global values on each call, and that
    // row has to exist.
    const int highest = TruncateToInt(GetTableGlobalValue(GLOBAL_VALUE_TYPE::PC_LEVEL_MAX)->Value);
    int sum = 0;
    for (const Shared<Table_PCExp>& step : TableManager()._Table_PCExp) {
        // The strict upper bound matters because a step's experience leads out of its level, and
        // nothing lies beyond the cap.
        if (step->Grade == grade && step->Level >= level && step->Level < highest) sum += step->NeedExp;
    }
    return sum;
}

Shared<Table_AccountExp> GameTables::GetTableAccount(int level) const {
    return TableManager()._Table_AccountExp.First([&](const Table_AccountExp& row) { return row.Level == level; });
}

Records<Table_CharSkin> GameTables::GetTableSkin(std::string_view pcKey) const {
    return TableManager()._Table_CharSkin.Where(
        [&](const Table_CharSkin& row) { return row.Skin_Equip_Char == pcKey; });
}

// The grade is an upper bound that includes itself: grade 3 accepts skins with Req_Grade 3 or
// lower. GetTableSkin returns the same character's skins without this limit.
Records<Table_CharSkin> GameTables::GetTableSkinEnbleEquip(std::string_view pcKey, int grade) const {
    return TableManager()._Table_CharSkin.Where(
        [&](const Table_CharSkin& row) { return row.Skin_Equip_Char == pcKey && row.Req_Grade <= grade; });
}

Shared<Table_CharSkin> GameTables::GetTableSkinBySkinKey(std::string_view skinKey) const {
    return TableManager()._Table_CharSkin.Find(skinKey);
}

// A default skin is recognised only by its key starting with "default_", so renaming such a key in
// the data removes it from this lookup.
Shared<Table_CharSkin> GameTables::GetTableSkinDefault(std::string_view pcKey) const {
    return TableManager()._Table_CharSkin.AtMostOne(
        [&](const Table_CharSkin& row) { return row.Skin_Equip_Char == pcKey && row.Key.starts_with("default_"); });
}

Records<Table_BattleCutIn> GameTables::GetTableBattleCutin(std::string_view pcKey) const {
    return TableManager()._Table_BattleCutIn.Where(
        [&](const Table_BattleCutIn& row) { return row.CutIn_CharKey == pcKey; });
}

Shared<Table_PCEnchant_Proportion> GameTables::GetTablePCEnchantProportion(int actorClass, int role) const {
    return TableManager()._Table_PCEnchant_Proportion.ExactlyOne(
        [&](const Table_PCEnchant_Proportion& row) { return row.ClassType == actorClass && row.RoleType == role; });
}

Shared<Table_PCEnchant_ReinforValue> GameTables::GetTablePCEnchantReinforValue(std::string_view grade) const {
    return TableManager()._Table_PCEnchant_ReinforValue.Find(grade);
}

Shared<Table_PCEnchant_ReqReinforValue> GameTables::GetTablePCEnchantReqReinforValue(std::string_view level) const {
    return TableManager()._Table_PCEnchant_ReqReinforValue.Find(level);
}

Shared<Table_PCEnchant_StatUpValue> GameTables::GetTablePCEnchantStatUpValue(std::string_view attribute) const {
    return TableManager()._Table_PCEnchant_StatUpValue.Find(attribute);
}

// The grade must match exactly here, unlike the skin lookup, where a higher grade also covers
// lower requirements.
Shared<Table_PCPromotion> GameTables::GetTablePCPromotion(std::string_view pcKey, int grade) const {
    return TableManager()._Table_PCPromotion.AtMostOne(
        [&](const Table_PCPromotion& row) { return row.Promotion_CharIdx == pcKey && row.Req_CharGrade == grade; });
}

Shared<Table_PCPromotionBonus> GameTables::GetTablePCPromotionBonus(std::string_view pcKey, int grade) const {
    return TableManager()._Table_PCPromotionBonus.AtMostOne(
        [&](const Table_PCPromotionBonus& row) { return row.Promotion_PCKey == pcKey && row.PC_Grade == grade; });
}

Shared<Table_PCRestore> GameTables::GetTablePCRestore(ROLE_TYPE role, ACTOR_CLASS actorClass) const {
    return TableManager()._Table_PCRestore.ExactlyOne(
        [&](const Table_PCRestore& row) { return row.RoleType == role && row.ActorClassType == actorClass; });
}

// The five values together form the key. A row that differs in just one of them, such as the core
// count, is not used as a fallback.
Shared<Table_RequireResource> GameTables::GetTableRequireResource(int bodyType, int actorClass, int role, int grade,
                                                                  int coreCount) const {
    return TableManager()._Table_RequireResource.First([&](const Table_RequireResource& row) {
        return row.ActorBodyType == bodyType && row.ActorClassType == actorClass && row.RoleType == role &&
               row.Grade == grade && row.CoreLink == coreCount;
    });
}

Shared<Table_CoreLink> GameTables::GetTableCoreLink(std::string_view pcKey) const {
    return TableManager()._Table_CoreLink.AtMostOne([&](const Table_CoreLink& row) { return row.PC_Key == pcKey; });
}

Shared<Table_CoreLinkBonus> GameTables::GetTableCoreLinkBonus(std::string_view key) const {
    return TableManager()._Table_CoreLinkBonus.Find(key);
}

Records<Table_RobotMaking> GameTables::GetTableRobotMaking() const {
    return TableManager()._Table_RobotMaking.Rows();
}

Shared<Table_RobotMaking> GameTables::GetTableRobotMaking(std::string_view key) const {
    return TableManager()._Table_RobotMaking.Find(key);
}

Records<Table_PCMaking> GameTables::GetTablePCMaking() const {
    return TableManager()._Table_PCMaking.Rows();
}

Records<Table_EquipMaking> GameTables::GetTableEquipMaking() const {
    return TableManager()._Table_EquipMaking.Rows();
}

// Although const, this getter can change the shared table by loading it. It returns a reference to
// the stored table, not a copy.
const DataTable<Table_CharCollection>& GameTables::GetTableCharCollection() const {
    if (TableManager()._Table_CharCollection.empty()) LoadJsonFileCharCollection();
    return TableManager()._Table_CharCollection;
}

// Searches by Char_Key, the character's key, and goes through the getter above so that an empty
// table is loaded first.
Shared<Table_CharCollection> GameTables::GetTableCharCollection(std::string_view pcKey) const {
    return GetTableCharCollection().First([&](const Table_CharCollection& row) { return row.Char_Key == pcKey; });
}

// Returns a separate table in ascending Char_Number order; the stored one is not reordered.
DataTable<Table_CharCollection> GameTables::GetTableCharCollectionSortNumber() const {
    return SortedByNumber(GetTableCharCollection().Rows(), std::less());
}

// Not an exact mirror of the ascending view when numbers repeat. Rows A=1, B=1, C=2 come out as C,
// A, B here and as A, B, C there, since equal numbers keep their table order.
DataTable<Table_CharCollection> GameTables::GetTableCharCollectionSortNumberReverse() const {
    return SortedByNumber(GetTableCharCollection().Rows(), std::greater());
}

// Follows the same load-when-empty pattern as the character collection, with its own member of the
// side file.
const DataTable<Table_TroopCategory>& GameTables::GetTableTroopCategory() const {
    if (TableManager()._Table_TroopCategory.empty()) LoadJsonFileTroops();
    return TableManager()._Table_TroopCategory;
}

// An unknown key goes to Require with the key in the message, whereas the plain Find lookups pass
// their result straight to the caller.
Shared<Table_TroopCategory> GameTables::GetTableTroopCategory(std::string_view key) const {
    Shared<Table_TroopCategory> troop = GetTableTroopCategory().Find(key);
    Require(troop, "there is no troop '{}'", key);
    return troop;
}

// Does not look at what the table already holds; the emptiness check sits in
// GetTableCharCollection. A direct call therefore adds the side row on top of existing rows.
void GameTables::LoadJsonFileCharCollection() const {
    AddSideRow(ReadSideFile(), TableManager()._Table_CharCollection);
}

void GameTables::LoadJsonFileTroops() const {
    AddSideRow(ReadSideFile(), TableManager()._Table_TroopCategory);
}

Shared<Table_Monster> GameTables::GetTableMonster(std::string_view key) const {
    return TableManager()._Table_Monster.Find(key);
}

Shared<Table_MonsterAbility> GameTables::GetTableMonsterAbility(std::string_view key) const {
    return TableManager()._Table_MonsterAbility.Find(key);
}

Shared<Table_Summon> GameTables::GetTableSummon(std::string_view key) const {
    return TableManager()._Table_Summon.Find(key);
}

Shared<Table_SummonAbility> GameTables::GetTableSummonAbility(std::string_view key) const {
    return TableManager()._Table_SummonAbility.Find(key);
}

}  // namespace corvane
