// One worn piece of equipment as the attribute calculator reads it: the equipment row and its enchant level.
#pragma once

#include <cstdint>

#include "client/tables/model/item_rows.h"
#include "platform/base/shared.h"

namespace corvane {

struct EquippedItemMok {
    EquippedItemMok() = default;
    EquippedItemMok(Shared<Table_ItemEquip> tbl, uint8_t enchantLevel)
        : Data(std::move(tbl)), EnchantLevel(enchantLevel) {}

    Shared<Table_ItemEquip> Data;
    uint8_t EnchantLevel = 0;
};

}  // namespace corvane
