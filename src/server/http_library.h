// The HTTP library, as every file of the server and its tests includes it.
#pragma once

// The library's own listen queue holds five connections. The title asks for the size of every bundle at once, and while
// a busy machine keeps the accept thread waiting the kernel drops the handshakes beyond the queue: each then waits out
// its retries, up to half a minute. Including the library only through here keeps that setting the same everywhere.
#define CPPHTTPLIB_LISTEN_BACKLOG 1024
#include <httplib.h>
