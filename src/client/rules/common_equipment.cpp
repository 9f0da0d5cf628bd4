/*
 * Builds the description texts of equipment and answers questions about its attributes, slots and
 * grade and about character skins. The texts come from two helpers: Described fills the
 * placeholders of a table text with attribute values, and BuffLines writes up to five lines for
 * the buff of an enchant level. The public functions differ in which of these they use, which
 * levels they pass and whether numbers are rounded. The two skin lists share one filter and differ
 * only in how they treat the default skin.
 */
#include "client/character/model/gift_rules.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/table_numbers.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace corvane {
namespace {

// Both ends are included, so level 0 is valid. BuffLines relies on this before it asks for the
// buff index of a level.
bool HasEnchantLevel(int level) {
    return level >= 0 && level <= Const::MAX_ITEM_ENCHANT_LEVEL;
}

// The attribute values of a level as the description shows them; none when the lists disagree, so that the text is
// shown with its placeholders unfilled rather than failing on them.
std::vector<std::string> AttributeTexts(const Table_ItemEquip& equip, int level) {
    std::vector<std::string> texts;
    const int count = Common::GetEquippedItemAttrValueCount(equip, level);
    if (std::ssize(equip.DefaultAttrType) != count) return texts;
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<float>(Common::GetEquippedItemAttrValue(equip, level, i));
        // Rates arrive already multiplied by 100, so only the sign is added: a stored 0.25 comes
        // back as 25 and becomes "25%".
        texts.push_back(ToString(value) + (Common::IsRateValue(equip, level, i) ? "%" : ""));
    }
    return texts;
}

std::string Described(const std::string& text, const Table_ItemEquip& equip, int level) {
    const std::vector<std::string> values = AttributeTexts(equip, level);
    // Equipment without attributes also ends here, and its text is returned unformatted.
    if (values.empty()) return text;
    const std::vector<FormatArg> args(values.begin(), values.end());
    return FormatList(text, args);
}

// The lines of the buff that the equipment carries at `buffLevel`, its values scaled by `scaleLevel`.
std::vector<std::string> BuffLines(const Table_ItemEquip& equip, int buffLevel, int scaleLevel, bool rounded) {
    std::vector<std::string> lines;
    if (!HasEnchantLevel(buffLevel)) return lines;
    const Shared<Table_BuffEffect_Client> buff = Common::Tables().GetTableBuffEffect(equip.BuffIndexAt(buffLevel));
    if (!buff) return lines;
    const std::array<BuffEffectSlot, 5> effects = buff->Effects();
    // GetBuffDesc counts from 1 and the effects array from 0, so k = 3 pairs with effects[2].
    for (uint8_t k = 1; k <= 5; ++k) {
        const Shared<Table_BuffEffect_Client::BuffDesc> desc = buff->GetBuffDesc(k);
        // A gap does not end the loop; effects after it are still listed.
        if (!desc) continue;
        // The base value holds for level 1 and each further level adds one step. With 0.1, a step
        // of 0.02 and level 4 this is 0.1 + 3 * 0.02 = 0.16, shown as 16 when the effect is a
        // percentage.
        float x = TableReal(desc->BuffEffectValue) +
                  TableReal(desc->BuffEffectLevelValue) * static_cast<float>(scaleLevel - 1);
        if (desc->BuffEffectType1_DescOutput == NUM_OUTPUTTYPE::PERCENT) x *= 100.0f;
        const std::string_view format = effects[k - 1].Desc;
        // The rounded form hands over finished text of at most two decimals; the other hands over
        // the number itself and leaves its look to the format.
        lines.push_back(rounded ? Format(format, Common::Demical2Point(x)) : Format(format, x));
    }
    return lines;
}

std::string WithBuffLines(std::string text, const std::vector<std::string>& lines) {
    // The break comes before every line, the first included, so a text that starts empty begins
    // with a line break.
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

}  // namespace

std::string Common::GetItemDesc(const ItemInfo& item) {
    // The item's key must be in the equipment table, since the row is used without a check.
    const Table_ItemEquip& equip = *Tables().GetTableItemEquip(item.ItemKeyString);
    return Described(equip.ItemDesc, equip, item.EnchantLevel);
}

std::string Common::GetItemDesc(const Table_ItemEquip& equip) {
    return Described(equip.ItemDesc, equip, 0);
}

std::string Common::GetEquipDesc(const Table_ItemEquip& equip, int enchantLevel) {
    return Described(equip.ItemDesc, equip, enchantLevel);
}

std::string Common::GetEquipDetailDesc(const ItemInfo& item, int buffLevel) {
    const Table_ItemEquip& equip = *Tables().GetTableItemEquip(item.ItemKeyString);
    const int level = item.EnchantLevel;
    // A buffLevel of 0 stands for the item's own level. Another value changes only which buff is
    // read, while the scaling stays with the item: level 3 with buffLevel 5 shows the buff of
    // level 5 scaled for level 3.
    const int shownBuff = buffLevel == 0 ? level : buffLevel;
    return WithBuffLines(Described(equip.ItemDesc_Detail, equip, level), BuffLines(equip, shownBuff, level, true));
}

std::string Common::GetEquipDetailDesc(const Table_ItemEquip& equip, int enchantLevel) {
    return WithBuffLines(Described(equip.ItemDesc_Detail, equip, 0),
                         BuffLines(equip, enchantLevel, enchantLevel, true));
}

std::string Common::GetEquipOnlyDetailDesc(const Table_ItemEquip& equip, int enchantLevel) {
    return WithBuffLines("", BuffLines(equip, enchantLevel, enchantLevel, true));
}

std::string Common::GetEquipBuffLines(const Table_ItemEquip& equip, int enchantLevel) {
    // Join sets breaks only between the lines, so unlike the detail texts this one has none at the
    // start.
    return Join(BuffLines(equip, enchantLevel, enchantLevel, false), "\n");
}

int Common::GetEquippedItemAttrValueCount(const Table_ItemEquip& equip, int enchantLevel) {
    return ActorAttr::GetEquippedItemAttrValueCount(equip, enchantLevel);
}

double Common::GetEquippedItemAttrValue(const Table_ItemEquip& equip, int enchantLevel, int index) {
    const double value = ActorAttr::GetEquippedItemAttrValue(equip, enchantLevel, index);
    // Rates are returned as percentages, 0.25 as 25, so callers must not multiply again.
    return IsRateValue(equip, enchantLevel, index) ? value * 100 : value;
}

bool Common::IsRateValue(const Table_ItemEquip& equip, int, int index) {
    // The level plays no part, as the kind of an attribute is the same at each level. The index
    // must lie within DefaultAttrType, because at() throws beyond it.
    return ActorAttr::IsRateValue(equip.DefaultAttrType.at(index));
}

int Common::GetItemGrade(const ItemInfo& item) {
    return Tables().GetTableItemEquip(item.ItemKeyString)->ItemGrade;
}

std::vector<int32_t> Common::GetPcEquipSlot(const Table_EquipSlot& layout) {
    const std::array<int32_t, 9> types = layout.SlotTypes();
    return {types.begin(), types.end()};
}

bool Common::IsEquipItemEmpty(const PCInfo& character) {
    return character.PCEquipSlotList.empty();
}

bool Common::IsEnableEquipSkin(const PCInfo& character, const Table_CharSkin& skin) {
    // The default skin needs neither ownership nor a grade.
    if (skin.SkinName == "default") return true;
    for (const Shared<SkinInfo>& owned : character.HaveSkinList) {
        // The first owned entry with the key settles the answer: a skin that requires grade 4 is
        // refused to a character of grade 3 even though it is owned.
        if (owned->SkinKeyString == skin.Key) return character.Grade >= skin.Req_Grade;
    }
    return false;
}

std::string Common::GetEquipDesc(const ClientItemInfo& item) {
    if (!item.TableItemEquip) return {};
    return GetEquipBuffLines(*item.TableItemEquip, item.EnchantLevel);
}

namespace {

// Looks at ownership alone and ignores the required grade, unlike IsEnableEquipSkin.
bool Owns(const PCInfo& character, const Table_CharSkin& skin) {
    return std::any_of(character.HaveSkinList.begin(), character.HaveSkinList.end(),
                       [&](const Shared<SkinInfo>& owned) { return owned->SkinKeyString == skin.Key; });
}

template <class Test>
Records<Table_CharSkin> SkinsWhere(const ClientPcInfo& character, Test test) {
    Records<Table_CharSkin> skins;
    for (const Shared<Table_CharSkin>& skin : character.ListCharSkin()) {
        // A skin that the character's list repeats is taken once, and the order of first
        // appearance is kept.
        const bool listed = std::find(skins.begin(), skins.end(), skin) != skins.end();
        if (!listed && test(*skin)) skins.push_back(skin);
    }
    return skins;
}

}  // namespace

Records<Table_CharSkin> Common::GetTableSkinEnableEquip(const ClientPcInfo& character) {
    // The default skin is listed here only if it is among the owned ones.
    return SkinsWhere(character, [&](const Table_CharSkin& skin) { return Owns(character, skin); });
}

Records<Table_CharSkin> Common::GetTableSkinEnableEquipContainsDefault(const ClientPcInfo& character) {
    return SkinsWhere(character,
                      [&](const Table_CharSkin& skin) { return skin.SkinName == "default" || Owns(character, skin); });
}

int Common::GetFuncValueByType(std::string_view functionKey, FUNCTION_TYPE type) {
    return FunctionValue(Tables(), functionKey, type);
}

}  // namespace corvane
