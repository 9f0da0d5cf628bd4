// The lodging: favour touches, gifts and skins.
#include <algorithm>

#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/world_handlers.h"

namespace corvane {

bool CanTakeFavourTouch(const Turn& turn, const PCInfo& pc) {
    return static_cast<int64_t>(pc.LastGiveFavorPointTime / 86400) < turn.Day();
}

bool MayWearSkin(const Turn& turn, const PCInfo& pc, std::string_view skinKey) {
    if (skinKey.empty()) return true;
    const Shared<Table_CharSkin> standard = turn.tables.GetTableSkinDefault(pc.Index);
    const bool owned = std::ranges::any_of(
        pc.HaveSkinList, [&](const Shared<SkinInfo>& skin) { return skin->SkinKeyString == skinKey; });
    return owned || (standard && standard->Key == skinKey);
}

bool IsRobot(const Turn& turn, const PCInfo& pc) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    return row && row->ActorBodyType == static_cast<int>(ACTOR_BODY_TYPE::ROBOT);
}

namespace {

// Favour is kept in hundredths of the shown points; a touch or a plain gift is worth one shown point.
constexpr uint32_t kFavourStep = 100;

// A skin whose unlock item is the gift goes to every character of the receiver's kind.
void UnlockSkins(const Turn& turn, const PCInfo& receiver, std::string_view giftKey, WebGiveRewardInfo& bundle) {
    for (const Shared<Table_CharSkin>& skin : turn.tables.GetTableSkin(receiver.Index)) {
        if (skin->SkinUnlockItem != giftKey) continue;
        bool granted = false;
        for (const Shared<PCInfo>& pc : turn.account.Characters) {
            const bool owned = std::ranges::any_of(
                pc->HaveSkinList, [&](const Shared<SkinInfo>& have) { return have->SkinKeyString == skin->Key; });
            if (pc->Index != receiver.Index || owned) continue;
            pc->HaveSkinList.push_back(MakeShared<SkinInfo>(SkinInfo{skin->Key}));
            granted = true;
        }
        if (granted) bundle.PCSkinKeyList.push_back(skin->Key);
    }
}

uint32_t AddFavour(PCInfo& pc, uint32_t amount) {
    const uint32_t before = pc.FavorPoint;
    pc.FavorPoint = std::min<uint32_t>(before + amount, Const::MAX_FAVOR_POINT);
    return pc.FavorPoint - before;
}

}  // namespace

// The touch carries no wait overlay, so a second one may arrive before the first is answered: a character touched
// today is answered with its favour as it stands and nothing gained, not refused.
ResultOf<C2W_GIVE_FAVORPOINT> Answer(Turn& turn, const C2W_GIVE_FAVORPOINT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(!IsRobot(turn, pc), WorldError::NotAllowed, "robots take no favour touches");
    GiveFavorPointResult reply;
    if (CanTakeFavourTouch(turn, pc)) {
        reply.Offset = static_cast<int32_t>(AddFavour(pc, kFavourStep));
        pc.LastGiveFavorPointTime = turn.Seconds();
    }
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
    // A gift to a character whose favour is full names no favour at all, so that the lodging shows no "+0".
    if (const uint32_t gained = AddFavour(pc, worth); gained > 0) {
        reply.RewardInfo->FavorRewardList.push_back(MakeShared<GiveFavorPointRewardInfo>(pc.PCId, gained));
    }
    UnlockSkins(turn, pc, request.GiveItemKeyString, *reply.RewardInfo);
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_SET_SKIN> Answer(Turn& turn, const C2W_SET_SKIN& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(MayWearSkin(turn, pc, request.SkinKeyString), WorldError::NotFound, "the skin is not owned");
    pc.SetSkinKeyString = request.SkinKeyString;
    SetSkinResult reply;
    reply.ApplyPCID = pc.PCId;
    reply.ApplySkinKeyString = request.SkinKeyString;
    return reply;
}

}  // namespace corvane
