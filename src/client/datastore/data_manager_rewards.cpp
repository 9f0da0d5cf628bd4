// The one way a reward bundle enters the store.
#include "client/datastore/data_manager.h"
#include "client/datastore/store_text.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"

namespace corvane {
namespace {

// The inventory that each extension kind enlarges or asks for again.
enum class ExtensionKind : uint8_t {
    // The numbers are matched against InvenType from the bundle, so they must not be renumbered.
    // Kinds 0 to 2 come with a size that is written directly; kinds 3 to 6 make the store ask the
    // server for the list again.
    PcWarehouse = 0,
    EtcInventory = 1,
    EquipInventory = 2,
    RepairSlots = 3,
    PcMakingSlots = 4,
    EquipMakingSlots = 5,
    Squads = 6,
};

}  // namespace

// Applies a bundle section by section, and the order matters: new characters join the roster
// before the favour, experience and skill sections look theirs up. Apply a bundle once only, since
// a second pass would add its characters and favour points again. messageBox governs the window of
// received resources, not the message about a new account level.
void DataManager::UpdateGiveRewardInfo(const Shared<WebGiveRewardInfo>& rewardInfo, bool messageBox) {
    // A reply that carries no bundle grants nothing; applying it would zero every currency.
    if (!rewardInfo) {
        LogWarning("A reward reply carried no bundle");
        return;
    }
    const WebGiveRewardInfo& reward = *rewardInfo;

    // The gain only decides whether there is something to do; the value stored is the new total.
    if (reward.AddAccountExp != 0 && _userInfo) {
        // Only the experience: the level is the battle server's account packet's to set (or the next login's).
        _userInfo->AccountExp = static_cast<int32_t>(reward.CurrAccountExp);
        if (reward.BeforAccountLevel != reward.CurrentAccountLevel) {
            // The limit grows with the level: a table value of 100 at level 12 gives 1200.
            const double chargeMax = GetTableGlobalValue(GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_ACCLEVEL)->Value *
                                     static_cast<double>(reward.CurrentAccountLevel);
            const std::string message = FormatStoreText(_host.Text("610"), reward.CurrentAccountLevel) + "\n\n" +
                                        FormatStoreText(_host.Text("611"), chargeMax);
            _host.ShowMessageBox(_host.Text("609"), message);
        }
    }

    // Bundles carry the new totals, zeros included.
    Cash = reward.CurrCash;
    Coin = reward.CurrCoin;
    Metal = reward.CurrMetal;
    Nutrient = reward.CurrNutrient;
    Power = reward.CurrPower;
    TrainingTicket = reward.CurrTriningTicket;

    for (const Shared<PCInfo>& info : reward.PCRewardList) {
        if (!info) continue;
        const Shared<ClientPcInfo> pc = AddCharacter(*info);
        // Runs after AddCharacter, so the character is in the roster when the story triggers look
        // at what exists.
        RunStoryTriggers(DLG_START_TRIGGER_TYPE::EXIST_PC, pc->Index, DLG_END_TRIGGER_TYPE::GETPC);
        CollectCharacter(*pc, true);
    }

    // The gains are used for display alone, as the totals are already stored. With 50 metal, no
    // power and 20 nutrient the window gets two lines.
    if (messageBox && (reward.AddMetal != 0 || reward.AddPower != 0 || reward.AddNutrient != 0)) {
        std::vector<ResourceLine> lines;
        if (reward.AddMetal != 0) lines.push_back({"UI_Icon_Currency_Metal", reward.AddMetal});
        if (reward.AddPower != 0) lines.push_back({"UI_Icon_Currency_Power", reward.AddPower});
        if (reward.AddNutrient != 0) lines.push_back({"UI_Icon_Currency_Nutrient", reward.AddNutrient});
        _host.ShowResourcesReceived(lines);
    }

    for (const Shared<GiveFavorPointRewardInfo>& favor : reward.FavorRewardList) {
        if (!favor) continue;
        const Shared<ClientPcInfo> pc = GetMyPCClient(favor->PCID);
        if (!pc) continue;
        // Unlike the currencies, this is a gain to add and not a total.
        pc->FavorPoint += favor->GiveFavorPoint;
        // Counts the full hundreds passed, by integer division. Going from 160 to 310 gives 3 - 1
        // = 2 steps, going from 230 to 280 gives 2 - 2 = 0, and the event is sent in both cases.
        const uint32_t steps = pc->FavorPoint / 100 - (pc->FavorPoint - favor->GiveFavorPoint) / 100;
        _host.Broadcast(StoreEvent{.type = StoreEventType::CharacterGiftFavor, .pc = pc, .amount = steps});
    }

    ItemUpdate(reward.ItemRewardList);

    for (const Shared<InvenExtendInfo>& extension : reward.InvenExtendList) {
        if (!extension) continue;
        // The return leaves only this lambda, once the first entry of the category is resized.
        // Without such an entry nothing changes.
        const auto setCapacity = [&](uint8_t category) {
            for (const Shared<InvenMaxSlotInfo>& slot : _invenMaxSlotInfo) {
                if (slot->InvenCategory != category) continue;
                // The count is the new size, not the number of slots gained.
                slot->Count = static_cast<uint16_t>(extension->AfterSlotCount);
                return;
            }
        };
        switch (static_cast<ExtensionKind>(extension->InvenType)) {
            case ExtensionKind::PcWarehouse: _invenPcMaxSlot = extension->AfterSlotCount; break;
            case ExtensionKind::EtcInventory: setCapacity(ToNumber(INVEN_CATEGORY::ETC)); break;
            case ExtensionKind::EquipInventory: setCapacity(ToNumber(INVEN_CATEGORY::EQUIP)); break;
            // The answer goes to HandlePakcetUnitRestoreSlotList, which adds the slots it does not
            // know yet.
            case ExtensionKind::RepairSlots: SendWorld(C2W::C2W_PCRESTORE_SLOTLIST); break;
            case ExtensionKind::PcMakingSlots: SendWorld(C2W::C2W_PCMAKING_LIST); break;
            case ExtensionKind::EquipMakingSlots: SendWorld(C2W::C2W_EQUIPMAKING_LIST); break;
            case ExtensionKind::Squads: SendWorld(C2W::C2W_SQUAD_LIST); break;
            // A kind that this code does not know is passed over and the rest of the bundle still
            // applies.
            default: break;
        }
    }

    Shared<ClientPcInfo> lastUpdated;
    uint32_t expGained = 0;
    for (const Shared<PCInfo>& info : reward.PCUpdateList) {
        if (!info) continue;
        lastUpdated = GetMyPCClient(info->PCId);
        if (!lastUpdated) continue;
        // Has to come before SetData, which overwrites the old values that the gain is measured
        // against.
        expGained += lastUpdated->GetChangeExp(*info);
        lastUpdated->SetData(*info, true);
    }
    if (lastUpdated) {
        // One event covers the list: gains of 100 and 250 are announced as 350, together with the
        // last character.
        _host.Broadcast(StoreEvent{.type = StoreEventType::CharacterGiftExp, .pc = lastUpdated, .amount = expGained});
    }

    Shared<ClientPcInfo> lastSkilled;
    uint32_t skillExpGained = 0;
    for (const Shared<UpdatePCSkillInfo>& update : reward.UpdateSkillUpList) {
        if (!update) continue;
        lastSkilled = GetMyPCClient(update->PCId);
        if (!lastSkilled) continue;
        // Measured before the loops below overwrite the experience, for the same reason as above.
        skillExpGained += lastSkilled->GetChangeSkillExp(*update);
        for (const Shared<SkillInfo>& owned : lastSkilled->HaveSkillList) {
            for (const Shared<SkillInfo>& gained : update->HaveSkillList) {
                // Skills are paired by key. One that the character does not own yet is not added,
                // and owned ones that the update leaves out keep their values.
                if (!gained || gained->SkillKeyString != owned->SkillKeyString) continue;
                owned->SkillExp = gained->SkillExp;
                owned->SkillLevel = gained->SkillLevel;
            }
        }
    }
    if (lastSkilled) {
        _host.Broadcast(
            StoreEvent{.type = StoreEventType::CharacterGiftSkillExp, .pc = lastSkilled, .amount = skillExpGained});
    }

    if (!reward.BGKeyString.empty() && GetTableLobbyBg(reward.BGKeyString)) _haveBgList.push_back(reward.BGKeyString);

    // Comes after all the sections, so a listener reads the finished state.
    Broadcast(StoreEventType::ResourceRefresh);

    if (_host.CurrentSceneType() == SceneType::LOBBY) {
        SendWorld(C2W::C2W_QUEST_UPDATE);
        // The answer merges research records without applying a bundle, so this request does not
        // set off another round.
        SendWorld(C2W::C2W_RESEARCH_UPDATE);
    }
}

}  // namespace corvane
