// corvane-content: compiles the game's text sources into what the game loads.
#include <CLI/CLI.hpp>

#include "tools/tables/tables_command.h"

int main(int argc, char** argv) {
    CLI::App app{"Compiles Corvane's content sources"};
    app.require_subcommand(1);
    corvane::AddTablesCommand(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
