/*
 * Tests the unit's own record first, then its table row, then what the account reports of it; the
 * first refusal ends the check.
 */
#include "client/workbench/model/spent_units.h"

#include "client/tables/model/character_rows.h"
#include "client/webapi/model/character_records.h"

namespace corvane::SpentUnits {

bool MayBeConsumed(const PCInfo& unit, const Table_PC* row, const UnitStanding& standing) {
    if (unit.IsLock != 0 || !unit.PCEquipSlotList.empty()) return false;
    // Without a row this test is skipped, so the record and the standing alone decide.
    if (row && (row->Is_CoreUnit != 0 || (row->IsStarterSquad == 1 && unit.IsFirstGainPC == 1))) return false;
    return !standing.lobbyCharacter && !standing.linkedAsCore && !standing.holdsCore && !standing.inSquad &&
           !standing.exploring && !standing.repairing;
}

}  // namespace corvane::SpentUnits
