/*
 * Converts between packet records and frame bodies, choosing the wire form at compile time from
 * the packet's type. The overloads that take an id switch over the message lists and call the
 * matching template, which gives the receiving thread a record without a static type.
 */
#include "client/net/model/packet_codec.h"

#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "platform/base/binary.h"
#include "platform/base/json.h"

namespace corvane {

template <class Packet>
std::string AssemblePacket(const Packet& packet) {
    const auto id = static_cast<uint16_t>(Packet::kId);
    // The same test stands in ParsePacket, and the two must agree, or a packet could not be read
    // back in the form it was written.
    if constexpr (BattleRequest<Packet> || ChatRequest<Packet>) {
        return AssembleFrame(id, EncodeUtf16Le(ToJson(packet)));
    } else {
        XBinaryWriter writer;
        writer.Write(packet);
        return AssembleFrame(id, writer.Bytes());
    }
}

template <class Packet>
Shared<Packet> ParsePacket(std::string_view body) {
    if constexpr (BattleRequest<Packet> || ChatRequest<Packet>) {
        return MakeShared<Packet>(FromJson<Packet>(DecodeUtf16Le(body)));
    } else {
        XBinaryReader reader(body);
        auto packet = reader.Read<Shared<Packet>>();
        // Bytes left over after the record count as an error too, so a body longer than its packet
        // is rejected.
        reader.RequireEnd();
        return packet;
    }
}

// The template bodies are visible only here, so other sources link against these instantiations; a
// packet missing from the four lists fails at link time.
#define INSTANTIATE(id, Packet)                         \
    template std::string AssemblePacket(const Packet&); \
    template Shared<Packet> ParsePacket(std::string_view);
CORVANE_BATTLE_REQUESTS(INSTANTIATE)
CORVANE_BATTLE_MESSAGES(INSTANTIATE)
CORVANE_CHAT_REQUESTS(INSTANTIATE)
CORVANE_CHAT_MESSAGES(INSTANTIATE)

#define PARSE_CASE(id, Packet) \
    case Packet::kId: return ParsePacket<Packet>(body);

std::shared_ptr<void> ParsePacket(S2C id, std::string_view body) {
    // The id comes off the wire and may match no case; it then falls through to null, which
    // NetClient reports and skips without closing the connection.
    switch (id) { CORVANE_BATTLE_MESSAGES(PARSE_CASE) }
    return nullptr;
}

std::shared_ptr<void> ParsePacket(CH2C id, std::string_view body) {
    switch (id) { CORVANE_CHAT_MESSAGES(PARSE_CASE) }
    return nullptr;
}

}  // namespace corvane
