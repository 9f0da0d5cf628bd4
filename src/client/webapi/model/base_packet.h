// What the world server's request records have in common.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/fields.h"

// The field list of an AccountRequest that has fields of its own.
#define ACCOUNT_FIELDS(...) FIELDS(AccessToken, WID, __VA_ARGS__, Sequence)

namespace corvane {

struct BasePacket {
    int32_t Sequence = 0;  // The request number; always the last field on the wire.
};

// Every request after the login.
struct AccountRequest : BasePacket {
    std::string AccessToken;
    uint64_t WID = 0;
    FIELDS(AccessToken, WID, Sequence)
};

}  // namespace corvane
