#include "server/stand_in_friends.h"

#include <algorithm>
#include <array>

#include "client/tables/model/character_rows.h"

namespace corvane {
namespace {

struct StandInFriend {
    std::string_view nickName;
    uint8_t accountLevel;
    uint8_t memberLevel;
    int32_t squadIndex;
    size_t firstCharacter;  // the place in the character table of the squad's first member
    size_t members;
    std::string_view profileText;
    uint64_t secondsAway;  // how long before each request the pilot was last in touch
};

constexpr uint64_t kFirstFriendWid = 900000001;
constexpr std::array<StandInFriend, 3> kFriends{{
    {"Marlow", 14, 12, 1, 3, 3, "Night watch on the outer ring.", 25 * 60},
    {"Teodora", 22, 20, 2, 6, 4, "Happy to lend a hand. Bring snacks.", 3 * 3600},
    {"Quill", 31, 28, 1, 9, 5, "Charting the northern reaches.", 2 * 86400},
}};

struct LentMember {
    uint64_t pcId;
    const Table_PC* row;
    uint8_t grade;
};

// The squad's members; their ids lie far above any that an account hands out.
std::vector<LentMember> MembersOf(const GameTables& tables, const StandInFriend& stand, uint64_t wid) {
    const auto& characters = tables.GetTablePC().Rows();
    std::vector<LentMember> members;
    if (characters.empty()) return members;
    for (size_t k = 0; k < stand.members; ++k) {
        const Table_PC& pc = *characters[(stand.firstCharacter + k) % characters.size()];
        members.push_back({wid * 10 + k + 1, &pc, static_cast<uint8_t>(std::clamp(pc.StartGrade, 2, 5))});
    }
    return members;
}

// The squad's strength as its owner's client would report it: attack, defence and a tenth of the health, at level.
uint32_t PowerOf(const GameTables& tables, const Table_PC& pc, uint8_t level) {
    const Shared<Table_PCAbility> ability = tables.GetTablePCAbility(pc.Key);
    if (!ability) return 0;
    return static_cast<uint32_t>(ability->AttackAt(level) + ability->DefenceAt(level) + ability->HealthAt(level) / 10);
}

Shared<FriendInfo> MakeFriend(const Turn& turn, const StandInFriend& stand, uint64_t wid) {
    const std::vector<LentMember> members = MembersOf(turn.tables, stand, wid);
    if (members.empty()) return nullptr;
    auto friendInfo = MakeShared<FriendInfo>();
    friendInfo->WID = wid;
    friendInfo->UID = wid;
    friendInfo->NickName = std::string(stand.nickName);
    friendInfo->AccountLevel = stand.accountLevel;
    friendInfo->ProfileText = std::string(stand.profileText);
    friendInfo->SquadIndex = stand.squadIndex;
    // Nobody plays at every hour: each stand-in was last in touch a while ago, so the lists read as they would.
    friendInfo->LastConnectTime = turn.Seconds() - std::min(turn.Seconds(), stand.secondsAway);
    for (const LentMember& lent : members) {
        auto member = MakeShared<PCSimpleInfo>();
        member->PCId = lent.pcId;
        member->Index = lent.row->Key;
        member->Grade = lent.grade;
        member->Level = stand.memberLevel;
        friendInfo->SquadInPCList.push_back(member);
        friendInfo->BattlePower += PowerOf(turn.tables, *lent.row, stand.memberLevel);
    }
    friendInfo->MasterPCKeyString = friendInfo->LeaderPCKeyString = members.front().row->Key;
    return friendInfo;
}

}  // namespace

std::vector<uint64_t> StandInFriendWids() {
    std::vector<uint64_t> wids;
    for (size_t i = 0; i < kFriends.size(); ++i) wids.push_back(kFirstFriendWid + i);
    return wids;
}

Records<FriendInfo> StandInFriends(const Turn& turn) {
    Records<FriendInfo> friends;
    for (size_t i = 0; i < kFriends.size(); ++i) {
        if (Shared<FriendInfo> made = MakeFriend(turn, kFriends[i], kFirstFriendWid + i)) friends.push_back(made);
    }
    return friends;
}

Records<PCInfo> LentSquad(const GameTables& tables, uint64_t friendWid, int32_t squadIndex) {
    Records<PCInfo> squad;
    if (friendWid < kFirstFriendWid || friendWid - kFirstFriendWid >= kFriends.size()) return squad;
    const StandInFriend& stand = kFriends[friendWid - kFirstFriendWid];
    if (stand.squadIndex != squadIndex) return squad;
    for (const LentMember& lent : MembersOf(tables, stand, friendWid)) {
        Shared<PCInfo> pc = CharacterRecord(tables, *lent.row, lent.grade, stand.memberLevel);
        pc->PCId = lent.pcId;
        squad.push_back(std::move(pc));
    }
    return squad;
}

}  // namespace corvane
