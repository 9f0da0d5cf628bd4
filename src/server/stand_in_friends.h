// The friends that the local server stands in for: a few pilots of its own, the same for every account, each lending
// one support squad made of characters from the tables.
#pragma once

#include <cstdint>
#include <vector>

#include "client/webapi/model/records.h"
#include "server/turn.h"

namespace corvane {

// The account ids of the stand-in pilots.
std::vector<uint64_t> StandInFriendWids();

// Every stand-in friend, as the friend list shows them.
Records<FriendInfo> StandInFriends(const Turn& turn);

// The characters of the squad that the friend lends, as they enter a battle at full health; none when no stand-in
// friend has that account id and squad.
Records<PCInfo> LentSquad(const GameTables& tables, uint64_t friendWid, int32_t squadIndex);

}  // namespace corvane
