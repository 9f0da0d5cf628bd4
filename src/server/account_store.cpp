#include "server/account_store.h"

#include <sqlite3.h>

#include "platform/base/digest.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "server/letter_box.h"

namespace corvane {
namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            Fail("The account store cannot prepare a statement: {}", sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int place, std::string_view text) {
        Check(sqlite3_bind_text(_statement, place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int place, uint64_t number) {
        Check(sqlite3_bind_int64(_statement, place, static_cast<sqlite3_int64>(number)));
        return *this;
    }
    // True while there is a row to read.
    bool Step() {
        const int result = sqlite3_step(_statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Fail("The account store failed: {}", sqlite3_errmsg(_db));
        return false;
    }
    uint64_t Number(int column) const { return static_cast<uint64_t>(sqlite3_column_int64(_statement, column)); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, sqlite3_column_bytes(_statement, column)) : std::string();
    }

private:
    void Check(int result) const {
        if (result != SQLITE_OK) Fail("The account store cannot bind a value: {}", sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

std::string GuestKey(std::string_view deviceId) {
    return Sha256Hex(deviceId);
}

std::string NameKey(std::string_view nickName) {
    std::string key(nickName);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// The login token lives in memory only, so a copy of the file signs nobody in.
std::string StoredText(const Account& account) {
    Account stored = account;
    stored.User = MakeShared<UserInfo>(*account.User);
    stored.User->AccessToken.clear();
    return ToJson(stored);
}

}  // namespace

AccountStore::AccountStore(const Path& file) {
    std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        Fail("The account store {} cannot be opened: {}", file.string(), reason);
    }
    sqlite3_busy_timeout(_db, 5000);
    Execute(
        "CREATE TABLE IF NOT EXISTS accounts (wid INTEGER PRIMARY KEY AUTOINCREMENT, guest_key TEXT UNIQUE, "
        "name_key TEXT UNIQUE, state TEXT NOT NULL)");
    Execute(
        "CREATE TABLE IF NOT EXISTS makings (id INTEGER PRIMARY KEY AUTOINCREMENT, wid INTEGER NOT NULL, "
        "kind INTEGER NOT NULL, time INTEGER NOT NULL, record TEXT NOT NULL)");
    Execute(LetterBox::kCreateTable);
}

void AccountStore::LogMaking(uint64_t wid, uint8_t kind, std::string_view record, uint64_t time) {
    std::lock_guard hold(_mutex);
    Statement insert(_db, "INSERT INTO makings (wid, kind, time, record) VALUES (?, ?, ?, ?)");
    insert.Bind(1, wid).Bind(2, uint64_t{kind}).Bind(3, time).Bind(4, record).Step();
}

std::vector<std::string> AccountStore::RecentMakings(uint8_t kind, size_t limit) {
    std::lock_guard hold(_mutex);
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
    _store.Execute("BEGIN IMMEDIATE");
}

AccountStore::Transaction::~Transaction() {
    if (_open) sqlite3_exec(_store._db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void AccountStore::Transaction::Commit() {
    _store.Execute("COMMIT");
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
    Statement insert(_db, "INSERT INTO accounts (guest_key, state) VALUES (?, '{}')");
    insert.Bind(1, GuestKey(deviceId)).Step();
    account.User->WID = static_cast<uint64_t>(sqlite3_last_insert_rowid(_db));
    Save(account);
    return account.User->WID;
}

std::optional<Account> AccountStore::Load(uint64_t wid) {
    std::lock_guard hold(_mutex);
    Statement load(_db, "SELECT state FROM accounts WHERE wid = ?");
    load.Bind(1, wid);
    if (!load.Step()) return std::nullopt;
    return FromJson<Account>(load.Text(0));
}

void AccountStore::Save(const Account& account) {
    std::lock_guard hold(_mutex);
    Statement save(_db, "UPDATE accounts SET state = ?, name_key = NULLIF(?, '') WHERE wid = ?");
    save.Bind(1, StoredText(account)).Bind(2, NameKey(account.User->NickName)).Bind(3, account.User->WID).Step();
}

void AccountStore::ForgetGuest(uint64_t wid) {
    std::lock_guard hold(_mutex);
    Statement forget(_db, "UPDATE accounts SET guest_key = NULL WHERE wid = ?");
    forget.Bind(1, wid).Step();
}

bool AccountStore::IsNameTaken(std::string_view nickName, uint64_t exceptWid) {
    std::lock_guard hold(_mutex);
    Statement find(_db, "SELECT 1 FROM accounts WHERE name_key = ? AND wid <> ?");
    find.Bind(1, NameKey(nickName)).Bind(2, exceptWid);
    return find.Step();
}

}  // namespace corvane
