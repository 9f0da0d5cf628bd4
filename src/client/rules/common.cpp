/*
 * Keeps what the shared rules stand on: the bound account store and game tables, the colour tags,
 * the random generator and the log file. The bindings are plain pointers that own nothing, so an
 * owner must call ForgetStore before it goes away. Tables and Store fail through Require while
 * theirs is unbound; HasStore lets a caller ask first.
 */
#include "client/rules/common.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "client/datastore/data_manager.h"
#include "client/tables/model/game_tables.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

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
    // The store is itself the game tables, so one object fills both bindings. A later BindTables
    // replaces only the tables.
    BoundTables() = &store;
}

const DataManager& Common::Store() {
    const DataManager* store = BoundStore();
    Require(store != nullptr, "the rules ask about the account before the data store is bound to them");
    return *store;
}

void Common::ForgetStore(const DataManager& store) {
    // Each binding is compared on its own, so dropping an old store leaves a newer one, or tables
    // bound separately, in place.
    if (BoundStore() == &store) BoundStore() = nullptr;
    if (BoundTables() == &store) BoundTables() = nullptr;
}

bool Common::HasStore() {
    return BoundStore() != nullptr;
}

void Common::BindTables(const GameTables& tables) {
    BoundTables() = &tables;
}

const GameTables& Common::Tables() {
    const GameTables* tables = BoundTables();
    Require(tables != nullptr, "the rules are used before the game tables are bound to them");
    return *tables;
}

namespace {

// "[c][RRGGBBAA]", the toolkit's colour markup.
std::string ColorTag(Color color) {
    std::string tag = "[c][";
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // Rounded, then clamped to a byte, so each channel gives exactly two digits: 0.5 becomes
        // 127.5, then 128, "80"; 1.2 becomes 306, then 255, "FF".
        const long byte = std::clamp(std::lround(channel * 255.0f), 0L, 255L);
        tag += fmt::format("{:02X}", byte);
    }
    return tag + "]";
}

}  // namespace

void Common::InitColor() {
    if (colorDatabase) return;
    MakeColor table = MakeColor::Load();
    // The list is stored only when it has entries, so after a failed load the next call tries
    // again.
    if (table.items.empty()) {
        LogWarning("No colour list \"{}\" is built in; the colour tags keep their own colours", MakeColor::kResource);
        return;
    }
    colorDatabase = std::move(table);
    const std::pair<std::string*, std::string_view> tags[] = {
        {&COLOR_RED, "COLOR_RED"},       {&COLOR_WHITE, "COLOR_WHITE"}, {&COLOR_BLUE, "COLOR_BLUE"},
        {&COLOR_GREY, "COLOR_GREY"},     {&COLOR_GREEN, "COLOR_GREEN"}, {&COLOR_BLUEGRAY, "COLOR_BLUEGRAY"},
        {&COLOR_NORMAL, "COLOR_NORMAL"}, {&COLOR_VALUE, "COLOR_VALUE"},
    };
    for (const auto& [tag, name] : tags) *tag = ColorTag(colorDatabase->GetColor(name));
}

std::string Common::GetColor(std::string_view name) {
    return colorDatabase ? ColorTag(colorDatabase->GetColor(name)) : COLOR_NORMAL;
}

// Seeded from the clock at the first call and shared from then on, so each draw, such as those of
// Shuffle, advances the sequence for later callers.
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
    // All lines carry the one time of writing, not the time they were added. They stay in the
    // list, so a later call writes them again along with any new ones.
    for (const std::string& line : *IsLogString) text += stamp + " " + line + "\n";
    WriteFile(dataFolder / "Log" / "log.txt", text);
}

}  // namespace corvane
