/*
 * Turns titles into plain file names and writes pictures as PNG under a name not yet taken.
 * Titles, album names and filled-in patterns all pass through SafeFileName, which lets no slash
 * through. Both ways of saving then count upwards, asking the disk about each candidate.
 */
#include "platform/services/gallery.h"

#include <fmt/format.h>

namespace corvane {
namespace {

constexpr size_t kLongestName = 80;

bool IsSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.';
}

void Trim(std::string& name) {
    const size_t first = name.find_first_not_of(" .");
    name.erase(0, first == std::string::npos ? name.size() : first);
    // For an empty name the search gives npos, and npos + 1 wraps to 0, so the erase stays in
    // range.
    name.erase(name.find_last_not_of(' ') + 1);
}

}  // namespace

std::string SafeFileName(std::string_view title) {
    std::string name;
    for (const char c : title) {
        // One mark for each character that is not plain: its UTF-8 continuation bytes add none.
        if ((static_cast<unsigned char>(c) & 0xc0) == 0x80) continue;
        name.push_back(IsSafe(c) ? c : '_');
    }
    Trim(name);
    if (name.size() > kLongestName) name.resize(kLongestName);
    // The cut at 80 bytes can fall just after a space, which would then end the name, so it is
    // trimmed again.
    Trim(name);
    return name.empty() ? "picture" : name;
}

Path DesktopGallery::Save(const Bitmap& picture, std::string_view title) {
    const std::string name = SafeFileName(title);
    Path file = _folder / (name + ".png");
    std::error_code failure;
    for (int copy = 2; std::filesystem::exists(file, failure); ++copy)
        file = _folder / fmt::format("{} ({}).png", name, copy);
    WriteFile(file, picture.EncodePng());
    return file;
}

Path DesktopGallery::SaveNumbered(const Bitmap& picture, std::string_view album, std::string_view pattern) {
    const Path folder = _folder / SafeFileName(album);
    std::error_code failure;
    Path file;
    for (int number = 1;; ++number) {
        file = folder / (SafeFileName(fmt::format(fmt::runtime(pattern), number)) + ".png");
        if (!std::filesystem::exists(file, failure)) break;
    }
    WriteFile(file, picture.EncodePng());
    return file;
}

}  // namespace corvane
