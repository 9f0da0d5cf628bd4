// Hashes, unguessable ids, and the text encodings of raw bytes. Bytes are held in std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

std::string Sha256(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

// From the system's secure source, whatever the game's seed.
std::string SecureRandomBytes(size_t count);
// 32 hexadecimal digits from the same source.
std::string RandomId();

// In lower case.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
// None unless the text is well-formed, padded Base64.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace corvane
