/*
 * Keeps named values in three maps, one for each kind, and moves them to and from a JSON file. The
 * setters and deletions change memory only, so a change is lost at exit unless Save follows. Each
 * setter goes through Store, which takes the name out of the other two maps, while each getter
 * looks in its own map alone. Open discards whatever was set before it.
 */
#include "platform/engine/preferences/preferences.h"

#include <cmath>
#include <filesystem>

#include "platform/base/json.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// The plain auto makes this return a copy, which GetText relies on: its fallback is a temporary
// that is gone once the call ends.
template <class Map>
auto Read(const Map& map, std::string_view name, const typename Map::mapped_type& fallback) {
    const auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}

template <class Map>
void Erase(Map& map, std::string_view name) {
    if (const auto found = map.find(name); found != map.end()) map.erase(found);
}

// Leaves `name` in `kept` only.
template <class Kept, class Other, class Third>
void Store(Kept& kept, Other& other, Third& third, std::string_view name, typename Kept::mapped_type value) {
    Erase(other, name);
    Erase(third, name);
    kept.insert_or_assign(std::string(name), std::move(value));
}

void MoveAside(const Path& file, std::string_view why) {
    Path aside = file;
    // Appends to the name itself, so "options.json" becomes "options.json.unreadable" in the same
    // folder.
    aside += ".unreadable";
    std::error_code failure;
    std::filesystem::rename(file, aside, failure);
    if (failure) {
        LogWarning("The preferences in {} {}, and cannot be moved aside ({}); the game starts from its defaults",
                   file.string(), why, failure.message());
        return;
    }
    LogWarning("The preferences in {} {}; the game starts from its defaults and keeps the old file as {}",
               file.string(), why, aside.string());
}

}  // namespace

Preferences& Preferences::Get() {
    static Preferences preferences;
    return preferences;
}

void Preferences::Open(Path file) {
    _file = std::move(file);
    // Cleared before the early returns, so that no way out of here keeps values from a file opened
    // earlier.
    _values = {};
    std::error_code failure;
    if (!std::filesystem::exists(_file, failure)) return;

    const std::optional<std::string> text = ReadFile(_file);
    if (!text) return MoveAside(_file, "cannot be read");
    try {
        _values = FromJson<Values>(*text);
    } catch (const JsonError& error) {
        _values = {};
        MoveAside(_file, "are damaged (" + std::string(error.what()) + ")");
    }
}

int32_t Preferences::GetInt(std::string_view name, int32_t fallback) const {
    return Read(_values.Integers, name, fallback);
}

float Preferences::GetReal(std::string_view name, float fallback) const {
    return Read(_values.Reals, name, fallback);
}

std::string Preferences::GetText(std::string_view name, std::string_view fallback) const {
    return Read(_values.Texts, name, std::string(fallback));
}

void Preferences::SetInt(std::string_view name, int32_t value) {
    Store(_values.Integers, _values.Reals, _values.Texts, name, value);
}

void Preferences::SetReal(std::string_view name, float value) {
    // JSON has no number for infinity or NaN, so such a value is refused here, before it can reach
    // the file.
    Require(std::isfinite(value), "The preference {} must be a finite number", name);
    Store(_values.Reals, _values.Integers, _values.Texts, name, value);
}

void Preferences::SetText(std::string_view name, std::string_view value) {
    Store(_values.Texts, _values.Integers, _values.Reals, name, std::string(value));
}

bool Preferences::Has(std::string_view name) const {
    return _values.Integers.contains(name) || _values.Reals.contains(name) || _values.Texts.contains(name);
}

void Preferences::Delete(std::string_view name) {
    // Store keeps a name in one map, but a file read by Open may list it in several, so all three
    // are searched.
    Erase(_values.Integers, name);
    Erase(_values.Reals, name);
    Erase(_values.Texts, name);
}

void Preferences::DeleteAll() {
    _values = {};
}

void Preferences::Save() {
    if (_file.empty()) return;
    WriteFile(_file, ToJson(_values), FileAccess::OwnerOnly);
}

}  // namespace corvane
