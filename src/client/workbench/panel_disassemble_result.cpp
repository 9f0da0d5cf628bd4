/*
 * Fills the popup's rows from a list of gains, hides the rows that gained nothing and has the two
 * tables close the gaps. The tables are laid out again after filling, at each ShowUpdate and at
 * ShowComplete. Start puts the popup on the key listener's list, and both buttons take it off
 * there.
 */
#include "client/workbench/panel_disassemble_result.h"

#include "client/app/key_listener.h"
#include "client/rules/common.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_DisassembleResult);

void Panel_DisassembleResult::Describe(Binder<Panel_DisassembleResult>& b) {
    b.FIELD(_tbResource).FIELD(_tbModule).OPTIONAL(_panel).FIELD(_goGetItem).FIELD(_lblGetItem);
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_DisassembleResult::SetDisassembleResult(const std::vector<int32_t>& gained) {
    for (size_t i = 0; i < _goGetItem.size() && i < _lblGetItem.size(); ++i) {
        // A list shorter than the rows counts as zero for the rest, so those rows are hidden
        // instead of read past its end.
        const int32_t amount = i < gained.size() ? gained[i] : 0;
        _goGetItem[i]->SetActive(amount != 0);
        if (amount != 0) _lblGetItem[i]->SetText(Common::ConvertCommaNumber(amount));
    }
    RepositionTables();
}

void Panel_DisassembleResult::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_DisassembleResult::ShowUpdate(float) {
    RepositionTables();
}

void Panel_DisassembleResult::ShowComplete() {
    RepositionTables();
}

void Panel_DisassembleResult::OnDestroy() {
    Panel_Base::OnDestroy();
}

void Panel_DisassembleResult::Click_OK() {
    KeyListener::Instance()->DeletePopupObj();
}

void Panel_DisassembleResult::Click_Cancel() {
    KeyListener::Instance()->DeletePopupObj();
}

void Panel_DisassembleResult::RepositionTables() {
    if (_tbResource) _tbResource->Reposition();
    if (_tbModule) _tbModule->Reposition();
}

}  // namespace corvane
