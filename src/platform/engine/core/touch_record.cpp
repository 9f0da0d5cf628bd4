/*
 * Keeps the latest 512 noted lines in a ring that overwrites its oldest entry, and dumps them to a
 * file at exit or when WriteIfAsked next finds that a signal came. Lines come in through Note,
 * which drops them until Start has set _on, and the signal handler does no more than raise a flag.
 */
#include "platform/engine/core/touch_record.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

constexpr size_t kLines = 512;

struct Ring {
    std::string path;
    std::array<std::string, kLines> lines;
    size_t next = 0;
    size_t count = 0;
};

Ring& TheRing() {
    // Never freed, so that WriteOut can still read it at exit.
    static auto& ring = *new Ring;
    return ring;
}

// Set by the signal, read by the frame: a signal handler may not write files.
std::atomic<bool> writeAsked{false};

void AskToWrite(int) {
    writeAsked = true;
}

}  // namespace

void TouchRecord::StartFromEnvironment() {
    const char* path = std::getenv("CORVANE_TOUCH_RECORD");
    if (!path || !*path || _on) return;
    std::string file = path;
    if (const size_t at = file.find("%p"); at != std::string::npos) file.replace(at, 2, std::to_string(getpid()));
    Start(std::move(file));
    std::signal(SIGUSR1, AskToWrite);
    std::atexit(&TouchRecord::WriteOut);
}

void TouchRecord::Start(std::string path) {
    TheRing() = {.path = std::move(path)};
    _on = true;
}

void TouchRecord::Add(std::string line) {
    Ring& ring = TheRing();
    ring.lines[ring.next] = fmt::format("{} {:.3f} {}", Time::Frame(), Time::RealNow(), line);
    ring.next = (ring.next + 1) % kLines;
    ring.count = std::min(ring.count + 1, kLines);
}

void TouchRecord::WriteIfAsked() {
    if (writeAsked.exchange(false)) WriteOut();
}

void TouchRecord::WriteOut() {
    if (!_on) return;
    const Ring& ring = TheRing();
    std::FILE* file = std::fopen(ring.path.c_str(), "w");
    if (!file) return;
    for (size_t i = 0; i < ring.count; ++i) {
        // Adding kLines before taking count away keeps the unsigned sum from wrapping. After 600
        // notes next is 88 and count 512, so reading starts at 88, the oldest; after 3 notes it
        // starts at 0.
        const std::string& line = ring.lines[(ring.next + kLines - ring.count + i) % kLines];
        std::fprintf(file, "%s\n", line.c_str());
    }
    std::fclose(file);
}

}  // namespace corvane
