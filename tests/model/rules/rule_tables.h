// A small set of game tables for the rules' tests: three characters and a core unit, their abilities, one link row
// with bonuses of several kinds, a piece of equipment and a buff. Tests add what else they need.
#pragma once

#include <string>
#include <vector>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/character_records.h"

namespace corvane::testing_rules {

// Ranger: start grade 3, nuker, trooper. Warden: start grade 5, nuker, trooper. Bulwark: start grade 5, tanker,
// armored. Relay: a core unit.
inline constexpr char kRanger[] = "CharAxRanger";
inline constexpr char kWarden[] = "CharAxWarden";
inline constexpr char kBulwark[] = "CharBxBulwark";
inline constexpr char kRelay[] = "CharCxRelay";

// Makes a row without adding it to a table; the caller does that if the rule under test looks the
// character up by key.
inline Shared<Table_PC> Character(std::string key, int startGrade, ROLE_TYPE role, ACTOR_CLASS actorClass,
                                  int coreUnit = 0) {
    auto row = MakeShared<Table_PC>();
    row->Key = std::move(key);
    // Drops the first six characters, so CharAxRanger is named Ranger. It reads row->Key because
    // key has been moved from, and a key shorter than six characters makes substr throw.
    row->Name = row->Key.substr(6);
    row->StartGrade = startGrade;
    row->RoleType = ToNumber(role);
    row->ActorClassType = ToNumber(actorClass);
    row->Is_CoreUnit = coreUnit;
    row->PCInvenIconID = "icon_" + row->Name;
    return row;
}

// The value is text, as in the table, so a test can also pass something that is no number. The
// default text is a bare placeholder for the shown value.
inline Shared<Table_CoreLinkBonus> Bonus(std::string key, CORE_LINK_BONUS type, std::string value,
                                         std::string text = "{0}", int descOutput = 0) {
    auto row = MakeShared<Table_CoreLinkBonus>();
    row->Key = std::move(key);
    row->CoreLink_Bonus = ToNumber(type);
    row->CoreLink_Bonus_Value = std::move(value);
    row->CoreLink_Bonus_String = std::move(text);
    row->CoreLink_Bonus_DescOutput = descOutput;
    return row;
}

// A slot that holds a character as a core; fitted ones are named by the item's key.
inline Shared<PCEquipSlotInfo> CoreSlot(uint8_t position, std::string pcKey, uint64_t pcId = 0) {
    // The position counts from 0, so position 0 belongs to Slot01Type of the layout and position 8
    // to Slot09Type. The type PCITEM is what makes the slot a core to the rules.
    auto slot = MakeShared<PCEquipSlotInfo>();
    slot->SlotNo = position;
    slot->EquippedItemInfo->ItemType = ToNumber(ITEM_TYPE::PCITEM);
    slot->EquippedItemInfo->ItemKeyString = std::move(pcKey);
    slot->EquippedItemInfo->ItemSN = pcId;
    return slot;
}

// The same record with the type CHIP, which the core rules pass over. The key needs no row when a
// test merely counts slots.
inline Shared<PCEquipSlotInfo> EquipmentSlot(uint8_t position, std::string itemKey) {
    auto slot = MakeShared<PCEquipSlotInfo>();
    slot->SlotNo = position;
    slot->EquippedItemInfo->ItemType = ToNumber(ITEM_TYPE::CHIP);
    slot->EquippedItemInfo->ItemKeyString = std::move(itemKey);
    return slot;
}

// The tables and the handles to their rows, ready once constructed. Tests add through rows and
// read through tables; both reach the same store, so rows added later are found as well.
struct RuleTables {
    Shared<CorvaneTable> store = MakeShared<CorvaneTable>();
    GameTables tables;
    // Refers into the object that store holds, so it must be declared after store, and pointing
    // store at another object would leave it on the old one.
    CvTableManager& rows = store->_TableManager;
    Shared<Table_PC> ranger = Character(kRanger, 3, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER);
    Shared<Table_PC> warden = Character(kWarden, 5, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER);
    Shared<Table_PC> bulwark = Character(kBulwark, 5, ROLE_TYPE::TANKER, ACTOR_CLASS::ARMORED);
    // The last argument marks the core unit. Its grade, role and class differ from the ranger's,
    // so a full core value can come from that mark alone.
    Shared<Table_PC> relay = Character(kRelay, 2, ROLE_TYPE::SUPPORTER, ACTOR_CLASS::MOBILITY, 1);
    Shared<Table_PCAbility> ability = MakeShared<Table_PCAbility>();
    Shared<Table_ItemEquip> rifle = MakeShared<Table_ItemEquip>();

    RuleTables() {
        // Installed while still empty; the rows that follow go into the same store.
        tables.InstallStore(store);
        for (const auto& pc : {ranger, warden, bulwark, relay}) {
            rows._Table_PC.Add(pc);
            // Every character gets a default skin, tied to it by Skin_Equip_Char. The art name is
            // built from the short name, as in art_Ranger.
            auto skin = MakeShared<Table_CharSkin>();
            skin->Key = "default_" + pc->Key;
            skin->Skin_Equip_Char = pc->Key;
            skin->Skin_Idx = -1;
            skin->SkinName = "default";
            skin->PCInvenIconID = pc->PCInvenIconID;
            skin->PC2DModelID = "art_" + pc->Name;
            rows._Table_CharSkin.Add(skin);
        }

        ability->Key = kRanger;
        ability->AttackDmg = 100;
        ability->AddAttackDmgByLevel = 5.5;
        ability->DefenseDmg = 40;
        ability->AddDefenseDmgByLevel = 2;
        ability->DefaultHP = 1000;
        ability->DefaultHPByLevel = 25;
        // Rates and resists are text in this table, while the attack, defence and HP figures above
        // are numbers.
        ability->ApplyRate = "0.9";
        ability->EvadeRate = "0.05";
        ability->CriRate = "0.1";
        ability->FireResist = "0.02";
        ability->IceResist = "0.03";
        ability->EletronicResist = "0.04";
        ability->TurnSpeed = 12;
        rows._Table_PCAbility.Add(ability);
        for (const auto& pc : {warden, bulwark, relay}) {
            // A copy of its own under another key: all four characters have equal figures, but
            // changing the ranger's row afterwards leaves the others as they are.
            auto same = MakeShared<Table_PCAbility>(*ability);
            same->Key = pc->Key;
            rows._Table_PCAbility.Add(same);
        }

        // The ranger alone has a link row, so the others serve as characters without link bonuses.
        auto link = MakeShared<Table_CoreLink>();
        link->Key = "Link_Ranger";
        link->PC_Key = kRanger;
        // One bonus of each kind, in an order that matters: where a kind occurs twice, the later
        // entry counts.
        link->Link_Bonus = {"LB_Atk", "LB_Speed", "LB_Exp", "LB_Cost", "LB_Range"};
        rows._Table_CoreLink.Add(link);
        rows._Table_CoreLinkBonus.Add(Bonus("LB_Atk", CORE_LINK_BONUS::STAT_ATK_RATIO, "0.25"));
        rows._Table_CoreLinkBonus.Add(Bonus("LB_Speed", CORE_LINK_BONUS::STAT_SPEED_RATIO, "2"));
        rows._Table_CoreLinkBonus.Add(Bonus("LB_Exp", CORE_LINK_BONUS::STAGE_EXP_UP, "0.5"));
        rows._Table_CoreLinkBonus.Add(Bonus("LB_Cost", CORE_LINK_BONUS::COST_DOWN, "0.02", "Cost -{0}%", 1));
        rows._Table_CoreLinkBonus.Add(Bonus("LB_Range", CORE_LINK_BONUS::STAGE_RANGE_UP, "0.3"));
        // The FL_ rows are not in the link's list. They are looked up by key as full link bonuses,
        // so they do not disturb the sums of the ordinary ones.
        rows._Table_CoreLinkBonus.Add(Bonus("FL_Cost", CORE_LINK_BONUS::COST_DOWN, "0.1", "Full -{0}%", 1));
        // A value that cannot be read as a number, for the case in which the bonus must count as
        // 0.
        rows._Table_CoreLinkBonus.Add(Bonus("FL_Broken", CORE_LINK_BONUS::COST_DOWN, "many"));

        rifle->Key = "Equip_Rifle";
        rifle->ItemType = ToNumber(ITEM_TYPE::CHIP);
        rifle->ItemGrade = 3;
        // Types and values are paired by index: ATK is 100 and CRI 0.03 at level 0, then 120 and
        // 0.05 at level 3.
        rifle->DefaultAttrType = {ToNumber(ACTOR_ATTR_TYPE::ATK), ToNumber(ACTOR_ATTR_TYPE::CRI)};
        rifle->Lv0_DefaultAttrValue = {100, 0.03};
        rifle->Lv3_DefaultAttrValue = {120, 0.05};
        rifle->Lv4_DefaultAttrValue = {130, 0.06, 7};  // one value too many
        // Names a buff that the constructor does not add; call AddRifleBuff first in a test that
        // needs the row to exist.
        rifle->Lv3_BuffIndex = "Buff_Rifle";
        rows._Table_ItemEquip.Add(rifle);

        // Cores at the corners and the centre, equipment between them.
        for (const auto& pc : {ranger, warden, bulwark, relay}) {
            // All four characters share one layout, so a test may put slots on any of them without
            // adding a row.
            auto layout = MakeShared<Table_EquipSlot>();
            layout->Key = pc->Key;
            layout->PCKeyString = pc->Key;
            // Goes through pointers to the five odd-numbered fields to set them in place. The
            // even-numbered ones keep the row's default.
            for (int32_t* type : {&layout->Slot01Type, &layout->Slot03Type, &layout->Slot05Type, &layout->Slot07Type,
                                  &layout->Slot09Type}) {
                *type = ToNumber(ITEM_TYPE::PCITEM);
            }
            rows._Table_EquipSlot.Add(layout);
        }
    }

    // A buff whose first effect raises attack by a ratio and whose second is no stat at all.
    Shared<Table_BuffEffect_Client> AddRifleBuff() {
        // Effects 1 to 3 carry an attack ratio of 0.5, a critical value of 0.25 and a stage shield
        // of 40.
        auto buff = MakeShared<Table_BuffEffect_Client>();
        buff->Key = "Buff_Rifle";
        buff->Name = "Steady Aim {0}";
        buff->BuffEffectType1 = ToNumber(BUFFEFFECT_TYPE::STAT_ATK_RATIO);
        buff->BuffEffectValue1 = "0.5";
        buff->BuffEffectType2 = ToNumber(BUFFEFFECT_TYPE::STAT_CRITICAL_VALUE);
        buff->BuffEffectValue2 = "0.25";
        buff->BuffEffectType3 = ToNumber(BUFFEFFECT_TYPE::STAGE_SHIELD_VALUE);
        buff->BuffEffectValue3 = "40";
        // The last two effects get the end value of the enum and no amount.
        buff->BuffEffectType4 = ToNumber(BUFFEFFECT_TYPE::__MAX__);
        buff->BuffEffectType5 = ToNumber(BUFFEFFECT_TYPE::__MAX__);
        buff->BuffEffectType1_Desc = buff->BuffEffectType2_Desc = buff->BuffEffectType3_Desc = "0";
        buff->BuffEffectType4_Desc = buff->BuffEffectType5_Desc = "0";
        // Buffs go in through the store's own AddBuff and not through rows. The row is returned so
        // that a test can refer to it.
        store->AddBuff(buff);
        return buff;
    }
};

}  // namespace corvane::testing_rules
