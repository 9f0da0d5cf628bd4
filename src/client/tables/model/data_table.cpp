#include "client/tables/model/data_table.h"

#include <bit>
#include <functional>

namespace corvane {

void KeyIndex::Reserve(size_t count) {
    // At least half of the slots stay free, which keeps probes short and makes every probe end.
    if (count * 2 <= _slots.size()) return;
    _slots.assign(std::bit_ceil(count * 2), 0);
    _keys.reserve(_slots.size() / 2);
    for (size_t place = 0; place < _keys.size(); ++place) {
        _slots[SlotOf(_keys[place])] = static_cast<uint32_t>(place + 1);
    }
}

bool KeyIndex::Add(std::string_view key) {
    Reserve(_keys.size() + 1);
    uint32_t& slot = _slots[SlotOf(key)];
    if (slot != 0) return false;
    _keys.push_back(key);
    slot = static_cast<uint32_t>(_keys.size());
    return true;
}

std::optional<size_t> KeyIndex::Find(std::string_view key) const {
    const uint32_t slot = _slots.empty() ? 0 : _slots[SlotOf(key)];
    if (slot == 0) return std::nullopt;
    return slot - 1;
}

// The slot that holds the key, or the free one where it belongs.
size_t KeyIndex::SlotOf(std::string_view key) const {
    const size_t mask = _slots.size() - 1;
    size_t slot = std::hash<std::string_view>()(key) & mask;
    while (_slots[slot] != 0 && _keys[_slots[slot] - 1] != key) slot = (slot + 1) & mask;
    return slot;
}

}  // namespace corvane
