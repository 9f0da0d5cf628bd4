// Passes the data store's events on to the client event bus, so that screens hear of refreshed resources, red dots,
// gifts, level-ups, cut-ins, rewarded items and scene changes the store asks for.
#pragma once

#include "client/datastore/store_host.h"

namespace corvane {

// Broadcasts the bus message of that store event, with the fields its type carries.
void BroadcastStoreEvent(const StoreEvent& event);

}  // namespace corvane
