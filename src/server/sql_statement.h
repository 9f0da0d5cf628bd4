// One prepared SQLite statement of the account store, with bound parameters only: what a player typed never becomes
// part of the SQL text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace corvane {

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

}  // namespace corvane
