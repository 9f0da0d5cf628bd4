// Every record of the battle protocol.
#pragma once

#include "client/net/model/battle_play_messages.h"
#include "client/net/model/battle_requests.h"
#include "client/net/model/battle_session_messages.h"
