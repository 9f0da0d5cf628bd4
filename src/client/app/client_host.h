// Starts the client and runs its frames: in a window for the player, or headless for the journey driver, which steps
// it on a clock of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/app/client_settings.h"

namespace corvane {

class Application;

enum class Display { Window, Headless };

class ClientHost {
public:
    static constexpr std::string_view kFirstScene = "Scene_Logo";

    // Opens the preferences under the data folder and the window (a checked error, in one line, without a display
    // or GL), then asks for the first scene: "Scene_Logo", else the built-in bundle's first scene, else an empty dark
    // one. Sound needs no device.
    ClientHost(ClientSettings settings, Display display);
    // Saves the preferences, cancels the requests still out, destroys every object, drops the account's copy, the
    // bundles and the cached templates, and puts back what the run had installed in the process (the shell's hooks,
    // the network's shell, the buttons' click), so that another host starts after it as a new run would.
    ~ClientHost();
    ClientHost(const ClientHost&) = delete;
    ClientHost& operator=(const ClientHost&) = delete;

    // The settings of the running client.
    static const ClientSettings& Settings();

    // Runs frames in real time until the window closes or the game quits.
    void Run();
    // One frame of that length, at once; a window is also drawn.
    void Step(float seconds);
    // The world server has a request in hand, or a reply that has not reached the game yet, or a download is running.
    bool IsAwaitingReply() const;
    // What IsAwaitingReply waits for, in words, for a test that gives up waiting.
    std::string AwaitedReply() const;
    // Drops the requests still out, destroys every object, forgets every bundle but the built-in one, reads the saved
    // preferences and starts again at the first scene, as a new run of the program would.
    void Restart();

private:
    struct Installed;

    ClientSettings _settings;
    std::unique_ptr<Installed> _before;
    std::unique_ptr<Application> _application;
};

}  // namespace corvane
