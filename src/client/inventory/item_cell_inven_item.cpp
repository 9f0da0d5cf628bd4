/*
 * Takes grade and name from the item's equipment row, with 0 and an empty name when there is no
 * row.
 */
#include "client/inventory/item_cell_inven_item.h"

#include "client/tables/model/item_rows.h"

namespace corvane {

int32_t ItemCellInvenItem::GetGrade() const {
    return itemInfo->TableItemEquip ? itemInfo->TableItemEquip->ItemGrade : 0;
}

std::string ItemCellInvenItem::GetName() const {
    return itemInfo->TableItemEquip ? itemInfo->TableItemEquip->ItemName : std::string();
}

}  // namespace corvane
