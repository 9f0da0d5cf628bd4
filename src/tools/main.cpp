// corvane-content: the build's tool that turns the content sources into what the game loads.
#include <CLI/CLI.hpp>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "tools/content/content_command.h"

int main(int argc, char** argv) {
    CLI::App app("Compiles Corvane's content");
    app.require_subcommand(1);
    corvane::content::AddBuildCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    } catch (const corvane::CheckedError& error) {
        corvane::LogError("{}", error.what());
        return 1;
    }
    return 0;
}
