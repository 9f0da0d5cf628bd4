/*
 * Finds named files in bundles and keeps the list of loaded bundles, the built-in one in front. A
 * bundle made from bytes holds its contents in memory, while one made from a file on disk holds
 * the names and reads contents through the open archive. A search folds name and extension into
 * one key; Load, in the header, decodes the entry found and leaves the result in it for later
 * calls. Releasing goes over those results again and again, within a bundle and then across the
 * list, until a round drops nothing.
 */
#include "platform/engine/assets/assets.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/base/zip_archive.h"

namespace corvane {
namespace {

constexpr const char* kBuiltInName = "builtin";

// Folds ASCII letters alone, whatever the locale: 'Q' becomes 'q', while the bytes of UTF-8
// letters stay as they are.
char FoldedChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

std::string Folded(std::string text) {
    for (char& c : text) c = FoldedChar(c);
    return text;
}

bool SameFolded(std::string_view one, std::string_view other) {
    return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin(),
                                                    [](char a, char b) { return FoldedChar(a) == FoldedChar(b); });
}

Shared<Bundle> ReadBuiltIn() {
    // The link leads to the running executable, so the working directory does not matter.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").replace_filename("builtin.bundle");
    if (!std::filesystem::is_regular_file(path)) return MakeShared<Bundle>(kBuiltInName, Bundle::Files{});
    return Bundle::FromArchiveFile(kBuiltInName, path);
}

// Empty until first use; then the built-in bundle is the first.
std::vector<Shared<Bundle>>& Bundles() {
    static std::vector<Shared<Bundle>> bundles;
    return bundles;
}

}  // namespace

Bundle::Bundle(std::string name, Files files) : _name(std::move(name)) {
    for (auto& [fileName, bytes] : files) {
        // Names that differ only in case share a key, and the later in the map's order wins: of
        // A.txt and a.txt, a.txt stays.
        _entries[Folded(fileName)] = {fileName, std::make_shared<const std::string>(std::move(bytes))};
    }
}

Shared<Bundle> Bundle::FromArchive(std::string name, std::string_view bytes) {
    try {
        return MakeShared<Bundle>(name, ReadZipArchive(bytes));
    } catch (const CheckedError& error) {
        Fail("The bundle {} cannot be read: {}", name, error.what());
    }
}

Shared<Bundle> Bundle::FromArchiveFile(std::string name, const std::filesystem::path& file) {
    Shared<const ZipArchiveFile> archive;
    try {
        archive = MakeShared<const ZipArchiveFile>(file);
    } catch (const CheckedError& error) {
        Fail("The bundle {} cannot be read: {}", name, error.what());
    }
    Files files;
    // Indexing makes an entry with empty content, so that the name can be found; once _archive is
    // set, reads go there instead.
    for (const std::string& fileName : archive->Names()) files[fileName];
    auto bundle = MakeShared<Bundle>(std::move(name), std::move(files));
    bundle->_archive = std::move(archive);
    return bundle;
}

// The view points into the entry or into the caller's `read`, which must therefore outlive it.
std::string_view Bundle::BytesOf(const Entry& entry, std::string& read) const {
    if (!_archive) return *entry.bytes;
    try {
        read = _archive->Read(entry.fileName);
        return read;
    } catch (const CheckedError& error) {
        Fail("The bundle {} cannot be read: {}", _name, error.what());
    }
}

size_t BundleFile::Size() const {
    return _archive ? _archive->SizeOf(_fileName) : _bytes->size();
}

std::string BundleFile::Read() const {
    if (!_archive) return *_bytes;
    try {
        return _archive->Read(_fileName);
    } catch (const CheckedError& error) {
        Fail("The file {} of a bundle cannot be read: {}", _fileName, error.what());
    }
}

bool Bundle::ReleaseUnused() {
    const auto release = [](std::shared_ptr<void>& decoded) {
        // One means that the entry is the last holder. An empty entry counts zero and reports
        // nothing, so the rounds come to an end.
        if (decoded.use_count() != 1) return false;
        decoded.reset();
        return true;
    };
    bool released = false;
    // When a later key's asset holds an earlier key's, round one drops the holder, round two the
    // held one, and round three finds nothing and stops.
    for (bool again = true; again;) {
        again = false;
        for (auto& [key, entry] : _entries) {
            if (entry.releasable) again |= release(entry.decoded);
        }
        released |= again;
    }
    return released;
}

// Every template field that names a picture looks here, bundle after bundle, so a name that fits is folded on the
// stack rather than into a new string.
Bundle::Entry* Bundle::FindEntry(std::string_view name, std::string_view extension) {
    std::array<char, 128> buffer;
    const size_t size = name.size() + extension.size();
    std::string longer;
    char* key = buffer.data();
    if (size > buffer.size()) {
        longer.resize(size);
        key = longer.data();
    }
    std::ranges::transform(name, key, FoldedChar);
    std::ranges::transform(extension, key + name.size(), FoldedChar);
    const auto found = _entries.find(std::string_view(key, size));
    return found == _entries.end() ? nullptr : &found->second;
}

// Keys are folded but `extension` is not, so it must be lower case to match; the names returned
// keep their own case.
std::vector<std::string> Bundle::NamesEndingIn(std::string_view extension) const {
    std::vector<std::string> names;
    for (const auto& [key, entry] : _entries) {
        if (key.ends_with(extension)) names.emplace_back(entry.Stem(extension));
    }
    return names;
}

Shared<TextAsset> TextAsset::Decode(Bundle&, std::string_view name, std::string_view bytes) {
    return MakeShared<TextAsset>(TextAsset{std::string(name), std::string(bytes)});
}

const std::vector<Shared<Bundle>>& Assets::All() {
    if (Bundles().empty()) Bundles().push_back(ReadBuiltIn());
    return Bundles();
}

Shared<Bundle> Assets::BuiltIn() {
    return All().front();
}

void Assets::SetBuiltIn(Shared<Bundle> bundle) {
    // An empty place is made first, so that the bundle on disk is not read just to be replaced.
    if (Bundles().empty()) Bundles().emplace_back();
    Bundles().front() = std::move(bundle);
}

void Assets::Add(Shared<Bundle> bundle) {
    // Remove also reads in the built-in bundle, by way of All, so the push below cannot land in
    // front.
    Remove(bundle->Name());
    Bundles().push_back(std::move(bundle));
}

void Assets::Remove(std::string_view bundleName) {
    const Shared<Bundle> bundle = FindBundle(bundleName);
    if (bundle && bundle != BuiltIn()) std::erase(Bundles(), bundle);
}

Shared<Bundle> Assets::FindBundle(std::string_view bundleName) {
    for (const Shared<Bundle>& bundle : All()) {
        if (SameFolded(bundle->Name(), bundleName)) return bundle;
    }
    return nullptr;
}

void Assets::ReleaseUnused() {
    // A bundle's asset may hold one of another bundle's.
    for (bool again = true; again;) {
        again = false;
        for (const Shared<Bundle>& bundle : Bundles()) again |= bundle->ReleaseUnused();
    }
}

void Assets::Reset() {
    Bundles().clear();
}

}  // namespace corvane
