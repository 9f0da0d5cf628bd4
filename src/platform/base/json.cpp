#include "platform/base/json.h"

#include <algorithm>

namespace corvane::json_detail {

void ReadMember(const JsonMember& member, Target target) {
    try {
        target.read(member.value, target.value);
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("{}: {}", member.name, error.what()));
    }
}

void ReadItem(const JsonValue& item, size_t index, Target target) {
    try {
        target.read(item, target.value);
    } catch (const JsonError& error) {
        throw JsonError(fmt::format("item {}: {}", index, error.what()));
    }
}

void ReadMembers(const JsonValue& json, const std::string_view* names, std::initializer_list<Target> targets) {
    const std::string_view* namesEnd = names + targets.size();
    for (const JsonMember& member : json.Members()) {
        const std::string_view* name = std::find(names, namesEnd, member.name);
        if (name != namesEnd) ReadMember(member, targets.begin()[name - names]);
    }
}

void WriteMembers(JsonWriter& writer, const std::string_view* names, std::initializer_list<Source> sources) {
    writer.BeginObject();
    for (const Source& source : sources) {
        writer.Key(*names++);
        source.write(writer, source.value);
    }
    writer.EndObject();
}

}  // namespace corvane::json_detail
