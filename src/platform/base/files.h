// Whole-file reads and writes, and the folders where the user's files belong.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

using Path = std::filesystem::path;

enum class FileAccess { Everyone, OwnerOnly };

// None when the file is absent or cannot be read.
std::optional<std::string> ReadFile(const Path& path);
// Creates the folders, writes beside the file and renames, so that a kill leaves the old or the new file whole.
// A failure is a checked error.
void WriteFile(const Path& path, std::string_view bytes, FileAccess access = FileAccess::Everyone);

// The XDG base folders; a program adds its own name.
Path UserDataFolder();
Path UserConfigFolder();
Path UserCacheFolder();
Path UserPicturesFolder();
Path ExecutableFolder();

// A new owner-only folder that is removed, with all in it, when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& Location() const { return _location; }
    Path operator/(const Path& name) const { return _location / name; }

private:
    Path _location;
};

}  // namespace corvane
