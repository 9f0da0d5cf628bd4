// Bundles of named assets, the files they are read from, and the search through all that are loaded.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared.h"

namespace corvane {

// A set of files, each decoded on first use and then shared. Names ignore case. An asset type T has
//     static constexpr std::string_view kExtension;
//     static Shared<T> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);
// Decoded assets outlive their bundle, so they must not keep the reference or the views that Decode is given. A type
// that is large, never changed once decoded and quick to decode again declares
//     static constexpr bool kReleasedWhenUnused = true;
// and may be dropped once nothing holds it; every other stays decoded, with what was done to it. A type that would
// rather read its file itself, later or on another thread, declares in place of Decode
//     static Shared<T> DecodeFile(Bundle& bundle, std::string_view name, BundleFile file);
class ZipArchiveFile;

// One file of a bundle, to be read when and where its asset chooses. It holds what it reads from, so it may outlive
// its bundle, and it may be read on any thread.
class BundleFile {
public:
    BundleFile(Shared<const ZipArchiveFile> archive, std::string fileName, std::shared_ptr<const std::string> bytes)
        : _archive(std::move(archive)), _fileName(std::move(fileName)), _bytes(std::move(bytes)) {}

    const std::string& Name() const { return _fileName; }
    size_t Size() const;
    // A checked error that names the file when it cannot be read.
    std::string Read() const;

private:
    Shared<const ZipArchiveFile> _archive;
    std::string _fileName;
    // The content of a file of a bundle held in memory.
    std::shared_ptr<const std::string> _bytes;
};

class Bundle {
public:
    // File name, with its extension, to content.
    using Files = std::map<std::string, std::string>;

    Bundle(std::string name, Files files);

    // A checked error that names the bundle when the bytes are not a whole zip archive or a file fails its checksum.
    static Shared<Bundle> FromArchive(std::string name, std::string_view bytes);
    // The same for an archive on disk, which stays open and whose files are read when they are decoded, so that the
    // bundle holds in memory only what is in use. A file that fails its checksum is an error of that decoding.
    static Shared<Bundle> FromArchiveFile(std::string name, const std::filesystem::path& file);

    const std::string& Name() const { return _name; }

    // None when the bundle has no such asset; a checked error when it cannot be decoded.
    template <class T>
    Shared<T> Load(std::string_view name) {
        Entry* entry = FindEntry(name, T::kExtension);
        if (!entry) return nullptr;
        std::shared_ptr<void>& decoded = T::kExtension.empty() ? entry->decodedByFileName : entry->decoded;
        if (!decoded) decoded = Decode<T>(*entry);
        if constexpr (requires { T::kReleasedWhenUnused; }) entry->releasable = T::kReleasedWhenUnused;
        return std::static_pointer_cast<T>(decoded);
    }

    template <class T>
    bool Contains(std::string_view name) {
        return FindEntry(name, T::kExtension) != nullptr;
    }

    // The names of all assets of one type, in alphabetical order.
    template <class T>
    std::vector<std::string> Names() const {
        return NamesEndingIn(T::kExtension);
    }

    // Drops the decoded assets that nothing else holds, also those that only the dropped ones held (a sprite's page),
    // and says whether it dropped any.
    bool ReleaseUnused();

private:
    struct Entry {
        std::string fileName;
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<void> decoded;
        std::shared_ptr<void> decodedByFileName;
        bool releasable = false;

        std::string_view Stem(std::string_view extension) const {
            return std::string_view(fileName).substr(0, fileName.size() - extension.size());
        }
    };

    template <class T>
    Shared<T> Decode(const Entry& entry) {
        const std::string_view stem = entry.Stem(T::kExtension);
        if constexpr (requires { &T::DecodeFile; }) {
            return T::DecodeFile(*this, stem, BundleFile(_archive, entry.fileName, entry.bytes));
        } else {
            std::string read;
            return T::Decode(*this, stem, BytesOf(entry, read));
        }
    }
    Entry* FindEntry(std::string_view name, std::string_view extension);
    // The file's content, read into `read` when the bundle is kept on disk.
    std::string_view BytesOf(const Entry& entry, std::string& read) const;
    std::vector<std::string> NamesEndingIn(std::string_view extension) const;

    std::string _name;
    std::map<std::string, Entry, std::less<>> _entries;
    Shared<const ZipArchiveFile> _archive;
};

// Any file of a bundle as it stands, loaded by its full name ("Localization.json").
struct TextAsset {
    static constexpr std::string_view kExtension = "";
    static Shared<TextAsset> Decode(Bundle& bundle, std::string_view name, std::string_view bytes);

    std::string Name;
    std::string Text;
};

// The bundles that assets are looked for in: the built-in one first, then the others in the order they were added.
class Assets {
public:
    // None when no bundle has it.
    template <class T>
    static Shared<T> Find(std::string_view name) {
        // By index and by value: decoding may add bundles.
        for (size_t i = 0; i < All().size(); ++i) {
            const Shared<Bundle> bundle = All()[i];
            if (Shared<T> asset = bundle->Load<T>(name)) return asset;
        }
        return nullptr;
    }

    // A checked error when no bundle has it.
    template <class T>
    static Shared<T> Get(std::string_view name) {
        Shared<T> asset = Find<T>(name);
        Require(asset, "No loaded bundle has the asset {}{}", name, T::kExtension);
        return asset;
    }

    // The bundle that ships beside the program. It is read on first use, and is empty when there is none.
    static Shared<Bundle> BuiltIn();
    static void SetBuiltIn(Shared<Bundle> bundle);

    // Replaces a bundle of the same name.
    static void Add(Shared<Bundle> bundle);
    static void Remove(std::string_view bundleName);
    static Shared<Bundle> FindBundle(std::string_view bundleName);
    static const std::vector<Shared<Bundle>>& All();

    // Drops what no object, clip or cache holds any longer, such as the art of a scene that was left: decoded pictures
    // and sounds, and their copies on the GPU.
    static void ReleaseUnused();
    // Forgets every bundle, the built-in one too.
    static void Reset();
};

}  // namespace corvane
