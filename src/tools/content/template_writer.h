// Checks an expanded template against the components' schema, the texts and the assets, and writes the flat form that
// the engine's template reader takes. Every fault is reported with the file and line that caused it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "tools/content/expanded_template.h"
#include "tools/content/schema.h"
#include "tools/content/text_table.h"

namespace corvane::content {

// The files that the bundles will hold, so that a template naming a sprite, sound or template can be checked.
class AssetCatalogue {
public:
    // `fileName` has its extension ("Btn_Primary.sprite"); names ignore case, as in the game.
    void Add(std::string_view fileName, std::string_view bundle);
    // The bundle that holds the file, or none.
    const std::string* BundleOf(std::string_view fileName) const;

private:
    std::map<std::string, std::string, std::less<>> _bundles;
};

struct FlatTemplate {
    std::string xml;
    std::set<std::string> assets;  // file names of the assets it names
};

class TemplateWriter {
public:
    TemplateWriter(const Schema& schema, const TextTable& texts, const AssetCatalogue& assets)
        : _schema(schema), _texts(texts), _assets(assets) {}

    FlatTemplate Write(const ExpandedTemplate& expanded) const;

private:
    const Schema& _schema;
    const TextTable& _texts;
    const AssetCatalogue& _assets;
};

}  // namespace corvane::content
