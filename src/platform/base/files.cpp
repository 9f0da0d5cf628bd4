/*
 * Reads and writes whole files through POSIX descriptors and locates the user's folders from the
 * environment. Reading reports failure as an empty optional, while writing throws. A write goes to
 * a randomly named draft that is renamed over the target only once all its bytes are written, so
 * readers of the target never meet a half-written file.
 */
#include "platform/base/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/digest.h"
#include "platform/base/error.h"

namespace corvane {
namespace {

// Owns one descriptor for its lifetime. A failed open leaves it negative: ReadAll then fails at
// its first read, and WriteAll refuses at once.
class OpenFile {
public:
    OpenFile(const Path& path, int flags, mode_t mode = 0) : _descriptor(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    ~OpenFile() {
        if (_descriptor >= 0) close(_descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::optional<std::string> ReadAll() const {
        std::string bytes;
        std::array<char, 1 << 16> block;
        while (true) {
            // A read may return less than a block, so only a count of 0 means the end. A read
            // interrupted by a signal is repeated.
            const ssize_t count = read(_descriptor, block.data(), block.size());
            if (count == 0) return bytes;
            if (count < 0 && errno != EINTR) return std::nullopt;
            if (count > 0) bytes.append(block.data(), count);
        }
    }

    bool WriteAll(std::string_view bytes) const {
        // Without this check, writing an empty text would succeed even though the file never
        // opened.
        if (_descriptor < 0) return false;
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) return false;
            // A write may take only part of the bytes; the loop goes on with the remainder.
            if (count > 0) bytes.remove_prefix(count);
        }
        return true;
    }

private:
    int _descriptor;
};

Path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    Require(user, "The home folder is unknown; set HOME");
    return user->pw_dir;
}

// A variable that is empty or relative counts as unset.
Path XdgFolder(const char* variable, const char* belowHome) {
    const char* folder = std::getenv(variable);
    return folder && *folder == '/' ? Path(folder) : HomeFolder() / belowHome;
}

}  // namespace

std::optional<std::string> ReadFile(const Path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

void WriteFile(const Path& path, std::string_view bytes, FileAccess access) {
    std::error_code ignored;  // A folder that cannot be made shows as a file that cannot be opened.
    std::filesystem::create_directories(path.parent_path(), ignored);

    // The draft sits in the target's own folder because rename cannot cross file systems. Its
    // random name, together with O_EXCL, keeps two writers from sharing a draft.
    const Path draft = path.parent_path() / (RandomId() + ".tmp");
    // The process's umask still narrows this mode: 0666 under a umask of 022 becomes 0644.
    const OpenFile file(draft, O_WRONLY | O_CREAT | O_EXCL, access == FileAccess::OwnerOnly ? 0600 : 0666);
    if (file.WriteAll(bytes) && rename(draft.c_str(), path.c_str()) == 0) return;

    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    unlink(draft.c_str());
    Fail("Cannot write {}: {}", path.string(), std::strerror(error));
}

Path UserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

Path UserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

Path UserCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

Path UserPicturesFolder() {
    return XdgFolder("XDG_PICTURES_DIR", "Pictures");
}

Path ExecutableFolder() {
    // The kernel's link names the running program, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "corvane-XXXXXX";
    // mkdtemp replaces the six X's inside `name` itself, so the string holds the real folder only
    // after this call.
    if (!mkdtemp(name.data())) Fail("Cannot make {}: {}", name, std::strerror(errno));
    _location = name;
}

TemporaryFolder::~TemporaryFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_location, ignored);
}

}  // namespace corvane
