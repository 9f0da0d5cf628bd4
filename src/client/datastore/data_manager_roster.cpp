// The roster of owned characters, its replies and the pickers' lists over it.
#include <algorithm>
#include <set>

#include "client/datastore/data_manager.h"
#include "client/datastore/record_search.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// The roster arrives in pages of this many; a full page means that another follows.
constexpr size_t kRosterPage = 20;

// Filters a roster, keeping its order. The result shares the records instead of copying them, and
// the roster must hold no null entry because each is dereferenced for the test.
template <class Test>
Records<ClientPcInfo> Where(const Records<ClientPcInfo>& roster, Test test) {
    Records<ClientPcInfo> result;
    for (const Shared<ClientPcInfo>& pc : roster) {
        if (test(*pc)) result.push_back(pc);
    }
    return result;
}

}  // namespace

// Takes one page of the roster, appending to what earlier pages brought. With 45 characters the
// pages hold 20, 20 and 5, and the third completes the roster; with 40 it takes an empty third
// page to do so.
void DataManager::HandlePakcetPcList(const W2C_PCLIST& reply) {
    const PCListResult& result = *reply.result;
    // Every page carries the warehouse's size, the empty page of an account without characters too: without it the
    // warehouse would count as full.
    _invenPcMaxSlot = result.MaxHavePCSlot;
    _FavorPCList.insert(_FavorPCList.end(), result.FavorPCList.begin(), result.FavorPCList.end());
    if (!result.Result.empty()) {
        for (const Shared<PCInfo>& info : result.Result) {
            if (!info) continue;
            // The character gets a weak reference to this manager, so the two do not keep each
            // other alive.
            _myAllCharacter.push_back(MakeShared<ClientPcInfo>(weak_from_this(), *info, false));
            for (const Shared<PCEquipSlotInfo>& slot : info->PCEquipSlotList) {
                // Only slots holding an item of type PCITEM make a core link, which records the
                // wearer, the slot number and the item's serial.
                if (!slot || !slot->EquippedItemInfo || slot->EquippedItemInfo->ItemType != ITEM_TYPE::PCITEM) continue;
                _coreLinkPcInfo.push_back(
                    MakeShared<CorePcInfo>(info->PCId, slot->SlotNo, slot->EquippedItemInfo->ItemSN));
            }
        }
        // Counts the entries as sent, skipped null ones included, so a gap does not make a full
        // page look like the last.
        if (result.Result.size() == kRosterPage) return;
    }
    // The last page: every character's attributes, once the whole roster is known.
    for (const Shared<ClientPcInfo>& pc : _myAllCharacter) pc->UpdateAttr(false);
}

void DataManager::HandlePakcetPcLockChangeState(const W2C_PCLOCK_CHANGE_STATE& reply) {
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(reply.result->Pcid)) pc->IsLock = reply.result->State;
}

void DataManager::HandlePakcetDisassemblePC(const W2C_DISASSEMBLE_PC& reply) {
    // The characters go before the bundle is applied, so its refresh already finds the roster
    // without them.
    for (uint64_t pcid : reply.result->RemovePCIDList) RemovePC(pcid);
    UpdateGiveRewardInfo(reply.result->RewardInfo, false);
}

// Takes the same steps as a character from a reward bundle, except that the collection does not
// mark it as newly collected.
void DataManager::HandlerPacketCreatePcSuccess(const S2C_CREATEPC_SUCCESS& packet) {
    if (!packet.pcInfo) return;
    const Shared<ClientPcInfo> pc = AddCharacter(*packet.pcInfo);
    RunStoryTriggers(DLG_START_TRIGGER_TYPE::EXIST_PC, pc->Index, DLG_END_TRIGGER_TYPE::GETPC);
    CollectCharacter(*pc, false);
}

void DataManager::HandlerPacketPcInfo(const S2C_PCINFO& packet) {
    if (!packet.PCInfo) return;
    // Only Destroyed is taken from the packet; the other stored values stay as they are.
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(packet.PCInfo->PCId)) pc->Destroyed = packet.PCInfo->Destroyed;
}

// Appends without looking for the same id, so the caller must pass a character that is not in the
// roster yet. The returned pointer is the stored record.
Shared<ClientPcInfo> DataManager::AddCharacter(const PCInfo& info) {
    Shared<ClientPcInfo> pc = MakeShared<ClientPcInfo>(weak_from_this(), info, true);
    _myAllCharacter.push_back(pc);
    _FavorPCList.push_back(pc->PCId);
    return pc;
}

// Enters a character in the collection book the first time its index appears. A character without
// a collection row gets no entry and no dot.
void DataManager::CollectCharacter(const ClientPcInfo& pc, bool fromReward) {
    const Shared<Table_CharCollection> entry = GetTableCharCollection(pc.Index);
    const bool known =
        std::find(_listCollectionHero.begin(), _listCollectionHero.end(), pc.Index) != _listCollectionHero.end();
    if (entry && !known) {
        // Must happen before the squad check below, which reads this list: if this character is
        // the troop's last missing one, the troop would otherwise still look incomplete.
        _listCollectionHero.push_back(pc.Index);
        // Only a reward marks the character as newly collected in the book.
        if (fromReward) _listNewCollectionHero.push_back(pc.Index);
        _listReddotCollectionHero.push_back(entry);
        SetAlram(REDDOT::COLLECTION_NEW, true);
        CheckReddotSquadCollectionReward(GetTableTroopCategory().Find(entry->Troop_Category));
        return;
    }
    // Reached when the index is already collected or has no row. Another copy from a reward takes
    // the new mark away again.
    if (fromReward) std::erase(_listNewCollectionHero, pc.Index);
}

void DataManager::RemovePC(uint64_t pcid) {
    // Drops the roster's reference only; a record that someone else still holds stays alive.
    std::erase_if(_myAllCharacter, [&](const auto& pc) { return pc->PCId == pcid; });
}

// Returns the stored record, or null for an id that the roster does not hold. The reply handlers
// rely on that null to pass over unknown characters.
Shared<ClientPcInfo> DataManager::GetMyPCClient(uint64_t pcid) const {
    return FirstWhere(_myAllCharacter, [&](const auto& pc) { return pc->PCId == pcid; });
}

Shared<Table_PC> DataManager::GetTablePC(uint64_t pcid) const {
    const Shared<ClientPcInfo> pc = GetMyPCClient(pcid);
    return pc ? GetTablePC(pc->Index) : nullptr;
}

Shared<Table_EquipSlot> DataManager::GetTablePcEquipSlot(uint64_t pcid) const {
    return GetTablePcEquipSlot(GetMyPCClient(pcid)->Index);
}

Shared<Table_PCPromotion> DataManager::GetTablePCPromotion(const ClientPcInfo& pc) const {
    return GetTablePCPromotion(pc.Index, pc.Grade);
}

Shared<Table_PCPromotionBonus> DataManager::GetTablePCPromotionBonus(const ClientPcInfo& pc) const {
    return GetTablePCPromotionBonus(pc.Index, pc.Grade);
}

// Several owned characters can share an index; this gives the first in roster order.
Shared<ClientPcInfo> DataManager::GetMyPCClient(std::string_view index) const {
    return FirstWhere(_myAllCharacter, [&](const auto& pc) { return pc->Index == index; });
}

Shared<ClientPcInfo> DataManager::GetMyPCClient(std::string_view index, int level) const {
    // The level is a minimum: asked for 30 with copies at levels 12 and 35, this returns the
    // second.
    return FirstWhere(_myAllCharacter, [&](const auto& pc) { return pc->Index == index && pc->Level >= level; });
}

Records<ClientPcInfo> DataManager::GetMyPCClientIndexAll(std::string_view index) const {
    return Where(_myAllCharacter, [&](const ClientPcInfo& pc) { return pc.Index == index; });
}

Shared<ClientPcInfo> DataManager::GetMater() const {
    // Null as long as there is no account information, as well as when the master is not in the
    // roster.
    return _userInfo ? GetMyPCClient(_userInfo->MasterPCID) : nullptr;
}

Records<ClientPcInfo> DataManager::GetAllNotStarterPc() const {
    // A character without a table row is left out, since it cannot be told whether it is a
    // starter.
    return Where(_myAllCharacter,
                 [](const ClientPcInfo& pc) { return pc.PCTable() && pc.PCTable()->IsStarterSquad == 0; });
}

Records<ClientPcInfo> DataManager::GetAllPcNotCore() const {
    return Where(_myAllCharacter, [&](const ClientPcInfo& pc) { return !GetCorePc(pc.PCId); });
}

// Leaves out characters that serve as a core, those the table reserves for enchanting and core
// units, along with any that have no table row.
Records<ClientPcInfo> DataManager::GetAllPcNotCoreNotMatNotCoreUnit() const {
    return Where(_myAllCharacter, [&](const ClientPcInfo& pc) {
        return !GetCorePc(pc.PCId) && pc.PCTable() && pc.PCTable()->Enchant_Exclusive == 0 &&
               pc.PCTable()->Is_CoreUnit == 0;
    });
}

Records<ClientPcInfo> DataManager::GetAllPcWithoutOverLap() const {
    std::set<std::string_view> seen;
    // The insertion succeeds only the first time an index comes up, so the indices A, B, A keep
    // the first A and B. The views point into the roster's own records, which outlive the set.
    return Where(_myAllCharacter, [&](const ClientPcInfo& pc) { return seen.insert(pc.Index).second; });
}

Records<ClientPcInfo> DataManager::GetAllPcEnableCharUpGrade() const {
    return Where(_myAllCharacter,
                 [&](const ClientPcInfo& pc) { return GetTablePCPromotion(pc.Index, pc.Grade) != nullptr; });
}

Records<ClientPcInfo> DataManager::GetAllPcEnableCharUpGradeNotCore() const {
    return Where(_myAllCharacter, [&](const ClientPcInfo& pc) {
        return GetTablePCPromotion(pc.Index, pc.Grade) != nullptr && !GetCorePc(pc.PCId);
    });
}

bool DataManager::IsSkillLevelUP(const SkillInfo& skill) const {
    return std::any_of(_listSkillLevelUP.begin(), _listSkillLevelUP.end(),
                       [&](const auto& entry) { return entry->SkillKeyString == skill.SkillKeyString; });
}

void DataManager::RemoveSkillLevelUP(const SkillInfo& skill) {
    // The key is copied because the argument may belong to an entry of this very list, and erasing
    // would then pull the text away in the middle of the search.
    const std::string key = skill.SkillKeyString;
    std::erase_if(_listSkillLevelUP, [&](const auto& entry) { return entry->SkillKeyString == key; });
}

// Collection

void DataManager::HandlePakcetCollectionList(const W2C_COLLECTION_LIST& reply) {
    const std::vector<std::string>& keys = reply.result->CollectPCKeyString;
    // Goes straight into the collected list and past CollectCharacter, so characters collected
    // earlier raise no dot and no new mark.
    _listCollectionHero.insert(_listCollectionHero.end(), keys.begin(), keys.end());
}

void DataManager::HandlePakcetCollectionReward(const W2C_COLLECTION_REWARD& reply) {
    const Shared<Table_TroopCategory> troop = GetTableTroopCategory().Find(reply.result->TroopKeyString);
    UpdateGiveRewardInfo(reply.result->RewardInfo, true);
    // The reward is the server's; a troop the tables do not know still brings it, and only the book's marks wait.
    if (!troop) {
        LogWarning("A collection reward names troop '{}', which the tables do not have", reply.result->TroopKeyString);
        return;
    }
    // Remembered as taken, which makes CheckReddotSquadCollectionReward return early and keeps the
    // dot from coming back for this troop.
    _SqIdxList.push_back(troop->Squad_Index);
    // The erase returns how many entries went, so listeners are told only when a waiting reward
    // was really removed.
    if (std::erase(_listReddotCollectionReward, troop) != 0) Broadcast(StoreEventType::NotiReddot);
    // The book's dot goes out with the last reward waiting to be taken.
    if (_listReddotCollectionReward.empty()) SetAlram(REDDOT::COLLECTION_REWARD, false);
}

void DataManager::HandlePakcetCollectionRewardSqList(const W2C_COLLECTION_REWARD_SQLIST& reply) {
    // Replaces the list, where the reward handler adds a single index to it.
    _SqIdxList = reply.result->SqIdxList;
}

bool DataManager::IsNewCollectionHero(std::string_view pcKey) const {
    return std::find(_listNewCollectionHero.begin(), _listNewCollectionHero.end(), pcKey) !=
           _listNewCollectionHero.end();
}

bool DataManager::IsCollectionReward(int32_t squadIndex) const {
    return std::find(_SqIdxList.begin(), _SqIdxList.end(), squadIndex) != _SqIdxList.end();
}

bool DataManager::IsNewReddotCollectionHero(const Shared<Table_CharCollection>& row) const {
    // Compares the shared pointers and not the rows' contents, so the caller must pass the row as
    // the table hands it out.
    return std::find(_listReddotCollectionHero.begin(), _listReddotCollectionHero.end(), row) !=
           _listReddotCollectionHero.end();
}

bool DataManager::IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE type) const {
    return std::any_of(_listReddotCollectionHero.begin(), _listReddotCollectionHero.end(),
                       [&](const auto& row) { return row->Char_BodyType == type; });
}

void DataManager::RemoveNewReddotCollectionHero(const Shared<Table_CharCollection>& row) {
    const auto found = std::find(_listReddotCollectionHero.begin(), _listReddotCollectionHero.end(), row);
    // A row without a dot ends here, without a broadcast.
    if (found == _listReddotCollectionHero.end()) return;
    _listReddotCollectionHero.erase(found);
    Broadcast(StoreEventType::NotiReddot);
}

// Lights the reward dot once each character of the troop is collected. It does nothing for a
// missing troop or one whose reward has been taken.
void DataManager::CheckReddotSquadCollectionReward(const Shared<Table_TroopCategory>& troop) {
    if (!troop || IsCollectionReward(troop->Squad_Index)) return;
    for (const Shared<Table_CharCollection>& row : GetTableCharCollection()) {
        if (row->Troop_Category != troop->Key) continue;
        if (std::find(_listCollectionHero.begin(), _listCollectionHero.end(), row->Char_Key) ==
            _listCollectionHero.end()) {
            // One missing character is enough to stop: with four of five collected, neither the
            // dot nor the waiting list changes.
            return;
        }
    }
    SetAlram(REDDOT::COLLECTION_REWARD, true);
    // The troop is listed once however often this runs, for example when another troop's check
    // comes in between.
    if (std::find(_listReddotCollectionReward.begin(), _listReddotCollectionReward.end(), troop) ==
        _listReddotCollectionReward.end()) {
        _listReddotCollectionReward.push_back(troop);
    }
}

Records<ClientPcInfo> DataManager::GetAllPcWithoutOverLapCharCollection() const {
    Records<ClientPcInfo> result;
    // Copies of a character are dropped first. That loses nothing, because the collection row
    // depends on the index that the copies share.
    for (const Shared<ClientPcInfo>& pc : GetAllPcWithoutOverLap()) {
        if (GetTableCharCollection(pc->Index)) result.push_back(pc);
    }
    return result;
}

}  // namespace corvane
