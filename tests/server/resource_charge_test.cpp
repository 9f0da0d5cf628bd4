// Resources recharge on the server's clock: one charge an interval, up to the cap of the account's level, raised by
// the refinery research, counted from a time that the store keeps across a restart.
#include <sqlite3.h>

#include "client/tables/model/table_store.h"
#include "server/account_store.h"
#include "server/battle/stored_battle_accounts.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

using G = GLOBAL_VALUE_TYPE;

struct Charging : ::testing::Test {
    ServerHarness harness;
    Player player{harness, "charge"};
    Shared<CorvaneTable> store;

    // Charges of 60 metal, 40 nutrient and 25 power, into a store of 1,200 at level 1 and 500 more a level.
    Charging() {
        harness.Stop();
        store = MakeFixtureStore();
        for (const auto& [type, value] : {std::pair{G::METAL_CHARGE_VALUE, 60.0},
                                          {G::NUTRIENT_CHARGE_VALUE, 40.0},
                                          {G::POWER_CHARGE_VALUE, 25.0},
                                          {G::RESOURCE_CHARGE_MAX_DEFAULT, 1200.0},
                                          {G::RESOURCE_CHARGE_MAX_ACCLEVEL, 500.0}}) {
            AddGlobalValue(store->_TableManager, type, value);
        }
        WriteFile(harness.options.tablesFile, store->Encode());
        harness.Start();
        player.LogIn();
    }
    Path Accounts() const { return harness.options.dataFolder / "accounts.sqlite"; }
    std::tuple<uint32_t, uint32_t, uint32_t> Held() {
        const auto money = player.Send<C2W_CURRENCY_INFO>();
        return {money.Metal, money.Nutrient, money.Power};
    }
    void Wait(int seconds) { harness.clock.Advance(TimeSpan::FromSeconds(seconds)); }
    // Accounts change outside the rules while the server is down, as a long play would have left them.
    void Edit(const std::function<void(Account&)>& change) {
        harness.Stop();
        {
            AccountStore store(Accounts());
            Account account = *store.Load(player.Wid());
            change(account);
            store.Save(account);
        }
        harness.Start();
        player.LogIn();
    }
    void Set(uint32_t metal, uint32_t nutrient, uint32_t power) {
        Edit([&](Account& account) {
            account.Money.Metal = metal;
            account.Money.Nutrient = nutrient;
            account.Money.Power = power;
        });
    }
};

TEST_F(Charging, EachIntervalAddsOneChargeUpToTheCap) {
    Set(1000, 1150, 0);
    Wait(179);
    EXPECT_EQ(Held(), std::tuple(1000u, 1150u, 0u)) << "not yet an interval";
    Wait(1);
    EXPECT_EQ(Held(), std::tuple(1060u, 1190u, 25u));
    Wait(2 * 180 + 100);
    EXPECT_EQ(Held(), std::tuple(1180u, 1200u, 75u)) << "two charges, the nutrient held at its cap";
    Wait(80);
    EXPECT_EQ(Held(), std::tuple(1200u, 1200u, 100u)) << "the part of an interval left over counts";
    Wait(86400);
    EXPECT_EQ(Held(), std::tuple(1200u, 1200u, 1200u));
}

TEST_F(Charging, AResourceOverItsCapKeepsItAndTheLevelAndRefineryRaiseCapAndCharge) {
    Edit([](Account& account) {
        account.Money.Metal = 5000;  // from rewards
        account.Money.Nutrient = 1600;
        account.Money.Power = 0;
        account.User->AccountLevel = 2;  // a cap of 1,700
        auto refinery = MakeShared<ResearchInfo>();
        refinery->ResearchKeyString = "Research_Refinery";
        refinery->Status = 1;
        refinery->ResultType = static_cast<uint8_t>(RESEARCH_RESULT::RESOURCE_CHANGE_UP);
        refinery->EffectValue = "0.5";
        account.Research.push_back(refinery);
    });
    Wait(180);
    // Half as much again: 90, 60 and 37.5, which the lobby's bar shows as 38.
    EXPECT_EQ(Held(), std::tuple(5000u, 1660u, 38u));
    Wait(180);
    EXPECT_EQ(Held(), std::tuple(5000u, 1700u, 76u));
}

TEST_F(Charging, ASortieChargesTheResourcesBeforeItsCostIsTaken) {
    Set(0, 0, 0);
    Wait(180);
    harness.Stop();
    AccountStore accounts(Accounts());
    GameTables tables;
    tables.InstallStore(store);
    StoredBattleAccounts battles(accounts, tables, harness.clock, harness.random);
    ASSERT_EQ(battles.AdmitEntry(player.Wid(), kStage, {1}, 0), std::nullopt);
    const Wallet money = battles.Money(player.Wid());
    EXPECT_EQ(std::tuple(money.Metal, money.Nutrient, money.Power), std::tuple(60u, 40u, 25u));
}

TEST_F(Charging, TheLastChargeTimeOutlastsARestartAndAnOlderStoreStartsCountingWhenItIsOpened) {
    Set(0, 0, 0);
    Wait(100);
    harness.Stop();
    harness.Start();
    player.LogIn();
    Wait(80);
    EXPECT_EQ(Held(), std::tuple(60u, 40u, 25u)) << "counted from the time stored, not from the restart";

    // A store kept before charges were: its accounts count from the time that the server opens it.
    harness.Stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Accounts().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE accounts DROP COLUMN charged_at", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Wait(3600);
    harness.Start();
    Wait(100);
    player.LogIn();
    EXPECT_EQ(Held(), std::tuple(60u, 40u, 25u));
    Wait(80);
    EXPECT_EQ(Held(), std::tuple(120u, 80u, 50u));
}

}  // namespace
}  // namespace corvane::test
