// How characters grow: levels, skills and HP in battle; enchants, promotion, gifts, favour and skins from the world.
#include <algorithm>
#include <numeric>

#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// Slot position n opens at level 10 (n + 1); the even positions hold cores.
constexpr int kSlotLevelStep = 10;
// Positions run from 0 to 8, so the last one opens at level 90.
constexpr int kSlotPositions = 9;
// More unspent enchant points than this raise a notice.
constexpr int64_t kEnchantNoticeThreshold = 10;

}  // namespace

// The stored level is compared before it is overwritten, because that difference decides whether
// notices are considered at all. UpdateAttr comes last so that it runs with the packet's level and
// enchant ceiling in place.
void DataManager::HanderPacketPcLevelNotiy(const S2C_PC_LEVEL& packet) {
    const Shared<ClientPcInfo> pc = GetMyPCClient(packet.PCID);
    if (!pc) return;
    if (pc->Level != packet.CurrentLevel) {
        for (int position = 0; position < kSlotPositions; ++position) {
            // Thresholds rise with the position, so the first one not reached ends the walk. At
            // level 35, positions 0, 1 and 2 pass (10, 20, 30) and position 3 needs 40: two core
            // notices and one equipment notice are set.
            if (packet.CurrentLevel < kSlotLevelStep * (position + 1)) break;
            if (position % 2 == 0) {
                SetAlram(REDDOT::PC_CORELINK, true);
                pc->RedDotCoreLink = true;
            } else {
                SetAlram(REDDOT::PC_EQUIPSLOT_OPEN, true);
                pc->RedDotEquipSlotOpen = true;
            }
        }
        // Null entries add nothing, and the int64_t start value keeps the sum in 64 bits. Two
        // enchants with counts 3 and 4 give 7 points spent.
        const int64_t spent = std::accumulate(
            pc->PCEnchantAttrInfoList.begin(), pc->PCEnchantAttrInfoList.end(), int64_t{0},
            [](int64_t sum, const auto& enchant) { return sum + (enchant ? enchant->EnchantAfterCount : 0); });
        if (int64_t{pc->MaxEnchantCount} - spent > kEnchantNoticeThreshold) {
            SetAlram(REDDOT::PC_ENCHANT_10_OVER, true);
            pc->RedDotEnchant10Over = true;
        }
    }
    pc->Level = packet.CurrentLevel;
    pc->MaxEnchantCount = packet.MaxEnchantCount;
    pc->UpdateAttr(true);
}

void DataManager::HandlerPakcetSkillLevelUP(const S2C_SKILL_LEVELUP& packet) {
    const Shared<ClientPcInfo> pc = GetMyPCClient(packet.PCID);
    if (!pc || !packet.UpdateSkillInfo) return;
    // Skills are matched by key string. A skill the character does not have is ignored, not added.
    const auto owned = std::find_if(pc->HaveSkillList.begin(), pc->HaveSkillList.end(), [&](const auto& skill) {
        return skill && skill->SkillKeyString == packet.UpdateSkillInfo->SkillKeyString;
    });
    if (owned == pc->HaveSkillList.end()) return;
    (*owned)->SkillLevel = packet.UpdateSkillInfo->SkillLevel;
    (*owned)->SkillExp = packet.UpdateSkillInfo->SkillExp;
    // The character's own skill record is listed, not a copy, so a reader of the list sees later
    // changes to it as well.
    _listSkillLevelUP.push_back(*owned);
}

void DataManager::HandlerPacketHP(const S2C_HP& packet) {
    // The packet names a battle id, which the host translates into the account's character id.
    // Zero means there is no such character, and the packet is dropped.
    const uint64_t pcid = _host.BattleCharacterPcId(packet.Aid);
    if (pcid == 0) return;
    if (const Shared<ClientPcInfo> pc = GetMyPCClient(pcid)) pc->HP = packet.HP;
}

// Works in two passes, characters first and then skills. Story rows from the first pass are
// gathered in one list, which is sent once at the end. The packet's values are final totals that
// overwrite the old ones, so handling the same entry twice does not add experience twice.
void DataManager::HandlerPacketChangeWaveBegin(const S2C_CHANGE_WAVE_BEGIN& packet) {
    Records<Table_PCStory> stories;
    for (const Shared<PCExpAndLevelupInfo>& entry : packet.pcExpAndLevelupList) {
        if (!entry) continue;
        // A character the account does not hold is passed over, so that the others still get their levels.
        const Shared<ClientPcInfo> pc = GetMyPCClient(entry->PCID);
        if (!pc) continue;
        pc->Level = entry->AfterLevel;
        pc->CurrentExp = static_cast<uint32_t>(entry->AfterExp);
        pc->UpdateAttr(true);
        // Must follow the level assignment, since the trigger text is built from pc->Level: a
        // character raised to 12 looks up "12".
        GetTablePcStoryTriggerType(stories, DLG_START_TRIGGER_TYPE::PCLEVEL, pc->Index, std::to_string(pc->Level),
                                   *this);
    }
    for (const Shared<PCSkillExpAndLevelupInfo>& entry : packet.SkillExpAndLevelupList) {
        if (!entry) continue;
        const Shared<ClientPcInfo> pc = GetMyPCClient(entry->PCID);
        if (!pc) continue;
        for (const Shared<SkillLevelupInfo>& gained : entry->SkillInfo) {
            if (!gained) continue;
            // The search ends at the first owned skill with the same key. A gained skill that the
            // character lacks changes nothing.
            for (const Shared<SkillInfo>& owned : pc->HaveSkillList) {
                if (!owned || owned->SkillKeyString != gained->SkillKeyString) continue;
                owned->SkillExp = gained->AfterExp;
                owned->SkillLevel = gained->AfterLevel;
                break;
            }
        }
    }
    SendStoryGet(stories);
}

void DataManager::HandlePakcetGift(const W2C_GIFT& reply) {
    const GiftResult& result = *reply.result;
    // Runs before the character lookup, so that an unknown target does not cost the account its
    // rewards.
    UpdateGiveRewardInfo(result.RewardInfo, true);
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (!pc) return;
    PlayVoice(*pc, VOICETYPE::GIFT);
    // The voice has already been requested by now; a reply without rewards just has no skins to
    // hand out.
    if (!result.RewardInfo) return;
    // A skin gained by one copy of a character is owned by every copy.
    for (const Shared<ClientPcInfo>& copy : GetMyPCClientIndexAll(pc->Index)) {
        for (const std::string& key : result.RewardInfo->PCSkinKeyList) {
            copy->HaveSkinList.push_back(MakeShared<SkinInfo>(SkinInfo{.SkinKeyString = key}));
        }
    }
}

void DataManager::HandlePakcetGiveFavorpoint(const W2C_GIVE_FAVORPOINT& reply) {
    const GiveFavorPointResult& result = *reply.result;
    if (result.TargetPCID == 0) return;
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (!pc) return;
    // The reply carries the resulting total, so it replaces the stored value and is not added to
    // it.
    pc->FavorPoint = result.CurrentFavorPoint;
    pc->LastGiveFavorPointTime = GetDBTimestamp();
    // Takes out the first matching id. If the character is not listed, the list stays as it is.
    const auto first = std::find(_FavorPCList.begin(), _FavorPCList.end(), result.TargetPCID);
    if (first != _FavorPCList.end()) _FavorPCList.erase(first);
}

void DataManager::HandlePakcetPcPromotion(const W2C_PC_PROMOTION& reply) {
    const PCPromotionResult& result = *reply.result;
    if (result.PromotionPCInfo) {
        if (const Shared<ClientPcInfo> pc = GetMyPCClient(result.PromotionPCInfo->PCId)) {
            pc->SetData(*result.PromotionPCInfo, true);
        }
    }
    // Stands outside the character check, so items are settled even if the promoted character is
    // missing from the reply or not held.
    UpdateGiveRewardInfo(result.UpdateItemInfo, true);
}

// Shared path for the enchant reset and the stat enchant. Data goes in before the attributes are
// updated, and the optional voice comes last. A null record is skipped silently, while a character
// the account does not hold is logged.
void DataManager::RefreshCharacter(const Shared<PCInfo>& info, bool voice) {
    if (!info) return;
    const Shared<ClientPcInfo> pc = GetMyPCClient(info->PCId);
    if (!pc) {
        LogWarning("A growth reply names character {}, which the account does not hold", info->PCId);
        return;
    }
    pc->SetData(*info, true);
    pc->UpdateAttr(false);
    if (voice) PlayVoice(*pc, VOICETYPE::ENCHAT);
}

void DataManager::HandlePakcetUnitEnchantReset(const W2C_PCENCHANT_RESET& reply) {
    RefreshCharacter(reply.result->Info, false);
    // RefreshCharacter may return early, but that does not stop the item update.
    ItemUpdate(reply.result->ItemInfo);
}

void DataManager::HandlePakcetUnitEnchant(const W2C_PCENCHANT& reply) {
    // A reply without character data gives a null pc. The materials below are still removed in
    // that case; just the refresh and the voice are skipped.
    const Shared<ClientPcInfo> pc = reply.result->Info ? GetMyPCClient(reply.result->Info->PCId) : nullptr;
    if (pc) {
        pc->SetData(*reply.result->Info, true);
        pc->UpdateAttr(false);
    }
    // Materials go after the target has its new data. The local pc keeps the target alive through
    // these removals, so the voice call can still use it.
    for (uint64_t material : reply.result->RemovePCIDList) RemovePC(material);
    if (pc) PlayVoice(*pc, VOICETYPE::ENCHAT);
}

void DataManager::HandlePakcetUnitMaxStatEnchant(const W2C_PC_MAXENCHANT& reply) {
    const PCMaxEnchantResult& result = *reply.result;
    const Shared<ClientPcInfo> pc = GetMyPCClient(result.TargetPCID);
    if (pc) {
        // A reply that says null for the ceilings leaves the character's own; it never erases them.
        if (result.MaxEnchantAttrInfo) pc->SetMaxStat(result.MaxEnchantAttrInfo, true);
        // Runs even when the ceilings were null, because the update does not depend on the reply
        // having sent them.
        pc->UpdateAttr(false);
    }
    for (uint64_t material : result.RemovePCIDList) RemovePC(material);
    if (pc) PlayVoice(*pc, VOICETYPE::ENCHAT);
}

void DataManager::HandlePakcetUnitStatEnchant(const W2C_PC_ENCHANT& reply) {
    RefreshCharacter(reply.result->Info, true);
}

void DataManager::HandlePakcetEnchant(const W2C_ENCHANT& reply) {
    const EnchantResult& result = *reply.result;
    const Shared<ClientItemInfo> item = GetItem(result.ItemSN);
    // An item nobody wears has no slot record to bring up to date, so this block is skipped and
    // just the rewards and the broadcast follow.
    if (item && item->EquippedPCID != 0) {
        if (const Shared<ClientPcInfo> wearer = GetMyPCClient(item->EquippedPCID)) {
            for (const Shared<PCEquipSlotInfo>& slot : wearer->PCEquipSlotList) {
                // The wearer's slot refers to its item through EquippedItemInfo, so the new values
                // are written there. The slot is found by number; null slots and slots without an
                // item are passed over.
                if (!slot || slot->SlotNo != item->EquipSlot || !slot->EquippedItemInfo) continue;
                slot->EquippedItemInfo->EnchantLevel = result.EnchantLevel;
                slot->EquippedItemInfo->EnchantPoint = result.EnchantPoint;
                break;
            }
            // Comes after the slot is written, so that the update runs with the new enchant values
            // in the slot.
            wearer->UpdateAttr(false);
        }
    }
    UpdateGiveRewardInfo(result.RewardInfo, true);
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::HandlePakcetSetSkin(const W2C_SET_SKIN& reply) {
    const Shared<ClientPcInfo> pc = GetMyPCClient(reply.result->ApplyPCID);
    if (!pc) return;
    pc->SetSkinKeyString = reply.result->ApplySkinKeyString;
    const Records<Table_CharSkin>& skins = pc->ListCharSkin();
    const auto worn =
        std::find_if(skins.begin(), skins.end(), [&](const auto& skin) { return skin->Key == pc->SetSkinKeyString; });
    // The distance from the start of the list is the index: a match on the third skin gives 2. A
    // key that is not in the list falls back to 0, the first skin.
    const int32_t index = worn == skins.end() ? 0 : static_cast<int32_t>(worn - skins.begin());
    // With no wearable skin the character keeps an empty one rather than reading past the list.
    pc->SetCurrentSkin(index, skins.empty() ? MakeShared<Table_CharSkin>() : skins[index]);
}

}  // namespace corvane
