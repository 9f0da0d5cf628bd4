// Sound made in the test: a mono 16-bit tone of some length, as the bytes of a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace corvane {

inline void AppendLittleEndian(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

inline std::string Wave(float seconds, uint32_t rate = 22'050) {
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::string bytes = "RIFF";
    AppendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    for (const auto& [value, size] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {rate, 4}, {rate * 2, 4}, {2u, 2}, {16u, 2}})
        AppendLittleEndian(bytes, value, size);
    bytes += "data";
    AppendLittleEndian(bytes, dataBytes, 4);
    for (uint32_t i = 0; i < dataBytes / 2; ++i) AppendLittleEndian(bytes, (i % 50) * 400, 2);
    return bytes;
}

}  // namespace corvane
