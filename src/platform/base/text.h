// Everyday operations on UTF-8 text. Case and blanks are those of ASCII.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class EmptyPieces { Keep, Skip };

// With empty pieces kept, an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
// The pieces between runs of blanks.
std::vector<std::string> SplitWords(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

// These return views into their argument.
std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimStart(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kBlanks);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace corvane
