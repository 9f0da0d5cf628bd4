// Writes compact JSON text in UTF-8, value by value, and puts the commas in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

class JsonWriter {
public:
    void Null();
    void Bool(bool value);
    void Signed(int64_t value);
    void Unsigned(uint64_t value);
    // The shortest digits that read back as the same value. Infinity and NaN are checked errors.
    void Real(float value);
    void Real(double value);
    // Bytes that are not UTF-8 become U+FFFD.
    void Text(std::string_view value);

    void BeginArray();
    void EndArray();
    void BeginObject();
    void Key(std::string_view name);
    void EndObject();

    std::string Take();

private:
    void Append(std::string_view token);

    std::string _text;
};

}  // namespace corvane
