/*
 * Shows a stored message with its buttons and gives one of two callbacks as the answer. SetMessage
 * or SetMessageOkChange has to run before Start, which copies the stored values into the widgets;
 * a click or the dialog's removal then delivers the answer.
 */
#include "client/ui/panel_message_dialog.h"

#include "client/app/key_listener.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MessageDialog);

void Panel_MessageDialog::Describe(Binder<Panel_MessageDialog>& b) {
    b.FIELD(labelMessage).FIELD(lableTitle).FIELD(lableOK).FIELD(btnYes).FIELD(btnNo).FIELD(btnOK);
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_MessageDialog::SetMessage(std::string message, DialogType type, Callback<> yes, Callback<> no) {
    // Passing empty texts also drops an OK caption or title stored by an earlier call.
    SetMessageOkChange(std::move(message), {}, {}, type, std::move(yes), std::move(no));
}

void Panel_MessageDialog::SetMessageOkChange(std::string message, std::string ok, std::string title, DialogType type,
                                             Callback<> yes, Callback<> no) {
    _message = std::move(message);
    _ok = std::move(ok);
    _title = std::move(title);
    _type = type;
    _onYes = std::move(yes);
    _onNo = std::move(no);
}

void Panel_MessageDialog::Start() {
    Show(true, false, true);
    labelMessage->SetPlainText(_message);
    if (!_ok.empty()) lableOK->SetPlainText(_ok);
    lableTitle->SetPlainText(_title.empty() ? Localization::Get(20) : _title);
    // WAIT matches none of these tests, so it shows no button.
    btnOK->SetActive(_type == DialogType::OK);
    btnYes->SetActive(_type == DialogType::YESNO);
    btnNo->SetActive(_type == DialogType::YESNO);
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

// By value, since callers pass the very members that are cleared here.
void Panel_MessageDialog::Answer(Callback<> answer) {
    _onYes = nullptr;
    _onNo = nullptr;
    GetObject()->Destroy();
    answer();
}

void Panel_MessageDialog::Click_OK() {
    Answer(_onYes);
}

void Panel_MessageDialog::Click_Cancel() {
    Answer(_onNo);
}

void Panel_MessageDialog::OnDestroy() {
    Panel_Base::OnDestroy();
    // Both callbacks are empty after Answer, so a clicked Yes is not followed by a no.
    const Callback<> fallback = _type == DialogType::YESNO ? _onNo : _onYes;
    _onYes = nullptr;
    _onNo = nullptr;
    fallback();
}

}  // namespace corvane
