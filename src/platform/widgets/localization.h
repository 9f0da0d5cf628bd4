// The interface's texts by key. The base table is the built-in "Localization.json", read on first use.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/format.h"

namespace corvane {

class Localization {
public:
    // The key itself when the table lacks it.
    static std::string Get(std::string_view key);
    static std::string Get(int key) { return Get(std::to_string(key)); }
    static bool Exists(std::string_view key);

    template <class Key, class... Args>
    static std::string Format(const Key& key, const Args&... args) {
        return corvane::Format(Get(key), args...);
    }

    // A caption as templates write it: "@key" is looked up, "@@text" is "@text", anything else stands as it is.
    static std::string Resolve(std::string_view caption);

    // Lays a flat JSON object of texts over the table, and over the table of any language chosen later. One that
    // cannot be read is reported and changes nothing.
    static bool Merge(std::string_view json);
    // Lays the built-in "Localization.NAME.json" over the base table where there is one; a language without its own
    // texts shows the base table's. The name stands either way.
    static void SetLanguage(std::string_view name);
    static const std::string& Language();
    // Back to the base table and language, without patches.
    static void Reset();
    // Changes whenever a text may have.
    static int Revision();
};

}  // namespace corvane
