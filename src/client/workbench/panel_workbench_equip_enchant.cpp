// STUB: the equipment enchant tab's definitions, in place until the tab itself replaces this file.
#include "client/datastore/client_records.h"
#include "client/workbench/panel_workbench.h"

namespace corvane {

void Panel_Workbench::OnRefreshEnchant() {}
void Panel_Workbench::OnBtnEnchantEquipSelect() {}
void Panel_Workbench::OnBtnEnchantEquipRemove() {}
void Panel_Workbench::OnBtnEnchantDecision() {}
void Panel_Workbench::RefreshResourceEquipEnchant() {}
void Panel_Workbench::InitEquipEnchantData() {
    TargetItem = nullptr;
    NeedItem.clear();
}
void Panel_Workbench::CreateEmptyMatrial() {}
void Panel_Workbench::CalNeedResource(double) {}
void Panel_Workbench::LevelCheck(int32_t, double, const std::string&) {}
void Panel_Workbench::EnchantDesc(int32_t) {}
void Panel_Workbench::DestoryNeedItem(int32_t, double, const std::string&, const Shared<ItemInfo>&) {}
void Panel_Workbench::ItemEnchantEffect(bool) {}
void Panel_Workbench::HandlePakcetEnchant(W2C_ENCHANT&) {}

}  // namespace corvane
