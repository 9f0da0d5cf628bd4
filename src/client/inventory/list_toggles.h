// The saved filter and sort state of the character and item lists, and the filter that the equipment lists share.
#pragma once

#include <array>
#include <cstdint>

#include "client/app/toggle_manager.h"
#include "client/tables/model/rows_fwd.h"
#include "platform/base/fields.h"

namespace corvane {

// Which toggles an equipment screen has; a screen without one lets every item through that test.
struct ItemFilterToggles {
    bool hasMaterial = true;
    bool hasCharacterLimit = true;
};

// Whether an equipment list shows the item under the toggles. Enchant-only and character-limited items pass the type
// test whatever the type toggles say; a limit of "0" still counts as a limit.
bool IsListedEquipment(const Table_ItemEquip& equip, const ItemToggleInfo& toggles, ItemFilterToggles present = {});

inline constexpr int kCharSortCount = 11;
inline constexpr int kItemSortCount = 4;
// A stored set as a list may apply it: the defaults when its order is not one the list has, as an older game may
// have stored.
CharToggleInfo UsableToggles(const CharToggleInfo& stored);
ItemToggleInfo UsableToggles(const ItemToggleInfo& stored);

}  // namespace corvane
