// The "build" subcommand of corvane-content: the content folder into bundles, run by the build.
#pragma once

#include <CLI/CLI.hpp>

namespace corvane::content {

void AddBuildCommand(CLI::App& app);

}  // namespace corvane::content
