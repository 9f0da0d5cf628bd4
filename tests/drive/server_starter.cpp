// Starts the game's local server inside the driver, on the journey's clock and the content build's bundles, so that a
// journey plays against the real gate, world and bundle server without a process of its own.
#include <filesystem>
#include <memory>

#include "drive/local_server.h"
#include "drive/whole_client.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "server/local_server.h"

namespace corvane::drive {
namespace {

class InProcessServer final : public LocalServer {
public:
    InProcessServer(const Path& dataFolder, bool tutorialDone)
        : _server(ServerOptions{.dataFolder = dataFolder,
                                .bundleFolder = ExecutableFolder() / "bundles",
                                .gate = {.tutorialDone = tutorialDone},
                                .settingsFile = ExecutableFolder() / "corvane-server.settings.json"},
                  _clock, _random) {}

    std::string Gate() const override { return "127.0.0.1:" + std::to_string(_server.HttpPort()); }
    // The server's own threads answer as requests come; nothing waits for the clock.
    void Advance() override {}
    bool IsAnswering() const override { return _server.Battles().IsAnswering(); }
    void UseTestStart(int level) override { _server.UseTestStart(TestStart{.level = static_cast<uint8_t>(level)}); }
    void StartPastTutorial() override { _server.StartPastTutorial(); }

private:
    JourneyClock _clock;
    Random _random{1};
    corvane::LocalServer _server;
};

const bool kRegistered = [] {
    LocalServer::SetStarter([](const Path& dataFolder, bool tutorialDone) -> std::unique_ptr<LocalServer> {
        std::filesystem::create_directories(dataFolder);
        return std::make_unique<InProcessServer>(dataFolder, tutorialDone);
    });
    return true;
}();

}  // namespace
}  // namespace corvane::drive
