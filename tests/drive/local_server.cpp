/*
 * Keeps the starter in a function's static, so it can be set whichever static initialiser runs
 * first; until then Start returns null.
 */
#include "drive/local_server.h"

namespace corvane::drive {
namespace {

LocalServer::Starter& TheStarter() {
    static LocalServer::Starter starter = nullptr;
    return starter;
}

}  // namespace

void LocalServer::SetStarter(Starter starter) {
    TheStarter() = starter;
}

std::unique_ptr<LocalServer> LocalServer::Start(const Path& dataFolder, bool tutorialDone) {
    return TheStarter() ? TheStarter()(dataFolder, tutorialDone) : nullptr;
}

}  // namespace corvane::drive
