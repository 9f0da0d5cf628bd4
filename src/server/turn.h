// What a handler of one world request works with: the signed-in account (a copy, saved only when the handler
// succeeds), the game tables, the time and the random source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/tables/model/game_tables.h"
#include "platform/base/date_time.h"
#include "platform/base/random.h"
#include "server/account.h"
#include "server/account_store.h"
#include "server/coupon_codes.h"

namespace corvane {

// A character of the row at a grade and level, with its numbers and the skills of its grade, held by no account yet.
Shared<PCInfo> CharacterRecord(const GameTables& tables, const Table_PC& row, uint8_t grade, uint8_t level);

class ShopCatalogue;

struct Turn {
    Account& account;
    AccountStore& store;  // for what other accounts hold
    const GameTables& tables;
    DateTime now;
    Random& random;
    const ShopCatalogue* shop = nullptr;   // what the shops sell
    const CouponCodes* coupons = nullptr;  // the server's coupon codes

    uint64_t Seconds() const { return static_cast<uint64_t>(now.UnixSeconds()); }
    // Days since the Unix epoch, UTC: the server's day changes at midnight UTC.
    int64_t Day() const { return now.UnixSeconds() / 86400; }

    // Refuses unless the account owns the character.
    PCInfo& Character(uint64_t pcId) const;
    SquadInfo& Squad(uint32_t squadIndex) const;
    // Writes the account's six totals, as they are now, into the bundle (a new one when none is given).
    Shared<WebGiveRewardInfo> Settle(Shared<WebGiveRewardInfo> bundle = nullptr) const;
    // Takes the amounts from the wallet, refusing when one of them is short.
    void Pay(uint32_t metal, uint32_t nutrient, uint32_t power) const;
    // Takes `count` from the stack of the key, refusing when it is short, and says how the stack changed.
    Shared<UpdateItemInfo> Spend(std::string_view itemKey, uint32_t count) const;
    // The key of a held consumable of the sub type (ITEM_SUB_TYPE).
    std::optional<std::string> HeldConsumable(int subType) const;
    // Adds to the stack of a consumable or material, or makes pieces of equipment, and says what changed.
    Records<UpdateItemInfo> Give(std::string_view itemKey, uint32_t count) const;
    Shared<PCInfo> GiveCharacter(const Table_PC& row) const;
};

}  // namespace corvane
