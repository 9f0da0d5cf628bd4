// Grants the rows of the reward table: currencies between their bounds, and the listed items, whatever their rates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/turn.h"

namespace corvane {

// One item that a reward pays: its key and how many.
struct RewardItem {
    std::string key;
    uint32_t count = 0;
};

// The items of every row under the key, in row and column order.
std::vector<RewardItem> RewardItems(const GameTables& tables, std::string_view rewardKey);

// The characters of every row under the key, by table key, in row and column order.
std::vector<std::string> RewardCharacters(const GameTables& tables, std::string_view rewardKey);

// Every row under the key; a key without rows grants nothing.
void GrantReward(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view rewardKey);

// The account levels that the experience fills, as the account-experience table counts them.
void GrowAccount(const GameTables& tables, UserInfo& user, uint32_t exp);

// The account experience of every row under the key, which GrantReward leaves out: only quests pay it.
uint32_t GrantAccountExp(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view rewardKey);

// Adds an amount of one currency (CURRENCY_TYPE) to the wallet and to the bundle's Add members.
void GrantCurrency(const Turn& turn, WebGiveRewardInfo* bundle, int currencyType, uint32_t amount);

}  // namespace corvane
