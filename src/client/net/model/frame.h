// The framing of the battle and chat protocols, for both of their ends: an 8-byte header, then the body.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/error.h"
#include "platform/base/fields.h"

namespace corvane {

struct HEADER {
    static constexpr int32_t SIZE = 8;
    static constexpr int32_t MAX_PACKET_SIZE = 16384;

    int32_t len = 0;  // of the whole frame, this header included
    uint16_t pktId = 0;
    uint16_t flags = 0;  // sent as 0 and ignored on receipt
    FIELDS(len, pktId, flags)

    bool IsEncrypted() const { return (flags & 1) != 0; }
};

// A body too long for one frame is a checked error.
std::string AssembleFrame(uint16_t pktId, std::string_view body);

struct Frame {
    uint16_t pktId = 0;
    std::string_view body;
};

// A header announced an impossible length, so the stream cannot be followed any further.
class FrameLengthError : public CheckedError {
public:
    using CheckedError::CheckedError;
};

// Cuts a stream into frames: receive into Space(), report it with Filled(), then take NextFrame() until there is none.
class ReceiveBuffer {
public:
    // A whole frame always fits beside the start of another.
    static constexpr size_t BufferSize = 2 * HEADER::MAX_PACKET_SIZE;

    // Invalidates the bodies of the frames taken so far.
    std::span<char> Space();
    void Filled(size_t count);
    // Nothing until the next frame has arrived whole. Throws FrameLengthError.
    std::optional<Frame> NextFrame();
    // Forgets everything received, whole frames and partial ones.
    void Clear() { _start = _end = 0; }

private:
    std::array<char, BufferSize> _stream;
    size_t _start = 0;
    size_t _end = 0;
};

}  // namespace corvane
