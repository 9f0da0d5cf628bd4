/*
 * Keeps each account as a JSON text in a SQLite row, with the guest key, name key and charge time
 * in columns beside it. Save and Load are the two directions of that path, and the look-ups search
 * the key columns without reading the JSON. The methods that read or write rows take the store's
 * recursive mutex first. A Transaction holds the same mutex for its whole life, so its own thread
 * can call them inside it while other threads wait.
 */
#include "server/account_store.h"

#include <sqlite3.h>

#include "platform/base/digest.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "server/letter_box.h"
#include "server/sql_statement.h"

namespace corvane {
namespace {

// CreateGuest stores this digest and FindGuest searches for it, so changing how it is made would
// cut existing guests off from their accounts.
std::string GuestKey(std::string_view deviceId) {
    return Sha256Hex(deviceId);
}

std::string NameKey(std::string_view nickName) {
    std::string key(nickName);
    for (char& c : key) {
        // Only A to Z are folded, so the bytes of multi-byte UTF-8 characters stay as they are.
        // "Abc" and "aBC" share the key "abc".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// The login token lives in memory only, so a copy of the file signs nobody in.
std::string StoredText(const Account& account) {
    Account stored = account;
    // Gives the copy a UserInfo of its own, so that clearing the token leaves the caller's account
    // with its token.
    stored.User = MakeShared<UserInfo>(*account.User);
    stored.User->AccessToken.clear();
    return ToJson(stored);
}

}  // namespace

AccountStore::AccountStore(const Path& file, uint64_t now) {
    std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It holds the error message,
        // which must be copied before the close releases it.
        const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        Fail("The account store {} cannot be opened: {}", file.string(), reason);
    }
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(_db, 5000);
    Execute(
        "CREATE TABLE IF NOT EXISTS accounts (wid INTEGER PRIMARY KEY AUTOINCREMENT, guest_key TEXT UNIQUE, "
        "name_key TEXT UNIQUE, state TEXT NOT NULL, charged_at INTEGER NOT NULL DEFAULT 0)");
    AddChargeColumn(now);
    Execute(
        "CREATE TABLE IF NOT EXISTS makings (id INTEGER PRIMARY KEY AUTOINCREMENT, wid INTEGER NOT NULL, "
        "kind INTEGER NOT NULL, time INTEGER NOT NULL, record TEXT NOT NULL)");
    Execute(LetterBox::kCreateTable);
    Execute(kFriendLinksTable);
}

void AccountStore::AddChargeColumn(uint64_t now) {
    // A table just created already has the column, so this runs on only for an older file. Without
    // the update below, its accounts would show a last charge at time 0.
    if (Statement(_db, "SELECT 1 FROM pragma_table_info('accounts') WHERE name = 'charged_at'").Step()) return;
    Execute("ALTER TABLE accounts ADD COLUMN charged_at INTEGER NOT NULL DEFAULT 0");
    Statement start(_db, "UPDATE accounts SET charged_at = ?");
    start.Bind(1, now).Step();
}

void AccountStore::LogMaking(uint64_t wid, uint8_t kind, std::string_view record, uint64_t time) {
    std::lock_guard hold(_mutex);
    Statement insert(_db, "INSERT INTO makings (wid, kind, time, record) VALUES (?, ?, ?, ?)");
    insert.Bind(1, wid).Bind(2, uint64_t{kind}).Bind(3, time).Bind(4, record).Step();
}

std::vector<std::string> AccountStore::RecentMakings(uint8_t kind, size_t limit) {
    std::lock_guard hold(_mutex);
    // Newest means last inserted: the order follows the id, not the time column.
    Statement find(_db, "SELECT record FROM makings WHERE kind = ? ORDER BY id DESC LIMIT ?");
    find.Bind(1, uint64_t{kind}).Bind(2, uint64_t{limit});
    std::vector<std::string> records;
    while (find.Step()) records.push_back(find.Text(0));
    return records;
}

AccountStore::~AccountStore() {
    sqlite3_close(_db);
}

void AccountStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : "unknown";
        sqlite3_free(message);
        Fail("The account store failed: {}", reason);
    }
}

AccountStore::Transaction::Transaction(AccountStore& store) : _store(store), _hold(store._mutex) {
    // The mutex is already held here, as the members are initialised first. Taking the write lock
    // at once spares a later write from having to upgrade a read lock. Transactions cannot nest:
    // the recursive mutex would admit the same thread, but SQLite refuses a second BEGIN.
    _store.Execute("BEGIN IMMEDIATE");
}

AccountStore::Transaction::~Transaction() {
    // Runs before _hold is released, so no other thread can slip in ahead of the rollback. The
    // result is ignored rather than passed through Execute, which would report a failure from
    // within a destructor.
    if (_open) sqlite3_exec(_store._db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void AccountStore::Transaction::Commit() {
    _store.Execute("COMMIT");
    // Reached only after COMMIT has succeeded; otherwise the destructor still rolls back.
    _open = false;
}

std::optional<uint64_t> AccountStore::FindGuest(std::string_view deviceId) {
    std::lock_guard hold(_mutex);
    Statement find(_db, "SELECT wid FROM accounts WHERE guest_key = ?");
    find.Bind(1, GuestKey(deviceId));
    if (!find.Step()) return std::nullopt;
    return find.Number(0);
}

uint64_t AccountStore::CreateGuest(std::string_view deviceId, Account& account) {
    std::lock_guard hold(_mutex);
    // The WID exists only once the row does, so a placeholder state goes in first and Save then
    // writes the real one, WID included. The row id must be read under the same lock, before
    // another insert on this connection replaces it.
    Statement insert(_db, "INSERT INTO accounts (guest_key, state) VALUES (?, '{}')");
    insert.Bind(1, GuestKey(deviceId)).Step();
    account.User->WID = static_cast<uint64_t>(sqlite3_last_insert_rowid(_db));
    Save(account);
    return account.User->WID;
}

std::optional<Account> AccountStore::Load(uint64_t wid) {
    std::lock_guard hold(_mutex);
    Statement load(_db, "SELECT state, charged_at FROM accounts WHERE wid = ?");
    load.Bind(1, wid);
    if (!load.Step()) return std::nullopt;
    Account account = FromJson<Account>(load.Text(0));
    // The charge time is not among the account's FIELDS, so the JSON does not bring it back.
    account.ChargedAt = load.Number(1);
    return account;
}

void AccountStore::Save(const Account& account) {
    std::lock_guard hold(_mutex);
    // An empty name is stored as NULL, because the UNIQUE column accepts many NULLs but only one
    // empty text. The guest key is left alone, so saving a withdrawn account does not let it sign
    // in again. A WID without a row changes nothing.
    Statement save(_db, "UPDATE accounts SET state = ?, name_key = NULLIF(?, ''), charged_at = ? WHERE wid = ?");
    save.Bind(1, StoredText(account))
        .Bind(2, NameKey(account.User->NickName))
        .Bind(3, account.ChargedAt)
        .Bind(4, account.User->WID)
        .Step();
}

void AccountStore::ForgetGuest(uint64_t wid) {
    std::lock_guard hold(_mutex);
    // The name key stays, so the name remains taken for IsNameTaken although FindByName no longer
    // finds the account.
    Statement forget(_db, "UPDATE accounts SET guest_key = NULL WHERE wid = ?");
    forget.Bind(1, wid).Step();
}

std::optional<uint64_t> AccountStore::FindByName(std::string_view nickName) {
    std::lock_guard hold(_mutex);
    Statement find(_db, "SELECT wid FROM accounts WHERE name_key = ? AND guest_key IS NOT NULL");
    find.Bind(1, NameKey(nickName));
    if (!find.Step()) return std::nullopt;
    return find.Number(0);
}

bool AccountStore::IsNameTaken(std::string_view nickName, uint64_t exceptWid) {
    std::lock_guard hold(_mutex);
    // Leaving out exceptWid lets an account keep its own name or change only its case.
    Statement find(_db, "SELECT 1 FROM accounts WHERE name_key = ? AND wid <> ?");
    find.Bind(1, NameKey(nickName)).Bind(2, exceptWid);
    return find.Step();
}

}  // namespace corvane
