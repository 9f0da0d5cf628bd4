// The bundles downloaded before, kept on disk under their address and the hash that the manifest gave them, so that a
// bundle the server has changed is a new entry and an old one is never taken for it. Once the cache outgrows its room
// the entries used longest ago go first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/files.h"
#include "platform/engine/assets/assets.h"

namespace corvane {

class BundleCache {
public:
    static constexpr uint64_t kDefaultMaximumSize = uint64_t{4} << 30;

    // Creates the folder, owner-only, on first use. The cache is ready as soon as it exists.
    explicit BundleCache(Path folder);

    uint64_t MaximumSize() const { return _maximumSize; }
    // Evicts at once what no longer fits.
    void SetMaximumSize(uint64_t bytes);
    uint64_t SizeOnDisk() const;

    // `hash` is the SHA-256 of the archive in hexadecimal, as the manifest gives it; anything else is a checked error.
    bool Contains(std::string_view address, std::string_view hash) const;
    // Keeps the archive and opens it as the bundle `name`. A checked error, keeping nothing, when its bytes do not
    // have that hash or are not a whole archive.
    Shared<Bundle> Store(std::string name, std::string_view address, std::string_view hash, std::string_view bytes);
    // The bundle as it was stored, and marked as used. A checked error when the entry is missing, truncated or altered
    // on disk; a damaged entry is forgotten, so that the next pass downloads it again.
    Shared<Bundle> Load(std::string name, std::string_view address, std::string_view hash);
    // Load in two halves, so that a frame need not wait for the hashing (a game's bundles are tens of megabytes): the
    // entries' files read, hashed and opened one after another on a worker thread, then each taken on the calling
    // thread with what that found.
    struct Wanted {
        std::string name;
        std::string address;
        std::string hash;
    };
    struct Opened {
        enum class Check { Missing, Altered, Intact } check = Check::Missing;
        Shared<Bundle> bundle;
    };
    std::future<std::vector<Opened>> OpenAside(std::vector<Wanted> wanted) const;
    Shared<Bundle> Take(const std::string& name, std::string_view address, std::string_view hash, Opened opened);
    // Makes the entry the last one to be evicted; nothing happens when there is none.
    void MarkAsUsed(std::string_view address, std::string_view hash);

private:
    void RemoveAbandonedDrafts() const;
    Path EntryFile(std::string_view address, std::string_view hash) const;
    void Touch(const Path& file);
    // Removes the entries used longest ago, never `keep`, until the cache fits its room.
    void Evict(const Path& keep = {});

    Path _folder;
    uint64_t _maximumSize = kDefaultMaximumSize;
    std::filesystem::file_time_type _lastUse{};
};

}  // namespace corvane
