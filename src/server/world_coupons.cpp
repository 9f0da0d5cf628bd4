// Coupons: the codes are the server's settings, each naming a row of the reward table. A code is compared without
// the blanks around it and without regard to ASCII case, and each account uses each code once.
#include <algorithm>

#include "client/tables/model/rows.h"
#include "server/letters.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {

ResultOf<C2W_USE_COUPON> Answer(Turn& turn, const C2W_USE_COUPON& request) {
    Require(turn.coupons != nullptr, "the world server answers coupons without its codes");
    const std::optional<std::string> reward = turn.coupons->RewardOf(request.CouponNo);
    Demand(reward.has_value(), WorldError::UnknownCoupon, "no such coupon");
    const std::string code = CouponCode(request.CouponNo);
    Demand(std::ranges::find(turn.account.UsedCoupons, code) == turn.account.UsedCoupons.end(), WorldError::CouponUsed,
           "the coupon was used before");
    turn.account.UsedCoupons.push_back(code);

    UseCouponResult reply;
    GrantReward(turn, *reply.RewardInfo, *reward);
    // Crew members beyond the roster's room wait in a letter, as equipment beyond the storage's does.
    std::vector<RewardItem> noItems;
    std::vector<std::string> characters = RewardCharacters(turn.tables, *reward);
    MailWhatDoesNotFit(turn, noItems, characters, reply.RewardInfo.get());
    for (const std::string& key : characters) {
        if (const Shared<Table_PC> row = turn.tables.GetTablePC(key))
            reply.RewardInfo->PCRewardList.push_back(turn.GiveCharacter(*row));
    }
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace corvane
