// An engine header that reaches up into the game.
#pragma once

#include "client/app/game_manager.h"
