// A parsed JSON text: a read-only tree that keeps members in order and integers exact.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/error.h"

namespace corvane {

// Says what is wrong and at which member, but never quotes the text, which may hold a token: it is safe to log.
class JsonError : public CheckedError {
public:
    using CheckedError::CheckedError;
};

struct JsonMember;

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    bool IsNull() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each of these throws JsonError for a value of another kind or outside the range.
    bool AsBool() const;
    int64_t AsSigned(int64_t lowest = INT64_MIN, int64_t highest = INT64_MAX) const;
    uint64_t AsUnsigned(uint64_t highest = UINT64_MAX) const;
    double AsDouble(double largest = DBL_MAX) const;
    const std::string& AsText() const;
    const Array& Items() const;
    const Object& Members() const;

    // The object's last member of exactly that name, or null when it has none.
    const JsonValue* Find(std::string_view name) const;

private:
    friend class JsonTreeBuilder;
    // An integer is an int64_t only when it was written with a minus sign.
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> _value;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Throws JsonError unless the text is exactly one JSON value in UTF-8.
JsonValue ParseJson(std::string_view text);

}  // namespace corvane
