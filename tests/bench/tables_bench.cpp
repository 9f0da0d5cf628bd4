// What loading the game's tables costs: the store is read once, when the title screen has its bundles.
#include <benchmark/benchmark.h>

#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"

namespace corvane {
namespace {

constexpr int kRows = 50'000;

// Rows filled the way authored ones are: short keys and names, a few list entries.
template <class Row>
Shared<Row> SampleRow(int number) {
    Shared<Row> row = MakeShared<Row>();
    ForEachField(*row, [&](std::string_view name, auto& column) {
        using T = std::remove_cvref_t<decltype(column)>;
        if constexpr (std::is_arithmetic_v<T>) {
            column = static_cast<T>(number % 97);
        } else if constexpr (std::same_as<T, std::string>) {
            column = fmt::format("{}_{}", name.substr(0, 8), number);
        } else {
            column.resize(2);
        }
    });
    return row;
}

// The rows go to the tables in the proportions of a whole game: most are conversation lines and skill levels.
std::string GameSizedStore() {
    CorvaneTable store;
    int number = 0;
    const auto fill = [&](auto& table, int count) {
        using Row = typename std::remove_cvref_t<decltype(table)>::RowType;
        for (int i = 0; i < count; ++i, ++number) {
            store.AddRow(table, SampleRow<typename StoredRow<Row>::Type>(number));
        }
    };
    CvTableManager& tables = store._TableManager;
    fill(tables._Table_DialogScript, 20'000);
    fill(tables._Table_Localization, 8'000);
    fill(tables._Table_SkillLevel, 5'000);
    fill(tables._Table_BuffEffect, 2'000);
    fill(tables._Table_MapStage, 1'000);
    fill(tables._Table_LoginReward, 4'000);
    const int rest = kRows - number;
    int tablesLeft = 0;
    ForEachField(tables, [&](std::string_view, auto& table) { tablesLeft += table.empty() ? 1 : 0; });
    const int each = rest / tablesLeft;
    ForEachField(tables, [&](std::string_view, auto& table) {
        if (table.empty()) fill(table, --tablesLeft == 0 ? kRows - number : each);
    });
    return store.Encode();
}

void LoadTables(benchmark::State& state) {
    const std::string bytes = GameSizedStore();
    GameTables tables;
    for (auto _ : state) {
        tables.LoadStore(bytes);
        benchmark::DoNotOptimize(tables.GetTableChapterStage("MapStage_0"));
    }
    state.counters["rows"] = kRows;
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(LoadTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
