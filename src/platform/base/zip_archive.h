// Zip archives held in memory: the form in which bundles are stored and sent.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvane {

// File name to content.
using ArchiveFiles = std::map<std::string, std::string>;

// A checked error when the archive is truncated or a file fails its checksum.
ArchiveFiles ReadZipArchive(std::string_view bytes);

// The same files always give the same bytes, so that an archive's hash identifies its content.
std::string WriteZipArchive(const ArchiveFiles& files);

}  // namespace corvane
