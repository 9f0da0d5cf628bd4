// What the battle server needs of the accounts that it shares with the world server: the squads that a sortie
// names, the resources that its entry costs, and a place to write what a battle earned and broke.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/model/field_repair.h"
#include "client/webapi/model/records.h"
#include "server/account.h"
#include "server/battle/battle.h"
#include "server/friendships.h"

namespace corvane {

// The end of one battle, written to the account once.
struct BattleGrant {
    std::string stageKey;
    bool cleared = false;
    int32_t wavesCleared = 0;
    StageSpoils spoils;  // empty unless cleared; its fallen are filled either way
    uint32_t monstersDowned = 0;
    std::vector<uint64_t> standing;  // the crew on the field at a clear, who gain its favour
};

// A crew member's favour moved by the battle: by how much, and where it stands now.
struct FavourMoved {
    uint64_t pcId = 0;
    int32_t change = 0;
    uint32_t favour = 0;
};

// What the account holds afterwards, for the packets that tell the client.
struct GrantedBattle {
    Records<PCInfo> newCharacters;
    Records<ItemInfo> items;  // each stack or piece that the reward touched, as it is now
    StageSpoils milestones;   // the currencies and items that the first-clear and all-missions rewards paid
    Records<PCInfo> wrecked;
    Wallet money;
    int32_t accountLevel = 0;
    int32_t accountExp = 0;
    Shared<StageClearInfo> clear;          // none unless cleared
    std::optional<EndlessWarClimb> climb;  // the standing after a battle that raised the endless-war climb
    Records<QuestInfo> quests;             // each quest whose count or status the battle moved
    std::vector<FavourMoved> favour;       // the wrecks' losses, then the clear's gains
};

// A squad member of the character, standing on the cell.
SquadMember SquadMemberOf(const PCInfo& pc, int cell);

class BattleAccounts {
public:
    virtual ~BattleAccounts() = default;
    // The sortie's squads in the order named, each member on its cell; none for an unknown account, an unknown squad
    // or a first squad without members.
    virtual std::optional<std::vector<SortieSquad>> SortieSquads(uint64_t wid,
                                                                 const std::vector<int32_t>& squadNos) = 0;
    virtual Wallet Money(uint64_t wid) = 0;
    // What the account's finished experience researches add to a battle's experience.
    virtual ExpBoost ResearchBoost(uint64_t wid) = 0;
    // Refuses an entry that the account may not make (a floor of the endless war above its climb) or cannot pay
    // for, with the refusal's code; otherwise takes what the entry costs, in one transaction: a daily level's
    // training tickets, or for any other stage what the members of the named squads cost to send out. A `lender`
    // other than 0 lent his support squad to the sortie, and the account notes the borrowing in that transaction.
    virtual std::optional<int> AdmitEntry(uint64_t wid, const std::string& stageKey,
                                          const std::vector<int32_t>& squadNos, uint64_t lender) = 0;
    // Takes a field repair kit and the resources of the cost, or nothing when the account lacks one of them; says
    // how the kit's stack changed and what the wallet holds after.
    virtual std::optional<std::pair<Shared<UpdateItemInfo>, Wallet>> PayFieldRepair(uint64_t wid,
                                                                                    const FieldRepairCost& cost) = 0;
    virtual GrantedBattle Grant(uint64_t wid, const BattleGrant& grant) = 0;
    // The support squad that a friend lends the borrower, with each member's cell; empty when he lends none.
    virtual LentSquadOf LentSquad(uint64_t borrower, uint64_t lender, int32_t squadIndex) = 0;
};

}  // namespace corvane
