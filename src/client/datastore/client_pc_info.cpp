// An owned character: its table rows, skins, skills, notices and battle cut-ins.
#include <algorithm>

#include "client/datastore/data_manager.h"
#include "client/tables/model/rows.h"

namespace corvane {

ClientPcInfo::ClientPcInfo(std::weak_ptr<const DataManager> store, const PCInfo& info, bool updateAttr)
    : _store(std::move(store)) {
    // _store must already be set here, because SetData begins by locking it. The store therefore
    // has to be owned by a shared_ptr before it builds a character.
    SetData(info, updateAttr);
}

// The lock is dropped on return, so the reference does not keep the store alive. Use it within the
// calling method and do not save it.
const DataManager& ClientPcInfo::Store() const {
    const std::shared_ptr<const DataManager> store = _store.lock();
    Require(store != nullptr, "Character {} outlived its store", PCId);
    return *store;
}

void ClientPcInfo::SetData(const PCInfo& info, bool updateAttr) {
    const DataManager& store = Store();
    PCId = info.PCId;
    Index = info.Index;
    Grade = info.Grade;
    Level = info.Level;
    CurrentExp = info.CurrentExp;
    HP = info.HP;
    MaxHP = info.MaxHP;
    ATK = info.ATK;
    DEF = info.DEF;
    EVADE = info.EVADE;
    TURNSPEED = info.TURNSPEED;
    RESFIRE = info.RESFIRE;
    RESICE = info.RESICE;
    RESLIGHTNING = info.RESLIGHTNING;
    CreateTime = info.CreateTime;
    // The lists are taken over, as the server record shares them.
    HaveSkillList = info.HaveSkillList;
    IsFirstGainPC = info.IsFirstGainPC;
    PCEquipSlotList = info.PCEquipSlotList;
    IsUseCoreslotRef = info.IsUseCoreslotRef;
    MaxEnchantCount = info.MaxEnchantCount;
    PCEnchantAttrInfoList = info.PCEnchantAttrInfoList;
    PCMaxEnchantAttrInfo = info.PCMaxEnchantAttrInfo;
    IsLock = info.IsLock;
    FavorPoint = info.FavorPoint;
    LastGiveFavorPointTime = info.LastGiveFavorPointTime;
    SetSkinKeyString = info.SetSkinKeyString;

    // Rebuilt from nothing on each refresh. Null entries and skins without a table row are
    // dropped, and the rest are copied into records of their own, unlike the shared skill list.
    HaveSkinList.clear();
    for (const Shared<SkinInfo>& skin : info.HaveSkinList) {
        if (skin && store.GetTableSkinBySkinKey(skin->SkinKeyString))
            HaveSkinList.push_back(MakeShared<SkinInfo>(*skin));
    }

    Destroyed = info.Destroyed;
    CoreLinkBonus_KeyString = info.CoreLinkBonus_KeyString;
    // These two rows are looked up once and then kept, so a record must stay with the same Index
    // for its lifetime. The promotion bonus also depends on Grade and is looked up on each
    // refresh.
    if (!_pcAbility) _pcAbility = store.GetTablePCAbility(Index);
    if (!_pcTable) _pcTable = store.GetTablePC(Index);
    _pcPromotionBonus = store.GetTablePCPromotionBonus(Index, Grade);

    // Runs after the stats, equipment slots, enchant data, Destroyed flag and table rows are in
    // place, since the rebuild works on this record. With updateAttr false the grids keep their
    // earlier values.
    if (updateAttr) UpdateAttr(false);

    listCharSkin = store.GetTableSkinEnbleEquip(Index, Grade);
    // Skins with equal Skin_Idx keep the order the table gave them, so positions stay the same
    // between refreshes.
    std::stable_sort(listCharSkin.begin(), listCharSkin.end(),
                     [](const auto& a, const auto& b) { return a->Skin_Idx < b->Skin_Idx; });
    _currentSkinIndex = 0;
    if (!SetSkinKeyString.empty()) {
        const auto worn = std::find_if(listCharSkin.begin(), listCharSkin.end(),
                                       [&](const auto& skin) { return skin->Key == SetSkinKeyString; });
        // The index is a position in the sorted list, not a Skin_Idx. With Skin_Idx 3, 1 and 2,
        // wearing the skin numbered 3 gives index 2. A worn key that is not in the list leaves 0,
        // the first skin.
        if (worn != listCharSkin.end()) _currentSkinIndex = static_cast<int32_t>(worn - listCharSkin.begin());
    }
    // A character that may wear no skin keeps an empty one, so that the rest of a page or bundle still goes in.
    currentSkin = listCharSkin.empty() ? MakeShared<Table_CharSkin>() : listCharSkin[_currentSkinIndex];

    // Skills without a table row are skipped, so this list can be shorter than HaveSkillList and
    // positions in the two need not match.
    listSkillTable.clear();
    for (const Shared<SkillInfo>& skill : HaveSkillList) {
        if (!skill) continue;
        if (Shared<Table_Skill> row = store.GetTableSkill(skill->SkillKeyString)) listSkillTable.push_back(row);
    }
    listPcCutin = store.GetTableBattleCutin(Index);
}

bool ClientPcInfo::RedDotRecovery() const {
    // Destroyed is tested first, so the recovery slots are searched only for a destroyed
    // character. The notice goes out once a slot holds this PCId.
    return Destroyed == 1 && !Store().GetRecoverySlotInfo(PCId);
}

bool ClientPcInfo::IsPresetPc() const {
    const Records<corvane::PresetInfo>& presets = Store().PresetInfo();
    return std::any_of(presets.begin(), presets.end(), [&](const auto& preset) { return preset->PCID == PCId; });
}

bool ClientPcInfo::IsEnableCharUpGrade() const {
    const Shared<Table_PCPromotion> promotion = Store().GetTablePCPromotion(Index, Grade);
    if (!promotion || Level < promotion->Promotion_CharLv) return false;
    // A negative requirement means that no favor is needed. The comparison uses raw points, not
    // the hundredths of ViewFavorPoint: a requirement of 500 fails at 450 points and passes at
    // 500.
    return promotion->Req_CharFavor < 0 || static_cast<int64_t>(promotion->Req_CharFavor) <= FavorPoint;
}

Records<Table_BuffEffect_Client::BuffDesc> ClientPcInfo::GetItemBuffDesc(BUFFEFFECT_TYPE type) const {
    // Looked up now: at login the roster arrives before the inventory, and an item may carry no buff.
    Records<Table_BuffEffect_Client::BuffDesc> descriptions;
    for (const Shared<PCEquipSlotInfo>& slot : PCEquipSlotList) {
        if (!slot || !slot->EquippedItemInfo || slot->EquippedItemInfo->ItemType == ITEM_TYPE::PCITEM) continue;
        // The slot only names the item by ItemSN; the buff row hangs on the store's own item
        // record. Results follow slot order, and two items with the same kind of buff give two
        // entries.
        const Shared<ClientItemInfo> item = Store().GetItem(slot->EquippedItemInfo->ItemSN);
        if (!item || !item->TableBuffEffect) continue;
        if (Shared<Table_BuffEffect_Client::BuffDesc> desc = item->TableBuffEffect->GetBuff(type)) {
            descriptions.push_back(std::move(desc));
        }
    }
    return descriptions;
}

Shared<Table_BattleCutIn> ClientPcInfo::OnBattleCutin(CUT_IN_CONDITION condition,
                                                      std::string_view conditionValue) const {
    const auto found = std::find_if(listPcCutin.begin(), listPcCutin.end(), [&](const auto& row) {
        return row->CutIn_Condition == condition && row->CutIn_Condition_Value == conditionValue;
    });
    if (found == listPcCutin.end()) return nullptr;
    const StoreHost& host = Store().Host();
    // This setting only controls the broadcast and the voice. The matching row is returned either
    // way, so a caller cannot tell from the result whether anything was shown.
    if (host.CutinEffect()) {
        StoreHost& writable = const_cast<StoreHost&>(host);
        writable.Broadcast(
            StoreEvent{.type = StoreEventType::BattleCutin, .cutIn = *found, .currentSkin = currentSkin});
        writable.PlayVoice(Index, currentSkin ? std::string_view(currentSkin->PC2DModelID) : "", VOICETYPE::SKILL);
    }
    return *found;
}

void ClientPcInfo::OnBattleCutinAnimEvent() const {
    StoreHost& host = Store().Host();
    // Sends the event without a cut-in row, and does so whatever the CutinEffect setting is.
    host.Broadcast(StoreEvent{.type = StoreEventType::BattleCutin, .currentSkin = currentSkin});
    host.PlayVoice(Index, currentSkin ? std::string_view(currentSkin->PC2DModelID) : "", VOICETYPE::SKILL);
}

}  // namespace corvane
