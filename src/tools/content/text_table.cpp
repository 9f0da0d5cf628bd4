/*
 * Merges the JSON objects of several files into one map, remembers which file each text came from,
 * and writes the map back as one object.
 */
#include "tools/content/text_table.h"

#include "platform/base/json_value.h"
#include "platform/base/json_writer.h"

namespace corvane::content {

void TextTable::Add(const std::string& fileName, std::string_view json) {
    JsonValue table;
    try {
        table = ParseJson(json);
    } catch (const JsonError& error) {
        FailAt({fileName}, "not JSON: {}", error.what());
    }
    RequireAt(table.IsObject(), {fileName}, "a table of texts is one JSON object");
    for (const JsonMember& member : table.Members()) {
        RequireAt(member.value.IsText(), {fileName}, "the text \"{}\" is not a string", member.name);
        // On a taken key try_emplace leaves the old entry alone and returns it, so the error can
        // name the file that had the key first.
        const auto [entry, isNew] = _texts.try_emplace(member.name, Entry{member.value.AsText(), fileName});
        RequireAt(isNew, {fileName}, "the key \"{}\" is already in {}", member.name, entry->second.file);
    }
}

std::string TextTable::ToJson() const {
    JsonWriter writer;
    writer.BeginObject();
    // The map is sorted by key, so the output does not depend on the order in which files were
    // added.
    for (const auto& [key, entry] : _texts) {
        writer.Key(key);
        writer.Text(entry.text);
    }
    writer.EndObject();
    return writer.Take();
}

}  // namespace corvane::content
