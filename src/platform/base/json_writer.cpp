#include "platform/base/json_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/error.h"

namespace corvane {
namespace {

template <class Real>
std::string RealText(Real value) {
    Require(std::isfinite(value), "JSON cannot hold the number {}", value);
    return fmt::format("{}", value);
}

bool NeedsNoEscape(char c) {
    return c >= ' ' && c <= '~' && c != '"' && c != '\\';
}

}  // namespace

void JsonWriter::Null() {
    Append("null");
}

void JsonWriter::Bool(bool value) {
    Append(value ? "true" : "false");
}

void JsonWriter::Signed(int64_t value) {
    Append(std::to_string(value));
}

void JsonWriter::Unsigned(uint64_t value) {
    Append(std::to_string(value));
}

void JsonWriter::Real(float value) {
    Append(RealText(value));
}

void JsonWriter::Real(double value) {
    Append(RealText(value));
}

void JsonWriter::Text(std::string_view value) {
    if (!std::ranges::all_of(value, NeedsNoEscape)) {
        Append(nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    Append("\"");
    _text += value;
    _text += '"';
}

void JsonWriter::BeginArray() {
    Append("[");
}

void JsonWriter::EndArray() {
    _text += ']';
}

void JsonWriter::BeginObject() {
    Append("{");
}

void JsonWriter::Key(std::string_view name) {
    Text(name);
    _text += ':';
}

void JsonWriter::EndObject() {
    _text += '}';
}

std::string JsonWriter::Take() {
    return std::exchange(_text, {});
}

void JsonWriter::Append(std::string_view token) {
    const bool followsValue = !_text.empty() && _text.back() != '[' && _text.back() != '{' && _text.back() != ':';
    if (followsValue) _text += ',';
    _text += token;
}

}  // namespace corvane
