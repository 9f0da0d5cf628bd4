// corvane-server: the game's servers on this machine, for playing and testing with nothing else.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "server/local_server.h"

namespace {

// The handler and the loop in main share this flag. It is a sig_atomic_t, so a handler may write
// it at any moment, and volatile, so the loop reads it afresh on every pass.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace corvane;
    CLI::App app("The game's servers on this machine");
    ServerOptions options;
    // The defaults are in place before the options are bound to these variables, so an option left
    // off the command line keeps its default.
    std::string data = (UserDataFolder() / "corvane-server").string();
    // The bundles that the build writes beside the programs.
    std::string bundles = (ExecutableFolder() / "bundles").string();
    std::string tables;
    std::vector<std::string> notices;
    // The settings beside the program: the coupon codes and the interval of resource charges.
    std::string settings = (ExecutableFolder() / "corvane-server.settings.json").string();
    app.add_option("--data", data, "The folder of the accounts");
    app.add_option("--port", options.httpPort, "The HTTP port; the chat and battle ports follow it; 0 picks free ones");
    app.add_option("--bundles", bundles, "The folder of the bundles to serve");
    app.add_option("--tables", tables, "The game tables: data.bin, or the bundle that holds it");
    app.add_option("--notice", notices, "A system notice for the lobby's ticker, sent at each chat login");
    app.add_option("--settings", settings, "The server's settings file, with its coupon codes and charge interval");
    app.add_option("--coupon", options.coupons, "A coupon code and the reward it grants, CODE=REWARD; repeatable");
    app.add_flag("--tutorial-done", options.gate.tutorialDone,
                 "New pilots start past the tutorial, its three battles cleared");
    // 0 means that the option was not given. The range check applies to given values, so a typed 0
    // is refused, and the upper bound of 255 keeps the later cast to uint8_t exact.
    int testStartLevel = 0;
    app.add_option("--test-start", testStartLevel,
                   "New pilots get the test start: the whole crew at this level, spare crew and every equipment")
        ->check(CLI::Range(1, 255));
    uint64_t seed = 0;
    // The option is kept because its count tells "--seed 0" from no seed at all; the value is 0 in
    // both cases.
    auto* seedOption = app.add_option("--seed", seed,
                                      "Seed of the server's random source (battles, makings, draws), so that a "
                                      "play repeats; unpredictable without it");
    // The macro returns from main on a parse error or a help request, before any server exists.
    // The bound variables hold the user's values from here on.
    CLI11_PARSE(app, argc, argv);
    if (testStartLevel != 0) options.gate.testStart = TestStart{.level = static_cast<uint8_t>(testStartLevel)};
    options.dataFolder = data;
    options.bundleFolder = bundles;
    options.tablesFile = tables;
    options.settingsFile = settings;
    for (const std::string& notice : notices) options.greeting.push_back({.message = notice});
    // Port 8000 puts battle on 8001 and chat on 8002. With 0 the other two stay 0 as well.
    if (options.httpPort != 0) {
        options.battlePort = options.httpPort + 1;
        options.chatPort = options.httpPort + 2;
    }
    try {
        // Declared before the server, which works on a reference to it, and so destroyed after it.
        Random random;
        if (seedOption->count() != 0) random.Seed(seed);
        LocalServer server(options, Clock::Current(), random);
        // The ports are asked of the server because a requested 0 has become a real port by now.
        // The flush gets the line out at once when stdout is a pipe.
        std::printf("listening http=%d battle=%d chat=%d\n", server.HttpPort(), server.BattlePort(), server.ChatPort());
        std::fflush(stdout);
        // From here on an interrupt or a termination request ends the loop below, within about 100
        // ms, instead of the process, so that the server's destructor runs.
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& error) {
        LogError("The server cannot run: {}", error.what());
        return 1;
    }
    return 0;
}
