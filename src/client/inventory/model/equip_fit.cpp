/*
 * Tells at which level an equipment position opens, what kind it takes and whether a character may
 * wear an item. The three answers are independent, so a caller has to combine them.
 */
#include "client/inventory/model/equip_fit.h"

#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"

namespace corvane {
namespace {

constexpr int kSlotLevelStep = 10;
constexpr int kAnyLimit = 3;

}  // namespace

int SlotOpenLevel(int position) {
    // Position 0 opens at level 10, position 2 at level 30.
    return kSlotLevelStep * (position + 1);
}

std::optional<int> EquipSlotKind(const Table_EquipSlot& slots, int position) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (position < 0 || position >= kEquipSlotPositions) return std::nullopt;
    return slots.SlotTypes()[static_cast<size_t>(position)];
}

bool FitsCharacter(const Table_ItemEquip& equip, const Table_PC& character) {
    const bool role = equip.RoleLimit == kAnyLimit || equip.RoleLimit == character.RoleType;
    const bool actorClass = equip.ClassLimit == kAnyLimit || equip.ClassLimit == character.ActorClassType;
    // Here "0" means no limit, unlike in the list filter.
    const bool limit = equip.PCLimit.empty() || equip.PCLimit == "0" || equip.PCLimit == character.Key;
    return role && actorClass && limit;
}

}  // namespace corvane
