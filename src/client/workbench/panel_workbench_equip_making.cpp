// The equipment making tab: the workbench's eight equipment maker slots and what their buttons do.
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_equip_make.h"

namespace corvane {

void Panel_Workbench::OnRefreshEquipMaking() {}
void Panel_Workbench::OnRefreshResource() {}
void Panel_Workbench::CallbackMaking(const Ref<UIEquipMake>&) {}
void Panel_Workbench::CallbackInstComplate(const Ref<UIEquipMake>&) {}
void Panel_Workbench::callbackComplate(const Ref<UIEquipMake>&) {}
void Panel_Workbench::callbackLock(const Ref<UIEquipMake>&) {}
void Panel_Workbench::HandlerPacketEquipMakingCreate(W2C_EQUIPMAKING_CREATE&) {}
void Panel_Workbench::HandlePakcetEquipMakingResult(W2C_EQUIPMAKING_RESULT&) {}
void Panel_Workbench::HandlePakcetEquipMakingUseItem(W2C_EQUIPMAKING_USEITEM&) {}

}  // namespace corvane
