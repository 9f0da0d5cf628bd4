// Zip archives held in memory or kept on disk: the form in which bundles are stored, sent and read.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace corvane {

// File name to content.
using ArchiveFiles = std::map<std::string, std::string>;

// A checked error when the archive is truncated or a file fails its checksum.
ArchiveFiles ReadZipArchive(std::string_view bytes);

// The same files always give the same bytes, so that an archive's hash identifies its content.
std::string WriteZipArchive(const ArchiveFiles& files);

// An archive on disk whose files are read one at a time, when asked for, so that only what is in use is in memory.
// The file stays open as long as this lives: it reads the same archive even after the path is removed. Files may be
// read from several threads at once, a chunk at a time each, so that a long file read in the background holds up
// the others by no more than a chunk.
class ZipArchiveFile {
public:
    // A checked error when the file cannot be opened or is not a whole archive.
    explicit ZipArchiveFile(const std::filesystem::path& path);
    ~ZipArchiveFile();
    ZipArchiveFile(const ZipArchiveFile&) = delete;
    ZipArchiveFile& operator=(const ZipArchiveFile&) = delete;

    const std::vector<std::string>& Names() const { return _names; }
    // A checked error when there is no such file or it fails its checksum.
    std::string Read(std::string_view name) const;
    // The size the archive gives for the file, 0 when it has no such file.
    size_t SizeOf(std::string_view name) const;

private:
    mutable std::mutex _reading;
    zip* _archive;
    std::vector<std::string> _names;
};

}  // namespace corvane
