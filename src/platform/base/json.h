// The JSON form of records, in both directions, driven by their FIELDS lists.
//
// Keys are the members' names, case included. Reading skips unknown keys and leaves missing members as they are. Null
// empties a text, list or map, and makes a Shared or an optional absent. An enumeration is written as its number and
// read from its number or its name. A value of the wrong kind or out of range throws JsonError.
#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <span>

#include "platform/base/fields.h"
#include "platform/base/json_value.h"
#include "platform/base/json_writer.h"
#include "platform/base/named_enum.h"
#include "platform/base/shared.h"

namespace corvane {

template <class T>
void ReadJson(const JsonValue& json, T& value);
template <class T>
void WriteJson(JsonWriter& writer, const T& value);

namespace json_detail {

template <class T>
concept Map = std::same_as<typename T::key_type, std::string> && requires {
    typename T::mapped_type;
};
template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;
template <class T>
concept SharedRecord = std::same_as<T, Shared<typename T::element_type>>;

// A value with its type erased: the loops over members are compiled once, not once for each record.
struct Target {
    void* value;
    void (*read)(const JsonValue&, void*);
};

struct Source {
    const void* value;
    void (*write)(JsonWriter&, const void*);
};

template <class T>
void ReadErased(const JsonValue& json, void* value) {
    ReadJson(json, *static_cast<T*>(value));
}

template <class T>
void WriteErased(JsonWriter& writer, const void* value) {
    WriteJson(writer, *static_cast<const T*>(value));
}

// These put the member's name or the item's index in front of any JsonError.
void ReadMember(const JsonMember& member, Target target);
void ReadItem(const JsonValue& item, size_t index, Target target);

void ReadMembers(const JsonValue& json, const std::string_view* names, std::initializer_list<Target> targets);
void WriteMembers(JsonWriter& writer, const std::string_view* names, std::initializer_list<Source> sources);

struct MemberReader {
    const JsonValue& json;
    const std::string_view* names;

    template <class... Members>
    void operator()(Members&... members) const {
        ReadMembers(json, names, {Target{&members, &ReadErased<Members>}...});
    }
};

struct MemberWriter {
    JsonWriter& writer;
    const std::string_view* names;

    template <class... Members>
    void operator()(const Members&... members) const {
        WriteMembers(writer, names, {Source{&members, &WriteErased<Members>}...});
    }
};

template <class E>
E ReadEnum(const JsonValue& json) {
    if constexpr (NamedEnum<E>) {
        if (json.IsText()) {
            if (const std::optional<E> named = ParseEnum<E>(json.AsText())) return *named;
            throw JsonError("no enumerator has that name");
        }
    }
    std::underlying_type_t<E> number{};
    ReadJson(json, number);
    return static_cast<E>(number);
}

template <class T>
void ReadNullable(const JsonValue& json, T& value) {
    value = T{};
    if (json.IsNull()) return;

    if constexpr (std::same_as<T, std::string>) {
        value = json.AsText();
    } else if constexpr (Optional<T>) {
        ReadJson(json, value.emplace());
    } else if constexpr (SharedRecord<T>) {
        auto record = std::make_shared<std::remove_const_t<typename T::element_type>>();
        ReadJson(json, *record);
        value = T(std::move(record));
    } else if constexpr (Map<T>) {
        for (const JsonMember& member : json.Members()) {
            ReadMember(member, {&value[member.name], &ReadErased<typename T::mapped_type>});
        }
    } else {
        value.resize(json.Items().size());
        for (size_t i = 0; i < value.size(); ++i) {
            ReadItem(json.Items()[i], i, {&value[i], &ReadErased<typename T::value_type>});
        }
    }
}

}  // namespace json_detail

// After a JsonError `value` may be partly filled.
template <class T>
void ReadJson(const JsonValue& json, T& value) {
    if constexpr (std::same_as<T, bool>) {
        value = json.AsBool();
    } else if constexpr (std::signed_integral<T>) {
        value = static_cast<T>(json.AsSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::unsigned_integral<T>) {
        value = static_cast<T>(json.AsUnsigned(std::numeric_limits<T>::max()));
    } else if constexpr (std::floating_point<T>) {
        value = static_cast<T>(json.AsDouble(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        value = json_detail::ReadEnum<T>(json);
    } else if constexpr (Record<T>) {
        if (!json.IsNull()) value.VisitFields(json_detail::MemberReader{json, kFieldNames<T>.data()});
    } else {
        json_detail::ReadNullable(json, value);
    }
}

template <class T>
void WriteJson(JsonWriter& writer, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::signed_integral<T>) {
        writer.Signed(value);
    } else if constexpr (std::unsigned_integral<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::floating_point<T>) {
        writer.Real(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteJson(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::same_as<T, std::string>) {
        writer.Text(value);
    } else if constexpr (Record<T>) {
        value.VisitFields(json_detail::MemberWriter{writer, kFieldNames<T>.data()});
    } else if constexpr (json_detail::Optional<T> || json_detail::SharedRecord<T>) {
        value ? WriteJson(writer, *value) : writer.Null();
    } else if constexpr (json_detail::Map<T>) {
        writer.BeginObject();
        for (const auto& [key, mapped] : value) {
            writer.Key(key);
            WriteJson(writer, mapped);
        }
        writer.EndObject();
    } else {
        writer.BeginArray();
        for (const auto& item : value) WriteJson(writer, item);
        writer.EndArray();
    }
}

// A text that holds only null is an error: it carries nothing to read.
template <class T>
T FromJson(std::string_view text) {
    const JsonValue json = ParseJson(text);
    if (json.IsNull()) throw JsonError("the text holds only null");
    T value{};
    ReadJson(json, value);
    return value;
}

template <class T>
std::string ToJson(const T& value) {
    JsonWriter writer;
    WriteJson(writer, value);
    return writer.Take();
}

}  // namespace corvane
