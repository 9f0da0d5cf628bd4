// corvane [--gate HOST:PORT] [--bundles URL] [--data DIR]: the game in a window.
#include <cstdio>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "client/app/client_host.h"
#include "platform/base/error.h"

int main(int argc, char** argv) {
    using namespace corvane;
    ClientSettings settings = ClientSettings::Read();
    CLI::App command("Corvane, the squad-battle game", "corvane");
    command.add_option("--gate", settings.Gate, "HOST:PORT of the gate server");
    command.add_option("--bundles", settings.Bundles, "address of the bundle server");
    command.add_option("--data", settings.Data, "folder of the player's files");
    CLI11_PARSE(command, argc, argv);

    try {
        ClientHost host(std::move(settings), Display::Window);
        host.Run();
        return 0;
    } catch (const CheckedError& error) {
        fmt::print(stderr, "corvane: {}\n", error.what());
        return 1;
    }
}
