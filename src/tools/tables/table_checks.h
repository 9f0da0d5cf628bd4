// What the game's code takes for granted of its tables, checked when the store is built: a grid with a hole, a key
// that names no row or a list shorter than its partner would otherwise surface as a fault on some screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "client/tables/model/data_table.h"
#include "platform/base/date_time.h"

namespace corvane {

struct CorvaneTable;
struct CvShopTableManager;

// The faults found, each naming the table, the row's key and the column.
class TableProblems {
public:
    template <class Row, class... Args>
    void Add(const DataTable<Row>& /*table*/, std::string_view key, std::string_view column,
             fmt::format_string<Args...> format, Args&&... args) {
        AddLine(DataTable<Row>::Name(), key, column, fmt::format(format, std::forward<Args>(args)...));
    }
    void AddLine(std::string_view table, std::string_view key, std::string_view column, std::string_view problem);

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
};

// `today` is the build's date: attendance and the endless-war seasons must cover it.
std::vector<std::string> CheckTables(const CorvaneTable& store, const CvShopTableManager& shop, DateTime today);

// The checks by topic, each adding what it finds.
void CheckGeneralTables(const CorvaneTable& store, DateTime today, TableProblems& problems);
void CheckCharacterTables(const CorvaneTable& store, TableProblems& problems);
void CheckItemTables(const CorvaneTable& store, TableProblems& problems);
void CheckSkillTables(const CorvaneTable& store, TableProblems& problems);
void CheckStageTables(const CorvaneTable& store, DateTime today, TableProblems& problems);
void CheckStoryTables(const CorvaneTable& store, TableProblems& problems);
void CheckEnumerations(const CorvaneTable& store, const CvShopTableManager& shop, TableProblems& problems);
void CheckShopTables(const CorvaneTable& store, const CvShopTableManager& shop, TableProblems& problems);

}  // namespace corvane
