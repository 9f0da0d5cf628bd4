// The lodging: favour touches, gifts and skins.
#include <algorithm>

#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Favour is kept in hundredths of the shown points; a touch or a plain gift is worth one shown point.
constexpr uint32_t kFavourStep = 100;

uint32_t AddFavour(PCInfo& pc, uint32_t amount) {
    const uint32_t before = pc.FavorPoint;
    pc.FavorPoint = std::min<uint32_t>(before + amount, Const::MAX_FAVOR_POINT);
    return pc.FavorPoint - before;
}

}  // namespace

ResultOf<C2W_GIVE_FAVORPOINT> Answer(Turn& turn, const C2W_GIVE_FAVORPOINT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(static_cast<int64_t>(pc.LastGiveFavorPointTime / 86400) < turn.Day(), WorldError::NotYet,
           "the character was touched today");
    GiveFavorPointResult reply;
    reply.Offset = static_cast<int32_t>(AddFavour(pc, kFavourStep));
    pc.LastGiveFavorPointTime = turn.Seconds();
    reply.TargetPCID = pc.PCId;
    reply.CurrentFavorPoint = pc.FavorPoint;
    return reply;
}

ResultOf<C2W_GIFT> Answer(Turn& turn, const C2W_GIFT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(request.GiveItemCount >= 1 && request.GiveItemCount <= Const::MAX_GIFT_COUNT, WorldError::Malformed,
           "the gift count is out of range");
    const Shared<Table_ItemConsumable> gift = turn.tables.GetTableItemConsumable(request.GiveItemKeyString);
    Demand(gift && gift->IsGiftItem != 0, WorldError::NotFound, "not a gift");
    GiftResult reply;
    reply.TargetPCID = pc.PCId;
    reply.RewardInfo->ItemRewardList.push_back(turn.Spend(request.GiveItemKeyString, request.GiveItemCount));
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    const double ratio = row && row->GivePresentFavorRatio > 0 ? row->GivePresentFavorRatio : 1.0;
    const auto worth = static_cast<uint32_t>(kFavourStep * ratio * request.GiveItemCount);
    auto favour = MakeShared<GiveFavorPointRewardInfo>();
    favour->PCID = pc.PCId;
    favour->GiveFavorPoint = AddFavour(pc, worth);
    reply.RewardInfo->FavorRewardList.push_back(favour);
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_SET_SKIN> Answer(Turn& turn, const C2W_SET_SKIN& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    if (!request.SkinKeyString.empty()) {
        const Shared<Table_CharSkin> standard = turn.tables.GetTableSkinDefault(pc.Index);
        const bool owned = std::ranges::any_of(pc.HaveSkinList, [&](const Shared<SkinInfo>& skin) {
            return skin->SkinKeyString == request.SkinKeyString;
        });
        Demand(owned || (standard && standard->Key == request.SkinKeyString), WorldError::NotFound,
               "the skin is not owned");
    }
    pc.SetSkinKeyString = request.SkinKeyString;
    SetSkinResult reply;
    reply.ApplyPCID = pc.PCId;
    reply.ApplySkinKeyString = request.SkinKeyString;
    return reply;
}

}  // namespace corvane
