// The links between accounts: requests, friendships (one row each way, so that both sides change together) and the
// stand-in pilots that an account let go. They live in their own table beside the accounts, inside the same
// transactions as the requests that change them.
#include "server/account_store.h"
#include "server/sql_statement.h"

namespace corvane {

// Keeps directed links between account ids in one SQLite table and answers questions about them.
// The primary key allows one row per ordered pair, so a pair has a single kind at a time, and 7 to
// 9 is a different row from 9 to 7. Each method runs one statement while holding _mutex, and a
// change to both directions takes two calls. The lists leave out accounts whose guest_key is null,
// though their rows stay.
const char* const AccountStore::kFriendLinksTable =
    "CREATE TABLE IF NOT EXISTS friend_links (owner INTEGER NOT NULL, other INTEGER NOT NULL, kind INTEGER NOT NULL, "
    "since INTEGER NOT NULL, PRIMARY KEY (owner, other))";

bool AccountStore::IsActive(uint64_t wid) {
    std::lock_guard hold(_mutex);
    Statement find(_db, "SELECT 1 FROM accounts WHERE wid = ? AND guest_key IS NOT NULL");
    find.Bind(1, wid);
    return find.Step();
}

// Looks at the link row alone, so it can be true for an account that Linked leaves out.
bool AccountStore::HasLink(uint64_t owner, uint64_t other, Link link) {
    std::lock_guard hold(_mutex);
    Statement find(_db, "SELECT 1 FROM friend_links WHERE owner = ? AND other = ? AND kind = ?");
    // The enum's number is what the table stores, and other queries here spell out 0 and 1, so
    // renumbering Link would change what existing rows mean.
    find.Bind(1, owner).Bind(2, other).Bind(3, uint64_t{static_cast<uint8_t>(link)});
    return find.Step();
}

// Kind 1 comes sorted by id, other joined kinds oldest first with the id breaking ties.
std::vector<uint64_t> AccountStore::Linked(uint64_t owner, Link link) {
    std::lock_guard hold(_mutex);
    // Stand-in pilots have no account row, so their links are read without the join.
    Statement find(_db, link == Link::DroppedStandIn
                            ? "SELECT other FROM friend_links WHERE owner = ? AND kind = ? ORDER BY other"
                            : "SELECT l.other FROM friend_links l JOIN accounts a ON a.wid = l.other "
                              "WHERE l.owner = ? AND l.kind = ? AND a.guest_key IS NOT NULL "
                              "ORDER BY CASE WHEN l.kind = 1 THEN l.other ELSE l.since END, l.other");
    find.Bind(1, owner).Bind(2, uint64_t{static_cast<uint8_t>(link)});
    std::vector<uint64_t> wids;
    while (find.Step()) wids.push_back(find.Number(0));
    return wids;
}

std::vector<uint64_t> AccountStore::AskedBy(uint64_t other) {
    std::lock_guard hold(_mutex);
    Statement find(_db,
                   "SELECT l.owner FROM friend_links l JOIN accounts a ON a.wid = l.owner "
                   "WHERE l.other = ? AND l.kind = 0 AND a.guest_key IS NOT NULL ORDER BY l.since, l.owner");
    find.Bind(1, other);
    std::vector<uint64_t> wids;
    while (find.Step()) wids.push_back(find.Number(0));
    return wids;
}

// Writing over an existing pair replaces both its kind and its since; the opposite row is
// untouched.
void AccountStore::AddLink(uint64_t owner, uint64_t other, Link link, uint64_t since) {
    std::lock_guard hold(_mutex);
    Statement insert(_db, "INSERT OR REPLACE INTO friend_links (owner, other, kind, since) VALUES (?, ?, ?, ?)");
    insert.Bind(1, owner).Bind(2, other).Bind(3, uint64_t{static_cast<uint8_t>(link)}).Bind(4, since).Step();
}

// Removes the row whatever its kind; a missing row is no error.
void AccountStore::DropLink(uint64_t owner, uint64_t other) {
    std::lock_guard hold(_mutex);
    Statement drop(_db, "DELETE FROM friend_links WHERE owner = ? AND other = ?");
    drop.Bind(1, owner).Bind(2, other).Step();
}

// A link of any kind in either direction rules an account out. The nearest levels come first: for
// level 30, an account at 28 (distance 2) precedes one at 33 (distance 3). A state without a level
// counts as 0.
std::vector<uint64_t> AccountStore::Strangers(uint64_t wid, int32_t level, size_t limit) {
    std::lock_guard hold(_mutex);
    Statement find(_db,
                   "SELECT wid FROM accounts WHERE guest_key IS NOT NULL AND name_key IS NOT NULL AND wid <> ?1 "
                   "AND wid NOT IN (SELECT other FROM friend_links WHERE owner = ?1) "
                   "AND wid NOT IN (SELECT owner FROM friend_links WHERE other = ?1) "
                   "ORDER BY abs(coalesce(json_extract(state, '$.User.AccountLevel'), 0) - ?2), wid LIMIT ?3");
    find.Bind(1, wid).Bind(2, static_cast<uint64_t>(static_cast<int64_t>(level))).Bind(3, uint64_t{limit});
    std::vector<uint64_t> wids;
    while (find.Step()) wids.push_back(find.Number(0));
    return wids;
}

}  // namespace corvane
