#include "client/rules/common.h"

#include <chrono>

#include "client/tables/model/game_tables.h"
#include "platform/base/error.h"

namespace corvane {
namespace {

const GameTables*& BoundTables() {
    static const GameTables* tables = nullptr;
    return tables;
}

}  // namespace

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

bool Common::IsEnableLobbyBgChange(int masterViewType) {
    // The random master modes choose the background themselves.
    return masterViewType != 1 && masterViewType != 4 && masterViewType != 5;
}

}  // namespace corvane
