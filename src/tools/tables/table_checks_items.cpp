// Items, equipment slots, enchanting and disassembly.
#include <set>

#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// Consumables that screens and purchase checks look up by key.
constexpr std::string_view kFixedConsumables[] = {
    "Normal_Module",
    "Advanced_Module",
    "Special_Module",
    "Consumable_PCInvenExt",
    "Consumable_EquipInvenExt",
    "Consumable_PCMakingExt",
    "Consumable_EquipMakingExt",
    "Consumable_SquadExt",
    "Consumable_CostumeTicket",
};

// Checks each equipment row against the attribute, character, enchant and buff data, then the slot
// layout of each character.
void CheckEquipment(const CvTableManager& tables, TableProblems& problems) {
    const auto& equipment = tables._Table_ItemEquip;
    for (const auto& item : equipment) {
        const std::string& key = item->Key;
        // Level 0 is the state before any enchant, so the loop includes both ends and covers
        // MAX_ITEM_ENCHANT_LEVEL + 1 columns. Each level's values run parallel to the one list in
        // DefaultAttrType: with three types, Lv0 and every later level need three values.
        for (int level = 0; level <= Const::MAX_ITEM_ENCHANT_LEVEL; ++level) {
            RequireSameLength(problems, equipment, key, fmt::format("Lv{}_DefaultAttrValue", level),
                              item->AttrValuesAt(level), "DefaultAttrType", item->DefaultAttrType);
        }
        for (const int32_t attribute : item->DefaultAttrType) {
            // The upper bound is one below __MAX__, because the end value is no attribute that an
            // item could raise.
            RequireRange(problems, equipment, key, "DefaultAttrType", attribute, 0,
                         ToNumber(ACTOR_ATTR_TYPE::__MAX__) - 1);
        }
        RequireRange(problems, equipment, key, "ItemType", item->ItemType, 0, ToNumber(ITEM_TYPE::SUBEQ));
        // The end value of each means "any".
        RequireKey(problems, equipment, key, "PCLimit", item->PCLimit, tables._Table_PC, {"", "0"});
        // The grade is a number here but a text key in Table_Enchant, so grade 3 needs a row with
        // the key "3". CheckEnchantingAndDisassembly checks from the other side that those keys
        // are numbers.
        RequireKey(problems, equipment, key, "ItemGrade", std::to_string(item->ItemGrade), tables._Table_Enchant);
        for (int level = 0; level <= Const::MAX_ITEM_ENCHANT_LEVEL; ++level) {
            // Both "" and "0" mean that the item has no buff at this level, so a buff may start at
            // a later level.
            RequireKey(problems, equipment, key, fmt::format("Lv{}_BuffIndex", level), item->BuffIndexAt(level),
                       tables._Table_BuffEffect, {"", "0"});
        }
    }
    const auto& slots = tables._Table_EquipSlot;
    for (const auto& row : slots) {
        // The row's own key doubles as a reference: a slot layout belongs to the character with
        // the same key.
        RequireKey(problems, slots, row->Key, "Key", row->Key, tables._Table_PC);
        const std::array<int32_t, 9> types = row->SlotTypes();
        for (size_t slot = 0; slot < types.size(); ++slot) {
            // slot counts from 0 and the columns from 1, padded to two digits. The even indexes 0,
            // 2, 4, 6 and 8 are thus the columns Slot01Type, Slot03Type, Slot05Type, Slot07Type
            // and Slot09Type.
            const std::string column = fmt::format("Slot{:02}Type", slot + 1);
            // Cores go in every other slot, which the core link counts on.
            if (slot % 2 == 0 && types[slot] != ITEM_TYPE::PCITEM) {
                problems.Add(slots, row->Key, column, "must be {} (a core)", ToNumber(ITEM_TYPE::PCITEM));
            }
        }
    }
}

// Besides its references, this table has to be complete in two ways, by sub type and by fixed key.
// The last part compares the keys of consumables, equipment and materials with each other.
void CheckConsumables(const CvTableManager& tables, TableProblems& problems) {
    const auto& consumables = tables._Table_ItemConsumable;
    for (int subType = 0; subType < ToNumber(ITEM_SUB_TYPE::__MAX__); ++subType) {
        // One row of a sub type is enough, and further ones are welcome. A new value in
        // ITEM_SUB_TYPE before __MAX__ makes this fail until a consumable of that kind exists.
        if (!consumables.First([&](const Table_ItemConsumable& row) { return row.ItemSubType == subType; })) {
            problems.Add(consumables, "", "ItemSubType", "no consumable is a {} ({})",
                         EnumName(static_cast<ITEM_SUB_TYPE>(subType)), subType);
        }
    }
    // A key renamed in the table must be renamed in kFixedConsumables and wherever the game looks
    // it up, as nothing but the text links them.
    for (const std::string_view key : kFixedConsumables) {
        if (!consumables.Contains(key))
            problems.Add(consumables, key, "Key", "the game looks this consumable up by key");
    }
    for (const auto& item : consumables) {
        RequireKey(problems, consumables, item->Key, "FunctionIndex", item->FunctionIndex, tables._Table_Function,
                   {"", "0"});
        // Here "0" is not accepted as "none", unlike in FunctionIndex above.
        RequireKey(problems, consumables, item->Key, "Usable_PC", item->Usable_PC, tables._Table_PC, {""});
    }
    // One key names one item in one of the three tables.
    std::set<std::string_view> keys;
    // The set holds views into the rows' own key strings and copies nothing, so it must not
    // outlive the tables. Equipment goes in first without a test; a clash is then reported on the
    // table that is read later.
    for (const auto& item : tables._Table_ItemEquip) keys.insert(item->Key);
    for (const auto& item : consumables) {
        if (!keys.insert(item->Key).second) problems.Add(consumables, item->Key, "Key", "is an equipment key too");
    }
    const auto& materials = tables._Table_ItemMaterial;
    for (const auto& item : materials) {
        // By now the set holds equipment and consumables, so a material is compared with both.
        if (!keys.insert(item->Key).second) problems.Add(materials, item->Key, "Key", "is the key of another item too");
    }
}

// Walks from the enchant grades and costs to the yields of taking things apart, and ends with the
// robot blueprints.
void CheckEnchantingAndDisassembly(const CvTableManager& tables, TableProblems& problems) {
    const auto& enchants = tables._Table_Enchant;
    for (const auto& row : enchants) {
        if (!IsDecimalInteger(row->Key)) problems.Add(enchants, row->Key, "Key", "must be an equipment grade");
    }
    // Keyed by the level an equipment has before the enchant.
    const auto& costs = tables._Table_EnchantCost;
    // The highest level is left out, since nothing can be enchanted beyond it. If the maximum were
    // 5, the keys "0" to "4" would be needed, while the equipment columns run from 0 to 5.
    for (int level = 0; level < Const::MAX_ITEM_ENCHANT_LEVEL; ++level) {
        if (!costs.Contains(std::to_string(level)))
            problems.Add(costs, std::to_string(level), "Key", "the cost at enchant level {} is missing", level);
    }
    const auto& yields = tables._Table_Disassemble;
    std::vector<std::string> expected;
    // Builds the "type/grade" pairs that must exist. Characters get one for each rank from B to
    // SS, whether or not a character of that rank is in the tables.
    for (int grade = Const::CHARACTER_B_RANK; grade <= Const::CHARACTER_SS_RANK; ++grade) {
        expected.push_back(fmt::format("{}/{}", ToNumber(DISASSEMBLE_TYPE::PC), grade));
    }
    // For equipment the grades in use decide. The set keeps each grade once, however many items
    // share it, so no pair is expected twice. The first item of a new grade therefore calls for a
    // new disassembly row.
    std::set<int> equipmentGrades;
    for (const auto& item : tables._Table_ItemEquip) equipmentGrades.insert(item->ItemGrade);
    for (const int grade : equipmentGrades)
        expected.push_back(fmt::format("{}/{}", ToNumber(DISASSEMBLE_TYPE::ITEM), grade));
    // The lambda must build its text in the same form as the expected list, number, slash, number,
    // because the two are matched as text.
    RequireEachOnce(
        problems, yields, expected,
        [](const Table_Disassemble& row) { return fmt::format("{}/{}", row.DisassembleType, row.Grade); },
        "type/grade");
    for (const auto& row : yields) {
        RequireSameLength(problems, yields, row->Key, "GiveItemKeyString", row->GiveItemKeyString, "GiveItemCount",
                          row->GiveItemCount);
        // Disassembly pays out consumables alone, so a material or equipment key is refused,
        // whereas the blueprints below may ask for any item.
        RequireKeys(problems, yields, row->Key, "GiveItemKeyString", row->GiveItemKeyString,
                    tables._Table_ItemConsumable);
    }
    const auto& blueprints = tables._Table_RobotMaking;
    for (const auto& row : blueprints) {
        RequireKey(problems, blueprints, row->Key, "PCKeyString", row->PCKeyString, tables._Table_PC);
        RequireSameLength(problems, blueprints, row->Key, "NeedItemKeyString", row->NeedItemKeyString, "NeedItemCount",
                          row->NeedItemCount);
        RequireItems(problems, tables, blueprints, row->Key, "NeedItemKeyString", row->NeedItemKeyString);
        RequireKeys(problems, blueprints, row->Key, "ReqResearch", row->ReqResearch, tables._Table_Research);
    }
}

}  // namespace

// The shop's tables come from a manager of their own, but descriptions, items and consumables are
// looked up in the main store. Both must be loaded before the call.
void CheckShopTables(const CorvaneTable& store, const CvShopTableManager& shop, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    const auto& products = shop._Table_Shop;
    for (const auto& product : products) {
        // The shop lists its products by key read as a number.
        if (!IsDecimalInteger(product->Key)) problems.Add(products, product->Key, "Key", "must be a number");
        // Both shops take their descriptions from the same table, so removing a row there can
        // break either one.
        RequireKey(problems, products, product->Key, "ShopDescKeyString", product->ShopDescKeyString,
                   tables._Table_ShopDesc);
        if (!IsItem(tables, product->SellItemKeyString))
            problems.Add(products, product->Key, "SellItemKeyString", "'{}' names no item", product->SellItemKeyString);
        // The shop sells for the in-game cash only.
        if (product->IsSale == 1 && product->MoneyType != ToNumber(MONEY_TYPE::CASH))
            problems.Add(products, product->Key, "MoneyType", "a product on sale sells for cash");
    }
    const auto& exchange = shop._Table_ExShop;
    for (const auto& product : exchange) {
        RequireSameLength(problems, exchange, product->Key, "NeedItem", product->NeedItem, "NeedItemValue",
                          product->NeedItemValue);
        // The exchange is paid in consumables, one or two of them, each at least one a unit.
        RequireKeys(problems, exchange, product->Key, "NeedItem", product->NeedItem, tables._Table_ItemConsumable);
        // Needed besides the length check: two empty lists are equally long, and an exchange
        // without a price would otherwise get through.
        if (product->NeedItem.empty() || product->NeedItem.size() > 2)
            problems.Add(exchange, product->Key, "NeedItem", "must name one or two consumables");
        // Zero is refused along with negative amounts, as it would make that part of the price
        // free.
        for (const int32_t amount : product->NeedItemValue) {
            if (amount < 1) problems.Add(exchange, product->Key, "NeedItemValue", "{} is below 1", amount);
        }
        RequireKey(problems, exchange, product->Key, "ExShopDescKeyString", product->ExShopDescKeyString,
                   tables._Table_ShopDesc);
        if (!IsItem(tables, product->SellItemKeyString))
            problems.Add(exchange, product->Key, "SellItemKeyString", "'{}' names no item", product->SellItemKeyString);
    }
}

// Runs the checks that need the main store alone. CheckShopTables is separate because it also
// needs the shop manager.
void CheckItemTables(const CorvaneTable& store, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckEquipment(tables, problems);
    CheckConsumables(tables, problems);
    CheckEnchantingAndDisassembly(tables, problems);
}

}  // namespace corvane
