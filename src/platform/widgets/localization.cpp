/*
 * Keeps one merged table in file-level state that the static methods share. Texts builds it on
 * demand in layers, the base texts, then the language's own, then the patches, and a later layer
 * replaces equal keys. SetLanguage and Reset merely drop the table, and the next lookup builds it
 * again.
 */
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
constexpr std::string_view kBaseLanguage = "en";

std::optional<TextTable> loadedTable;
std::string language(kBaseLanguage);
// Laid over the table again whenever the language changes.
std::vector<std::string> patches;
int revision = 0;

bool MergeInto(TextTable& table, std::string_view json) {
    // With exceptions turned off, text that does not parse gives a discarded value, which fails
    // the is_object test below.
    const nlohmann::json patch = nlohmann::json::parse(json, nullptr, false);
    const auto isText = [](const nlohmann::json& value) { return value.is_string(); };
    // The whole patch is checked before the first write, so a rejected one leaves the table
    // untouched.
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
        const std::string own = fmt::format("Localization.{}.json", language);
        if (const Shared<TextAsset> translated = Assets::BuiltIn()->Load<TextAsset>(own)) {
            MergeInto(*loadedTable, translated->Text);
        }
        for (const std::string& patch : patches) MergeInto(*loadedTable, patch);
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
    // "@ok" looks up the key "ok", while "@@ok" loses one sign and stands as "@ok".
    return caption.starts_with('@') ? std::string(caption) : Get(caption);
}

bool Localization::Merge(std::string_view json) {
    // Texts() loads the table first, so the patch lands on top of it. It is remembered after it
    // has been accepted, so a rebuild replays patches that are known to merge.
    if (!MergeInto(Texts(), json)) return false;
    patches.emplace_back(json);
    ++revision;
    return true;
}

void Localization::SetLanguage(std::string_view name) {
    if (name == language) return;
    language = name;
    loadedTable.reset();
    ++revision;
}

const std::string& Localization::Language() {
    return language;
}

void Localization::Reset() {
    // Counts on rather than going back to 0, where a reader holding an old number could take
    // changed texts for unchanged.
    ++revision;
    loadedTable.reset();
    patches.clear();
    language = kBaseLanguage;
}

int Localization::Revision() {
    return revision;
}

}  // namespace corvane
