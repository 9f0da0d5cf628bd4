// Reading the numbers that the tables keep as texts.
#pragma once

#include <string_view>

namespace corvane {

// A rate or value column as a single-precision real. An empty text is 0; so is one that is no number, which is a fault
// of the tables and is logged, so that one bad cell cannot abandon a whole update.
float TableReal(std::string_view text);

}  // namespace corvane
