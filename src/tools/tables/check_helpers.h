// Small tests that the table checks share.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/data_table.h"
#include "client/tables/model/enums.h"
#include "tools/tables/table_checks.h"

namespace corvane {

struct CvTableManager;

// A key or cell written as a plain decimal integer: "12", not "012", "+12" or "12.0".
bool IsDecimalInteger(std::string_view text);
// A text that the game formats with one argument, {0}.
bool IsFormatText(std::string_view text);
// The tuning value of a type, when exactly one row has it (a check of its own reports the others).
std::optional<int> GlobalValue(const CvTableManager& tables, GLOBAL_VALUE_TYPE type);
// A key of equipment, a consumable or a material.
bool IsItem(const CvTableManager& tables, std::string_view key);

// Reports `value` unless it is the key of a row of `target`; `allowed` lists the texts that mean "none".
template <class Row, class Target>
void RequireKey(TableProblems& problems, const DataTable<Row>& table, std::string_view key, std::string_view column,
                std::string_view value, const DataTable<Target>& target,
                std::initializer_list<std::string_view> allowed = {}) {
    for (const std::string_view none : allowed) {
        if (value == none) return;
    }
    if (!target.Contains(value)) problems.Add(table, key, column, "'{}' names no {} row", value, target.Name());
}

template <class Row, class Target>
void RequireKeys(TableProblems& problems, const DataTable<Row>& table, std::string_view key, std::string_view column,
                 const std::vector<std::string>& values, const DataTable<Target>& target,
                 std::initializer_list<std::string_view> allowed = {}) {
    for (const std::string& value : values) RequireKey(problems, table, key, column, value, target, allowed);
}

// Reports each entry of `items` that names no item; `allowed` lists the texts that mean "none".
template <class Row>
void RequireItems(TableProblems& problems, const CvTableManager& tables, const DataTable<Row>& table,
                  std::string_view key, std::string_view column, const std::vector<std::string>& items,
                  std::initializer_list<std::string_view> allowed = {}) {
    for (const std::string& item : items) {
        if (std::ranges::find(allowed, item) == allowed.end() && !IsItem(tables, item))
            problems.Add(table, key, column, "'{}' names no item", item);
    }
}

// A table keyed by a level written as text holds "1", "2", ... in stored order: its lookups read each key as a
// number, and the last key is the highest level.
template <class Row>
void RequireLevelKeysFromOne(TableProblems& problems, const DataTable<Row>& table) {
    for (size_t place = 0; place < table.size(); ++place) {
        const std::string level = std::to_string(place + 1);
        const std::string& key = table.Rows()[place]->Key;
        if (key != level) problems.Add(table, key, "Key", "must be level {}: the levels count from 1 in order", level);
    }
}

template <class Row, class A, class B>
void RequireSameLength(TableProblems& problems, const DataTable<Row>& table, std::string_view key,
                       std::string_view column, const std::vector<A>& list, std::string_view partnerColumn,
                       const std::vector<B>& partner) {
    if (list.size() != partner.size()) {
        problems.Add(table, key, column, "holds {} entries where {} holds {}", list.size(), partnerColumn,
                     partner.size());
    }
}

template <class Row>
void RequireRange(TableProblems& problems, const DataTable<Row>& table, std::string_view key, std::string_view column,
                  int value, int lowest, int highest) {
    if (value < lowest || value > highest)
        problems.Add(table, key, column, "{} is not from {} to {}", value, lowest, highest);
}

// Reports each key of `expected` that no row has, and each that several have.
template <class Row, class Key, class KeyOf>
void RequireEachOnce(TableProblems& problems, const DataTable<Row>& table, const std::vector<Key>& expected,
                     KeyOf keyOf, std::string_view what) {
    if (table.empty() && !expected.empty()) {
        return problems.Add(table, "", "", "is empty, where it needs a row for each {}", what);
    }
    for (const Key& wanted : expected) {
        const size_t count =
            std::ranges::count_if(table, [&](const Shared<Row>& row) { return keyOf(*row) == wanted; });
        if (count != 1) problems.Add(table, "", "", "{} rows for {} {}, where one is needed", count, what, wanted);
    }
}

}  // namespace corvane
