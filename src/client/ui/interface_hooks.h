// Puts the interface into the app shell's hooks and the network's shell: the templates of the cache, the wait overlay
// that blocks the back key, the message box. The client host calls it once when it starts.
#pragma once

namespace corvane {

void InstallInterfaceHooks();

}  // namespace corvane
