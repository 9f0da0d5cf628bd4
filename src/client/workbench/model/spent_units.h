// Which units may be used up, as the material of a max enchant or by disassembly: the workbench and the warehouse list
// only these, and the world server refuses the others, by this one rule.
#pragma once

namespace corvane {

struct PCInfo;
struct Table_PC;

// What the account knows of a unit beyond its own record.
struct UnitStanding {
    bool lobbyCharacter = false;
    bool linkedAsCore = false;  // it fills another unit's core position
    bool holdsCore = false;
    bool inSquad = false;
    bool exploring = false;
    bool repairing = false;
};

namespace SpentUnits {

// Not a locked unit, an equipped one (a core position counts), a core unit, a starter still as it was first gained,
// nor one the account keeps busy; `row` is the unit's row, or null where the tables have none.
bool MayBeConsumed(const PCInfo& unit, const Table_PC* row, const UnitStanding& standing);

}  // namespace SpentUnits
}  // namespace corvane
