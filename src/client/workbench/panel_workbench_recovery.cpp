// STUB: the unit repair tab's definitions, in place until the tab itself replaces this file.
#include "client/workbench/panel_workbench.h"

namespace corvane {

void Panel_Workbench::OnRefreshUnitRecovery(bool) {}
void Panel_Workbench::OnBtnRecovery(const Ref<UIUnitRecovery>&) {}
void Panel_Workbench::RefreshHospital(int32_t) {}
void Panel_Workbench::RecoveryState() {}
void Panel_Workbench::HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD&) {}
void Panel_Workbench::HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM&) {}
void Panel_Workbench::HandlePakcetUnitRestoreOpenSlot(W2C_PCRESTORE_OPENSLOT&) {}
void Panel_Workbench::HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS&) {}

}  // namespace corvane
