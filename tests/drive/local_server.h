// The local stand-in for the game's servers, run for a journey inside the driver and on the journey's clock, so that
// both see the same time pass. The server's library brings the starter; without it a journey uses --gate, or none.
#pragma once

#include <memory>
#include <string>

#include "platform/base/files.h"

namespace corvane::drive {

class LocalServer {
public:
    // `tutorialDone`: new pilots start past the tutorial.
    using Starter = std::unique_ptr<LocalServer> (*)(const Path& dataFolder, bool tutorialDone);

    virtual ~LocalServer() = default;
    // HOST:PORT that the client reaches it at.
    virtual std::string Gate() const = 0;
    // Does what the clock's present time has made due. The driver calls it after each frame.
    virtual void Advance() = 0;
    // It is at work on what the client sent it: the driver holds the clock meanwhile.
    virtual bool IsAnswering() const = 0;
    // Pilots who sign in for the first time after this get the server's test start, with the crew at that level.
    virtual void UseTestStart(int level) = 0;
    // Pilots who sign in for the first time after this start past the tutorial.
    virtual void StartPastTutorial() = 0;

    // Set once, by a static initialiser of the library that has a server to start.
    static void SetStarter(Starter starter);
    // A fresh server on a fresh folder, or none when no library has set a starter.
    static std::unique_ptr<LocalServer> Start(const Path& dataFolder, bool tutorialDone);
};

}  // namespace corvane::drive
