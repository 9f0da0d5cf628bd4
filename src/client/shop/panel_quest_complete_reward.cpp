/*
 * Collects what a reward granted and shows it: three amounts go straight to labels, the rest
 * becomes lines in _itemList, matched by icon name. RewardLineOf turns a granted item into such a
 * line and AddItem stores it. SetReward then adds its own lines through AddList and ends with
 * ViewList, which makes one cell per line. Item lines therefore have to be in place before
 * SetReward runs, and since ViewList adds cells without removing earlier ones, it belongs at the
 * end, once.
 */
#include "client/shop/panel_quest_complete_reward.h"

#include <algorithm>

#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/model/reward_records.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_QuestCompleteReward);

namespace {

// The consumable that stands for each kind of inventory extension; the other items' inventory has none.
std::string ExtensionKey(uint8_t inventory) {
    // A value outside the named kinds falls to the default and gives an empty key, which SetReward
    // takes as nothing to show.
    switch (static_cast<INVEN_EXTEND_TYPE>(inventory)) {
        case INVEN_EXTEND_TYPE::PC_INVEN: return "Consumable_PCInvenExt";
        case INVEN_EXTEND_TYPE::EQUIP_ITEM_INVEN: return "Consumable_EquipInvenExt";
        case INVEN_EXTEND_TYPE::PC_MAKING_SLOT: return "Consumable_PCMakingExt";
        case INVEN_EXTEND_TYPE::ITEM_MAKING_SLOT: return "Consumable_EquipMakingExt";
        case INVEN_EXTEND_TYPE::SQUAD_SLOT: return "Consumable_SquadExt";
        // This kind has no fixed key: the first consumable row with the matching subtype supplies
        // it, so table order decides if several match. Without such a row the key is empty.
        case INVEN_EXTEND_TYPE::PC_RESTORE_SLOT: {
            for (const Shared<Table_ItemConsumable>& row : Common::Store().TableManager()._Table_ItemConsumable) {
                if (row->ItemSubType == static_cast<int32_t>(ITEM_SUB_TYPE::PC_RESTORE_OPENSLOT)) return row->Key;
            }
            return {};
        }
        default: return {};
    }
}

std::string Amount(uint32_t amount) {
    return amount == 0 ? std::string("0") : Common::ConvertCommaNumber(amount);
}

}  // namespace

// The item's type picks the table that its key is looked up in. An unlisted type or a missing row
// still gives a line with the amount, but with an empty icon name.
ItemViewInfo RewardLineOf(const ItemInfo& item, int amount) {
    const DataManager& store = Common::Store();
    std::string image;
    switch (static_cast<ITEM_TYPE>(item.ItemType)) {
        // These three types share the equipment table, so one lookup serves them.
        case ITEM_TYPE::CHIP:
        case ITEM_TYPE::SPCHIP:
        case ITEM_TYPE::SUBEQ:
            if (const Shared<Table_ItemEquip> row = store.GetTableItemEquip(item.ItemKeyString)) image = row->ImgName;
            break;
        case ITEM_TYPE::CONSUMABLE:
            if (const Shared<Table_ItemConsumable> row = store.GetTableItemConsumable(item.ItemKeyString))
                image = row->ImgName;
            break;
        case ITEM_TYPE::MATERIAL:
            if (const Shared<Table_ItemMaterial> row = store.GetTableItemMatrial(item.ItemKeyString))
                image = row->ImgName;
            break;
        default: break;
    }
    return {image, amount, false};
}

void Panel_QuestCompleteReward::Describe(Binder<Panel_QuestCompleteReward>& b) {
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_tableEtc).FIELD(_goNoEtc).METHOD(OnBack);
}

void Panel_QuestCompleteReward::Start() {
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
}

// Lines are matched by icon, not by item: two items with the same icon, 3 and 5 of them, become
// one line of 8. A new line is stored without the character mark, whatever the argument says.
void Panel_QuestCompleteReward::AddItem(const ItemViewInfo& line) {
    const auto same = std::ranges::find(_itemList, line.itemName, &ItemViewInfo::itemName);
    if (same != _itemList.end()) {
        same->itemCount += line.itemCount;
        return;
    }
    _itemList.emplace_back(line.itemName, line.itemCount, false);
}

// Counts occurrences for callers that pass 0: the first character of an icon is stored as 1, a
// second one makes it 2.
void Panel_QuestCompleteReward::AddList(const std::string& name, int count, bool isPC) {
    const auto same = std::ranges::find(_itemList, name, &ItemViewInfo::itemName);
    if (same != _itemList.end()) {
        ++same->itemCount;
        return;
    }
    _itemList.emplace_back(name, count == 0 ? 1 : count, isPC);
}

void Panel_QuestCompleteReward::SetReward(const WebGiveRewardInfo& reward) {
    _lblMetal->SetPlainText(Amount(reward.AddMetal));
    _lblNutrient->SetPlainText(Amount(reward.AddNutrient));
    _lblPower->SetPlainText(Amount(reward.AddPower));
    // Zero has to be stopped here, because AddList turns a count of 0 into 1 and would show
    // experience that was not granted. The cash test below does the same.
    if (reward.AddAccountExp != 0) {
        AddList(Const::ACCOUNT_EXP_IMG_NAME, static_cast<int>(reward.AddAccountExp), false);
    }
    if (reward.AddCash != 0) AddList(Const::CASH_REWARD_ICON_NAME, static_cast<int>(reward.AddCash), false);
    const DataManager& store = Common::Store();
    for (const Shared<PCInfo>& pc : reward.PCRewardList) {
        // A character without a table row has no icon and gets no line.
        if (const Shared<Table_PC> row = store.GetTablePC(pc->Index)) AddList(row->PCInvenIconID, 0, true);
    }
    for (const Shared<InvenExtendInfo>& extension : reward.InvenExtendList) {
        // Two lookups, from kind to key and from key to row; an extension that fails either is
        // left out.
        const std::string key = ExtensionKey(extension->InvenType);
        if (key.empty()) continue;
        if (const Shared<Table_ItemConsumable> row = store.GetTableItemConsumable(key)) AddList(row->ImgName, 0, false);
    }
    ViewList();
}

void Panel_QuestCompleteReward::ViewList() {
    const Shared<Template> cell = ResourceManager::LoadUIPrefab(UIQuestReward::kCompleteTemplate);
    Require(cell, "the reward line template is missing");
    for (const ItemViewInfo& line : _itemList) {
        cell->Instantiate(_tableEtc->GetObject())
            ->Get<UIQuestReward>()
            ->SetQuestRewardInfo(line.itemName, line.itemCount, line.isPC);
    }
    // The grid is laid out once, after the last cell exists.
    _tableEtc->Reposition();
    _goNoEtc->SetActive(_itemList.empty());
}

}  // namespace corvane
