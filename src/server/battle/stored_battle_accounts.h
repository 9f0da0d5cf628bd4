// The battle server's view of the accounts on disk: each grant is one transaction of the store that the world
// server uses, so both servers always see the same account.
#pragma once

#include "client/tables/model/game_tables.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/battle/battle_accounts.h"
#include "server/resource_charge.h"

namespace corvane {

class StoredBattleAccounts : public BattleAccounts {
public:
    // Resources recharge every `chargeSeconds` of the clock, before an entry, a field repair or a grant touches them.
    StoredBattleAccounts(AccountStore& store, const GameTables& tables, const Clock& clock, Random& random,
                         uint32_t chargeSeconds = kDefaultChargeSeconds)
        : _store(store), _tables(tables), _clock(clock), _random(random), _chargeSeconds(chargeSeconds) {}

    std::optional<std::vector<SortieSquad>> SortieSquads(uint64_t wid, const std::vector<int32_t>& squadNos) override;
    Wallet Money(uint64_t wid) override;
    ExpBoost ResearchBoost(uint64_t wid) override;
    std::optional<int> AdmitEntry(uint64_t wid, const std::string& stageKey, const std::vector<int32_t>& squadNos,
                                  uint64_t lender) override;
    std::optional<std::pair<Shared<UpdateItemInfo>, Wallet>> PayFieldRepair(uint64_t wid,
                                                                            const FieldRepairCost& cost) override;
    GrantedBattle Grant(uint64_t wid, const BattleGrant& grant) override;
    LentSquadOf LentSquad(uint64_t borrower, uint64_t lender, int32_t squadIndex) override;

private:
    AccountStore& _store;
    const GameTables& _tables;
    const Clock& _clock;
    Random& _random;
    uint32_t _chargeSeconds;

    // The account as it is now, its resources charged; none when there is no such account.
    std::optional<Account> LoadCharged(uint64_t wid);
};

}  // namespace corvane
