// The checks that screens make just before an action that needs room or resources, and the three screens those
// checks lead to.
#include <string>

#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_shop.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_message_box.h"
#include "client/workbench/panel_workbench.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr std::string_view kWorkbench = "Panel_Workbench";
constexpr std::string_view kShop = "Panel_Shop";
constexpr std::string_view kMaterialWarehouse = "Panel_MaterialWarehouse";

std::string Text(int key) {
    return Localization::Get(key);
}

// A need of 0 or more that the stock does not cover.
bool IsShort(int32_t need, uint32_t stock) {
    return need >= 0 && static_cast<uint32_t>(need) > stock;
}

bool IsAnyResourceShort(int32_t metal, int32_t nutrient, int32_t power) {
    const DataManager& store = Common::Store();
    return IsShort(metal, store.Metal) || IsShort(nutrient, store.Nutrient) || IsShort(power, store.Power);
}

// The box of a repeat that must stop: its reason, and nothing to choose.
bool RefuseRepeat(Panel_Base& pBase, std::string_view key) {
    pBase.ShowMessage(Common::GetMsgRepeatAutoStop(key), MessageType::OK);
    return true;
}

// A screen of the first interface root.
Ref<Object> OpenScreen(std::string_view name) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    return prefab ? prefab->Instantiate(FirstUIRootObject()) : nullptr;
}

// A storage question asked by the workbench switches it to the tab; asked elsewhere, it opens a workbench there.
Callback<> WorkbenchTab(Panel_Base& asker, int tab) {
    const Ref<Panel_Workbench> workbench = asker.GetObject()->Get<Panel_Workbench>();
    if (!workbench) return Unowned([tab] { Common::ShowWorkBench(tab); });
    return Unowned([workbench, tab] {
        if (workbench) workbench->SetTab(static_cast<Panel_Workbench::TABTYPE>(tab));
    });
}

}  // namespace

bool Common::IsCheckItemInven(Panel_Base& pBase, std::string_view title) {
    if (!Store().IsMaxItemEquipInven()) return false;
    const Ref<Panel_MessageBox> box =
        pBase.ShowMessage(Text(560), std::string(title), Text(160), Text(297), Text(730), MessageType::YESNOOK,
                          WorkbenchTab(pBase, TAB_ITEMENCHANT), WorkbenchTab(pBase, TAB_DISASSEMBLE),
                          Unowned([] { ShowShop(SHOP_CATEGORY::SLOT); }));
    if (box) box->ShowClose();
    return true;
}

bool Common::IsCheckPcInven(Panel_Base& pBase, std::string_view title) {
    if (!Store().IsMaxPcInven()) return false;
    const Ref<Panel_MessageBox> box =
        pBase.ShowMessage(Text(559), std::string(title), Text(158), Text(297), Text(729), MessageType::YESNOOK,
                          WorkbenchTab(pBase, TAB_ANDROIDENCHANT), WorkbenchTab(pBase, TAB_DISASSEMBLE),
                          Unowned([] { ShowShop(SHOP_CATEGORY::SLOT); }));
    if (box) box->ShowClose();
    return true;
}

bool Common::IsCheckEtcItemInven(Panel_Base& pBase, std::string_view title) {
    if (!Store().IsMaxEtcItemInven()) return false;
    const Ref<Panel_MessageBox> box = pBase.ShowMessageOkChange(
        Text(561), Text(731), std::string(title), MessageType::OK, Unowned([] { ShowMaterialWarehouse(); }), nullptr);
    if (box) box->ShowClose();
    return true;
}

bool Common::IsCheckNeedResource(Panel_Base& pBase, int32_t metal, int32_t nutrient, int32_t power,
                                 Callback<> callback) {
    if (!IsAnyResourceShort(metal, nutrient, power)) return false;
    const Ref<Panel_MessageBox> box =
        pBase.ShowLackMessage(Text(733), Text(535), Text(169), nullptr, 1,
                              Unowned([callback] { ShowShop(SHOP_CATEGORY::RESOURCE, callback); }), nullptr);
    if (!box) return true;
    // Each row goes above the last, so the box lists metal, power and nutrient from the top.
    const DataManager& store = Store();
    const struct {
        int32_t need;
        uint32_t stock;
        const char* icon;
    } rows[] = {{nutrient, store.Nutrient, Const::NUTRIENT_RESOURCE_NAME},
                {power, store.Power, Const::POWER_RESOURCE_NAME},
                {metal, store.Metal, Const::METAL_RESOURCE_NAME}};
    for (const auto& row : rows) {
        if (IsShort(row.need, row.stock)) box->AddNeedItem(row.icon, std::to_string(row.need), COLOR_RED, true, "");
    }
    box->AddLabel(Text(734));
    return true;
}

bool Common::IsCheckUseItem(Panel_Base* pBase, ITEM_SUB_TYPE subType) {
    if (Store().GetItemConsumable(subType)) return false;
    const Shared<Table_ItemConsumable> item = Store().GetTableItemConsumable(subType);
    // A table's item name is the player's words already, not a text key.
    const std::string name = item ? item->ItemName : std::string();
    const std::string message = Localization::Format(735, name, name);
    const auto category = static_cast<SHOP_CATEGORY>(item ? item->ProductType : 0);
    const Callback<> toShop = Unowned([category] { ShowShop(category); });
    if (pBase) {
        pBase->ShowLackMessage(message, Text(535), Text(169), item.get(), 1, toShop, nullptr);
    } else if (const Ref<SceneBase> scene = SceneBase::Instance()) {
        scene->ShowLackMessage(message, Text(535), Text(169), item, 1, toShop);
    }
    return true;
}

bool Common::IsCheckItemInvenRepeatAuto(Panel_Base& pBase, std::string_view /*title*/) {
    return Store().IsMaxItemEquipInven() && RefuseRepeat(pBase, "1009");
}

bool Common::IsCheckPcInvenRepeatAuto(Panel_Base& pBase, std::string_view /*title*/) {
    return Store().IsMaxPcInven() && RefuseRepeat(pBase, "1010");
}

bool Common::IsCheckEtcItemInvenRepeatAuto(Panel_Base& pBase, std::string_view /*title*/) {
    return Store().IsMaxEtcItemInven() && RefuseRepeat(pBase, "1011");
}

bool Common::IsCheckNeedResourceRepeatAuto(Panel_Base& pBase, int32_t metal, int32_t nutrient, int32_t power) {
    return IsAnyResourceShort(metal, nutrient, power) && RefuseRepeat(pBase, "1012");
}

// The workbench and the shop open on the tab asked for; the shop runs the closing action when it closes.
void Common::ShowWorkBench(int tab) {
    const Ref<Object> screen = OpenScreen(kWorkbench);
    if (!screen) return;
    if (const Ref<Panel_Workbench> workbench = screen->Get<Panel_Workbench>()) {
        workbench->SetTabType(static_cast<Panel_Workbench::TABTYPE>(tab));
    }
    KeyListener::Instance()->AddPopupObj(screen);
}

void Common::ShowShop(SHOP_CATEGORY category, Callback<> back) {
    const Ref<Object> screen = OpenScreen(kShop);
    const Ref<Panel_Shop> shop = screen ? screen->Get<Panel_Shop>() : nullptr;
    if (!shop) return;
    shop->SetTab(category);
    if (back) shop->SetCallbackBack(std::move(back));
}

void Common::ShowMaterialWarehouse() {
    OpenScreen(kMaterialWarehouse);
}

}  // namespace corvane
