#include "platform/services/store_page.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "platform/base/log.h"

extern char** environ;

namespace corvane {

void DesktopStorePage::Open(std::string_view address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        LogWarning("The store page address is no web address; nothing is opened");
        return;
    }
    std::string program = "xdg-open";
    std::string argument(address);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        LogWarning("The store page could not be opened: the desktop has no {}", program);
        return;
    }
    // The opener hands the address to the browser and ends; it is not left behind as a zombie.
    waitpid(opener, nullptr, 0);
}

}  // namespace corvane
