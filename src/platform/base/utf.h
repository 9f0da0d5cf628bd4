// Conversions between UTF-8, which every std::string holds, and the other encodings. Malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads the code point at `position` (which must be inside the text) and steps over it.
char32_t NextCodePoint(std::string_view utf8, size_t& position);
void AppendUtf8(std::string& utf8, char32_t codePoint);
bool IsValidUtf8(std::string_view bytes);

std::u16string ToUtf16(std::string_view utf8);
std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
std::string ToUtf8(std::u32string_view utf32);

// The length in UTF-16 units: the measure of the wire protocols and of every limit on names and messages.
size_t Utf16Length(std::string_view utf8);
// The longest start of the text that has at most that many UTF-16 units; never cuts a character.
std::string_view Utf16Prefix(std::string_view utf8, size_t units);

}  // namespace corvane
