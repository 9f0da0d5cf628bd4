#include "client/datastore/store.h"
#include "client/squad/panel_squad.h"
