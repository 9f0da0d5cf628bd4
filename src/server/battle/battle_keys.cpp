/*
 * Keeps one login key per account behind a mutex; comparing and erasing share one lock, so two
 * simultaneous logins cannot both spend a key.
 */
#include "server/battle/battle_keys.h"

#include "platform/base/digest.h"

namespace corvane {

std::string BattleKeys::Issue(uint64_t wid) {
    std::string key = RandomId();
    std::lock_guard lock(_mutex);
    _keys[wid] = key;
    return key;
}

bool BattleKeys::Redeem(uint64_t wid, std::string_view key) {
    std::lock_guard lock(_mutex);
    const auto found = _keys.find(wid);
    if (found == _keys.end() || key.empty() || found->second != key) return false;
    _keys.erase(found);
    return true;
}

}  // namespace corvane
