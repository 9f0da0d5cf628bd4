#include "platform/widgets/localization.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"

namespace corvane {
namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kBaseTable = "Localization.json";

std::optional<TextTable> loadedTable;
int revision = 0;

bool MergeInto(TextTable& table, std::string_view json) {
    const nlohmann::json patch = nlohmann::json::parse(json, nullptr, false);
    const auto isText = [](const nlohmann::json& value) { return value.is_string(); };
    if (!patch.is_object() || !std::all_of(patch.begin(), patch.end(), isText)) {
        LogWarning("A table of texts is not a flat JSON object of strings, and is ignored");
        return false;
    }
    for (const auto& [key, text] : patch.items()) table[key] = text.get<std::string>();
    return true;
}

TextTable& Texts() {
    if (!loadedTable) {
        loadedTable.emplace();
        if (const Shared<TextAsset> base = Assets::BuiltIn()->Load<TextAsset>(kBaseTable)) {
            MergeInto(*loadedTable, base->Text);
        }
    }
    return *loadedTable;
}

}  // namespace

std::string Localization::Get(std::string_view key) {
    const auto found = Texts().find(key);
    if (found != Texts().end()) return found->second;
    LogWarning("No text has the key \"{}\"", key);
    return std::string(key);
}

bool Localization::Exists(std::string_view key) {
    return Texts().contains(key);
}

std::string Localization::Resolve(std::string_view caption) {
    if (!caption.starts_with('@')) return std::string(caption);
    caption.remove_prefix(1);
    return caption.starts_with('@') ? std::string(caption) : Get(caption);
}

bool Localization::Merge(std::string_view json) {
    ++revision;
    return MergeInto(Texts(), json);
}

void Localization::Reset() {
    ++revision;
    loadedTable.reset();
}

int Localization::Revision() {
    return revision;
}

}  // namespace corvane
