// What mending a hurt character between two waves costs: a field repair kit and, for each resource, the character's
// repair cost per missing point of HP, scaled by the battle's cost rate and his grade's repair ratio. The sortie's
// squad screen shows it and the battle server charges it, from this one reckoning.
#pragma once

#include <cstdint>

namespace corvane {

class GameTables;
struct Table_PC;

struct FieldRepairCost {
    int metal = 0;
    int power = 0;
    int nutrient = 0;
};

// One resource's share, cut toward zero; the ratio is read at single precision, as the tables give it.
int FieldRepairNeed(int cost, int missingHp, double rate, float ratio);
// For a character of that row and grade who misses that much HP.
FieldRepairCost FieldRepairCostOf(const GameTables& tables, const Table_PC& pc, int grade, int missingHp);

}  // namespace corvane
