// The light entries by which a character's worn equipment and linked cores are handed to the attribute calculator.
#pragma once

#include <cstdint>
#include <utility>

#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

// One worn piece of equipment at its enchant level.
struct EquippedItemMok {
    Shared<Table_ItemEquip> Data;
    uint8_t EnchantLevel = 0;

    EquippedItemMok(Shared<Table_ItemEquip> data, uint8_t enchantLevel)
        : Data(std::move(data)), EnchantLevel(enchantLevel) {}
};

// A character template linked as a core, at its grade.
struct EquippedPCCore {
    Shared<Table_PC> Data;
    int Grade = 0;

    EquippedPCCore(Shared<Table_PC> data, int grade) : Data(std::move(data)), Grade(grade) {}
};

}  // namespace corvane
