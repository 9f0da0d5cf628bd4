/*
 * Runs the extra clients of a journey as child processes and talks to them in lines over two pipes
 * each. Switch starts a follower on first use and makes it the current one, Play hands it a
 * command, and StepOthers moves the rest on by a frame. In the child, Follow loops over those
 * lines and drives its own Driver. Each request is answered before the next is sent, so the two
 * ends keep in turn; a lost pipe or an unexpected answer fails the command being played.
 */
#include "drive/clients.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <fmt/format.h>

#include "drive/driver.h"
#include "platform/base/error.h"

namespace corvane::drive {
namespace {

constexpr int kCommandsFd = 3;
constexpr int kAnswersFd = 4;

// The end of the stream comes back as "\x04", which keeps it apart from an empty line, returned as
// "". A last line without its newline is still returned, and the next call gives the marker.
std::string ReadLine(FILE* file) {
    std::string line;
    for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file)) line.push_back(static_cast<char>(c));
    if (line.empty() && std::feof(file)) return "\x04";
    return line;
}

// The flush is needed because a stream on a pipe is buffered: without it both ends would wait for
// each other. False means that the reader has gone.
bool WriteLine(FILE* file, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    return std::fflush(file) == 0 && !std::ferror(file);
}

// For example, a"b\c becomes "a\"b\\c" with its outer quotes.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + '"';
}

std::string Executable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

}  // namespace

// The quotes must survive the trip, since Driver::Find looks up a quoted word as a caption first.
std::string CommandLine(const Command& command) {
    std::string line = command.verb;
    for (const Word& word : command.words) line.append(" ").append(word.quoted ? Quoted(word.text) : word.text);
    return line;
}

// Closing the command pipe is what ends a follower's loop, so it comes before waitpid, which would
// otherwise wait forever.
Clients::~Clients() {
    for (auto& [name, follower] : _followers) {
        std::fclose(follower.commands);
        std::fclose(follower.answers);
        int status = 0;
        waitpid(follower.pid, &status, 0);
    }
}

Clients::Follower Clients::Launch(const std::string& name, int64_t clockTicks) const {
    int commands[2];
    int answers[2];
    // A follower that died must fail the journey, not end the driver as it writes to it.
    signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps a follower started later from inheriting the pipes of earlier ones,
    // whose ends would then never be seen to close.
    Require(pipe2(commands, O_CLOEXEC) == 0 && pipe2(answers, O_CLOEXEC) == 0, "no pipe for client {}", name);
    const Path data = _launch.dataFolder / "clients" / name;
    std::filesystem::create_directories(data);
    std::vector<std::string> arguments{_launch.program.empty() ? Executable() : _launch.program.string(),
                                       "--follow",
                                       name,
                                       "--gate",
                                       _launch.gate,
                                       "--data",
                                       data.string(),
                                       "--out",
                                       _launch.outFolder.string(),
                                       "--seed",
                                       std::to_string(_launch.seed),
                                       "--size",
                                       _launch.size,
                                       "--clock-start",
                                       std::to_string(clockTicks),
                                       _launch.journeyName + "." + name};
    // Inserted before the last argument, so that the journey's name stays last.
    if (!_launch.pressLog.empty()) {
        arguments.insert(arguments.end() - 1, "--presses");
        arguments.insert(arguments.end() - 1, _launch.pressLog.string());
    }
    // These pointers lead into the strings of arguments, which must not change from here on.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    Require(pid >= 0, "client {} could not be started", name);
    if (pid == 0) {
        // Only what is safe between fork and exec: the two ends become fds 3 and 4, which exec keeps.
        dup2(commands[0], kCommandsFd);
        dup2(answers[1], kAnswersFd);
        execv(argv[0], argv.data());
        // _exit leaves the parent's buffered output and exit handlers alone; the parent learns of
        // the failed exec as an ended answer pipe.
        _exit(127);
    }
    // If the parent kept the child's ends open, a follower's death would never show as the end of
    // its answers.
    close(commands[0]);
    close(answers[1]);
    return {.pid = pid, .commands = fdopen(commands[1], "w"), .answers = fdopen(answers[0], "r")};
}

void Clients::Switch(const std::string& name, int64_t clockTicks) {
    if (name != kFirst && !_followers.contains(name)) {
        Require(!_launch.gate.empty(), "client {}: another client needs a server to meet the first at", name);
        _followers.emplace(name, Launch(name, clockTicks));
    }
    _current = name;
}

void Clients::Send(const std::string& name, Follower& follower, const std::string& line) {
    Require(WriteLine(follower.commands, line), "client {} ended", name);
}

std::string Clients::Receive(const std::string& name, Follower& follower) {
    std::string line = ReadLine(follower.answers);
    Require(line != "\x04", "client {} ended", name);
    return line;
}

void Clients::StepOthers() {
    for (auto& [name, follower] : _followers) {
        // The current follower is already inside a frame of Play and is waiting for its "go".
        if (name == _current) continue;
        Send(name, follower, "step");
        const std::string answer = Receive(name, follower);
        if (answer.starts_with("error ")) Fail("on client {}: {}", name, answer.substr(6));
        Require(answer == "stepped", "client {} answered {}", name, answer);
    }
}

void Clients::Play(const Command& command, const std::function<void()>& frame) {
    Follower& follower = _followers.at(_current);
    Send(_current, follower, "play " + CommandLine(command));
    for (;;) {
        const std::string answer = Receive(_current, follower);
        if (answer == "done") return;
        if (answer.starts_with("failed ")) Fail("on client {}: {}", _current, answer.substr(7));
        Require(answer == "frame", "client {} answered {}", _current, answer);
        // This runs the driver's own frame, which reaches StepOthers, so everybody has stepped
        // before "go" is sent.
        frame();
        Send(_current, follower, "go");
    }
}

int Follow(Driver& driver) {
    FILE* commands = fdopen(kCommandsFd, "r");
    FILE* answers = fdopen(kAnswersFd, "w");
    if (!commands || !answers) {
        fmt::print(stderr, "corvane-drive: --follow is for the driver's own clients\n");
        return 2;
    }
    // The parent's end going away ends a follower; it must not die of writing to it.
    signal(SIGPIPE, SIG_IGN);
    driver.SetFrameHook([commands, answers] {
        WriteLine(answers, "frame");
        const std::string go = ReadLine(commands);
        Require(go == "go", "the journey's driver answered {}", go);
    });
    for (;;) {
        const std::string line = ReadLine(commands);
        if (line == "\x04" || line == "quit") return 0;
        if (line == "step") {
            // StepAlone takes the frame hook off meanwhile, so no "frame" line comes ahead of the
            // answer.
            const std::string failure = driver.StepAlone();
            WriteLine(answers, failure.empty() ? "stepped" : "error " + failure);
            continue;
        }
        if (!line.starts_with("play ")) return 2;
        const std::string failure = driver.Play(line.substr(5));
        WriteLine(answers, failure.empty() ? "done" : "failed " + failure);
    }
}

}  // namespace corvane::drive
