// A map that is enumerated in insertion order and looked up by hash. Entries never move: references and iterators stay
// valid until their own entry is erased.
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/error.h"

namespace corvane {

// Keeps the entries in a list, which gives the order and the fixed addresses, and a hash index
// from each key to its place in that list. Insertions all go through try_emplace and removals
// through erase or clear, so both containers hold the same keys. With string keys the index views
// the characters stored in the list entry, so an entry must be in the list before it is indexed
// and must leave the index before it is destroyed.
template <class K, class V>
class OrderedMap {
    // The index of a string map views the keys in the entries, so any kind of string finds them without a copy.
    using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }
    // Built anew entry by entry, because a copied index would still point into the other map's
    // list.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Add(key, value);
    }
    // Moving a list keeps its nodes, so the iterators and views in the moved index stay good.
    OrderedMap(OrderedMap&&) = default;
    // The copy is complete before this map changes, so a failed copy leaves it as it was, and
    // assigning a map to itself works.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const KeyView& key) const { return _index.contains(key); }

    iterator find(const KeyView& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }
    const_iterator find(const KeyView& key) const { return const_cast<OrderedMap&>(*this).find(key); }

    // A missing key is a checked error.
    V& at(const KeyView& key) {
        V* value = Find(key);
        if (!value) FailOnKey("is missing from", key);
        return *value;
    }
    const V& at(const KeyView& key) const { return const_cast<OrderedMap&>(*this).at(key); }

    // Adds a default value when the key is missing, so even a read can grow the map. Find and
    // GetOr look without adding.
    V& operator[](const KeyView& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const KeyView& key, Args&&... args) {
        // A key already present keeps its value, and the arguments go unused.
        if (const iterator found = find(key); found != end()) return {found, false};
        // Key and value are constructed in place, so V itself need be neither copyable nor
        // movable.
        const iterator added = _entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                                std::forward_as_tuple(std::forward<Args>(args)...));
        // Indexed by the entry's own key, not by the caller's `key`, whose characters may not
        // outlive the call.
        _index.emplace(added->first, added);
        return {added, true};
    }

    iterator erase(const_iterator position) {
        // This must come first: it hashes the key that the next line destroys. `position` must not
        // be end().
        _index.erase(position->first);
        return _entries.erase(position);
    }
    size_t erase(const KeyView& key) {
        const iterator found = find(key);
        if (found == end()) return 0;
        erase(found);
        return 1;
    }
    void clear() {
        _index.clear();
        _entries.clear();
    }
    // Sizes the hash table only; list entries are still allocated one at a time.
    void reserve(size_t count) { _index.reserve(count); }

    // A key that is already there is a checked error.
    V& Add(const KeyView& key, V value) {
        const auto [entry, added] = try_emplace(key, std::move(value));
        if (!added) FailOnKey("is already in", key);
        return entry->second;
    }

    // Null when absent.
    V* Find(const KeyView& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &found->second->second;
    }
    const V* Find(const KeyView& key) const { return const_cast<OrderedMap&>(*this).Find(key); }

    // Returns a copy, so later edits of the entry do not show in it.
    V GetOr(const KeyView& key, V fallback = {}) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const value_type& entry : _entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(size());
        for (const value_type& entry : _entries) values.push_back(entry.second);
        return values;
    }

    // Order counts: the same entries inserted in a different order compare unequal.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    [[noreturn]] static void FailOnKey(std::string_view problem, const KeyView& key) {
        // Chooses how the key can be printed: an enumerator as its number, arithmetic and string
        // keys as they are, and other types not at all.
        if constexpr (std::is_enum_v<K>) {
            Fail("Key {} {} the map", static_cast<long long>(key), problem);
        } else if constexpr (std::is_arithmetic_v<K> || std::is_same_v<K, std::string>) {
            Fail("Key {} {} the map", key, problem);
        } else {
            Fail("A key {} the map", problem);
        }
    }

    std::list<value_type> _entries;
    std::unordered_map<KeyView, iterator> _index;
};

}  // namespace corvane
