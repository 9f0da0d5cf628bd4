// Who is whose friend: the accounts linked in the store and the stand-in pilots, whom every account keeps unless it
// let one go. The friend requests, the chat rooms and the battles all ask here.
#pragma once

#include <cstdint>
#include <vector>

#include "client/webapi/model/records.h"
#include "server/turn.h"

namespace corvane {

bool IsStandIn(uint64_t wid);
// The account's friends, accounts first and then stand-ins, ascending by WID.
std::vector<uint64_t> FriendWids(AccountStore& store, uint64_t wid);
bool AreFriends(AccountStore& store, uint64_t wid, uint64_t other);
// Another pilot as the friend screens show him, with his support squad and when the turn's account last borrowed it;
// none for an account that is gone.
Shared<FriendInfo> FriendInfoOf(const Turn& turn, uint64_t wid);

// When the account last borrowed that friend's support squad, 0 for never; and the note of a borrowing now.
uint64_t LastBorrowed(const Account& borrower, uint64_t lender);
void NoteBorrowed(Account& borrower, uint64_t lender, uint64_t now);

// The squad that a friend lends to a battle: his support squad as he holds it, at full health, under ids of its own so
// that it never meets the borrower's; nothing when the lender is no friend, holds no such squad or lent it to the
// borrower less than a day ago (`IsFriendSquadLocked`).
struct LentSquadOf {
    Records<PCInfo> members;
    std::vector<int> cells;  // each member's cell, 0 to 8
};
LentSquadOf LendSquad(AccountStore& store, const GameTables& tables, uint64_t borrower, uint64_t lender,
                      int32_t squadIndex, uint64_t now);

}  // namespace corvane
