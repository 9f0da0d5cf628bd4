// The binary form of records: their FIELDS in order, little-endian, with nothing in between.
//
//   text         uint16 byte count, UTF-16LE, uint16 zero
//   list         uint16 item count, the items
//   std::array   the items alone
//   enumeration  its name, as a text
//   DateTime     a double: days since 1899-12-30, the fraction being the time of day
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/fields.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"

namespace corvane {

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from the wire as they are");

template <class T>
concept BinaryNumber = std::is_arithmetic_v<T>;

// The bytes ended before the record did, or went on after it.
class BinaryLengthError : public CheckedError {
public:
    using CheckedError::CheckedError;
};

std::string EncodeUtf16Le(std::string_view utf8);
std::string DecodeUtf16Le(std::string_view bytes);

class XBinaryReader {
public:
    // The bytes must outlive the reader.
    explicit XBinaryReader(std::string_view bytes) : _rest(bytes) {}

    size_t Remaining() const { return _rest.size(); }
    void RequireEnd() const;

    std::string_view ReadBytes(size_t count) {
        if (count > _rest.size()) ThrowOverrun(count);
        const std::string_view bytes(_rest.data(), count);
        _rest.remove_prefix(count);
        return bytes;
    }

    template <class T>
    T Read() {
        T value{};
        Read(value);
        return value;
    }

    template <BinaryNumber T>
    void Read(T& number) {
        std::memcpy(&number, ReadBytes(sizeof number).data(), sizeof number);
    }
    void Read(bool& flag) { flag = Read<uint8_t>() != 0; }
    // A backslash followed by 'n' becomes a line break.
    void Read(std::string& text);
    void Read(DateTime& moment);

    template <NamedEnum E>
    void Read(E& value) {
        const std::optional<E> named = ParseEnum<E>(Read<std::string>());
        Require(named, "unknown name for an enumerator");
        value = *named;
    }

    template <class T>
    void Read(std::vector<T>& list) {
        const size_t count = Read<uint16_t>();
        // Every item takes at least a byte, so a false count is caught before memory is set aside for it.
        if (count > Remaining()) ThrowOverrun(count);
        list.clear();
        list.reserve(count);
        for (size_t i = 0; i < count; ++i) list.push_back(Read<T>());
    }

    template <class T, size_t Count>
    void Read(std::array<T, Count>& items) {
        for (T& item : items) Read(item);
    }

    template <class T>
    void Read(Shared<T>& record) {
        if (!record) record = MakeShared<T>();
        Read(*record);
    }

    // The binary form has no null: what arrives is always present.
    template <class T>
    void Read(std::optional<T>& value) {
        Read(value.emplace());
    }

    template <Record T>
    void Read(T& record) {
        record.VisitFields([&](auto&... members) { (Read(members), ...); });
    }

private:
    [[noreturn]] void ThrowOverrun(size_t wanted) const;

    std::string_view _rest;
};

// A text or list too long for its 16-bit count is a checked error, and so is an absent record or value.
class XBinaryWriter {
public:
    const std::string& Bytes() const { return _bytes; }

    void WriteBytes(std::string_view bytes) { _bytes += bytes; }

    template <BinaryNumber T>
    void Write(T number) {
        _bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    void Write(std::string_view text);
    void Write(DateTime moment);

    template <NamedEnum E>
    void Write(E value) {
        const std::string_view name = EnumName(value);
        Require(!name.empty(), "the value {} has no enumerator", static_cast<int64_t>(value));
        Write(name);
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        WriteCount(list.size());
        for (const T& item : list) Write(item);
    }

    template <class T, size_t Count>
    void Write(const std::array<T, Count>& items) {
        for (const T& item : items) Write(item);
    }

    template <class T>
    void Write(const Shared<T>& record) {
        Write(*record);
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        Require(value.has_value(), "an absent value has no binary form");
        Write(*value);
    }

    template <Record T>
    void Write(const T& record) {
        record.VisitFields([&](const auto&... members) { (Write(members), ...); });
    }

private:
    void WriteCount(size_t count);

    std::string _bytes;
};

}  // namespace corvane
