// The accounts on disk: one SQLite file under the data folder, one row per account, changed one transaction at a time.
// The world and battle servers share it from their own threads: a transaction holds the store for its thread alone.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "server/account.h"

struct sqlite3;

namespace corvane {

class AccountStore {
public:
    // Creates the file and its table when they are missing.
    explicit AccountStore(const Path& file);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Holds the store's write lock; what was saved inside it is kept only once Commit is called.
    class Transaction {
    public:
        explicit Transaction(AccountStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        AccountStore& _store;
        std::lock_guard<std::recursive_mutex> _hold;
        bool _open = true;
    };

    // The account that signs in with this guest id, if there is one. Only a digest of the id is stored.
    std::optional<uint64_t> FindGuest(std::string_view deviceId);
    // Gives the new account its WID and saves it.
    uint64_t CreateGuest(std::string_view deviceId, Account& account);
    std::optional<Account> Load(uint64_t wid);
    // A withdrawn account keeps its row but no longer signs in: the device's next guest sign-in makes a new one.
    void ForgetGuest(uint64_t wid);
    // Names are compared without regard to ASCII case.
    bool IsNameTaken(std::string_view nickName, uint64_t exceptWid);
    void Save(const Account& account);
    // The makings of every account, for the workbench's logs: a kind, its record as JSON, newest first.
    void LogMaking(uint64_t wid, uint8_t kind, std::string_view record, uint64_t time);
    std::vector<std::string> RecentMakings(uint8_t kind, size_t limit);

private:
    friend class LetterBox;  // the mailbox's letters, in a table of their own (letter_box.cpp)
    void Execute(const char* sql);

    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;  // one thread's statements at a time, a whole transaction's while one is open
};

}  // namespace corvane
