// A store header that names a screen; its .cpp may.
#pragma once

#include "client/squad/panel_squad.h"
