/*
 * Checks and joins the address text first, then resolves links on disk and accepts only a regular
 * file still under the resolved root.
 */
#include "server/bundle_files.h"

#include <system_error>

namespace corvane {
namespace {

bool IsPlainPart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." &&
           part.find_first_of(std::string_view("\\\0:", 3)) == part.npos;
}

}  // namespace

std::optional<Path> FindBundleFile(const Path& bundleFolder, std::string_view address) {
    Path relative;
    int parts = 0;
    for (size_t start = 0; start <= address.size(); ++parts) {
        const size_t end = std::min(address.find('/', start), address.size());
        const std::string_view part = address.substr(start, end - start);
        if (!IsPlainPart(part)) return std::nullopt;
        if (parts > 0) relative /= Path(part);  // the version
        // For a/b/c the last step puts start one past the size and ends the loop; a trailing slash
        // leaves one more, empty part, which is refused.
        start = end + 1;
    }
    if (parts < 3) return std::nullopt;
    std::error_code error;
    const Path root = std::filesystem::canonical(bundleFolder, error);
    if (error) return std::nullopt;
    const Path file = std::filesystem::canonical(root / relative, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // Compared part by part, not as text: /data/b2 does not count as inside /data/b.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end()) return std::nullopt;
    return file;
}

}  // namespace corvane
