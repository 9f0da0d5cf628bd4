// The battle server's view of the accounts on disk: each grant is one transaction of the store that the world
// server uses, so both servers always see the same account.
#pragma once

#include "client/tables/model/game_tables.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/battle/battle_accounts.h"

namespace corvane {

class StoredBattleAccounts : public BattleAccounts {
public:
    StoredBattleAccounts(AccountStore& store, const GameTables& tables, const Clock& clock, Random& random)
        : _store(store), _tables(tables), _clock(clock), _random(random) {}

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
};

}  // namespace corvane
