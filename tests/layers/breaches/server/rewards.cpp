// The server may share records with the client, never its screens.
#include "client/lobby/panel_lobby.h"
#include "client/tables/model/rows.h"
