/*
 * Turns the text of an enumerator list into names and values, counting as the compiler does:
 * "Left, Right = 4, Up" gives 0, 4 and 5. The names are views into the given text, which must
 * outlive the result.
 */
#include "platform/base/named_enum.h"

#include <algorithm>
#include <charconv>

#include "platform/base/error.h"

namespace corvane {

std::vector<Enumerator> ParseEnumDeclaration(std::string_view declaration) {
    std::vector<Enumerator> all;
    int64_t value = 0;
    while (declaration.find_first_not_of(", ") != std::string_view::npos) {
        declaration.remove_prefix(declaration.find_first_not_of(", "));
        const std::string_view entry = declaration.substr(0, declaration.find(','));
        declaration.remove_prefix(entry.size());
        if (const size_t equals = entry.find('='); equals != std::string_view::npos) {
            // The min keeps substr in range when nothing follows the '='; from_chars then rejects
            // the empty number.
            const std::string_view number = entry.substr(std::min(entry.find_first_not_of("= ", equals), entry.size()));
            const auto [end, error] = std::from_chars(number.begin(), number.end(), value);
            Require(error == std::errc() && (end == number.end() || *end == ' '), "'{}' needs a decimal value", entry);
        }
        all.push_back({entry.substr(0, entry.find_first_of("= ")), value++});
    }
    return all;
}

}  // namespace corvane
