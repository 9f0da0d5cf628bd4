// Which equipment a character may wear where: the rules that the slot picker lists by and the server equips by.
#pragma once

#include <cstdint>
#include <optional>

#include "client/tables/model/rows_fwd.h"

namespace corvane {

inline constexpr int kEquipSlotPositions = 9;
// The slot kind that holds cores rather than equipment.
inline constexpr int kCoreSlotKind = 3;

// Slot position n opens at level 10 (n + 1).
int SlotOpenLevel(int position);
// The kind of item (ITEM_TYPE) that the character's slot at the position takes; none for a position off the row.
std::optional<int> EquipSlotKind(const Table_EquipSlot& slots, int position);
// The role and class limits (3 for any) and the character limit (empty or "0" for any) let the character wear it.
bool FitsCharacter(const Table_ItemEquip& equip, const Table_PC& character);

}  // namespace corvane
