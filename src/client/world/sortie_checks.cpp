/*
 * Turns the state of the shared store into refusals: true means the caller must stop, false means
 * nothing was shown and it may go on. The inventory checks pass the store's full flag to
 * RefuseFull, which offers ways to make room, or to RefuseRepeat, which only reports the stop.
 * Both resource checks decide through HoldsResources, so the plain and the repeating variant agree
 * on what is enough.
 */
#include "client/world/sortie_checks.h"

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_message_box.h"
#include "client/world/world_ui.h"
#include "platform/widgets/localization.h"

namespace corvane::SortieChecks {
namespace {

// The screen that a full inventory's box leads to.
Callback<> OpenPushed(std::string_view screen) {
    // The callback keeps its own copy of the name, because it may run after the text behind the
    // view is gone.
    return Unowned([name = std::string(screen)] { WorldUi::OpenPushed(name); });
}

// The workbench on the tab that makes room: enchant (yes) or disassembly (no).
Callback<> OpenWorkbenchTab(int tab) {
    return Unowned([tab] { Common::ShowWorkBench(tab); });
}

// The numbers that tell one full-inventory box from another. All but enchantTab are Localization
// keys, and a yes of 0 selects the box with a single button, where enchantTab and no go unread.
struct FullInventory {
    int message;
    int enchantTab;
    int yes;
    int no;
    int ok;
};

bool RefuseFull(Panel_Base& panel, const std::string& title, bool full, const FullInventory& box) {
    if (!full) return false;
    const bool threeWay = box.yes != 0;
    // With three buttons, yes and no open workbench tabs and ok opens the shop. With one button,
    // ok opens the material warehouse instead, so the meaning of ok depends on threeWay.
    panel.ShowMessage(Localization::Get(box.message), title, threeWay ? Localization::Get(box.yes) : std::string(),
                      threeWay ? Localization::Get(box.no) : std::string(), Localization::Get(box.ok),
                      threeWay ? MessageType::YESNOOK : MessageType::OK,
                      threeWay ? OpenWorkbenchTab(box.enchantTab) : nullptr,
                      threeWay ? OpenWorkbenchTab(Common::TAB_DISASSEMBLE) : nullptr,
                      OpenPushed(threeWay ? "Panel_Shop" : "Panel_MaterialWarehouse"));
    return true;
}

bool RefuseRepeat(Panel_Base& panel, bool full, int reason) {
    if (!full) return false;
    panel.ShowMessage(Common::GetMsgRepeatAutoStop(std::to_string(reason)), MessageType::OK);
    return true;
}

}  // namespace

bool IsCheckPcInven(Panel_Base& panel, const std::string& title) {
    return RefuseFull(panel, title, WorldUi::Store().IsMaxPcInven(), {559, Common::TAB_ANDROIDENCHANT, 158, 297, 729});
}

bool IsCheckItemInven(Panel_Base& panel, const std::string& title) {
    return RefuseFull(panel, title, WorldUi::Store().IsMaxItemEquipInven(),
                      {560, Common::TAB_ITEMENCHANT, 160, 297, 730});
}

bool IsCheckEtcItemInven(Panel_Base& panel, const std::string& title) {
    // The zeros choose the single-button box: yes is 0, so only the texts 561 and 731 are looked
    // up.
    return RefuseFull(panel, title, WorldUi::Store().IsMaxEtcItemInven(), {561, 0, 0, 0, 731});
}

bool IsCheckPcInvenRepeatAuto(Panel_Base& panel) {
    return RefuseRepeat(panel, WorldUi::Store().IsMaxPcInven(), 1010);
}

bool IsCheckItemInvenRepeatAuto(Panel_Base& panel) {
    return RefuseRepeat(panel, WorldUi::Store().IsMaxItemEquipInven(), 1009);
}

bool IsCheckEtcItemInvenRepeatAuto(Panel_Base& panel) {
    return RefuseRepeat(panel, WorldUi::Store().IsMaxEtcItemInven(), 1011);
}

// A negative amount counts as held, so a caller can leave a resource out. Holding exactly the
// amount is enough.
bool HoldsResources(int64_t metal, int64_t nutrient, int64_t power) {
    const DataManager& store = WorldUi::Store();
    return (metal < 0 || store.Metal >= metal) && (nutrient < 0 || store.Nutrient >= nutrient) &&
           (power < 0 || store.Power >= power);
}

bool IsCheckNeedResource(Panel_Base& panel, int32_t metal, int32_t nutrient, int32_t power, Callback<> afterShop) {
    if (HoldsResources(metal, nutrient, power)) return false;
    const Ref<Panel_MessageBox> box = panel.ShowLackMessage(Localization::Get(733), Localization::Get(535),
                                                            Localization::Get(169), nullptr, 1, Unowned([afterShop] {
                                                                // The shop is not there yet: the player is back on the
                                                                // screen at once.
                                                                afterShop();
                                                            }),
                                                            nullptr);
    // Without a box there is nothing to fill in, but the resources are still short, so the refusal
    // stands.
    if (!box) return true;
    const DataManager& store = WorldUi::Store();
    const struct {
        const char* icon;
        // Signed and wider than held, so that the comparison below is made in 64 bits. A 32-bit
        // need would be converted to unsigned there, and a negative one would become huge.
        int64_t need;
        uint32_t held;
    } lines[] = {{Const::NUTRIENT_RESOURCE_NAME, nutrient, store.Nutrient},
                 {Const::POWER_RESOURCE_NAME, power, store.Power},
                 {Const::METAL_RESOURCE_NAME, metal, store.Metal}};
    // Lists just the short resources, by the same test as HoldsResources. With needs of metal 500,
    // nutrient 200 and power 100 against 300, 200 and 50 held, nutrient is skipped, then power 100
    // and metal 500 are added in red.
    for (const auto& line : lines) {
        if (line.need < 0 || line.held >= line.need) continue;
        box->AddNeedItem(line.icon, std::to_string(line.need), Common::COLOR_RED, true, "");
    }
    box->AddLabel(Localization::Get(734));
    return true;
}

bool IsCheckNeedResourceRepeatAuto(Panel_Base& panel, int32_t metal, int32_t nutrient, int32_t power) {
    if (HoldsResources(metal, nutrient, power)) return false;
    panel.ShowMessage(Common::GetMsgRepeatAutoStop("1012"), MessageType::OK);
    return true;
}

}  // namespace corvane::SortieChecks
