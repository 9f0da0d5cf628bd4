// corvane-content: compiles the game's text sources into what the game loads.
#include <CLI/CLI.hpp>

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "tools/content/content_command.h"
#include "tools/tables/tables_command.h"

// Requires exactly one of the subcommands added here and turns the outcome into the exit code:
// CLI11's own for its errors and for help, 1 for a logged CheckedError, 0 when parsing returns
// normally.
int main(int argc, char** argv) {
    CLI::App app{"Compiles Corvane's content sources"};
    app.require_subcommand(1);
    corvane::content::AddBuildCommand(app);
    corvane::AddTablesCommand(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Error& error) {
        return app.exit(error);
    } catch (const corvane::CheckedError& error) {
        corvane::LogError("{}", error.what());
        return 1;
    }
    return 0;
}
