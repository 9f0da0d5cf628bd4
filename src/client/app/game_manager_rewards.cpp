/*
 * Queues rewarded characters and equipment and hands them out oldest first. The setters filter and
 * append, the getters remove the front entry, and the view methods take one entry through a getter
 * and open its result screen. Whatever a getter returns has left the queue.
 */
#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/model/character_records.h"
#include "client/webapi/model/item_records.h"

namespace corvane {
namespace {

template <class Record>
Shared<Record> TakeOldest(std::deque<Shared<Record>>& queue) {
    if (queue.empty()) return nullptr;
    Shared<Record> oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

}  // namespace

void GameManager::SetMailRewardPc(const Shared<PCInfo>& pc) {
    // A character without a table row is still queued, since only a row can mark it as excluded.
    const Shared<Table_PC> row = pc ? Hooks().FindPcRow(pc->Index) : nullptr;
    if (row && (row->Enchant_Exclusive == 1 || row->Is_CoreUnit == 1)) return;
    if (pc) _mailPcReward.push_back(pc);
}

void GameManager::SetMailRewardEquip(const Shared<ItemInfo>& equip) {
    const Shared<Table_ItemEquip> row = equip ? Hooks().FindEquipRow(equip->ItemKeyString) : nullptr;
    // Stricter than for characters: equipment without a table row is dropped.
    if (row && row->Enchant_Exclusive != 1) _mailEquipReward.push_back(equip);
}

Shared<PCInfo> GameManager::GetMailRewardPc() {
    return TakeOldest(_mailPcReward);
}

Shared<ItemInfo> GameManager::GetMailRewardEquip() {
    return TakeOldest(_mailEquipReward);
}

bool GameManager::SetMailViewPc() {
    const Shared<PCInfo> pc = GetMailRewardPc();
    // False means that the queue was empty and no screen was opened.
    if (!pc) return false;
    Hooks().ShowRewardResult("Panel_AndroidCreateResult", pc, nullptr);
    return true;
}

bool GameManager::SetMailViewEquip() {
    const Shared<ItemInfo> equip = GetMailRewardEquip();
    if (!equip) return false;
    Hooks().ShowRewardResult("Panel_EquipCreateResult", nullptr, equip);
    return true;
}

}  // namespace corvane
