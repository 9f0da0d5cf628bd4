/*
 * Connects battles with the stored accounts: it supplies the squads and research boosts a battle
 * starts with, takes the price of entry or of a repair in the field, and writes the result back.
 * The methods that change an account share one path: open a transaction, load the account with its
 * resources charged up to now, change it in memory, save it and commit. A refusal returns before
 * the save, so the stored account stays as it was. Granting a battle is the longest of these, and
 * the order of its steps matters, because later ones read what earlier ones wrote.
 */
#include "server/battle/stored_battle_accounts.h"

#include <algorithm>

#include "client/rules/model/sortie_cost.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/numbers.h"
#include "server/crew_stories.h"
#include "server/favour.h"
#include "server/letters.h"
#include "server/quest_book.h"
#include "server/rewards.h"
#include "server/sortie_stages.h"
#include "server/turn.h"

namespace corvane {

// The cell is given by the caller, as the character's record does not hold it. A skill stored at
// level 0 enters the battle at level 1, the lowest level a battle skill starts from.
SquadMember SquadMemberOf(const PCInfo& pc, int cell) {
    SquadMember member{pc.PCId, pc.Index, pc.Grade, pc.Level, pc.CurrentExp, cell, 0, {}};
    for (const Shared<SkillInfo>& skill : pc.HaveSkillList) {
        member.skills.push_back({skill->SkillKeyString, std::max<int>(1, skill->SkillLevel), skill->SkillExp});
    }
    member.gear = MakeShared<CharacterGear>(
        CharacterGear{pc.PCEquipSlotList, pc.PCEnchantAttrInfoList, pc.CoreLinkBonus_KeyString});
    member.favour = pc.FavorPoint;
    return member;
}

namespace {

// Adds in 64 bits so that a full wallet stays full instead of wrapping round: 4294967290 plus 10
// gives 4294967295.
void AddCapped(uint32_t& total, uint32_t amount) {
    total = static_cast<uint32_t>(std::min<uint64_t>(UINT32_MAX, uint64_t{total} + amount));
}

// Counts the clear in the stage's record, made at the first; a mission once achieved stays achieved.
const StageClearInfo& RecordClear(Account& account, const std::string& stageKey,
                                  const std::vector<MissionResult>& missions) {
    auto record = std::ranges::find(account.StageClears, stageKey,
                                    [](const Shared<StageClearInfo>& clear) { return clear->StageKeyString; });
    if (record == account.StageClears.end()) {
        auto clear = MakeShared<StageClearInfo>();
        clear->UID = account.NextId();
        clear->StageKeyString = stageKey;
        account.StageClears.push_back(clear);
        // Adding to the list may move its storage and invalidate the iterator from the search, so
        // it is taken anew.
        record = account.StageClears.end() - 1;
    }
    StageClearInfo& clear = **record;
    ++clear.ClearCount;
    for (const MissionResult& mission : missions) {
        auto known = std::ranges::find(clear.MissionInfoList, mission.key, &MissionInfo::MissionKeyString);
        // A mission is entered even when it was not achieved. AllMissionsAchieved looks only at
        // the entries of this list, so a mission left out would pass for done.
        if (known == clear.MissionInfoList.end()) {
            auto info = MakeShared<MissionInfo>();
            info->MissionKeyString = mission.key;
            clear.MissionInfoList.push_back(info);
            known = clear.MissionInfoList.end() - 1;
        }
        if (mission.achieved) {
            (*known)->MissionCount = 1;
            (*known)->SuccessYN = 1;
        }
    }
    return clear;
}

// The quests as they stood, apart from the account's own records.
Records<KeptQuest> CopyQuests(const Account& account) {
    // Copies each quest and not just its pointer. Quests are advanced in place, so shared records
    // would change along with the account and MovedQuests would find no difference.
    Records<KeptQuest> copy;
    for (const Shared<KeptQuest>& quest : account.Quests) copy.push_back(MakeShared<KeptQuest>(*quest));
    return copy;
}

// What quests count of a battle: a clear by the stage's kind and by the stage itself, the Strays powered down and the
// skill levels that its experience raised; the levels and missions it brought are measured.
void CountBattle(const Turn& turn, const BattleGrant& grant, uint32_t skillRises) {
    const Shared<Table_MapStage> stage = BattleStage(turn.tables, grant.stageKey);
    const std::string kind = stage ? std::to_string(stage->GameModeType) : std::string();
    // A lost battle counts no clear, but the monsters downed and the skill levels gained in it
    // still count.
    const uint32_t clears = grant.cleared ? 1 : 0;
    AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::STAGE_CLEAR_TYPE, kind, clears},
                         {QUEST_OBJECT_TYPE::STAGE_CLEAR_SPC, grant.stageKey, clears},
                         {QUEST_OBJECT_TYPE::KILL_MONSTER, {}, grant.monstersDowned},
                         {QUEST_OBJECT_TYPE::SKILL_LEVEL, {}, skillRises}});
}

// A quest is reported if its count or status differs from the earlier copy, or if the copy does
// not have it. Quests that have gone from the account since are not reported.
Records<QuestInfo> MovedQuests(const GameTables& tables, const Records<KeptQuest>& before, const Account& after) {
    Records<QuestInfo> moved;
    for (const Shared<KeptQuest>& quest : after.Quests) {
        const auto was = std::ranges::find(before, quest->UID, [](const Shared<KeptQuest>& old) { return old->UID; });
        if (was != before.end() && (*was)->IngCount == quest->IngCount && (*was)->Status == quest->Status) continue;
        moved.push_back(QuestInfoOf(tables, *quest));
    }
    return moved;
}

// An empty list counts as all achieved, so a stage without missions meets the condition at its
// first clear.
bool AllMissionsAchieved(const StageClearInfo& clear) {
    return std::ranges::none_of(clear.MissionInfoList,
                                [](const Shared<MissionInfo>& mission) { return mission->SuccessYN == 0; });
}

// A chapter stage pays its first-clear reward at the first clear, and its all-missions reward when the last of its
// missions is achieved, the first clear included: the stage map shows both as earned from then on.
void GrantMilestones(const Turn& turn, const Table_MapStage& stage, bool firstClear, bool allMissionsBefore,
                     const StageClearInfo& after, GrantedBattle& granted) {
    WebGiveRewardInfo bundle;
    StageSpoils& paid = granted.milestones;
    // Both rewards run through here and share one bundle. What was won goes into the milestones,
    // for the clear's list, while the crew that really joined goes into the account's new
    // characters.
    const auto pay = [&](std::string_view rewardKey) {
        GrantReward(turn, bundle, rewardKey);
        for (const RewardItem& item : RewardItems(turn.tables, rewardKey))
            paid.items.push_back({item.key, static_cast<int>(item.count)});
        // A milestone's crew joins for certain, as its items come; those the storage has no room for wait in a letter.
        std::vector<std::string> crew = RewardCharacters(turn.tables, rewardKey);
        std::vector<RewardItem> noItems;
        // Has to run before the loop below, which gives out whatever is left in the crew list. The
        // item list is empty because the items were already granted above.
        MailWhatDoesNotFit(turn, noItems, crew, nullptr);
        for (const std::string& key : crew) {
            const Shared<Table_PC> row = turn.tables.GetTablePC(key);
            if (!row) continue;
            granted.newCharacters.push_back(turn.GiveCharacter(*row));
            paid.characters.push_back(key);
        }
    };
    if (firstClear) pay(stage.Stage_FirstClear_Reward);
    // Pays only on the change from incomplete to complete, so a later clear does not pay again. At
    // a first clear the earlier state counts as incomplete, and both rewards can fall due
    // together.
    if (AllMissionsAchieved(after) && !allMissionsBefore) pay(stage.Stage_AllMissionClear_Reward);
    // Read after both rewards, since the bundle holds the amounts of the two together.
    paid.coin = bundle.AddCoin;
    paid.cash = bundle.AddCash;
    paid.metal = bundle.AddMetal;
    paid.nutrient = bundle.AddNutrient;
    paid.power = bundle.AddPower;
    for (const Shared<UpdateItemInfo>& update : bundle.ItemRewardList) granted.items.push_back(update->Info);
}

// Each member costs what the sortie screen shows for it: its row of the required-resource table, lowered by the
// squad-cost research and its core links.
Wallet SortieCost(const Account& account, const std::vector<int32_t>& squadNos, const GameTables& tables) {
    // Summed in 64 bits and cut to the wallet's 32 only at the end, so a large sum cannot wrap
    // into a small price.
    uint64_t metal = 0;
    uint64_t nutrient = 0;
    uint64_t power = 0;
    const float research = account.FinishedResearchShare(RESEARCH_RESULT::SQUADCOST_DOWN).value_or(0.0f);
    for (const int32_t squadNo : squadNos) {
        const Shared<SquadInfo> squad = squadNo > 0 ? account.FindSquad(static_cast<uint32_t>(squadNo)) : nullptr;
        if (!squad) continue;
        for (const Shared<SquadSlotInfo>& slot : squad->SquadSlotList) {
            // An empty slot, or a character that the account or the tables do not know, costs
            // nothing.
            const Shared<PCInfo> pc = account.FindCharacter(slot->PCId);
            const Shared<Table_PC> row = pc ? tables.GetTablePC(pc->Index) : nullptr;
            if (!row) continue;
            const rules::SortieCostAmounts cost =
                rules::CharacterSortieCost(*row, *pc, pc->Grade, research, {}, tables);
            metal += static_cast<uint32_t>(std::max(0, cost.metal));
            nutrient += static_cast<uint32_t>(std::max(0, cost.nutrient));
            power += static_cast<uint32_t>(std::max(0, cost.power));
        }
    }
    const auto clamp = [](uint64_t value) { return static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)); };
    Wallet cost;
    cost.Metal = clamp(metal);
    cost.Nutrient = clamp(nutrient);
    cost.Power = clamp(power);
    return cost;
}

// Takes a daily level's tickets or the squads' cost from the wallet; the refusal's code when it cannot pay.
std::optional<int> Pay(Account& account, const std::string& stageKey, const std::vector<int32_t>& squadNos,
                       const GameTables& tables) {
    Wallet& money = account.Money;
    // A stage that asks for tickets costs nothing else; the squads' resources are charged only
    // when the ticket price is 0 or less.
    if (const int32_t tickets = DailyTicketCost(tables, stageKey); tickets > 0) {
        if (money.TrainingTicket < static_cast<uint32_t>(tickets)) return BattleError::kNoTickets;
        money.TrainingTicket -= static_cast<uint32_t>(tickets);
        return std::nullopt;
    }
    const Wallet cost = SortieCost(account, squadNos, tables);
    // All three amounts are compared before the first is taken. A refusal therefore leaves the
    // wallet whole, and the unsigned subtractions below cannot go under 0.
    if (cost.Metal > money.Metal || cost.Nutrient > money.Nutrient || cost.Power > money.Power) {
        return BattleError::kCannotPay;
    }
    money.Metal -= cost.Metal;
    money.Nutrient -= cost.Nutrient;
    money.Power -= cost.Power;
    return std::nullopt;
}

}  // namespace

// One unknown squad number refuses the whole sortie. The first squad must also have someone fit to
// fight, while later squads may come out empty.
std::optional<std::vector<SortieSquad>> StoredBattleAccounts::SortieSquads(uint64_t wid,
                                                                           const std::vector<int32_t>& squadNos) {
    const std::optional<Account> account = _store.Load(wid);
    if (!account) return std::nullopt;
    std::vector<SortieSquad> squads;
    for (const int32_t squadNo : squadNos) {
        const Shared<SquadInfo> squad = squadNo > 0 ? account->FindSquad(static_cast<uint32_t>(squadNo)) : nullptr;
        if (!squad) return std::nullopt;
        SortieSquad sortie{squadNo, {}};
        // The slot's position becomes the cell, and cells of absent characters stay open: with
        // slots A, a wrecked B and C, the members stand on cells 0 and 2. Slots beyond the grid
        // are ignored.
        for (int cell = 0; cell < std::min<int>(kGridCells, static_cast<int>(squad->SquadSlotList.size())); ++cell) {
            const Shared<PCInfo> pc = account->FindCharacter(squad->SquadSlotList[cell]->PCId);
            // A wrecked character stays home until it is repaired.
            if (pc && pc->Destroyed == 0) sortie.members.push_back(SquadMemberOf(*pc, cell));
        }
        squads.push_back(std::move(sortie));
    }
    if (squads.empty() || squads.front().members.empty()) return std::nullopt;
    return squads;
}

LentSquadOf StoredBattleAccounts::LentSquad(uint64_t borrower, uint64_t lender, int32_t squadIndex) {
    return LendSquad(_store, _tables, borrower, lender, squadIndex,
                     static_cast<uint64_t>(_clock.UtcNow().UnixSeconds()));
}

// The charge is made only on the loaded copy, so it lasts only if the caller saves the account.
std::optional<Account> StoredBattleAccounts::LoadCharged(uint64_t wid) {
    std::optional<Account> account = _store.Load(wid);
    if (account) {
        ChargeResources(*account, _tables, static_cast<uint64_t>(_clock.UtcNow().UnixSeconds()), _chargeSeconds);
    }
    return account;
}

// The values are given by position, crew experience first and skill experience second. An unknown
// account or unfinished research gives no boost.
ExpBoost StoredBattleAccounts::ResearchBoost(uint64_t wid) {
    const std::optional<Account> account = _store.Load(wid);
    if (!account) return {};
    return {account->FinishedResearchShare(RESEARCH_RESULT::PC_EXP_UP).value_or(0.0f),
            account->FinishedResearchShare(RESEARCH_RESULT::PC_SKILL_EXP_UP).value_or(0.0f)};
}

// Reads the wallet as it was last saved, without the charge that LoadCharged would add. An unknown
// account shows an empty wallet.
Wallet StoredBattleAccounts::Money(uint64_t wid) {
    const std::optional<Account> account = _store.Load(wid);
    return account ? account->Money : Wallet{};
}

std::optional<int> StoredBattleAccounts::AdmitEntry(uint64_t wid, const std::string& stageKey,
                                                    const std::vector<int32_t>& squadNos, uint64_t lender) {
    // Opened before the account is loaded, so that the check of the wallet and the saving of the
    // new balance belong to one transaction.
    AccountStore::Transaction transaction(_store);
    std::optional<Account> account = LoadCharged(wid);
    if (!account) return BattleError::kNoSquad;
    if (_tables.GetTableEWStage(stageKey) && !IsFloorOpen(account->EndlessWar, _tables, _clock.UtcNow(), stageKey)) {
        return BattleError::kStageLocked;
    }
    if (!IsStoryStageOpen(*account, _tables, stageKey)) return BattleError::kStageLocked;
    // Payment comes after both locks are checked, so a closed stage costs nothing, and before the
    // loan is noted, so a refused entry does not use up a borrowing.
    if (const std::optional<int> refused = Pay(*account, stageKey, squadNos, _tables)) return refused;
    if (lender != 0) NoteBorrowed(*account, lender, static_cast<uint64_t>(_clock.UtcNow().UnixSeconds()));
    _store.Save(*account);
    transaction.Commit();
    return std::nullopt;
}

// No value means that nothing was taken: the account is unknown, holds no repair kit or is short
// of a resource. Otherwise the caller gets the change to the kit and the wallet after payment.
std::optional<std::pair<Shared<UpdateItemInfo>, Wallet>> StoredBattleAccounts::PayFieldRepair(
    uint64_t wid, const FieldRepairCost& cost) {
    AccountStore::Transaction transaction(_store);
    std::optional<Account> account = LoadCharged(wid);
    if (!account) return std::nullopt;
    const Turn turn{*account, _store, _tables, _clock.UtcNow(), _random};
    const std::optional<std::string> kit = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::PC_RESTORE_FAST));
    const auto owed = [](int amount) { return static_cast<uint32_t>(std::max(0, amount)); };
    const Wallet& money = account->Money;
    // The kit and all three resources are checked before anything is spent, as the repair takes
    // them together or not at all. A negative cost counts as 0.
    if (!kit || money.Metal < owed(cost.metal) || money.Nutrient < owed(cost.nutrient) ||
        money.Power < owed(cost.power)) {
        return std::nullopt;
    }
    Shared<UpdateItemInfo> used = turn.Spend(*kit, 1);
    turn.Pay(owed(cost.metal), owed(cost.nutrient), owed(cost.power));
    _store.Save(*account);
    transaction.Commit();
    return std::pair{std::move(used), account->Money};
}

GrantedBattle StoredBattleAccounts::Grant(uint64_t wid, const BattleGrant& grant) {
    AccountStore::Transaction transaction(_store);
    std::optional<Account> account = LoadCharged(wid);
    GrantedBattle granted;
    if (!account) return granted;
    const Turn turn{*account, _store, _tables, _clock.UtcNow(), _random};
    // Runs before the copy is taken, so that whatever this call changes is not reported as moved
    // by the battle.
    AdvanceQuests(turn);
    const Records<KeptQuest> questsBefore = CopyQuests(*account);
    const StageSpoils& spoils = grant.spoils;
    uint32_t skillRises = 0;
    // Applied after a defeat too, since experience belongs to the waves that were cleared. The
    // values replace the stored ones instead of being added, as the battle began from the
    // account's own. Characters that the account does not hold are passed over.
    for (const ExpGain& gain : spoils.gains) {
        if (const Shared<PCInfo> pc = account->FindCharacter(gain.pcId)) {
            pc->Level = gain.afterLevel;
            pc->CurrentExp = static_cast<uint32_t>(std::max(0, gain.afterExp));
            pc->MaxHP = std::max(pc->MaxHP, gain.afterHp);
            // The client mends every character that comes home unwrecked: the account holds no wound either.
            pc->HP = pc->MaxHP;
        }
    }
    for (const SkillGain& gain : spoils.skillGains) {
        const Shared<PCInfo> pc = account->FindCharacter(gain.pcId);
        if (!pc) continue;
        for (const Shared<SkillInfo>& skill : pc->HaveSkillList) {
            if (skill->SkillKeyString != gain.key) continue;
            // Must come before the level is overwritten, as it measures the rise from the stored
            // one: 3 to 5 counts as 2.
            skillRises += static_cast<uint32_t>(std::max(0, gain.afterLevel - skill->SkillLevel));
            skill->SkillLevel = gain.afterLevel;
            skill->SkillExp = gain.afterExp;
        }
    }
    // The favour that a wreck costs and a clear brings, each by the kind's own ratio of it.
    const auto moveFavour = [&](PCInfo& pc, FAVOR_EVENT event) {
        if (const int32_t change = ChangeFavour(pc, CrewFavour(_tables, pc.Index, event)); change != 0)
            granted.favour.push_back({pc.PCId, change, pc.FavorPoint});
    };
    // The survivors come home mended; the fallen come home as wrecks that need a repair.
    for (const uint64_t pcId : spoils.fallen) {
        // Has to follow the loop over the gains, which sets every listed character to full HP, the
        // fallen included. In the other order a wreck would come home with its HP restored.
        if (const Shared<PCInfo> pc = account->FindCharacter(pcId)) {
            pc->HP = 0;
            pc->Destroyed = 1;
            moveFavour(*pc, FAVOR_EVENT::DEATH);
            granted.wrecked.push_back(pc);
        }
    }
    // Only a clear brings drops, account experience, a stage record and the favour of those left
    // standing.
    if (grant.cleared) {
        Wallet& money = account->Money;
        AddCapped(money.Coin, spoils.coin);
        AddCapped(money.Cash, spoils.cash);
        AddCapped(money.Metal, spoils.metal);
        AddCapped(money.Nutrient, spoils.nutrient);
        AddCapped(money.Power, spoils.power);
        GrowAccount(_tables, *account->User, spoils.accountExp);
        for (const ItemGain& item : spoils.items) {
            ITEM_TYPE type = ITEM_TYPE::__MAX__;
            // An item key that the tables do not know is skipped, and the rest of the drops are
            // still given.
            if (!_tables.GetTableItem(item.key, type)) continue;
            for (const Shared<UpdateItemInfo>& update : turn.Give(item.key, static_cast<uint32_t>(item.count))) {
                granted.items.push_back(update->Info);
            }
        }
        for (const std::string& key : spoils.characters) {
            if (const Shared<Table_PC> row = _tables.GetTablePC(key))
                granted.newCharacters.push_back(turn.GiveCharacter(*row));
        }
        const auto known = std::ranges::find(account->StageClears, grant.stageKey,
                                             [](const Shared<StageClearInfo>& clear) { return clear->StageKeyString; });
        // Both flags are taken before RecordClear, which creates the stage's record and marks its
        // missions; asked afterwards, no clear would look like the first.
        const bool firstClear = known == account->StageClears.end();
        const bool allMissionsBefore = !firstClear && AllMissionsAchieved(**known);
        granted.clear = MakeShared<StageClearInfo>(RecordClear(*account, grant.stageKey, spoils.missions));
        // Other kinds of stage have no row here, so they keep their clear record but pay no
        // milestones.
        if (const Shared<Table_MapStage> stage = _tables.GetTableChapterStage(grant.stageKey)) {
            GrantMilestones(turn, *stage, firstClear, allMissionsBefore, *granted.clear, granted);
        }
        for (const uint64_t pcId : grant.standing) {
            if (const Shared<PCInfo> pc = account->FindCharacter(pcId)) moveFavour(*pc, FAVOR_EVENT::BATTLE_CLEAR);
        }
    }
    // Stands outside the branch for a clear, because a climb that ended in defeat may still have
    // cleared waves worth recording.
    if (_tables.GetTableEWStage(grant.stageKey)) {
        // A climb of a period that ended while the pilot was away is paid before the new period's first battle.
        for (const Shared<UpdateItemInfo>& update : SettleEndedPeriod(turn)) granted.items.push_back(update->Info);
        // The client takes every word of the climb for a new record.
        if (RecordClimb(account->EndlessWar, _tables, turn.now, grant.stageKey, grant.wavesCleared, grant.cleared))
            granted.climb = account->EndlessWar;
    }
    // Comes after the levels and missions are written, since the quests that measure them read the
    // account as it now stands.
    CountBattle(turn, grant, skillRises);
    granted.quests = MovedQuests(_tables, questsBefore, *account);
    _store.Save(*account);
    transaction.Commit();
    // Read last, so that the answer shows the balance after drops, milestones and any payment for
    // an ended climb.
    granted.money = account->Money;
    granted.accountLevel = account->User->AccountLevel;
    granted.accountExp = account->User->AccountExp;
    return granted;
}

}  // namespace corvane
