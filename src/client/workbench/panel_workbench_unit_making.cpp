// The unit making tab: the workbench's eight unit maker slots and what their buttons do.
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_unit_make.h"

namespace corvane {

void Panel_Workbench::OnRefreshUnitMaking() {}
void Panel_Workbench::OnUnitRefreshResource() {}
void Panel_Workbench::CallbackUnitMaking(const Ref<UIUnitMake>&) {}
void Panel_Workbench::CallbackUnitInstComplate(const Ref<UIUnitMake>&) {}
void Panel_Workbench::callbackUnitComplate(const Ref<UIUnitMake>&) {}
void Panel_Workbench::callbackLock(const Ref<UIUnitMake>&) {}
void Panel_Workbench::HandlePakcetPCMakingCreate(W2C_PCMAKING_CREATE&) {}
void Panel_Workbench::HandlePakcetPCMakingRobotCreate(W2C_PCMAKING_ROBOT_CREATE&) {}
void Panel_Workbench::HandlePakcetPCMakingResult(W2C_PCMAKING_RESULT&) {}
void Panel_Workbench::HandlePakcetPCMakingUseItem(W2C_PCMAKING_USEITEM&) {}

}  // namespace corvane
