// A friend's support squad rests for a day after each borrowing: the sortie's squad pickers count that day down, and
// the server lends the squad to the same pilot again only once it is over.
#pragma once

#include <cstdint>

namespace corvane {

// How long a friend's support squad stays locked after its use, in server seconds.
inline constexpr uint64_t kFriendSquadLockSeconds = 86400;

// Whether a squad used at `lastUse` is still locked at `now`: from the use itself up to and including a full day; a
// use in the future locks nothing.
inline bool IsFriendSquadLocked(uint64_t lastUse, uint64_t now) {
    return lastUse <= now && now - lastUse <= kFriendSquadLockSeconds;
}

}  // namespace corvane
