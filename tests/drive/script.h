// Journey scripts: one command a line, read whole before the journey starts.
//
//     wait Panel_Title          # until that object is active; `gone` is the opposite
//     tap "Guest"               # by caption, or by name or path
//
// Words are split at spaces; "quoted text" is one word, with \" and \\ inside. A '#' outside quotes starts a comment.
// `include FILE` is replaced by that file's commands, its name taken from the including file's folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"

namespace corvane::drive {

struct Word {
    std::string text;
    bool quoted = false;
};

struct Command {
    std::string verb;
    std::vector<Word> words;
    std::string file;
    int line = 0;

    // "login.journey:12"; the file alone for a command that no line holds, such as one given on the command line.
    std::string Where() const;
    // The command as written, for messages.
    std::string Text() const;
    // Words[index] as seconds or a count; a checked error with the place when it is not a number.
    float Seconds(size_t index, float fallback) const;
    int Count(size_t index) const;
};

// A checked error, with file and line, for an unknown command, a wrong number of words, an open quote, and an
// include that cannot be read or that includes itself.
std::vector<Command> ReadScript(std::string_view text, const Path& file);
std::vector<Command> ReadScriptFile(const Path& file);

}  // namespace corvane::drive
