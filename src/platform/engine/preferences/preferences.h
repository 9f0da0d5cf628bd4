// The player's options and small states between runs: integers, reals and texts by name, kept in one owner-only file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/fields.h"
#include "platform/base/files.h"

namespace corvane {

// A name holds one kind of value at a time: setting it as another kind forgets the old one, and reading it as another
// kind gives the fallback. Values can hold guest credentials, so nothing here logs one.
class Preferences {
public:
    // The game's own store. Until it is opened it keeps its values in memory only.
    static Preferences& Get();

    // Reads the file, or starts empty when there is none. A file that cannot be read or understood is moved aside,
    // beside it with ".unreadable" added, and the store starts empty, so that the game runs on with its defaults.
    void Open(Path file);
    const Path& File() const { return _file; }

    int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
    float GetReal(std::string_view name, float fallback = 0) const;
    std::string GetText(std::string_view name, std::string_view fallback = {}) const;
    void SetInt(std::string_view name, int32_t value);
    void SetReal(std::string_view name, float value);
    void SetText(std::string_view name, std::string_view value);

    bool Has(std::string_view name) const;
    void Delete(std::string_view name);
    void DeleteAll();

    // Writes every value to the file at once: a kill during the write leaves the old file or the new one, whole.
    void Save();

    struct Values {
        std::map<std::string, int32_t, std::less<>> Integers;
        std::map<std::string, float, std::less<>> Reals;
        std::map<std::string, std::string, std::less<>> Texts;
        FIELDS(Integers, Reals, Texts)
    };

private:
    Path _file;
    Values _values;
};

}  // namespace corvane
