// The base English texts: named keys from the texts.json beside each folder of templates, numeric keys for the code.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tools/content/source_error.h"

namespace corvane::content {

class TextTable {
public:
    // `json` is a flat object of texts. A key that another file already has is an error.
    void Add(const std::string& fileName, std::string_view json);

    bool Has(std::string_view key) const { return _texts.contains(key); }
    size_t Size() const { return _texts.size(); }
    // The table as the game reads it: one flat JSON object.
    std::string ToJson() const;

private:
    struct Entry {
        std::string text;
        std::string file;
    };
    std::map<std::string, Entry, std::less<>> _texts;
};

}  // namespace corvane::content
