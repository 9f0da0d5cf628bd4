// The "tables" command of the content compiler: the table sources in, "data.bin" and "CvJson.js" out, with the shop's
// catalogue beside them for the local world server.
#pragma once

#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/files.h"

namespace CLI {
class App;
}

namespace corvane {

inline constexpr char kShopCatalogueFile[] = "ShopCatalogue.json";

// Builds and checks the store, and writes it only when nothing is wrong. Answers the faults found, one a line.
std::vector<std::string> CompileTables(const Path& sourceFolder, const Path& outFolder, DateTime today);

void AddTablesCommand(CLI::App& app);

}  // namespace corvane
