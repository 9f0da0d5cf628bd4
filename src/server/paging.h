// Cuts a list into the pages that the client asks for: ascending by a key, starting after the last key it holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "server/world_error.h"

namespace corvane {

// Pages hold at most this many, whatever the client asks.
inline constexpr int kLargestPage = 50;

struct PageRequest {
    bool first = true;
    uint64_t after = 0;  // ignored on the first page
    int size = 0;
};

template <class Request>
PageRequest PageOf(const Request& request, uint64_t after) {
    Demand(request.Offset >= 1 && request.Offset <= kLargestPage, WorldError::Malformed,
           "the page size is out of range");
    return {request.IsFirst != 0, after, request.Offset};
}

// `list` must be ascending by `key`.
template <class List, class Key>
List TakePage(const List& list, const PageRequest& page, Key key) {
    auto start = list.begin();
    if (!page.first) {
        start = std::ranges::find_if(list,
                                     [&](const auto& entry) { return static_cast<uint64_t>(key(entry)) > page.after; });
    }
    const auto left = static_cast<size_t>(list.end() - start);
    return List(start, start + static_cast<std::ptrdiff_t>(std::min(left, static_cast<size_t>(page.size))));
}

}  // namespace corvane
