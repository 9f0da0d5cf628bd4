// The whole content build: theme, art, sound, texts and templates from the content folder into bundles.
#pragma once

#include <string>
#include <vector>

#include "platform/base/files.h"

namespace corvane::content {

struct BuildOptions {
    Path content;  // the sources
    Path schema;   // what the schema program wrote
    Path output;   // the programs' folder: builtin.bundle and bundles/ go there
    // Folders of files that other steps of the build made, one subfolder per bundle, such as textassets/data.bin.
    std::vector<Path> generated;
};

struct BuildSummary {
    int templates = 0;
    int sprites = 0;
    int sounds = 0;
    int texts = 0;
    int bundles = 0;
};

// Every fault found is reported, each with its file and line; then the build fails with a checked error.
BuildSummary BuildContent(const BuildOptions& options);

}  // namespace corvane::content
