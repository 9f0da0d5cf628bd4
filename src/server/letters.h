// The letters that the server itself sends: the welcome letter of a new account, the log-in letter of the day's
// first sign-in, and the letters that keep goods the storage had no room for. Every letter lasts 30 days.
#pragma once

#include <string>
#include <vector>

#include "server/rewards.h"
#include "server/turn.h"

namespace corvane {

inline constexpr uint64_t kLetterLifetime = 30 * 86400;

// The welcome letter when the account is new, and the log-in letter unless one came today already.
void PostSignInLetters(const Turn& turn, bool newAccount);

// Takes out of the lists what does not fit the storage now (equipment takes a place a piece, each character one;
// stacks always fit) and posts it in one normal letter; the bundle, when given, then says so (IsSendToMail).
void MailWhatDoesNotFit(const Turn& turn, std::vector<RewardItem>& items, std::vector<std::string>& characters,
                        WebGiveRewardInfo* bundle);

}  // namespace corvane
