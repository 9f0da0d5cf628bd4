// A crew member fights with the numbers that its details screen shows: the whole attribute calculator over its
// worn equipment at its enchant level and its stat enchantments, and its own skill levels; without gear it fights by
// level alone. The sortie costs what the sortie screen shows, the core-link discount included.
#include <gtest/gtest.h>

#include "client/rules/model/sortie_cost.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/character_records.h"
#include "server/battle/battle_fixture.h"

namespace corvane::test {
namespace {

constexpr char kRifle[] = "Equip_Rifle";
constexpr uint64_t kGunnerPc = 101;

const BattleUnit& Member(const Battle& battle, uint64_t pcId) {
    for (const BattleUnit& unit : battle.Units()) {
        if (unit.pcId == pcId) return unit;
    }
    throw std::runtime_error("no such member");
}

Shared<PCEquipSlotInfo> Worn(const std::string& key, uint8_t slot, uint8_t enchantLevel) {
    auto worn = MakeShared<PCEquipSlotInfo>();
    worn->SlotNo = slot;
    worn->EquippedItemInfo->ItemKeyString = key;
    worn->EquippedItemInfo->ItemType = ToNumber(ITEM_TYPE::CHIP);
    worn->EquippedItemInfo->EnchantLevel = enchantLevel;
    return worn;
}

TEST(BattleCrew, AMemberFightsWithItsGearAndItsOwnSkillLevels) {
    auto store = MakeShared<CorvaneTable>();
    AddBattleRows(store->_TableManager);
    auto rifle = MakeShared<Table_ItemEquip>();
    rifle->Key = kRifle;
    rifle->ItemType = ToNumber(ITEM_TYPE::CHIP);
    rifle->DefaultAttrType = {ToNumber(ACTOR_ATTR_TYPE::ATK)};
    rifle->Lv0_DefaultAttrValue = {20};
    rifle->Lv1_DefaultAttrValue = {35};
    store->_TableManager._Table_ItemEquip.Add(rifle);
    GameTables tables;
    tables.InstallStore(store);

    const Battle plain = std::get<Battle>(Battle::Create(tables, MakeBattleSetup(), 5));
    BattleSetup setup = MakeBattleSetup();
    SquadMember& gunner = setup.squads.at(0).members.at(0);
    ASSERT_EQ(gunner.pcId, kGunnerPc);
    auto gear = MakeShared<CharacterGear>();
    gear->slots.push_back(Worn(kRifle, 1, 1));
    auto enchant = MakeShared<PCEnchantAttrInfo>();
    enchant->AttrType = ToNumber(ACTOR_ATTR_TYPE::DEF);
    enchant->AttrValue = 7;
    gear->enchants.push_back(enchant);
    gunner.gear = gear;
    gunner.skills = {{kShot, 3, 0}};
    const Battle geared = std::get<Battle>(Battle::Create(tables, std::move(setup), 5));

    const BattleUnit& before = Member(plain, kGunnerPc);
    const BattleUnit& after = Member(geared, kGunnerPc);
    EXPECT_NEAR(after.base.attack - before.base.attack, 35, 1e-3) << "the rifle at its enchant level 1";
    EXPECT_NEAR(after.base.defence - before.base.defence, 7, 1e-3) << "the stat enchantment";
    ASSERT_EQ(after.skills.size(), 1u);
    EXPECT_EQ(after.skills[0].level, 3) << "its own skill level, not the group's default";
}

}  // namespace
}  // namespace corvane::test
