// Builds the table store from its sources: a folder (content/tables) with one JSON file per table, named after the
// table's row ("Table_PC.json"), or a folder of that name whose files are read in name order (docs/content.md).
//
// The builder translates the text columns through Table_Localization, gives every character its default skin, and
// fails on the first fault, naming the table, the row's key and the column.
#pragma once

#include <string>

#include "client/tables/model/table_store.h"
#include "platform/base/files.h"
#include "platform/base/shared.h"

namespace corvane {

// The tables as built: the store, and the shop's catalogue, which the world server hands out instead.
struct BuiltTables {
    Shared<CorvaneTable> Store;
    Shared<CvShopTableManager> Shop;
};

BuiltTables BuildTables(const Path& sourceFolder);

// The catalogue as the world server sends it: {"Table_Shop": [...], "Table_ExShop": [...]}.
std::string BuildShopCatalogue(const CvShopTableManager& shop);

// "CvJson.js": a character-book row and a troop row, which the game takes when it finds those tables empty.
std::string BuildSideFile(const CorvaneTable& store);

}  // namespace corvane
