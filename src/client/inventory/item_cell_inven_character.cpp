/*
 * Asks the shared rules for squad number and name at each call, so pcInfo must be set first.
 */
#include "client/inventory/item_cell_inven_character.h"

#include "client/rules/common.h"

namespace corvane {

int32_t ItemCellInvenCharacter::GetUse() const {
    return Common::GetPCSquadNumber(*pcInfo);
}

std::string ItemCellInvenCharacter::GetName() const {
    return Common::GetPCName(*pcInfo);
}

}  // namespace corvane
