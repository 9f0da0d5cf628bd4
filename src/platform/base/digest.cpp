/*
 * Wraps OpenSSL's hashing, random source and Base64 coder so that bytes go in and out as strings.
 * Each result string is given its size first and then filled in place by the library. A failing
 * hash or random source is a checked error, whereas malformed Base64 merely yields nothing.
 */
#include "platform/base/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace corvane {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    Require(SHA256(Bytes(bytes), bytes.size(), WritableBytes(hash)), "SHA-256 is unavailable");
    return hash;
}

std::string Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    Require(RAND_bytes(WritableBytes(bytes), static_cast<int>(count)) == 1, "The secure random source failed");
    return bytes;
}

std::string RandomId() {
    return ToHex(SecureRandomBytes(16));
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    // The byte must be unsigned: a negative char would shift to a negative index. 0xA7 gives "a7".
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::string ToBase64(std::string_view bytes) {
    // EVP_EncodeBlock also writes a closing NUL, hence the extra byte, which the resize to the
    // returned length drops. Two bytes need 4 characters and so a buffer of 5.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const size_t padding = text.size() - TrimEnd(text, "=").size();
    if (text.size() % 4 != 0 || padding > 2) return std::nullopt;

    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(WritableBytes(bytes), Bytes(text), static_cast<int>(text.size())) < 0) return std::nullopt;
    // The decoder yields three bytes for every four characters, with padding decoded as zero bits.
    // "QQ==" gives 3 bytes, of which 2 are cut, leaving "A".
    bytes.resize(bytes.size() - padding);
    // The decoder lets blanks and misplaced padding through.
    if (ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace corvane
