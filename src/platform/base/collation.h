// The order of names under the Korean collation rules: Hangul before Latin; by letter first, then by accent and case.
#pragma once

#include <string_view>

namespace corvane {

// -1, 0 or 1.
int CompareText(std::string_view a, std::string_view b);

}  // namespace corvane
