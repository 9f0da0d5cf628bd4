#include "client/rules/common.h"

#include <chrono>

#include "client/app/game_option.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/game_tables.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

namespace corvane {
namespace {

const GameTables*& BoundTables() {
    static const GameTables* tables = nullptr;
    return tables;
}

const DataManager*& BoundStore() {
    static const DataManager* store = nullptr;
    return store;
}

}  // namespace

void Common::BindStore(const DataManager& store) {
    BoundStore() = &store;
    BoundTables() = &store;
}

const DataManager& Common::Store() {
    const DataManager* store = BoundStore();
    Require(store != nullptr, "the rules ask about the account before the data store is bound to them");
    return *store;
}

void Common::BindTables(const GameTables& tables) {
    BoundTables() = &tables;
}

const GameTables& Common::Tables() {
    const GameTables* tables = BoundTables();
    Require(tables != nullptr, "the rules are used before the game tables are bound to them");
    return *tables;
}

std::string Common::GetColor(std::string_view) {
    // No colour list is loaded in this build, so every name reads as the normal colour.
    return COLOR_NORMAL;
}

std::mt19937& Common::Random() {
    static std::mt19937 generator(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

std::string Common::GenerateRandomId(int) {
    return {};
}

void Common::CreateLogFile(const std::filesystem::path& dataFolder, const Clock& clock) {
    if (!IsLogString) return;
    // A 12-hour clock without the half of the day, as the support team reads these files.
    const std::string stamp = ToString(clock.LocalNow(), "yyyyMMdd hh:mm:ss");
    std::string text;
    for (const std::string& line : *IsLogString) text += stamp + " " + line + "\n";
    WriteFile(dataFolder / "Log" / "log.txt", text);
}

bool Common::IsEnableLobbyBgChange(int masterViewType) {
    // The random master modes choose the background themselves.
    return masterViewType != 1 && masterViewType != 4 && masterViewType != 5;
}

bool Common::IsEnableLobbyBgChange() {
    return IsEnableLobbyBgChange(GameOption::MasterViewType);
}

}  // namespace corvane
