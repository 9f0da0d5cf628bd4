// A base for components that a system visits all together, such as renderers and colliders.
#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "platform/engine/core/component.h"

namespace corvane {

template <class T>
class Listed : public Component {
public:
    ~Listed() override { Unlist(); }

    // The enabled ones on active objects, oldest first. Loop over it only while nothing is switched on or off.
    static auto Running() {
        return std::views::transform(List(), [](Listed* entry) { return static_cast<T*>(entry); });
    }

    // An override of either must call these.
    void OnEnable() override { List().insert(Place(), this); }
    void OnDisable() override { Unlist(); }

private:
    static std::vector<Listed*>& List() {
        // Never freed: components may outlive every other static.
        static auto& list = *new std::vector<Listed*>;
        return list;
    }
    auto Place() const { return std::ranges::lower_bound(List(), _serial, {}, &Listed::_serial); }
    void Unlist() {
        if (const auto place = Place(); place != List().end() && *place == this) List().erase(place);
    }

    static inline uint64_t _nextSerial = 0;
    uint64_t _serial = _nextSerial++;
};

}  // namespace corvane
