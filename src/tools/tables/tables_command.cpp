/*
 * Turns a folder of table sources into three output files, or into a list of faults. The callback
 * hands both paths and the current time to CompileTables, which builds, checks and only then
 * writes. Whatever list comes back goes to stderr, and a nonempty one ends the command with exit
 * code 1.
 */
#include "tools/tables/tables_command.h"

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "client/tables/model/game_tables.h"
#include "platform/base/clock.h"
#include "tools/tables/store_builder.h"
#include "tools/tables/table_checks.h"

namespace corvane {

std::vector<std::string> CompileTables(const Path& sourceFolder, const Path& outFolder, DateTime today) {
    BuiltTables built;
    try {
        built = BuildTables(sourceFolder, today);
    } catch (const CheckedError& error) {
        // Without a finished build there is nothing to check, so this message is the only fault
        // reported.
        return {error.what()};
    }
    std::vector<std::string> problems = CheckTables(*built.Store, *built.Shop, today);
    if (!problems.empty()) return problems;
    WriteFile(outFolder / GameTables::kStoreFile, built.Store->Encode());
    WriteFile(outFolder / GameTables::kSideFile, BuildSideFile(*built.Store));
    WriteFile(outFolder / kShopCatalogueFile, BuildShopCatalogue(*built.Shop));
    return {};
}

void AddTablesCommand(CLI::App& app) {
    CLI::App* command = app.add_subcommand("tables", "Builds data.bin and CvJson.js from the table sources");
    // Shared with the callback because parsing fills and reads the strings after this function has
    // returned.
    auto source = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    command->add_option("SOURCE_DIR", *source, "The folder of table sources, such as content/tables")->required();
    command->add_option("OUT_DIR", *out, "Where data.bin and CvJson.js go")->required();
    command->callback([source, out] {
        std::vector<std::string> problems;
        try {
            problems = CompileTables(*source, *out, SystemClock().UtcNow());
        } catch (const CheckedError& error) {
            // Reached by a CheckedError thrown after the build, which CompileTables does not catch
            // itself.
            problems = {error.what()};
        }
        for (const std::string& problem : problems) fmt::print(stderr, "{}\n", problem);
        if (!problems.empty()) throw CLI::RuntimeError(fmt::format("{} fault(s) in the tables", problems.size()), 1);
    });
}

}  // namespace corvane
