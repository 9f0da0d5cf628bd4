// Builds the table store from its sources: a folder (content/tables) with one JSON file per table, named after the
// table's row ("Table_PC.json"), or a folder of that name whose files are read in name order (docs/content.md).
//
// The builder translates the text columns through Table_Localization, gives every character its default skin, and
// fails on the first fault, naming the table, the row's key and the column. The same row steps also load one JSON
// document of tables, with or without the translation and the extras.
#pragma once

#include <string>

#include "client/tables/model/table_store.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/shared.h"

namespace corvane {

// The tables as built: the store, and the shop's catalogue, which the world server hands out instead.
struct BuiltTables {
    Shared<CorvaneTable> Store;
    Shared<CvShopTableManager> Shop;
};

// `today` is the day of the build; generated rows see its year as `build_year` (row_generator.h).
BuiltTables BuildTables(const Path& sourceFolder, DateTime today);

// The same steps over one JSON document, {"Table_PC": [rows], ...}, into `store`: members in document order, each row
// translated through the Table_Localization rows added before it; a member that names no table is skipped.
void LoadJsonFile(CorvaneTable& store, std::string_view text);
// The English text of the translation row under the key, or the key itself.
std::string GetLocalization(const CorvaneTable& store, std::string_view key);
// The tables alone from such a document in a file: rows as written, with no translation, skins or client tables.
void LoadJsonFile(CvTableManager& tables, const Path& file);
void LoadJsonFile(CvShopTableManager& shop, const Path& file);

// The catalogue as the world server sends it: {"Table_Shop": [...], "Table_ExShop": [...]}.
std::string BuildShopCatalogue(const CvShopTableManager& shop);

// "CvJson.js": a character-book row and a troop row, which the game takes when it finds those tables empty.
std::string BuildSideFile(const CorvaneTable& store);

}  // namespace corvane
