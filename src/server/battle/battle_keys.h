// The one-time keys with which a client logs in to the battle server: the world server hands one out with each
// battle-server address, and the battle server takes it once.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane {

class BattleKeys {
public:
    // A new key for the account, in place of any it had not used.
    std::string Issue(uint64_t wid);
    // True for the account's last key, which is then spent.
    bool Redeem(uint64_t wid, std::string_view key);

private:
    std::mutex _mutex;
    std::map<uint64_t, std::string> _keys;
};

}  // namespace corvane
