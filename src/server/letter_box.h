// The letters of every account's mailbox, kept in a table of their own beside the accounts, one row a letter. A
// letter's number is its row's: it only grows, so a mailbox read in number order is read oldest first.
#pragma once

#include <cstdint>
#include <vector>

#include "client/webapi/model/mail_records.h"
#include "server/account_store.h"

namespace corvane {

class LetterBox {
public:
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS letters (id INTEGER PRIMARY KEY AUTOINCREMENT, wid INTEGER NOT NULL, "
        "category INTEGER NOT NULL, expire INTEGER NOT NULL, record TEXT NOT NULL)";

    explicit LetterBox(AccountStore& store) : _store(store) {}

    // Files the letter (its MailIndex is ignored) and answers its number.
    uint64_t Post(uint64_t wid, const MailInfo& letter);
    // The account's letters of one category that are still to expire at `now`, in number order.
    Records<MailInfo> Letters(uint64_t wid, uint8_t category, uint64_t now);
    // The account's letter of that number, if it is there and still to expire.
    Shared<MailInfo> Find(uint64_t wid, uint64_t index, uint64_t now);
    void Remove(uint64_t index);

private:
    AccountStore& _store;
};

}  // namespace corvane
