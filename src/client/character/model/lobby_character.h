// Who may stand in the lobby as the main character: the picker lists only them and the server takes no other.
#pragma once

#include "client/tables/model/character_rows.h"

namespace corvane {

// Enchant-only characters and core units never stand in the lobby.
inline bool CanStandInTheLobby(const Table_PC& row) {
    return row.Enchant_Exclusive != 1 && row.Is_CoreUnit == 0;
}

}  // namespace corvane
