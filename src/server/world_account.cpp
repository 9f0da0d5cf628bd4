// The account itself: a pilot who withdraws leaves the game for good.
#include "server/world_handlers.h"

namespace corvane {

ResultOf<C2W_WITHDRAWAL_ACCOUNT> Answer(Turn& turn, const C2W_WITHDRAWAL_ACCOUNT& /*request*/) {
    turn.store.ForgetGuest(turn.account.User->WID);
    // The name is free for others once the account is saved without it.
    turn.account.User->NickName.clear();
    return WithdrawalResult{};
}

}  // namespace corvane
