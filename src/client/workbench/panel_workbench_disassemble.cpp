// STUB: the disassembly tab's definitions, in place until the tab itself replaces this file.
#include "client/datastore/client_records.h"
#include "client/workbench/panel_workbench.h"

namespace corvane {

void Panel_Workbench::OnRefreshDisassemble() {}
void Panel_Workbench::InitDisassembleData() {
    _dicSelectPC.clear();
    _dicSelectItem.clear();
}
void Panel_Workbench::OnBtnDisassembleCharacter() {}
void Panel_Workbench::OnBtnDisassembleEquip() {}
void Panel_Workbench::CreateDisassembleEmpty() {}
void Panel_Workbench::DestoryPCDisassemble(const Ref<UIInvenSquad>&) {}
void Panel_Workbench::DestoryItemDisassemble(const Ref<UIInvenItem>&) {}
void Panel_Workbench::RefreshGiveItem() {}
void Panel_Workbench::AddItem(const Table_Disassemble&, int32_t) {}
void Panel_Workbench::SetDissableResearchValue() {}
void Panel_Workbench::OnBtnDisassemble() {}
void Panel_Workbench::Check(W2C_DISASSEMBLE_PC&) {}
void Panel_Workbench::Check(W2C_DISASSEMBLE_ITEM&) {}
void Panel_Workbench::HandlePakcetDisassemblePC(W2C_DISASSEMBLE_PC&) {}
void Panel_Workbench::HandlePakcetDisassembleItem(W2C_DISASSEMBLE_ITEM&) {}
Routine Panel_Workbench::coNextPc() {
    co_return;
}
Routine Panel_Workbench::coNextItem() {
    co_return;
}

}  // namespace corvane
