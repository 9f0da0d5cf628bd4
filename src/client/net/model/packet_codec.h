// Turns battle and chat packets into frames and back. The client's packets travel as JSON in UTF-16LE, the servers'
// in the binary form. The templates exist for every row of packet_ids.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/net/model/packet_ids.h"
#include "platform/base/shared.h"

namespace corvane {

// The whole frame, header included. A packet too long for one frame is a checked error.
template <class Packet>
std::string AssemblePacket(const Packet& packet);

// Reads a frame's body. An unreadable one throws: BinaryLengthError when a server's packet does not fill it exactly.
template <class Packet>
Shared<Packet> ParsePacket(std::string_view body);

// The same for the record that the id names; null for an unknown id.
std::shared_ptr<void> ParsePacket(S2C id, std::string_view body);
std::shared_ptr<void> ParsePacket(CH2C id, std::string_view body);

}  // namespace corvane
