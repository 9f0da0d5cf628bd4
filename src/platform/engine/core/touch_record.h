// A record of the latest presses and releases and of what became of each (the window's events with SDL's times, what
// the frame took, what the hit test found there and whether a click came of it), kept in a fixed ring in memory and
// written out only at exit or on SIGUSR1, so that what took a lost click in a window can be read afterwards without
// changing the timing of the run that lost it. Off unless CORVANE_TOUCH_RECORD names the file to write.
#pragma once

#include <string>
#include <utility>

#include <fmt/format.h>

namespace corvane {

class TouchRecord {
public:
    static bool On() { return _on; }
    // Records into the file that CORVANE_TOUCH_RECORD names, if any ("%p" there stands for the process, so that two
    // clients started alike write apart); the window calls it once.
    static void StartFromEnvironment();
    static void Start(std::string path);
    static void Stop() { _on = false; }
    // A line, behind the frame's number and the game's real time. Callers whose arguments cost something to make
    // test On() first.
    template <class... Args>
    static void Note(fmt::format_string<Args...> format, Args&&... args) {
        if (_on) Add(fmt::format(format, std::forward<Args>(args)...));
    }
    // Writes the ring if a signal asked for it since; the window calls it each frame.
    static void WriteIfAsked();
    // The latest lines, oldest first, into the file, in place of what it held.
    static void WriteOut();

private:
    static void Add(std::string line);
    static inline bool _on = false;
};

}  // namespace corvane
