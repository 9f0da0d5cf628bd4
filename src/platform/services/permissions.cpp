/*
 * Judges from the file system whether pictures can be saved, and passes the answer on through the
 * main thread's queue.
 */
#include "platform/services/permissions.h"

#include <unistd.h>

#include "platform/services/main_thread.h"

namespace corvane {

bool DesktopPermissions::IsGranted(Permission permission) const {
    if (permission == Permission::ShowNotifications) return true;
    // The nearest folder that exists decides, since the gallery makes the rest.
    Path folder = _picturesFolder;
    std::error_code failure;
    // With "Pictures/Corvane" not made yet, "Pictures" is judged instead. A root is its own
    // parent, so the last test ends the walk there.
    while (!folder.empty() && !std::filesystem::exists(folder, failure) && folder != folder.parent_path())
        folder = folder.parent_path();
    return std::filesystem::is_directory(folder, failure) && access(folder.c_str(), W_OK | X_OK) == 0;
}

void DesktopPermissions::Request(Permission permission, Callback<void(bool granted)> done) {
    RunOnMainThread([done = std::move(done), granted = IsGranted(permission)] { done(granted); });
}

}  // namespace corvane
