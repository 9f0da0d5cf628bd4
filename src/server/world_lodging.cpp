// The lodging: favour touches and skins.
#include <algorithm>

#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/favour.h"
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

// Favour is kept in hundredths of the shown points; a touch is worth one shown point.
constexpr uint32_t kFavourStep = 100;

}  // namespace

bool GiveLoginFavour(const Turn& turn) {
    Account& account = turn.account;
    if (account.LoginFavourDay == turn.Day()) return false;
    account.LoginFavourDay = turn.Day();
    const Shared<PCInfo> master = account.FindCharacter(account.User->MasterPCID);
    if (!master) return false;
    const int32_t worth = CrewFavour(turn.tables, master->Index, FAVOR_EVENT::ASSISTANT_LOGIN);
    if (worth <= 0) return false;
    return ChangeFavour(*master, worth) > 0;
}

// The touch carries no wait overlay, so a second one may arrive before the first is answered: a character touched
// today is answered with its favour as it stands and nothing gained, not refused.
ResultOf<C2W_GIVE_FAVORPOINT> Answer(Turn& turn, const C2W_GIVE_FAVORPOINT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(!IsRobot(turn, pc), WorldError::NotAllowed, "robots take no favour touches");
    GiveFavorPointResult reply;
    if (CanTakeFavourTouch(turn, pc)) {
        reply.Offset = ChangeFavour(pc, kFavourStep);
        pc.LastGiveFavorPointTime = turn.Seconds();
    }
    reply.TargetPCID = pc.PCId;
    reply.CurrentFavorPoint = pc.FavorPoint;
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
