// Resources recharge on the server's clock: each charge interval since the account's last charge adds one charge of
// metal, nutrient and power, up to the store's cap, as the lobby's resource bar shows them.
#pragma once

#include <cstdint>

#include "client/tables/model/game_tables.h"
#include "server/account.h"

namespace corvane {

inline constexpr uint32_t kDefaultChargeSeconds = 180;

// Adds the charges due by `now` and keeps the time of the last one, so that part of an interval carries over. An
// account with no charge time yet starts counting from now; an interval of 0 charges nothing.
void ChargeResources(Account& account, const GameTables& tables, uint64_t now, uint32_t interval);

}  // namespace corvane
