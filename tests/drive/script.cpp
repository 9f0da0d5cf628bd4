/*
 * Turns a journey's text into a flat list of commands and checks it before anything is played.
 * Read takes the text line by line, has SplitWords cut each line into words, checks the verb and
 * its word count against kVerbs, and calls itself for an include, so that the included commands
 * land in the same list at that point. Command's own methods turn words into numbers later, when
 * asked, so a malformed number passes the reading.
 */
#include "drive/script.h"

#include <algorithm>
#include <charconv>

#include "platform/base/error.h"

namespace corvane::drive {
namespace {

// Both bounds are inclusive and leave out the verb itself: `wait Panel 15` counts as two words.
struct Verb {
    std::string_view name;
    size_t fewestWords;
    size_t mostWords;
};

// clang-format off
constexpr Verb kVerbs[] = {
    {"wait", 1, 2},  {"gone", 1, 2},  {"tap", 1, 1},    {"drag", 2, 2},      {"hold", 1, 3},
    {"type", 1, 1},  {"back", 0, 0},  {"run", 1, 1},    {"restart", 0, 0},   {"see", 1, 2},
    {"shot", 1, 1},  {"tree", 0, 0},  {"monkey", 1, 1}, {"include", 1, 1},   {"scene", 1, 1},
    {"value", 2, 2}, {"clock", 1, 1}, {"draw", 1, 1},   {"teststart", 1, 1}, {"pasttutorial", 0, 0},
    {"client", 1, 1}, {"rest", 1, 2},   {"fill", 0, 1},   {"reads", 0, 1},     {"pictures", 0, 1},
};
// clang-format on

constexpr int kDeepestInclude = 16;

std::vector<Word> SplitWords(std::string_view line, const std::string& where) {
    std::vector<Word> words;
    for (size_t at = 0; at < line.size();) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        if (line[at] == '#') break;
        Word word;
        if (line[at] != '"') {
            // A bare word ends at a blank or a '#', so `tap a#b` gives `tap` and `a`; a quote
            // inside it is an ordinary character.
            const size_t end = std::min(line.find_first_of(" \t\r#", at), line.size());
            word.text = line.substr(at, end - at);
            at = end;
        } else {
            word.quoted = true;
            for (++at;; ++at) {
                // Reached also when the line ends right after an opening quote. An empty pair of
                // quotes still makes a word, and it counts towards the verb's bounds.
                Require(at < line.size(), "{}: a quote is not closed", where);
                if (line[at] == '"') break;
                // The backslash is dropped and the next character taken as it is, so `\"` does not
                // close the word and `\n` is just an n.
                if (line[at] == '\\' && at + 1 < line.size()) ++at;
                word.text.push_back(line[at]);
            }
            ++at;
        }
        words.push_back(std::move(word));
    }
    return words;
}

void Read(std::string_view text, const Path& file, int depth, std::vector<Command>& commands) {
    Require(depth < kDeepestInclude, "{}: includes go {} files deep; one includes itself", file.string(), depth);
    int number = 0;
    // The last line needs no newline: its end is clamped to the text's size, and the next start,
    // one past that, stops the loop. Blank lines still advance the number.
    for (size_t start = 0; start <= text.size(); ++number) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string where = file.filename().string() + ":" + std::to_string(number + 1);
        std::vector<Word> words = SplitWords(text.substr(start, end - start), where);
        start = end + 1;
        if (words.empty()) continue;

        Command command{words.front().text, {words.begin() + 1, words.end()}, file.filename().string(), number + 1};
        const auto verb = std::ranges::find(kVerbs, command.verb, &Verb::name);
        Require(verb != std::end(kVerbs), "{}: there is no command {}", where, command.verb);
        Require(command.words.size() >= verb->fewestWords && command.words.size() <= verb->mostWords,
                "{}: {} takes {} to {} words", where, command.verb, verb->fewestWords, verb->mostWords);
        if (command.verb != "include") {
            commands.push_back(std::move(command));
            continue;
        }
        // Taken from the including file's folder, so nested includes resolve step by step.
        const Path included = file.parent_path() / command.words[0].text;
        const std::optional<std::string> includedText = ReadFile(included);
        Require(includedText, "{}: cannot read {}", where, included.string());
        Read(*includedText, included, depth + 1, commands);
    }
}

}  // namespace

std::string Command::Where() const {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

std::string Command::Text() const {
    std::string text = verb;
    for (const Word& word : words) text += word.quoted ? " \"" + word.text + "\"" : " " + word.text;
    return text;
}

float Command::Seconds(size_t index, float fallback) const {
    if (index >= words.size()) return fallback;
    const std::string& text = words[index].text;
    float seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole word must be used up: "2.5" passes, "2.5s" and "-1" fail.
    Require(error == std::errc() && end == text.data() + text.size() && seconds >= 0,
            "{}: {} is not a number of seconds", Where(), text);
    return seconds;
}

int Command::Count(size_t index) const {
    // Has no fallback: a missing word throws from at(), so check the size first where the word is
    // optional.
    const std::string& text = words.at(index).text;
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    Require(error == std::errc() && end == text.data() + text.size() && count >= 0, "{}: {} is not a count", Where(),
            text);
    return count;
}

std::vector<Command> ReadScript(std::string_view text, const Path& file) {
    std::vector<Command> commands;
    Read(text, file, 0, commands);
    return commands;
}

std::vector<Command> ReadScriptFile(const Path& file) {
    const std::optional<std::string> text = ReadFile(file);
    Require(text, "Cannot read the journey {}", file.string());
    return ReadScript(*text, file);
}

}  // namespace corvane::drive
