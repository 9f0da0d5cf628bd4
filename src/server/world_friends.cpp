// The friends that the local server stands in for: a few pilots of its own, each lending a support squad made of
// characters from the tables, so that a sortie can take a friend along. They are the same for every account and
// never change; nobody borrows their squads, so none of them is locked.
#include <algorithm>
#include <array>

#include "client/tables/model/character_rows.h"
#include "server/paging.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

struct StandInFriend {
    std::string_view nickName;
    uint8_t accountLevel;
    uint8_t memberLevel;
    int32_t squadIndex;
    size_t firstCharacter;  // the place in the character table of the squad's first member
    size_t members;
};

constexpr uint64_t kFirstFriendWid = 900000001;
constexpr std::array<StandInFriend, 3> kFriends{{
    {"Marlow", 14, 12, 1, 3, 3},
    {"Teodora", 22, 20, 2, 6, 4},
    {"Quill", 31, 28, 1, 9, 5},
}};

// The squad's strength as its owner's client would report it: attack, defence and a tenth of the health, at level.
uint32_t PowerOf(const Turn& turn, const Table_PC& pc, uint8_t level) {
    const Shared<Table_PCAbility> ability = turn.tables.GetTablePCAbility(pc.Key);
    if (!ability) return 0;
    const double grown = level - 1;
    const double attack = ability->AttackDmg + ability->AddAttackDmgByLevel * grown;
    const double defence = ability->DefenseDmg + ability->AddDefenseDmgByLevel * grown;
    const double health = ability->DefaultHP + ability->DefaultHPByLevel * grown;
    return static_cast<uint32_t>(attack + defence + health / 10);
}

Shared<FriendInfo> MakeFriend(const Turn& turn, const StandInFriend& stand, uint64_t wid) {
    const auto& characters = turn.tables.GetTablePC().Rows();
    if (characters.empty()) return nullptr;
    auto friendInfo = MakeShared<FriendInfo>();
    friendInfo->WID = wid;
    friendInfo->UID = wid;
    friendInfo->NickName = std::string(stand.nickName);
    friendInfo->AccountLevel = stand.accountLevel;
    friendInfo->SquadIndex = stand.squadIndex;
    friendInfo->LastConnectTime = turn.Seconds();
    for (size_t k = 0; k < stand.members; ++k) {
        const Table_PC& pc = *characters[(stand.firstCharacter + k) % characters.size()];
        auto member = MakeShared<PCSimpleInfo>();
        member->PCId = wid * 10 + k + 1;
        member->Index = pc.Key;
        member->Grade = static_cast<uint8_t>(std::clamp(pc.StartGrade, 2, 5));
        member->Level = stand.memberLevel;
        friendInfo->SquadInPCList.push_back(member);
        friendInfo->BattlePower += PowerOf(turn, pc, stand.memberLevel);
        if (k == 0) friendInfo->MasterPCKeyString = friendInfo->LeaderPCKeyString = pc.Key;
    }
    return friendInfo;
}

}  // namespace

// One page holds them all: a later page, after the last friend's WID, is empty.
ResultOf<C2W_FRIEND_LIST> Answer(Turn& turn, const C2W_FRIEND_LIST& request) {
    const PageRequest page = PageOf(request, request.LastFriendWid);
    FriendListResult reply;
    reply.IsFirst = request.IsFirst;
    Records<FriendInfo> friends;
    for (size_t i = 0; i < kFriends.size(); ++i) {
        if (Shared<FriendInfo> made = MakeFriend(turn, kFriends[i], kFirstFriendWid + i)) friends.push_back(made);
    }
    reply.FriendList = TakePage(friends, page, [](const Shared<FriendInfo>& entry) { return entry->WID; });
    return reply;
}

}  // namespace corvane
