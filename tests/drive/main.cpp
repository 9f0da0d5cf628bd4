// corvane-drive [--seed N] [--data DIR] [--gate HOST:PORT] [--tutorial-done] [--drawn] [--fill] [--out DIR]
// [--scene NAME] [--size WxH] [--presses FILE] SCRIPT: plays a journey on the real client, headless, on a stepped
// clock. SCRIPT "-" reads standard input.
// `--follow NAME` is how the driver starts a journey's other clients (drive/clients.h).
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include "client/app/client_host.h"
#include "drive/clients.h"
#include "drive/driver.h"
#include "drive/game_surface.h"
#include "drive/local_server.h"
#include "drive/toolkit.h"
#include "platform/base/error.h"
#include "platform/engine/graphics/screen.h"

namespace corvane::drive {
namespace {

// The client as a journey sees it, with the local server stepped beside it.
class Client final : public Subject {
public:
    // The screen takes the given size, as a window the player had resized to it would.
    Client(ClientSettings settings, LocalServer* server, Vec2 screen)
        : _server(server), _host(std::move(settings), Display::Headless) {
        Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    void Step(float seconds) override {
        _host.Step(seconds);
        if (_server) _server->Advance();
    }
    void Restart() override { _host.Restart(); }
    bool IsAwaitingReply() const override { return _host.IsAwaitingReply() || (_server && _server->IsAnswering()); }
    std::string AwaitedReply() const override {
        return _host.AwaitedReply() + (_server && _server->IsAnswering() ? "; the local server is at work" : "");
    }
    void StartPastTutorial() override {
        if (_server) _server->StartPastTutorial();
    }
    void UseTestStart(int level) override {
        Require(_server != nullptr, "the test start needs the local server, not --gate");
        _server->UseTestStart(level);
    }

private:
    LocalServer* _server;
    ClientHost _host;
};

std::vector<Command> ReadJourney(const std::string& script) {
    if (script != "-") return ReadScriptFile(script);
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    return ReadScript(text, "stdin");
}

// `--scene NAME` plays the journey from that scene, as if it began with `scene NAME`.
std::vector<Command> StartingAt(const std::string& scene, std::vector<Command> commands) {
    if (scene.empty()) return commands;
    commands.insert(commands.begin(),
                    Command{.verb = "scene", .words = {{scene}}, .file = "the command line", .line = 0});
    return commands;
}

// "1920x810" as a width and a height in pixels.
Vec2 ScreenSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char separator = 0;
    char rest = 0;
    const bool read = std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) == 3;
    Require(read && separator == 'x' && width > 0 && height > 0, "--size {}: give it as WIDTHxHEIGHT, such as 1920x810",
            text);
    return {static_cast<float>(width), static_cast<float>(height)};
}

ClientSettings JourneySettings(const Path& dataFolder, const std::string& gate) {
    ClientSettings settings = ClientSettings::Read();
    settings.Data = (dataFolder / "client").string();
    // A journey that quits for a newer client, or taps the community button, opens no browser.
    settings.Services.StoreAppLink.clear();
    settings.Services.StoreWebLink.clear();
    settings.Services.CommunityWebLink.clear();
    if (!gate.empty()) {
        settings.Gate = gate;
        settings.Bundles = "http://" + settings.Gate + "/bundles/";
    }
    return settings;
}

// Another client of a journey, started by its driver: it plays what that driver sends it (clients.h).
int PlayFollower(uint64_t seed, const std::string& data, const std::string& gate, const Path& out,
                 const std::string& size, int64_t clockTicks, const std::string& name, const std::string& presses) {
    Client client(JourneySettings(data, gate), nullptr, ScreenSize(size));
    Surface surface;
    AddGameSurface(surface);
    Driver driver(
        client, surface,
        {.seed = seed, .outFolder = out, .journeyName = name, .clockStart = {clockTicks}, .pressLog = presses});
    return Follow(driver);
}

int Play(uint64_t seed, std::string data, std::string gate, bool tutorialDone, bool drawn, bool fill, const Path& out,
         const std::string& scene, const std::string& size, const std::string& script, const std::string& presses) {
    const std::vector<Command> commands = StartingAt(scene, ReadJourney(script));
    const TemporaryFolder fresh;
    const Path dataFolder = data.empty() ? fresh.Location() : Path(data);

    std::unique_ptr<LocalServer> server;
    if (gate.empty()) server = LocalServer::Start(dataFolder / "server", tutorialDone);
    if (gate.empty() && !server)
        fmt::print(stderr, "corvane-drive: no local server is built in; the journey runs alone\n");
    const std::string serverGate = server ? server->Gate() : gate;
    Client client(JourneySettings(dataFolder, serverGate), server.get(), ScreenSize(size));
    Surface surface;
    AddGameSurface(surface);
    const std::string name = script == "-" ? "stdin" : Path(script).stem().string();
    Clients others({.gate = serverGate,
                    .dataFolder = dataFolder,
                    .outFolder = out,
                    .journeyName = name,
                    .size = size,
                    .seed = seed,
                    .pressLog = presses});
    // The journey's first client starts the press log afresh; the others write on after it.
    if (!presses.empty()) std::ofstream(presses, std::ios::trunc);
    Driver driver(client, surface,
                  {.seed = seed,
                   .outFolder = out,
                   .journeyName = name,
                   .pressLog = presses,
                   .drawEveryFrame = drawn,
                   .countFill = fill});
    driver.SetClients(&others);
    if (driver.Run(commands)) return 0;
    fmt::print(stderr, "corvane-drive: {}\n", driver.Failure());
    return 1;
}

// A journey ends by returning from main. A call of exit() from anywhere else (a thread, a library) would end it with
// no word and, as likely as not, with the status of a pass; it says so and fails instead.
std::atomic<bool> returned{false};

void ReportAnExitFromElsewhere() {
    if (returned) return;
    static constexpr char kSaid[] = "corvane-drive: the process was made to exit before its journey ended\n";
    (void)!write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
    _exit(70);
}

struct ReturnFromMain {
    ~ReturnFromMain() { returned = true; }
};

}  // namespace
}  // namespace corvane::drive

int main(int argc, char** argv) {
    const corvane::drive::ReturnFromMain returning;
    std::atexit(corvane::drive::ReportAnExitFromElsewhere);
    // Journeys are silent, whatever the machine has.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The software rasteriser draws on the calling thread: pictures are small, many journeys run side by side, and
    // the leak checker's stop of every thread at exit has nothing else to race with.
    setenv("LP_NUM_THREADS", "0", 0);
    uint64_t seed = 0;
    std::string data;
    std::string gate;
    bool tutorialDone = false;
    bool drawn = false;
    bool fill = false;
    std::string out = ".";
    std::string scene;
    std::string size = fmt::format("{}x{}", corvane::Screen::kDefaultWidth, corvane::Screen::kDefaultHeight);
    std::string script;
    CLI::App command("Plays a journey on the Corvane client", "corvane-drive");
    command.add_option("--seed", seed, "seed of the game's random source");
    command.add_option("--data", data, "folder of the player's files; a fresh one by default");
    command.add_option("--gate", gate, "HOST:PORT of a server to play against instead of a fresh local one");
    command.add_flag("--tutorial-done", tutorialDone, "new pilots of the local server start past the tutorial");
    command.add_flag("--drawn", drawn, "every frame drawn as the window would, for the clocks' longest frames");
    command.add_flag("--fill", fill, "the pixels that each frame fills counted, for the clocks");
    command.add_option("--out", out, "folder for pictures and what a failure leaves");
    command.add_option("--scene", scene, "a scene to start at instead of the client's first one");
    command.add_option("--size", size, "the screen's width and height in pixels, 1280x720 by default");
    std::string presses;
    command.add_option("--presses", presses,
                       "writes each press, key, shot and awaited caption to this file, with the screen before each in "
                       "the out folder (tests/drive/window_road.sh plays them in a window)");
    std::string follow;
    int64_t clockTicks = corvane::ManualClock::kDefaultStart.Ticks;
    command.add_option("--follow", follow, "plays another client of a journey for its driver, which starts it");
    command.add_option("--clock-start", clockTicks, "where a follower's clock starts, in ticks");
    command.add_option("SCRIPT", script, "the journey, or - for standard input")->required();
    CLI11_PARSE(command, argc, argv);
    try {
        if (!follow.empty())
            return corvane::drive::PlayFollower(seed, data, gate, out, size, clockTicks, script, presses);
        return corvane::drive::Play(seed, data, gate, tutorialDone, drawn, fill, out, scene, size, script, presses);
    } catch (const corvane::CheckedError& error) {
        fmt::print(stderr, "corvane-drive: {}\n", error.what());
        return 1;
    }
}
