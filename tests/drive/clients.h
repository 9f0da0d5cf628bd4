// More than one client in a journey: `client NAME` starts another client program on a player folder of its own, or
// switches to one, all against the one local server and all stepping on the journey's one clock. The journey starts
// on client A, which the driver runs itself; the others are followers, each a `corvane-drive --follow NAME` process
// that plays the commands sent to it and steps a frame whenever the journey's clock does.
//
// The line between them, one text line each way (commands on the follower's fd 3, answers on its fd 4):
//     step              -> stepped | error TEXT        one frame, while another client plays a command
//     play COMMAND      -> frame ... frame, done | failed TEXT
//                          before each of its frames the follower says "frame" and waits for "go", so that every
//                          other client and the server step with it
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "drive/script.h"
#include "platform/base/files.h"

namespace corvane::drive {

class Driver;

struct FollowerLaunch {
    std::string gate;
    // The journey's data folder: each follower plays in clients/NAME under it.
    Path dataFolder;
    Path outFolder;
    std::string journeyName;
    std::string size;
    uint64_t seed = 0;
    // The journey's press log, which each follower writes its own presses to as well.
    Path pressLog;
    // The driver program that plays a follower; the program running when empty.
    Path program;
};

// The parent's side: the followers and which client plays the journey's commands.
class Clients {
public:
    static constexpr std::string_view kFirst = "A";

    explicit Clients(FollowerLaunch launch) : _launch(std::move(launch)) {}
    ~Clients();

    // Starts the follower the first time; `clockTicks` is the journey clock's present, which the new one starts at.
    void Switch(const std::string& name, int64_t clockTicks);
    bool IsOnFirst() const { return _current == kFirst; }
    const std::string& Current() const { return _current; }
    // Steps every follower but the one playing, one frame each.
    void StepOthers();
    // Plays a command on the current follower; `frame` runs the rest of the world's frame at each of its frames.
    void Play(const Command& command, const std::function<void()>& frame);

private:
    struct Follower {
        int pid = -1;
        FILE* commands = nullptr;
        FILE* answers = nullptr;
    };
    Follower Launch(const std::string& name, int64_t clockTicks) const;
    static void Send(const std::string& name, Follower& follower, const std::string& line);
    static std::string Receive(const std::string& name, Follower& follower);

    FollowerLaunch _launch;
    std::string _current{kFirst};
    std::map<std::string, Follower, std::less<>> _followers;
};

// The follower's side: answers the parent until it says no more. Returns the exit code.
int Follow(Driver& driver);

// A command as a script line that reads back as the same command.
std::string CommandLine(const Command& command);

}  // namespace corvane::drive
