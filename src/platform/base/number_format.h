// The number patterns behind Format and ToString; format.h describes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

std::string FormatNumber(int64_t number, std::string_view pattern);
std::string FormatNumber(uint64_t number, std::string_view pattern);
std::string FormatNumber(float number, std::string_view pattern);
std::string FormatNumber(double number, std::string_view pattern);

}  // namespace corvane
