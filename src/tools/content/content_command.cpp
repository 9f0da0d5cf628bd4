/*
 * Registers the build subcommand with CLI11: the parser fills a BuildOptions, then the callback
 * runs BuildContent and logs the counts it returns.
 */
#include "tools/content/content_command.h"

#include "platform/base/log.h"
#include "tools/content/content_build.h"

namespace corvane::content {

void AddBuildCommand(CLI::App& app) {
    // Shared because the parser keeps references to these fields and runs the callback after this
    // function has returned; the callback's copy keeps them alive.
    auto options = std::make_shared<BuildOptions>();
    CLI::App* command = app.add_subcommand("build", "Compile the content folder into the game's bundles");
    command->add_option("--content", options->content, "The folder of sources")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("--schema", options->schema, "The components' schema, as corvane-schema writes it")
        ->required()
        ->check(CLI::ExistingFile);
    command->add_option("--out", options->output, "The programs' folder, which gets builtin.bundle and bundles/")
        ->required();
    // Optional, unlike the three above; BuildContent passes over a folder that does not exist.
    command->add_option("--generated", options->generated, "Folders of made files, one subfolder per bundle");
    command->callback([options] {
        const BuildSummary summary = BuildContent(*options);
        LogInfo("content: {} templates, {} sprites, {} sounds, {} texts, {} bundles", summary.templates,
                summary.sprites, summary.sounds, summary.texts, summary.bundles);
    });
}

}  // namespace corvane::content
