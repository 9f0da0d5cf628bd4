/*
 * Reads and writes zip archives through libzip, either whole in memory or file by file from disk.
 * Both ways of reading end in ReadEntry, which pulls the content through ReadToEnd;
 * WriteZipArchive uses the same loop to copy the finished archive out of its source.
 * ZipArchiveFile gathers the names once, and its later calls share one libzip handle under the
 * `_reading` mutex.
 */
#include "platform/base/zip_archive.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>

#include <zip.h>

#include "platform/base/error.h"

namespace corvane {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

// libzip writes nothing at all for an archive without files; this is the end record that stands for one.
constexpr std::string_view kEmptyArchive{"PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22};
constexpr zip_uint16_t kFirstDosDate = 0x21;
constexpr zip_uint32_t kFastCompression = 1;
constexpr size_t kChunkSize = 64 * 1024;
// What the size an archive declares may reserve at once; a larger file grows as it is read.
constexpr zip_uint64_t kLargestReserve = 16 * 1024 * 1024;

// libzip neither copies nor frees these bytes, so they must outlive the source.
Source MakeSource(std::string_view bytes) {
    Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free);
    Require(source, "No memory for an archive");
    return source;
}

Archive Open(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    Require(archive, "Not a whole archive");
    // A successful open hands the caller's reference to the archive. This takes a second one, so
    // that `source` and the archive each release their own. After a failed open the reference is
    // still the caller's, hence the check first.
    zip_source_keep(source.get());
    return archive;
}

// Reads in chunks: the size that an archive declares is not trusted with an allocation beyond a bound.
template <class Read>
std::string ReadToEnd(std::string_view name, Read read, zip_uint64_t declaredSize = 0) {
    std::string bytes;
    bytes.reserve(std::min(declaredSize, kLargestReserve));
    std::array<char, kChunkSize> chunk;
    // A read gives 0 at the end and a negative count on failure, which enters the loop and fails
    // the check. Reading on to 0 matters, as libzip compares an entry's checksum on reaching its
    // end.
    while (const zip_int64_t count = read(chunk.data(), chunk.size())) {
        Require(count > 0, "The archive's {} is damaged", name);
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

// The bytes are read only when the archive is closed, so they must live until then;
// WriteZipArchive passes views into its caller's map.
void AddFile(zip_t* archive, const std::string& name, std::string_view bytes) {
    Source source = MakeSource(bytes);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    Require(index >= 0, "Cannot add {} to an archive", name);
    source.release();  // The archive owns it now.
    const bool compressesPoorly = name.ends_with(".png") || name.ends_with(".wav");
    zip_set_file_compression(archive, index, compressesPoorly ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kFastCompression);
    // A fixed date and time keep the moment of writing out of the archive's bytes.
    zip_file_set_dostime(archive, index, 0, kFirstDosDate, 0);
}

const char* NameOf(zip_t* archive, zip_int64_t index) {
    const char* name = zip_get_name(archive, index, 0);
    Require(name, "File {} of the archive is damaged", index);
    return name;
}

zip_uint64_t DeclaredSize(zip_t* archive, zip_int64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Without a known size the answer is 0, and ReadToEnd then reserves nothing and grows as it
    // reads.
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return 0;
    return stat.size;
}

// An archive is used by one thread at a time: `lock` is held for each step of the reading.
std::string ReadEntry(zip_t* archive, zip_int64_t index, std::string_view name, std::mutex* lock = nullptr) {
    // Without a mutex this gives an empty lock that holds nothing, as for ReadZipArchive, whose
    // archive no other thread can reach.
    const auto hold = [&] { return lock ? std::unique_lock(*lock) : std::unique_lock<std::mutex>(); };
    zip_uint64_t size = 0;
    zip_file_t* opened = nullptr;
    {
        // The lock must end with this block: `close` and `read` take the same mutex again, and a
        // std::mutex cannot be locked twice by one thread.
        const auto held = hold();
        size = DeclaredSize(archive, index);
        opened = zip_fopen_index(archive, index, 0);
    }
    const auto close = [&](zip_file_t* file) {
        const auto held = hold();
        zip_fclose(file);
    };
    const std::unique_ptr<zip_file_t, decltype(close)> file(opened, close);
    Require(file, "The archive's {} is damaged", name);
    // The lock is let go after each chunk, before ReadToEnd appends it or reports damage, so
    // closing the file can take it.
    const auto read = [&](char* to, size_t count) {
        const auto held = hold();
        return zip_fread(file.get(), to, count);
    };
    return ReadToEnd(name, read, size);
}

}  // namespace

ArchiveFiles ReadZipArchive(std::string_view bytes) {
    // libzip opens an empty source as an archive without files, so zero bytes have to be refused
    // here.
    Require(!bytes.empty(), "Not a whole archive");
    const Source source = MakeSource(bytes);
    const Archive archive = Open(source, ZIP_RDONLY | ZIP_CHECKCONS);
    ArchiveFiles files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        const char* name = NameOf(archive.get(), i);
        files[name] = ReadEntry(archive.get(), i, name);
    }
    return files;
}

ZipArchiveFile::ZipArchiveFile(const std::filesystem::path& path) {
    int error = 0;
    _archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    Require(_archive, "Not a whole archive");
    try {
        for (zip_int64_t i = 0; i < zip_get_num_entries(_archive, 0); ++i) _names.emplace_back(NameOf(_archive, i));
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the archive is
        // released here.
        zip_discard(_archive);
        throw;
    }
}

ZipArchiveFile::~ZipArchiveFile() {
    zip_discard(_archive);
}

std::string ZipArchiveFile::Read(std::string_view name) const {
    zip_int64_t index = -1;
    {
        // Held for the lookup only, since ReadEntry locks `_reading` itself. The index stays valid
        // because the archive is opened read-only.
        const std::scoped_lock held(_reading);
        index = zip_name_locate(_archive, std::string(name).c_str(), 0);
    }
    Require(index >= 0, "The archive has no file {}", name);
    return ReadEntry(_archive, index, name, &_reading);
}

size_t ZipArchiveFile::SizeOf(std::string_view name) const {
    const std::scoped_lock held(_reading);
    const zip_int64_t index = zip_name_locate(_archive, std::string(name).c_str(), 0);
    return index < 0 ? 0 : DeclaredSize(_archive, index);
}

std::string WriteZipArchive(const ArchiveFiles& files) {
    if (files.empty()) return std::string(kEmptyArchive);
    // Starts as an empty buffer that libzip fills on closing. The reference taken in Open keeps it
    // readable once the archive is gone.
    const Source output = MakeSource({});
    Archive archive = Open(output, ZIP_TRUNCATE);
    // The map is walked in name order, so the order in which files were put into it does not
    // affect the bytes.
    for (const auto& [name, bytes] : files) AddFile(archive.get(), name, bytes);
    // A failed close leaves the archive allocated, and `archive` then still discards it.
    Require(zip_close(archive.get()) == 0, "Cannot write an archive");
    archive.release();  // Closing has freed it.
    Require(zip_source_open(output.get()) == 0, "Cannot read an archive back");
    return ReadToEnd("content", [&](char* to, size_t size) { return zip_source_read(output.get(), to, size); });
}

}  // namespace corvane
