/*
 * Pays out rows of the reward table to the account and records the same amounts in a bundle.
 * Amounts are drawn between the row's bounds, then added to the wallet and the bundle, with sums
 * that stop at the largest 32-bit value. Items are first collected, then offered to the mail for
 * what has no room, then given. Account experience and characters are not part of GrantReward;
 * they have functions of their own.
 */
#include "server/rewards.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "server/letters.h"

namespace corvane {
namespace {

// Equal or reversed bounds give the lower one without a draw, so they take nothing from the random
// source, which matters when a seeded play is repeated. 5 to 5 and 5 to 3 both give 5, and a
// negative result becomes 0.
uint32_t Between(const Turn& turn, int32_t least, int32_t most) {
    if (most <= least) return static_cast<uint32_t>(std::max(least, 0));
    return static_cast<uint32_t>(std::max(turn.random.Range(least, most + 1), 0));
}

void Add(uint32_t& total, uint32_t amount) {
    total = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{total} + amount, std::numeric_limits<uint32_t>::max()));
}

// Where a currency is held, and where a bundle says how much of it came.
struct CurrencyPlace {
    // Pointers to members, not to one wallet: the same pair serves any account and any bundle.
    uint32_t Wallet::*total;
    uint32_t WebGiveRewardInfo::*added;
};

// CASH and BUYCASH share one place, so the wallet does not tell them apart. A type not listed here
// has no place, and GrantCurrency then grants nothing.
std::optional<CurrencyPlace> PlaceOf(int currencyType) {
    switch (static_cast<CURRENCY_TYPE>(currencyType)) {
        case CURRENCY_TYPE::METAL: return CurrencyPlace{&Wallet::Metal, &WebGiveRewardInfo::AddMetal};
        case CURRENCY_TYPE::NUTRIENT: return CurrencyPlace{&Wallet::Nutrient, &WebGiveRewardInfo::AddNutrient};
        case CURRENCY_TYPE::POWER: return CurrencyPlace{&Wallet::Power, &WebGiveRewardInfo::AddPower};
        case CURRENCY_TYPE::TRAINING_TICKET:
            return CurrencyPlace{&Wallet::TrainingTicket, &WebGiveRewardInfo::AddTraningTicket};
        case CURRENCY_TYPE::CASH:
        case CURRENCY_TYPE::BUYCASH: return CurrencyPlace{&Wallet::Cash, &WebGiveRewardInfo::AddCash};
        default: return std::nullopt;
    }
}

}  // namespace

// The bundle may be null, in which case the wallet alone grows.
void GrantCurrency(const Turn& turn, WebGiveRewardInfo* bundle, int currencyType, uint32_t amount) {
    const std::optional<CurrencyPlace> place = PlaceOf(currencyType);
    if (!place) return;
    Add(turn.account.Money.*place->total, amount);
    if (bundle) Add(bundle->*place->added, amount);
}

// The account levels that the experience fills, as the account-experience table counts them.
void GrowAccount(const GameTables& tables, UserInfo& user, uint32_t exp) {
    user.AccountExp += static_cast<int32_t>(exp);
    const auto needOf = [&](int level) -> int {
        for (const Shared<Table_AccountExp>& row : tables.Store()._TableManager._Table_AccountExp) {
            if (row->Level == level) return row->NeedExp;
        }
        // A level without a row needs 0, which the loop below reads as the end of the table.
        return 0;
    };
    // Experience is spent level by level while the next level has a need of its own. If level 1
    // needs 100, level 2 needs 150 and level 3 has no row, 300 at level 1 leads to level 2 with
    // 200 left. That rest stays on the account, because level 3 cannot be entered.
    for (int need = needOf(user.AccountLevel); need > 0 && user.AccountExp >= need && needOf(user.AccountLevel + 1) > 0;
         need = needOf(user.AccountLevel)) {
        user.AccountExp -= need;
        ++user.AccountLevel;
    }
}

uint32_t GrantAccountExp(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view rewardKey) {
    uint32_t exp = 0;
    for (const Shared<Table_Reward>& row : turn.tables.GetTableRewardList(rewardKey)) {
        Add(exp, Between(turn, row->AccountExpMin, row->AccountExpMax));
    }
    // The rows are summed first, so the account grows once by the whole amount.
    Add(bundle.AddAccountExp, exp);
    GrowAccount(turn.tables, *turn.account.User, exp);
    return exp;
}

void GrantReward(const Turn& turn, WebGiveRewardInfo& bundle, std::string_view rewardKey) {
    for (const Shared<Table_Reward>& row : turn.tables.GetTableRewardList(rewardKey)) {
        // Coin is added by hand because PlaceOf has no entry for it. The order of these draws
        // decides which amounts a given seed yields, so moving one changes the others.
        const uint32_t coin = Between(turn, row->CoinMin, row->CoinMax);
        Add(turn.account.Money.Coin, coin);
        Add(bundle.AddCoin, coin);
        GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::CASH), Between(turn, row->CashMin, row->CashMax));
        GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::METAL),
                      Between(turn, row->MetalMin, row->MetalMax));
        GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::NUTRIENT),
                      Between(turn, row->NutrientMin, row->NutrientMax));
        GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::POWER),
                      Between(turn, row->PowerMin, row->PowerMax));
    }
    // Equipment beyond the storage's room waits in a letter.
    std::vector<RewardItem> items = RewardItems(turn.tables, rewardKey);
    // Stays empty on the way in, as this function grants no characters; RewardCharacters lists
    // them for callers that do.
    std::vector<std::string> noCharacters;
    MailWhatDoesNotFit(turn, items, noCharacters, &bundle);
    // Runs after the mail step, so it gives what the list holds by then. One item can bring
    // several updates, and each goes into the bundle.
    for (const RewardItem& item : items) {
        for (const Shared<UpdateItemInfo>& update : turn.Give(item.key, item.count))
            bundle.ItemRewardList.push_back(update);
    }
}

std::vector<RewardItem> RewardItems(const GameTables& tables, std::string_view rewardKey) {
    std::vector<RewardItem> items;
    for (const Shared<Table_Reward>& row : tables.GetTableRewardList(rewardKey)) {
        // Keys and counts are paired by position, so the shorter column sets the limit: three keys
        // with two counts give two items.
        const size_t count = std::min(row->ItemIndexString.size(), row->ItemCount.size());
        for (size_t i = 0; i < count; ++i) {
            // A count of 0 or less is dropped before the cast, which would turn -1 into
            // 4294967295.
            if (row->ItemCount[i] <= 0 || row->ItemIndexString[i].empty()) continue;
            items.push_back({row->ItemIndexString[i], static_cast<uint32_t>(row->ItemCount[i])});
        }
    }
    return items;
}

std::vector<std::string> RewardCharacters(const GameTables& tables, std::string_view rewardKey) {
    std::vector<std::string> characters;
    for (const Shared<Table_Reward>& row : tables.GetTableRewardList(rewardKey)) {
        for (const std::string& key : row->CharIndexString) {
            // An empty text and "0" both mark an unused column. A key listed twice is returned
            // twice.
            if (!key.empty() && key != "0") characters.push_back(key);
        }
    }
    return characters;
}

}  // namespace corvane
