/*
 * Splits, joins, trims and searches text as plain bytes, changing the case of ASCII letters only.
 * Both forms of Split meet in the one that takes a string separator, and Replace is that Split
 * followed by Join. SplitWords moves through its text with TrimStart.
 */
#include "platform/base/text.h"

#include <algorithm>

#include "platform/base/error.h"

namespace corvane {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    // An empty separator would be found at position 0 each time, and the loop below would never
    // move forward.
    Require(!separator.empty(), "A text cannot be split at nothing");
    std::vector<std::string> pieces;
    while (true) {
        const size_t end = text.find(separator);
        // With no further separator `end` is npos and this takes the whole rest, so "a," split at
        // "," gives "a" and an empty piece.
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    // The last word sits at the start of `text`, so its size is the distance to step.
    for (text = TrimStart(text); !text.empty(); text = TrimStart(text.substr(words.back().size()))) {
        words.emplace_back(text.substr(0, text.find_first_of(kBlanks)));
    }
    return words;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // Compares addresses, so a later piece equal to the first still gets its separator.
        if (&piece != &pieces.front()) joined += separator;
        joined += piece;
    }
    return joined;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // When only trimmed characters are left, npos becomes the size, since substr throws beyond it.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // When only trimmed characters are left, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lower);
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), Upper);
    return upper;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Split refuses an empty separator. It keeps empty pieces here, so neighbouring matches are
    // each replaced.
    return from.empty() ? std::string(text) : Join(Split(text, from), to);
}

}  // namespace corvane
