#include "platform/base/json_value.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace corvane {
namespace {

// The tree is freed and read by recursion, so a peer must not choose its depth.
constexpr size_t kMaxDepth = 64;

template <class T, class Variant>
const T& Expect(const Variant& value, const char* complaint) {
    const T* held = std::get_if<T>(&value);
    if (!held) throw JsonError(complaint);
    return *held;
}

[[noreturn]] void ThrowOutOfRange() {
    throw JsonError("an integer is out of range");
}

}  // namespace

class JsonTreeBuilder final : public nlohmann::json::json_sax_t {
public:
    JsonValue TakeRoot() { return std::move(_root); }

    bool null() override { return Add(std::monostate{}); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override { return Add(value); }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(JsonValue::Object{}); }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(JsonValue::Array{}); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        std::get<JsonValue::Object>(_open.back()->_value).push_back({std::move(name), {}});
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        throw JsonError(fmt::format("the text is not JSON at byte {}", position));
    }

private:
    JsonValue& NextValue() {
        if (_open.empty()) return _root;
        if (auto* items = std::get_if<JsonValue::Array>(&_open.back()->_value)) return items->emplace_back();
        return std::get<JsonValue::Object>(_open.back()->_value).back().value;
    }

    template <class T>
    bool Add(T value) {
        NextValue()._value.emplace<T>(std::move(value));
        return true;
    }

    template <class Container>
    bool Open(Container empty) {
        if (_open.size() == kMaxDepth) throw JsonError("the text is nested too deeply");
        JsonValue& container = NextValue();
        container._value = std::move(empty);
        _open.push_back(&container);
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    JsonValue _root;
    // Only the innermost container grows, so the pointers stay valid.
    std::vector<JsonValue*> _open;
};

JsonValue ParseJson(std::string_view text) {
    JsonTreeBuilder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.TakeRoot();
}

bool JsonValue::IsNull() const {
    return std::holds_alternative<std::monostate>(_value);
}

bool JsonValue::IsNumber() const {
    return std::holds_alternative<int64_t>(_value) || std::holds_alternative<uint64_t>(_value) ||
           std::holds_alternative<double>(_value);
}

bool JsonValue::IsText() const {
    return std::holds_alternative<std::string>(_value);
}

bool JsonValue::IsArray() const {
    return std::holds_alternative<Array>(_value);
}

bool JsonValue::IsObject() const {
    return std::holds_alternative<Object>(_value);
}

bool JsonValue::AsBool() const {
    return Expect<bool>(_value, "expected true or false");
}

int64_t JsonValue::AsSigned(int64_t lowest, int64_t highest) const {
    const auto* negative = std::get_if<int64_t>(&_value);
    const int64_t value = negative ? *negative : static_cast<int64_t>(AsUnsigned(INT64_MAX));
    if (value < lowest || value > highest) ThrowOutOfRange();
    return value;
}

uint64_t JsonValue::AsUnsigned(uint64_t highest) const {
    if (const auto* negative = std::get_if<int64_t>(&_value)) {
        if (*negative != 0) ThrowOutOfRange();
        return 0;
    }
    const uint64_t value = Expect<uint64_t>(_value, "expected an integer");
    if (value > highest) ThrowOutOfRange();
    return value;
}

double JsonValue::AsDouble(double largest) const {
    if (!IsNumber()) throw JsonError("expected a number");
    const auto* real = std::get_if<double>(&_value);
    const double value = real ? *real : static_cast<double>(AsSigned());
    if (std::abs(value) > largest) throw JsonError("a number is out of range");
    return value;
}

const std::string& JsonValue::AsText() const {
    return Expect<std::string>(_value, "expected a text");
}

const JsonValue::Array& JsonValue::Items() const {
    return Expect<Array>(_value, "expected an array");
}

const JsonValue::Object& JsonValue::Members() const {
    return Expect<Object>(_value, "expected an object");
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    const Object& members = Members();
    const auto found = std::find_if(members.rbegin(), members.rend(),
                                    [name](const JsonMember& member) { return member.name == name; });
    return found == members.rend() ? nullptr : &found->value;
}

}  // namespace corvane
