// The world map's requests: the server's clock and weekday for daily training, the endless war's progress, and the
// friends who lend the player a support squad.
#include <array>
#include <optional>

#include "platform/base/date_time.h"

#include "client/tables/model/character_rows.h"
#include "client/tables/model/mode_rows.h"
#include "client/webapi/model/friend_records.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The crews of the harbour's other captains, who lend a squad to anyone who asks. Their ids lie far above any
// account's, and their squads are made of the characters that the tables know.
struct LendingCaptain {
    uint64_t wid;
    const char* nickName;
    uint8_t level;
    std::array<const char*, 3> crew;
    uint32_t power;
};

constexpr LendingCaptain kLendingCaptains[] = {
    {900000001, "Marla of the Tugs", 12, {"Char_Heron_N", "Char_Tern_N", "Char_Dodo_N"}, 2100},
    {900000002, "Old Bosun Tamsin", 18, {"Char_Shrike_N", "Char_Puffin_N", "Char_Magpie_N"}, 2950},
    {900000003, "Quill", 7, {"Char_Pipit_N", "Char_Dunlin_N", "Char_Rook_N"}, 1400},
};

Shared<FriendInfo> CaptainOf(const Turn& turn, const LendingCaptain& captain) {
    auto friendInfo = MakeShared<FriendInfo>();
    friendInfo->WID = captain.wid;
    friendInfo->NickName = captain.nickName;
    friendInfo->AccountLevel = captain.level;
    friendInfo->SquadIndex = 1;
    friendInfo->BattlePower = captain.power;
    uint64_t memberId = captain.wid * 10;
    for (const char* key : captain.crew) {
        const Shared<Table_PC> row = turn.tables.GetTablePC(key);
        if (!row) continue;
        if (friendInfo->MasterPCKeyString.empty()) friendInfo->MasterPCKeyString = row->Key;
        auto member = MakeShared<PCSimpleInfo>();
        member->PCId = ++memberId;
        member->Index = row->Key;
        member->Grade = static_cast<uint8_t>(std::max(row->StartGrade, 2));
        member->Level = captain.level;
        friendInfo->SquadInPCList.push_back(std::move(member));
    }
    friendInfo->LeaderPCKeyString = friendInfo->MasterPCKeyString;
    return friendInfo;
}

}  // namespace

Records<FriendInfo> LendingFriends(const Turn& turn) {
    Records<FriendInfo> friends;
    for (const LendingCaptain& captain : kLendingCaptains) {
        Shared<FriendInfo> friendInfo = CaptainOf(turn, captain);
        if (!friendInfo->SquadInPCList.empty()) friends.push_back(std::move(friendInfo));
    }
    return friends;
}

ResultOf<C2W_SERVER_TIME> Answer(Turn& turn, const C2W_SERVER_TIME&) {
    ServerTimeResult reply;
    reply.ServerTime = turn.Seconds();
    reply.Weekday = static_cast<uint8_t>(turn.now.DayOfWeek());
    return reply;
}

// The period of the server's month; progress is not kept between battles yet, so every period starts at the foot.
ResultOf<C2W_ETERNITY_STAGE_CLEAR_INFO> Answer(Turn& turn, const C2W_ETERNITY_STAGE_CLEAR_INFO&) {
    EternityStageClearInfoResult reply;
    const Shared<Table_EWRewardDay> period = turn.tables.GetTableEWRewardDayCurrent(turn.now);
    reply.EternityStageDivisionKey = period ? period->Key : std::string();
    const std::optional<DateTime> end = period ? DateTime::Parse(period->EW_EndDay) : std::nullopt;
    // Between the end of one period and the start of the next the war is closed.
    reply.IsClose = end && turn.now < *end ? 0 : 1;
    reply.UpdateTime = turn.Seconds();
    return reply;
}

}  // namespace corvane
