// The cash shop's pure rules: the order of a tab's products, how a gacha's pick rate reads, and when a product is
// sold out or the cash pays for it, which the shop shows and the server holds to.
#pragma once

#include <cstdint>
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

// A limited product (LimitType other than 0) is sold out once its purchases reach LimitValue.
bool IsSoldOut(const Table_Shop& row, int64_t bought);

// The price in whole cash: the table's amount rounded up, nothing for an amount below zero.
uint64_t CashPrice(const Table_Shop& row);

// A price equal to the cash buys.
bool CashPays(const Table_Shop& row, uint64_t cash);

}  // namespace corvane::ShopRules
