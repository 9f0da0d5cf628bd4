// STUB: the unit enchant tab's definitions, in place until the tab itself replaces this file.
#include "client/datastore/client_records.h"
#include "client/workbench/panel_workbench.h"

namespace corvane {

Panel_Workbench::ActorAttr::ActorAttr(Ref<Object> anchor) : _activeTrans(std::move(anchor)) {}
void Panel_Workbench::ActorAttr::Init() {}

void Panel_Workbench::SetTargetUnitEnchant(Shared<ClientPcInfo> pc) {
    _enchantPcInfo = std::move(pc);
}
void Panel_Workbench::OnRefreshUnitEnchant() {}
void Panel_Workbench::InitUnitEnchantData() {
    _enchantPcInfo = nullptr;
    _listActorAttr.clear();
    _listEnchantAddPoint.clear();
}
void Panel_Workbench::HandlePakcetUnitEnchant(W2C_PC_ENCHANT&) {}
void Panel_Workbench::HandlePakcetUnitEnchantReset(W2C_PCENCHANT_RESET&) {}
void Panel_Workbench::OnBtnEnchantPCSelect() {}
void Panel_Workbench::OnBtnEnchantPCRemove() {}
void Panel_Workbench::OnBtnStatPlus(const Ref<Object>&) {}
void Panel_Workbench::OnBtnStatMinus(const Ref<Object>&) {}
void Panel_Workbench::IncreaseStatCountOn(const Ref<Object>&) {}
void Panel_Workbench::DecreaseStatCountOn(const Ref<Object>&) {}
void Panel_Workbench::IncreaseStatCountOff() {}
void Panel_Workbench::DecreaseStatCountOff() {}
void Panel_Workbench::OnBtnStatReset() {}
void Panel_Workbench::SetPCEnchantInfo() {}
void Panel_Workbench::OnBtnUnitEnchantOk() {}
void Panel_Workbench::OnBtnUnitEnchantReset() {}
void Panel_Workbench::OnBtnMaxEnchant() {}
void Panel_Workbench::UnitEnchantEffect(bool) {}

}  // namespace corvane
