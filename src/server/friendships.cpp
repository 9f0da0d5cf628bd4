#include "server/friendships.h"

#include <algorithm>

#include "client/rules/model/friend_squad_lock.h"
#include "server/stand_in_friends.h"

namespace corvane {
namespace {

using Link = AccountStore::Link;

// Far above any id that an account's own counter reaches.
constexpr uint64_t kLentIdBase = uint64_t{1} << 48;

uint64_t LentId(uint64_t lender, int cell) {
    // Each lender has 16 ids, so cells must stay below 16 or they run into the next lender's:
    // lender 5, cell 3 gives the base plus 83.
    return kLentIdBase + lender * 16 + static_cast<uint64_t>(cell);
}

Shared<SquadInfo> SupportSquad(const Account& account) {
    // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
    // number.
    return account.FindSquad(static_cast<uint32_t>(std::max(account.User->MasterSquadIndex, 0)));
}

}  // namespace

bool IsStandIn(uint64_t wid) {
    const std::vector<uint64_t> standIns = StandInFriendWids();
    return std::ranges::find(standIns, wid) != standIns.end();
}

std::vector<uint64_t> FriendWids(AccountStore& store, uint64_t wid) {
    std::vector<uint64_t> wids = store.Linked(wid, Link::Friends);
    for (const uint64_t standIn : StandInFriendWids()) {
        if (!store.HasLink(wid, standIn, Link::DroppedStandIn)) wids.push_back(standIn);
    }
    return wids;
}

bool AreFriends(AccountStore& store, uint64_t wid, uint64_t other) {
    if (IsStandIn(other)) return !store.HasLink(wid, other, Link::DroppedStandIn);
    // The link alone is not enough: an account that is no longer active is nobody's friend, though
    // its link may remain.
    return store.HasLink(wid, other, Link::Friends) && store.IsActive(other);
}

uint64_t LastBorrowed(const Account& borrower, uint64_t lender) {
    const auto found =
        std::ranges::find(borrower.SupportBorrows, lender, [](const auto& borrow) { return borrow->WID; });
    return found == borrower.SupportBorrows.end() ? 0 : (*found)->Time;
}

void NoteBorrowed(Account& borrower, uint64_t lender, uint64_t now) {
    const auto found =
        std::ranges::find(borrower.SupportBorrows, lender, [](const auto& borrow) { return borrow->WID; });
    // Renewing the entry in place keeps one entry a lender, which LastBorrowed relies on, as it
    // takes the first match.
    if (found != borrower.SupportBorrows.end()) {
        (*found)->Time = now;
        return;
    }
    borrower.SupportBorrows.push_back(MakeShared<SupportBorrow>(SupportBorrow{.WID = lender, .Time = now}));
}

Shared<FriendInfo> FriendInfoOf(const Turn& turn, uint64_t wid) {
    if (IsStandIn(wid)) {
        for (const Shared<FriendInfo>& standIn : StandInFriends(turn)) {
            if (standIn->WID != wid) continue;
            standIn->LastUseTime = LastBorrowed(turn.account, wid);
            return standIn;
        }
        return nullptr;
    }
    const std::optional<Account> account = turn.store.Load(wid);
    if (!account || !turn.store.IsActive(wid)) return nullptr;
    const UserInfo& user = *account->User;
    auto info = MakeShared<FriendInfo>();
    info->UID = info->WID = wid;
    info->NickName = user.NickName;
    // The field holds 8 bits, so a level of 300 is shown as 255 instead of wrapping to 44.
    info->AccountLevel = static_cast<uint8_t>(std::clamp(user.AccountLevel, 0, 255));
    info->ProfileText = user.ProfileText;
    info->LastConnectTime = std::max(user.LastLoginTime, account->LastSeen);
    info->LastUseTime = LastBorrowed(turn.account, wid);
    if (const Shared<PCInfo> master = account->FindCharacter(user.MasterPCID)) info->MasterPCKeyString = master->Index;
    // Stays -1 when the account has no support squad; the rest of the record is still given.
    info->SquadIndex = -1;
    const Shared<SquadInfo> squad = SupportSquad(*account);
    if (!squad) return info;
    info->SquadIndex = squad->SquadIndex;
    for (size_t cell = 0; cell < squad->SquadSlotList.size(); ++cell) {
        const Shared<PCInfo> pc = account->FindCharacter(squad->SquadSlotList[cell]->PCId);
        if (!pc) continue;
        auto member = MakeShared<PCSimpleInfo>();
        // The id follows the cell and not the place in the list, so an empty cell leaves a gap in
        // the ids.
        member->PCId = LentId(wid, static_cast<int>(cell));
        member->Index = pc->Index;
        member->Grade = pc->Grade;
        member->Level = pc->Level;
        info->SquadInPCList.push_back(member);
        // ATK 100, DEF 50 and MaxHP 1009 add 250, as the division drops the rest. A negative sum
        // adds nothing.
        info->BattlePower += static_cast<uint32_t>(std::max(pc->ATK + pc->DEF + pc->MaxHP / 10, 0));
        if (pc->PCId == squad->LeaderPCID) info->LeaderPCKeyString = pc->Index;
    }
    return info;
}

LentSquadOf LendSquad(AccountStore& store, const GameTables& tables, uint64_t borrower, uint64_t lender,
                      int32_t squadIndex, uint64_t now) {
    LentSquadOf lent;
    if (!AreFriends(store, borrower, lender)) return lent;
    const std::optional<Account> borrowing = store.Load(borrower);
    // The lock is judged by the borrower's stored account, so a borrowing counts here only once
    // that account has been saved.
    if (!borrowing || IsFriendSquadLocked(LastBorrowed(*borrowing, lender), now)) return lent;
    if (IsStandIn(lender)) {
        lent.members = LentSquad(tables, lender, squadIndex);
        for (size_t cell = 0; cell < lent.members.size(); ++cell) lent.cells.push_back(static_cast<int>(cell));
        return lent;
    }
    const std::optional<Account> account = store.Load(lender);
    // The squad asked for must still be the lender's support squad; if he has chosen another
    // since, nothing is lent.
    if (!account || account->User->MasterSquadIndex != squadIndex) return lent;
    const Shared<SquadInfo> squad = SupportSquad(*account);
    if (!squad) return lent;
    for (size_t cell = 0; cell < squad->SquadSlotList.size(); ++cell) {
        const Shared<PCInfo> held = account->FindCharacter(squad->SquadSlotList[cell]->PCId);
        if (!held) continue;
        // A copy takes the lent id, full health and cleared Destroyed mark, so the character in
        // the loaded account keeps its own.
        auto pc = MakeShared<PCInfo>(*held);
        pc->PCId = LentId(lender, static_cast<int>(cell));
        pc->HP = pc->MaxHP;
        pc->Destroyed = 0;
        lent.members.push_back(pc);
        // Grows in step with the members: with cells 0 and 2 filled, the second member has cell 2.
        lent.cells.push_back(static_cast<int>(cell));
    }
    return lent;
}

}  // namespace corvane
