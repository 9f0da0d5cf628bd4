// The cash shop's pure rules: the order of a tab's products and how a gacha's pick rate reads.
#pragma once

#include <string>

#include "client/tables/model/reward_rows.h"
#include "platform/base/shared.h"

namespace corvane::ShopRules {

// Ascending by ShopItemType; within one, the products whose keys are whole numbers by that number, then the rest
// in catalogue order.
void OrderProducts(Records<Table_Shop>& rows);

// A pick rate (0.015 for 1.5 %) as the odds list shows it: the percentage in its shortest form of at most 15
// significant digits, so that 0.07 reads "7%" and not the rounding error of the product.
std::string PercentText(double rate);

}  // namespace corvane::ShopRules
