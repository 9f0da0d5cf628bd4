/*
 * Keeps letters as JSON records in SQLite rows, with the account, category and expiry repeated in
 * columns so that queries can filter on them. Every LetterBox method takes the account store's
 * mutex and then runs one LetterQuery on the store's connection. The row's id is the letter's
 * number, and reading puts it back into MailIndex.
 */
#include "server/letter_box.h"

#include <sqlite3.h>

#include <mutex>

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace corvane {
namespace {

// One statement over the letters, its numbers bound in order; the text of a letter is bound by BindRecord.
class LetterQuery {
public:
    LetterQuery(sqlite3* db, const char* sql, std::initializer_list<uint64_t> numbers) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_query, nullptr) != SQLITE_OK) Refuse("prepare");
        // SQLite counts places from 1. A place beyond the given numbers is left for BindRecord, as
        // the fourth one in Post.
        int place = 1;
        for (const uint64_t number : numbers) {
            if (sqlite3_bind_int64(_query, place++, static_cast<sqlite3_int64>(number)) != SQLITE_OK) Refuse("bind");
        }
    }
    ~LetterQuery() { sqlite3_finalize(_query); }
    LetterQuery(const LetterQuery&) = delete;
    LetterQuery& operator=(const LetterQuery&) = delete;

    void BindRecord(int place, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once; Post passes a temporary string that
        // is gone before the statement runs.
        if (sqlite3_bind_text(_query, place, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
            Refuse("bind");
        }
    }
    bool NextRow() {
        // SQLITE_DONE is no failure: it ends a list of rows, and it is how an INSERT or DELETE
        // finishes.
        const int result = sqlite3_step(_query);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Refuse("step");
        return result == SQLITE_ROW;
    }
    // A row of (id, record) as the letter it holds.
    Shared<MailInfo> Letter() const {
        // The text belongs to the statement and lasts only until the next step, so it is parsed
        // here. A NULL record reads as an empty object.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_query, 1));
        auto letter = MakeShared<MailInfo>(
            FromJson<MailInfo>(text ? std::string_view(text, sqlite3_column_bytes(_query, 1)) : "{}"));
        letter->MailIndex = static_cast<uint64_t>(sqlite3_column_int64(_query, 0));
        return letter;
    }

private:
    [[noreturn]] void Refuse(const char* step) const {
        Fail("The letter box cannot {} a statement: {}", step, sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    sqlite3_stmt* _query = nullptr;
};

}  // namespace

uint64_t LetterBox::Post(uint64_t wid, const MailInfo& letter) {
    // Held until the id is read: sqlite3_last_insert_rowid gives the connection's latest insert,
    // which another thread could otherwise replace.
    std::lock_guard hold(_store._mutex);
    LetterQuery insert(_store._db, "INSERT INTO letters (wid, category, expire, record) VALUES (?, ?, ?, ?)",
                       {wid, letter.MailCategory, letter.ExpireDate});
    MailInfo stored = letter;
    // The number does not exist before the insert, so the record carries 0 and the row's id alone
    // counts.
    stored.MailIndex = 0;
    insert.BindRecord(4, ToJson(stored));
    insert.NextRow();
    return static_cast<uint64_t>(sqlite3_last_insert_rowid(_store._db));
}

Records<MailInfo> LetterBox::Letters(uint64_t wid, uint8_t category, uint64_t now) {
    // Declared before the query, so the statement is finalized while the mutex is still held.
    std::lock_guard hold(_store._mutex);
    LetterQuery find(_store._db,
                     "SELECT id, record FROM letters WHERE wid = ? AND category = ? AND expire > ? ORDER BY id",
                     {wid, category, now});
    Records<MailInfo> letters;
    while (find.NextRow()) letters.push_back(find.Letter());
    return letters;
}

Shared<MailInfo> LetterBox::Find(uint64_t wid, uint64_t index, uint64_t now) {
    std::lock_guard hold(_store._mutex);
    // A number held by another account finds nothing, and a letter whose expiry equals `now` has
    // already expired.
    LetterQuery find(_store._db, "SELECT id, record FROM letters WHERE id = ? AND wid = ? AND expire > ?",
                     {index, wid, now});
    return find.NextRow() ? find.Letter() : nullptr;
}

void LetterBox::Remove(uint64_t index) {
    std::lock_guard hold(_store._mutex);
    // Goes by the number alone, whoever holds the letter and whether or not it has expired. A
    // number without a row changes nothing.
    LetterQuery remove(_store._db, "DELETE FROM letters WHERE id = ?", {index});
    remove.NextRow();
}

}  // namespace corvane
