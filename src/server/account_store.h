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
    // Creates the file and its table when they are missing. A store kept before resources were charged gains the
    // column of the last charge, with `now` for each account it holds.
    explicit AccountStore(const Path& file, uint64_t now = 0);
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

    // Friendships and friend requests between accounts (account_store_friends.cpp). A withdrawn account is in no list.
    enum class Link : uint8_t { Asked = 0, Friends = 1, DroppedStandIn = 2 };
    bool IsActive(uint64_t wid);
    // The account of that name (ASCII case ignored) that still signs in.
    std::optional<uint64_t> FindByName(std::string_view nickName);
    bool HasLink(uint64_t owner, uint64_t other, Link link);
    // Ascending by WID for friends; in the order they were asked for requests. Only accounts that still sign in.
    std::vector<uint64_t> Linked(uint64_t owner, Link link);
    std::vector<uint64_t> AskedBy(uint64_t other);
    void AddLink(uint64_t owner, uint64_t other, Link link, uint64_t since);
    void DropLink(uint64_t owner, uint64_t other);
    // Named accounts that sign in, nearest the level first, that are neither the account, its friends, nor asked
    // either way.
    std::vector<uint64_t> Strangers(uint64_t wid, int32_t level, size_t limit);

private:
    friend class LetterBox;  // the mailbox's letters, in a table of their own (letter_box.cpp)
    static const char* const kFriendLinksTable;
    void Execute(const char* sql);
    void AddChargeColumn(uint64_t now);

    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;  // one thread's statements at a time, a whole transaction's while one is open
};

}  // namespace corvane
