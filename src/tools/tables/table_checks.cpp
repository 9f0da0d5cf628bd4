/*
 * Runs the topic checks one after another over a built store. They all append to one
 * TableProblems, so the returned lines follow the order of the calls. AddLine leaves out an empty
 * key or column, giving lines such as "Table_PC 'CharAbc_N' Key: has no Table_EquipSlot row".
 */
#include "tools/tables/table_checks.h"

#include "client/tables/model/table_store.h"

namespace corvane {

void TableProblems::AddLine(std::string_view table, std::string_view key, std::string_view column,
                            std::string_view problem) {
    std::string line(table);
    if (!key.empty()) line += fmt::format(" '{}'", key);
    if (!column.empty()) line += fmt::format(" {}", column);
    _lines.push_back(fmt::format("{}: {}", line, problem));
}

std::vector<std::string> CheckTables(const CorvaneTable& store, const CvShopTableManager& shop, DateTime today) {
    TableProblems problems;
    CheckEnumerations(store, shop, problems);
    CheckGeneralTables(store, today, problems);
    CheckCharacterTables(store, problems);
    CheckItemTables(store, problems);
    CheckSkillTables(store, problems);
    CheckStageTables(store, today, problems);
    CheckStoryTables(store, problems);
    CheckShopTables(store, shop, problems);
    return problems.Lines();
}

}  // namespace corvane
