/*
 * Holds the conversions of texts and dates that need more than a plain copy of bytes. The reader
 * cuts each value off the front of its view and throws when too few bytes are left, while the
 * writer appends to its string. Both apply the same date limits.
 */
#include "platform/base/binary.h"

#include <cmath>
#include <limits>

#include "platform/base/utf.h"

namespace corvane {
namespace {

// 1899-12-30, and the days around it that fall within the years 100 to 9999.
constexpr DateTime kDayZero = DateTime::FromUnixSeconds(-2'209'161'600);
constexpr double kDayBeforeFirst = -657'435;
constexpr double kDayAfterLast = 2'958'466;

void UnescapeLineBreaks(std::string& text) {
    // The backslash has no escape of its own: of two backslashes and an n, the first stays and the
    // other two characters become the break.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, 1, '\n');
    }
}

}  // namespace

std::string EncodeUtf16Le(std::string_view utf8) {
    const std::u16string units = ToUtf16(utf8);
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

std::string DecodeUtf16Le(std::string_view bytes) {
    // Nearly every text is a table key, which only needs narrowing.
    std::string text(bytes.size() / 2, '\0');
    char* narrowed = text.data();
    char16_t seenBits = 0;
    for (size_t i = 0, count = text.size(); i < count; ++i) {
        char16_t unit;
        // Copied through memcpy because the bytes may lie at an odd address.
        std::memcpy(&unit, bytes.data() + i * sizeof unit, sizeof unit);
        seenBits |= unit;
        narrowed[i] = static_cast<char>(unit);
    }
    // The combined bits stay below 0x80 only if every unit is ASCII, and then the narrowed bytes
    // already are UTF-8. One 0xE9 among the units is enough to have the whole text converted
    // again.
    if (seenBits >= 0x80) {
        std::u16string units(text.size(), u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
        text = ToUtf8(units);
    }
    // A trailing half unit shows as one replacement character: 5 bytes give two units and the
    // mark.
    if (bytes.size() % 2 != 0) AppendUtf8(text, kReplacementCharacter);
    return text;
}

void XBinaryReader::RequireEnd() const {
    if (!_rest.empty()) throw BinaryLengthError(fmt::format("{} bytes are left over", _rest.size()));
}

void XBinaryReader::ThrowOverrun(size_t wanted) const {
    throw BinaryLengthError(fmt::format("{} bytes are needed where {} are left", wanted, _rest.size()));
}

void XBinaryReader::Read(std::string& text) {
    // The count is in bytes and leaves out the terminator, which must still be consumed or the
    // next field would start two bytes early.
    text = DecodeUtf16Le(ReadBytes(Read<uint16_t>()));
    Read<uint16_t>();  // The terminator, whose value nobody checks.
    UnescapeLineBreaks(text);
}

// Before day zero only the whole days count backwards: -1.25 is 06:00 on the day before.
void XBinaryReader::Read(DateTime& moment) {
    const double value = Read<double>();
    // NaN fails both comparisons and is refused as well.
    Require(value > kDayBeforeFirst && value < kDayAfterLast, "a date is out of range");
    double days = 0;
    const TimeSpan timeOfDay = TimeSpan::FromDays(std::abs(std::modf(value, &days)));
    moment = kDayZero.AddDays(days) + TimeSpan::FromMilliseconds(std::round(timeOfDay.TotalMilliseconds()));
}

void XBinaryWriter::Write(DateTime moment) {
    const double days = std::round((moment.Date() - kDayZero).TotalDays());
    Require(days > kDayBeforeFirst && days < kDayAfterLast, "a date is out of range");
    const double timeOfDay = moment.TimeOfDay().TotalDays();
    // For 06:00 on the day before day zero this gives -1 - 0.25 = -1.25. Adding would give -0.75,
    // which reads back as 18:00 on day zero.
    Write(days < 0 ? days - timeOfDay : days + timeOfDay);
}

void XBinaryWriter::Write(std::string_view text) {
    const std::string encoded = EncodeUtf16Le(text);
    // The size is checked before anything is appended, so a text that is too long leaves no
    // partial field behind.
    WriteCount(encoded.size());
    WriteBytes(encoded);
    Write(uint16_t{0});
}

void XBinaryWriter::WriteCount(size_t count) {
    Require(count <= std::numeric_limits<uint16_t>::max(), "a count of {} does not fit in 16 bits", count);
    Write(static_cast<uint16_t>(count));
}

}  // namespace corvane
