// The account that the workbench's screens change: the making amounts the creators keep and the finished-slot flags
// are the store's own state, on the one account copy, which was made writable.
#pragma once

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"

namespace corvane {

inline DataManager& WorkbenchStore() {
    return const_cast<DataManager&>(Common::Store());
}

}  // namespace corvane
