// The error codes that the local world server answers with, and the exception that a handler refuses a request by.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

enum class WorldError : int32_t {
    None = 0,
    SignInAgain = 1,   // The token does not belong to the WID; the client ends its run.
    Blocked = 13,      // with the block's kind and end
    LinkRefused = 18,  // The client shows a plain box and keeps the guest sign-in.
    OutOfDate = 23,    // The client speaks another protocol or data version.
    SignInRefused = 28,
    NameTaken = 24,     // Another account has the name.
    NameRefused = 26,   // The name is too short or too long, or holds a forbidden word.
    Waiting = 29,       // The gate's queue: poll again.
    Malformed = 100,    // The body is not the request, or a value is out of its range.
    NotFound = 101,     // It names a character, squad, slot, item or row that does not exist.
    NotEnough = 102,    // The account cannot pay for it.
    NotAllowed = 103,   // The account may not do this now, or on this platform.
    NotYet = 104,       // Its time has not come.
    NotAnswered = 105,  // The local server does not take this request.
    ServerFault = 106,  // The server or its tables failed; the request changed nothing.
    NoRenameTicket = 5830,
    PresetNameRefused = 5956,
    UnknownCoupon = 5201,  // The server knows no such coupon code.
    CouponUsed = 5202,     // The account has already used the code.
};

// Thrown by a handler: the request changes nothing and its reply carries the code.
class Refusal {
public:
    Refusal(WorldError code, std::string reason) : _code(code), _reason(std::move(reason)) {}
    WorldError Code() const { return _code; }
    const std::string& Reason() const { return _reason; }

private:
    WorldError _code;
    std::string _reason;
};

// Refuses unless the condition holds.
inline void Demand(bool condition, WorldError code, const char* reason) {
    if (!condition) throw Refusal(code, reason);
}

}  // namespace corvane
