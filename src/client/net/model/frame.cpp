/*
 * Packs outgoing packets into single strings and cuts the incoming byte stream into frames in
 * place: _start and _end bound the unread part of _stream, Filled moves _end on, NextFrame moves
 * _start on.
 */
#include "client/net/model/frame.h"

#include "platform/base/binary.h"

namespace corvane {

std::string AssembleFrame(uint16_t pktId, std::string_view body) {
    const size_t length = HEADER::SIZE + body.size();
    Require(length <= HEADER::MAX_PACKET_SIZE, "packet {} needs {} bytes, more than a frame holds", pktId, length);
    XBinaryWriter writer;
    writer.Write(HEADER{.len = static_cast<int32_t>(length), .pktId = pktId});
    writer.WriteBytes(body);
    return writer.Bytes();
}

std::span<char> ReceiveBuffer::Space() {
    // With _start at 100 and _end at 130, the 30 unread bytes move to the front and _end becomes
    // 30. The two ranges may overlap, which rules out memcpy.
    std::memmove(_stream.data(), _stream.data() + _start, _end - _start);
    _end -= std::exchange(_start, 0);
    return std::span(_stream).subspan(_end);
}

void ReceiveBuffer::Filled(size_t count) {
    Require(count <= BufferSize - _end, "{} bytes do not fit in the receive buffer", count);
    _end += count;
}

std::optional<Frame> ReceiveBuffer::NextFrame() {
    const std::string_view waiting(_stream.data() + _start, _end - _start);
    // The length can itself arrive split, so nothing is read before its four bytes are there.
    if (waiting.size() < sizeof(HEADER::len)) return std::nullopt;

    const auto length = XBinaryReader(waiting).Read<int32_t>();
    if (length < HEADER::SIZE || length > HEADER::MAX_PACKET_SIZE) {
        throw FrameLengthError(fmt::format(">> OnRead() : invalid value of hdr.len : {}", length));
    }
    if (std::cmp_less(waiting.size(), length)) return std::nullopt;

    // Moving _start leaves `waiting` in place, so the reader still begins at this frame's header.
    // A length of 20 gives a body of 12 bytes, viewed inside _stream.
    _start += length;
    XBinaryReader reader(waiting);
    const auto header = reader.Read<HEADER>();
    return Frame{header.pktId, reader.ReadBytes(length - HEADER::SIZE)};
}

}  // namespace corvane
