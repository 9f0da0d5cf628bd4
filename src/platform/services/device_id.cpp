/*
 * Returns the stored id if it has the right form, and otherwise writes a new one and returns that.
 */
#include "platform/services/device_id.h"

#include <algorithm>

#include "platform/base/digest.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

constexpr size_t kIdLength = 32;

bool IsId(std::string_view text) {
    // The match is exact: a trailing newline makes 33 characters, and a capital letter fails too,
    // so either gets the id replaced.
    return text.size() == kIdLength &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string ReadOrMakeDeviceId(const Path& file) {
    if (const std::optional<std::string> stored = ReadFile(file); stored && IsId(*stored)) return *stored;
    std::error_code failure;
    if (std::filesystem::exists(file, failure))
        LogWarning("The device id in {} was damaged: a new one is made", file.string());
    std::string id = RandomId();
    WriteFile(file, id, FileAccess::OwnerOnly);
    return id;
}

}  // namespace corvane
