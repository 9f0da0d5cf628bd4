/*
 * Converts between UTF-8, UTF-16 and UTF-32 with one decoder and one encoder. Decode steps over at
 * least one byte each time, so the loops over a text end even when it is malformed. IsValidUtf8
 * looks for the decoder's malformed mark itself, while the other readers go through NextCodePoint,
 * which replaces it. Everything written as UTF-8 passes through AppendUtf8.
 */
#include "platform/base/utf.h"

namespace corvane {
namespace {

constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Lies beyond the last code point and differs from U+FFFD, so a U+FFFD properly encoded in the
// text still counts as valid.
constexpr char32_t kMalformed = 0xFFFFFFFF;

bool IsScalar(char32_t c) {
    return c <= kLastCodePoint && (c < kFirstHighSurrogate || c > kLastSurrogate);
}

// A byte that breaks a sequence is not consumed and is read next as a lead byte: E2 82 41 gives
// one malformed mark, then "A".
char32_t Decode(std::string_view utf8, size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead >= 0xF8) return kMalformed;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps 5, 4 or 3 bits of the lead byte for 1, 2 or 3 following bytes. E2 82 AC
    // starts with 2, becomes 0x82 and ends as 0x20AC.
    char32_t codePoint = lead & (0x3F >> following);
    for (int i = 0; i < following; ++i) {
        if (position == utf8.size() || (utf8[position] & 0xC0) != 0x80) return kMalformed;
        codePoint = codePoint << 6 | (utf8[position++] & 0x3F);
    }
    // Refuses a code point written with more bytes than it needs: C0 80 decodes to 0, which is
    // below the 0x80 that two bytes require.
    constexpr char32_t kShortestForm[] = {0, 0x80, 0x800, kFirstSupplementary};
    return codePoint >= kShortestForm[following] && IsScalar(codePoint) ? codePoint : kMalformed;
}

size_t Utf16Units(char32_t codePoint) {
    return codePoint < kFirstSupplementary ? 1 : 2;
}

}  // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& position) {
    const char32_t codePoint = Decode(utf8, position);
    return codePoint == kMalformed ? kReplacementCharacter : codePoint;
}

void AppendUtf8(std::string& utf8, char32_t codePoint) {
    // Surrogates and values beyond the last code point have no UTF-8 form.
    if (!IsScalar(codePoint)) codePoint = kReplacementCharacter;
    const int following = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < kFirstSupplementary ? 2 : 3;
    constexpr char32_t kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    utf8 += static_cast<char>(kLeadBits[following] | codePoint >> (6 * following));
    for (int i = following - 1; i >= 0; --i) utf8 += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t position = 0; position < bytes.size();) {
        if (Decode(bytes, position) == kMalformed) return false;
    }
    return true;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string utf16;
    // Enough for the whole result, as no UTF-8 byte yields more than one UTF-16 unit.
    utf16.reserve(utf8.size());
    for (size_t position = 0; position < utf8.size();) {
        const char32_t codePoint = NextCodePoint(utf8, position);
        if (codePoint < kFirstSupplementary) {
            utf16 += static_cast<char16_t>(codePoint);
            continue;
        }
        // U+1F600 has the offset 0xF600: its upper bits, 0x3D, give D83D and its lower ten, 0x200,
        // give DE00.
        const char32_t offset = codePoint - kFirstSupplementary;
        utf16 += static_cast<char16_t>(kFirstHighSurrogate + (offset >> 10));
        utf16 += static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF));
    }
    return utf16;
}

std::u32string ToUtf32(std::string_view utf8) {
    std::u32string utf32;
    for (size_t position = 0; position < utf8.size();) utf32 += NextCodePoint(utf8, position);
    return utf32;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string utf8;
    utf8.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t codePoint = utf16[i];
        // The 0 that stands in after the last unit is no low surrogate, so a high one at the end
        // stays unpaired and AppendUtf8 replaces it.
        const char32_t next = i + 1 < utf16.size() ? utf16[i + 1] : 0;
        const bool isHigh = codePoint >= kFirstHighSurrogate && codePoint < kFirstLowSurrogate;
        if (isHigh && next >= kFirstLowSurrogate && next <= kLastSurrogate) {
            codePoint = kFirstSupplementary + ((codePoint - kFirstHighSurrogate) << 10) + (next - kFirstLowSurrogate);
            ++i;
        }
        AppendUtf8(utf8, codePoint);
    }
    return utf8;
}

std::string ToUtf8(std::u32string_view utf32) {
    std::string utf8;
    for (const char32_t codePoint : utf32) AppendUtf8(utf8, codePoint);
    return utf8;
}

// A malformed sequence counts as one unit, so the result equals the length of what ToUtf16 gives.
size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t position = 0; position < utf8.size();) units += Utf16Units(NextCodePoint(utf8, position));
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, size_t units) {
    for (size_t position = 0; position < utf8.size();) {
        const size_t start = position;
        const size_t needed = Utf16Units(NextCodePoint(utf8, position));
        // Compared before subtracting, so `units` cannot wrap below 0. With 2 units, "a" followed
        // by U+1F600 gives "a": one unit is left and two are needed.
        if (needed > units) return utf8.substr(0, start);
        units -= needed;
    }
    return utf8;
}

}  // namespace corvane
