// The account that the lobby's screens change: the store that the rules read, which the title made and bound.
#pragma once

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"

namespace corvane {

// The rules hold the store read-only; the lobby's draws (a random preset, a random background) and its flags are the
// store's own state, kept on the one account copy, which was made writable.
inline DataManager& LobbyStore() {
    return const_cast<DataManager&>(Common::Store());
}

}  // namespace corvane
