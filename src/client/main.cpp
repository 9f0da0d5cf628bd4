// corvane [--gate HOST:PORT] [--bundles URL] [--data DIR]: the game in a window.
#include <cstdio>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "client/app/client_host.h"
#include "platform/base/error.h"

// Lets command-line options override the stored settings and runs the game until it ends. A
// CheckedError raised while the host is built or running becomes a message on stderr and exit
// status 1.
int main(int argc, char** argv) {
    using namespace corvane;
    ClientSettings settings = ClientSettings::Read();
    CLI::App command("Corvane, the squad-battle game", "corvane");
    std::string gate;
    std::string bundles;
    command.add_option("--gate", gate, "HOST:PORT of the gate server");
    command.add_option("--bundles", bundles, "address of the bundle server; by default the one beside the gate");
    command.add_option("--data", settings.Data, "folder of the player's files");
    // On --help or a bad option this macro returns from main, so no host is created.
    CLI11_PARSE(command, argc, argv);
    // The gate goes first, so an explicit --bundles has the last word.
    if (!gate.empty()) settings.PointAtGate(std::move(gate));
    if (!bundles.empty()) settings.Bundles = std::move(bundles);

    try {
        ClientHost host(std::move(settings), Display::Window);
        host.Run();
        return 0;
    } catch (const CheckedError& error) {
        fmt::print(stderr, "corvane: {}\n", error.what());
        return 1;
    }
}
