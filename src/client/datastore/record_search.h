// The first or last record of a list that passes a test, or none: the store's most common question.
#pragma once

#include <algorithm>

#include "platform/base/shared.h"

namespace corvane {

template <class T, class Test>
Shared<T> FirstWhere(const Records<T>& records, Test test) {
    const auto found = std::find_if(records.begin(), records.end(), test);
    return found == records.end() ? nullptr : *found;
}

template <class T, class Test>
Shared<T> LastWhere(const Records<T>& records, Test test) {
    const auto found = std::find_if(records.rbegin(), records.rend(), test);
    return found == records.rend() ? nullptr : *found;
}

}  // namespace corvane
