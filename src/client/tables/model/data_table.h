// One game table: its rows in stored order, found by key or by a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/shared.h"

namespace corvane {

// Gives the place of a key among the keys added. The texts must outlive it.
class KeyIndex {
public:
    void Reserve(size_t count);
    // False when the key is there already.
    bool Add(std::string_view key);
    std::optional<size_t> Find(std::string_view key) const;

private:
    size_t SlotOf(std::string_view key) const;

    std::vector<std::string_view> _keys;
    std::vector<uint32_t> _slots;  // open addressing: a place plus one, or 0 while free
};

template <class Row>
class DataTable {
public:
    using RowType = Row;

    // Fails when the key is taken. A row's key must not change afterwards.
    void Add(Shared<Row> row) {
        if (!_index.Add(row->Key)) Fail("{} has the key '{}' twice", Name(), row->Key);
        _rows.push_back(std::move(row));
    }
    void Reserve(size_t count) {
        _rows.reserve(count);
        _index.Reserve(count);
    }

    // The row under the key, or none.
    Shared<Row> Find(std::string_view key) const {
        const std::optional<size_t> place = _index.Find(key);
        return place ? _rows[*place] : nullptr;
    }
    bool Contains(std::string_view key) const { return _index.Find(key).has_value(); }

    template <class Test>
    Shared<Row> First(Test test) const {
        for (const Shared<Row>& row : _rows) {
            if (test(*row)) return row;
        }
        return nullptr;
    }
    template <class Test>
    Shared<Row> Last(Test test) const {
        const Records<Row> found = Where(test);
        return found.empty() ? nullptr : found.back();
    }
    template <class Test>
    Records<Row> Where(Test test) const {
        Records<Row> found;
        for (const Shared<Row>& row : _rows) {
            if (test(*row)) found.push_back(row);
        }
        return found;
    }
    // The only row that passes, or none; fails when several do.
    template <class Test>
    Shared<Row> AtMostOne(Test test) const {
        const Records<Row> found = Where(test);
        if (found.size() > 1) Fail("{} has {} rows where one was looked for", Name(), found.size());
        return found.empty() ? nullptr : found.front();
    }
    template <class Test>
    Shared<Row> ExactlyOne(Test test) const {
        Shared<Row> row = AtMostOne(test);
        if (!row) Fail("{} lacks a row that must exist", Name());
        return row;
    }

    const Records<Row>& Rows() const { return _rows; }
    size_t size() const { return _rows.size(); }
    bool empty() const { return _rows.empty(); }
    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

    static std::string Name() { return ReadableTypeName(typeid(Row).name()); }

private:
    Records<Row> _rows;
    KeyIndex _index;
};

}  // namespace corvane
