// The saved filter and sort state of the character and item lists, and the filter that the equipment lists share.
#pragma once

#include <array>
#include <cstdint>

#include "client/tables/model/rows_fwd.h"
#include "platform/base/fields.h"

namespace corvane {

// One character list: grades B to SS, the three classes and roles, enchant-only characters, and the chosen order
// (0 level, 1 grade, 2 favour, 3 HP, 4 attack, 5 defence, 6 accuracy, 7 evasion, 8 critical, 9 action points,
// 10 time obtained) with its direction, 1 for the largest first.
struct CharToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    std::array<bool, 3> Role{true, true, true};
    bool Mat = true;
    int32_t Sort = 1;
    int32_t SortOrder = 1;
    FIELDS(Grade, Type, Role, Mat, Sort, SortOrder)

    CharToggleInfo() = default;
    CharToggleInfo(std::array<bool, 4> grade, std::array<bool, 3> type, std::array<bool, 3> role, bool mat,
                   int32_t sort, int32_t sortOrder)
        : Grade(grade), Type(type), Role(role), Mat(mat), Sort(sort), SortOrder(sortOrder) {}
};

// One item list: grades B to SS, chips, special chips and sub-equipment, enchant-only material, items limited to
// one character, and the order (0 grade, 1 enchant level, 2 time obtained, 3 name) with its direction.
struct ItemToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    bool Mat = true;
    bool PCLimit = true;
    int32_t Sort = 0;
    int32_t SortOrder = 1;
    FIELDS(Grade, Type, Mat, PCLimit, Sort, SortOrder)

    ItemToggleInfo() = default;
    // The order and its direction come in the other order here, as the screens capture them.
    ItemToggleInfo(std::array<bool, 4> grade, std::array<bool, 3> type, bool mat, bool pcLimit, int32_t sortOrder,
                   int32_t sort)
        : Grade(grade), Type(type), Mat(mat), PCLimit(pcLimit), Sort(sort), SortOrder(sortOrder) {}
};

// Which toggles an equipment screen has; a screen without one lets every item through that test.
struct ItemFilterToggles {
    bool hasMaterial = true;
    bool hasCharacterLimit = true;
};

// Whether an equipment list shows the item under the toggles. Enchant-only and character-limited items pass the type
// test whatever the type toggles say; a limit of "0" still counts as a limit.
bool IsListedEquipment(const Table_ItemEquip& equip, const ItemToggleInfo& toggles, ItemFilterToggles present = {});

}  // namespace corvane
