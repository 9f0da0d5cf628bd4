#include "platform/engine/assets/bundle_cache.h"

#include <algorithm>
#include <vector>

#include "platform/base/digest.h"
#include "platform/base/error.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".bundle";
constexpr size_t kHashLength = 64;
// A write goes to a draft beside its entry first; one that a kill cut short stays behind, counted by nothing. A draft
// this old belongs to no client still writing.
constexpr std::string_view kDraftExtension = ".tmp";
constexpr std::chrono::minutes kAbandonedDraftAge{1};

// The hash names a file, and comes from the server.
void RequireHash(std::string_view hash) {
    const bool hex = std::ranges::all_of(hash, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    Require(hash.size() == kHashLength && hex, "{} is not the SHA-256 of a bundle", hash);
}

std::vector<fs::directory_entry> Entries(const Path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == kExtension) entries.push_back(entry);
    }
    return entries;
}

// Opens the archive only when its bytes have their hash; damaged archives are refused as they are opened.
BundleCache::Opened OpenFile(std::string name, const Path& file, std::string_view hash) {
    using Check = BundleCache::Opened::Check;
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) return {};
    if (Sha256Hex(*bytes) != hash) return {Check::Altered};
    return {Check::Intact, Bundle::FromArchiveFile(std::move(name), file)};
}

}  // namespace

BundleCache::BundleCache(Path folder) : _folder(std::move(folder)) {
    for (const fs::directory_entry& entry : Entries(_folder)) _lastUse = std::max(_lastUse, entry.last_write_time());
    RemoveAbandonedDrafts();
}

void BundleCache::RemoveAbandonedDrafts() const {
    const fs::file_time_type abandoned = fs::file_time_type::clock::now() - kAbandonedDraftAge;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, error)) {
        if (entry.path().extension() == kDraftExtension && entry.last_write_time(error) < abandoned)
            fs::remove(entry.path(), error);
    }
}

void BundleCache::SetMaximumSize(uint64_t bytes) {
    _maximumSize = bytes;
    Evict();
}

uint64_t BundleCache::SizeOnDisk() const {
    uint64_t size = 0;
    for (const fs::directory_entry& entry : Entries(_folder)) size += entry.file_size();
    return size;
}

bool BundleCache::Contains(std::string_view address, std::string_view hash) const {
    return fs::is_regular_file(EntryFile(address, hash));
}

Shared<Bundle> BundleCache::Store(std::string name, std::string_view address, std::string_view hash,
                                  std::string_view bytes) {
    const Path file = EntryFile(address, hash);
    Require(Sha256Hex(bytes) == hash, "The bundle {} from {} does not match its hash", name, address);
    // Read whole once, so that an archive that is damaged is refused before it is kept.
    Bundle::FromArchive(name, bytes);
    fs::create_directories(_folder);
    fs::permissions(_folder, fs::perms::owner_all);
    WriteFile(file, bytes, FileAccess::OwnerOnly);
    Touch(file);
    Evict(file);
    return Bundle::FromArchiveFile(std::move(name), file);
}

Shared<Bundle> BundleCache::Load(std::string name, std::string_view address, std::string_view hash) {
    std::optional<Opened> opened;
    try {
        opened = OpenFile(name, EntryFile(address, hash), hash);
    } catch (const CheckedError&) {
        opened.reset();
    }
    return Take(name, address, hash, opened ? std::move(*opened) : Opened{Opened::Check::Altered});
}

std::future<std::vector<BundleCache::Opened>> BundleCache::OpenAside(std::vector<Wanted> wanted) const {
    std::vector<Path> files;
    for (const Wanted& bundle : wanted) files.push_back(EntryFile(bundle.address, bundle.hash));
    return std::async(std::launch::async, [wanted = std::move(wanted), files = std::move(files)]() mutable {
        std::vector<Opened> opened;
        for (size_t i = 0; i < wanted.size(); ++i) {
            try {
                opened.push_back(OpenFile(std::move(wanted[i].name), files[i], wanted[i].hash));
            } catch (const CheckedError&) {
                opened.push_back({Opened::Check::Altered});
            }
        }
        return opened;
    });
}

Shared<Bundle> BundleCache::Take(const std::string& name, std::string_view address, std::string_view hash,
                                 Opened opened) {
    const Path file = EntryFile(address, hash);
    Require(opened.check != Opened::Check::Missing, "The bundle {} is not in the cache", name);
    if (opened.check == Opened::Check::Altered) {
        fs::remove(file);
        Fail("The cached bundle {} was altered on disk", name);
    }
    Touch(file);
    return std::move(opened.bundle);
}

void BundleCache::MarkAsUsed(std::string_view address, std::string_view hash) {
    const Path file = EntryFile(address, hash);
    if (fs::is_regular_file(file)) Touch(file);
}

Path BundleCache::EntryFile(std::string_view address, std::string_view hash) const {
    RequireHash(hash);
    // The address can hold anything; its digest is a safe name.
    return _folder / (Sha256Hex(address).substr(0, 32) + "-" + std::string(hash) + std::string(kExtension));
}

// Uses are told apart by the files' times, which must therefore rise even when two fall in one tick of the clock.
void BundleCache::Touch(const Path& file) {
    _lastUse = std::max(fs::file_time_type::clock::now(), _lastUse + std::chrono::microseconds(1));
    fs::last_write_time(file, _lastUse);
}

// Each file's time and size is read once: the cache holds a bundle for each of the manifest's, and a download stores
// them one after another.
void BundleCache::Evict(const Path& keep) {
    struct Kept {
        fs::file_time_type used;
        uint64_t size;
        Path file;
    };
    std::vector<Kept> kept;
    uint64_t size = 0;
    for (const fs::directory_entry& entry : Entries(_folder)) {
        kept.push_back({entry.last_write_time(), entry.file_size(), entry.path()});
        size += kept.back().size;
    }
    if (size <= _maximumSize) return;
    std::ranges::sort(kept, {}, &Kept::used);
    for (const Kept& entry : kept) {
        if (size <= _maximumSize) return;
        if (entry.file == keep) continue;
        size -= entry.size;
        fs::remove(entry.file);
    }
}

}  // namespace corvane
