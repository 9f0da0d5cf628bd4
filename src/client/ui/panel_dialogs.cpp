/*
 * Fills, opens and answers three popup dialogs that share one way of closing. An opener stores
 * texts and callbacks with SetMessage, Start copies them into the widgets and adds the dialog to
 * KeyListener's popups, and a click ends in DialogAnswers::Answer. Answer empties both callbacks
 * before it destroys the object, because Panel_LackDialog and Panel_MessageItemDialog take the no
 * answer in OnDestroy and would otherwise fire it after a yes. SetMessage has to come before
 * Start, which reads the stored values once.
 */
#include "client/ui/panel_dialogs.h"

#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_message_box.h"
#include "platform/engine/assets/assets.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Dialog);
REGISTER_COMPONENT(Panel_LackDialog);
REGISTER_COMPONENT(Panel_MessageItemDialog);
REGISTER_COMPONENT(Panel_MessageBoxItem);

namespace {

// One row of the item that a dialog names: its icon and the text beside it.
void AddItemRow(const Ref<Object>& holder, const Table_ItemConsumable& item, std::string_view text) {
    // The row template is the one the message box uses; when it cannot be made, the dialog opens
    // without the row.
    const Ref<Object> object = PrefabLoader::Instantiate(UIDialogIcon::kTemplate, holder);
    if (!object) return;
    const Ref<UIDialogIcon> row = object->Get<UIDialogIcon>();
    row->_sprLackIcon->Art = Assets::Find<Sprite>(item.ImgName);
    row->_sprLackIcon->MarkChanged();
    row->_lblNameCount->SetPlainText(text);
    // The template carries three labels; this row puts its whole text in the name label, so the
    // other two are hidden.
    row->_lblCount->GetObject()->SetActive(false);
    row->_lblReserarch->GetObject()->SetActive(false);
}

// Older dialogs always name one of the item.
constexpr int kNamedCount = 1;

void ShowTitle(const Ref<Label>& label, const std::string& title) {
    label->SetPlainText(title.empty() ? Localization::Get(20) : title);
}

}  // namespace

void DialogAnswers::SetAnswers(Callback<> yes, Callback<> no) {
    _onYes = std::move(yes);
    _onNo = std::move(no);
}

// Copies the chosen callback to a local first, since both members are emptied before it runs. A
// second click then finds empty callbacks, and so does TakeFallback.
void DialogAnswers::Answer(Object& dialog, bool yes) {
    const Callback<> answer = yes ? _onYes : _onNo;
    _onYes = nullptr;
    _onNo = nullptr;
    dialog.Destroy();
    answer();
}

// The yes answer is dropped, not returned: a dialog that goes unanswered counts as a no. After
// Answer the result is an empty callback.
Callback<> DialogAnswers::TakeFallback() {
    Callback<> fallback = std::move(_onNo);
    _onYes = nullptr;
    _onNo = nullptr;
    return fallback;
}

void Panel_Dialog::Describe(Binder<Panel_Dialog>& b) {
    b.FIELD(labelMessage).FIELD(btnYes).FIELD(btnNo).FIELD(btnOK);
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_Dialog::SetMessage(std::string msg, MessageType type, Callback<> yes, Callback<> no) {
    _message = std::move(msg);
    _type = type;
    SetAnswers(std::move(yes), std::move(no));
}

void Panel_Dialog::Start() {
    Show(true, false, true);
    // An empty message leaves the template's own text, whereas the other two dialogs overwrite
    // theirs even with an empty string.
    if (!_message.empty()) labelMessage->SetPlainText(_message);
    const bool wait = _type == MessageType::BATTLEWAIT;
    // OK shows btnOK alone, YESNO shows btnYes and btnNo, and BATTLEWAIT shows none of the three.
    btnOK->SetActive(_type != MessageType::YESNO && !wait);
    btnYes->SetActive(_type != MessageType::OK && !wait);
    btnNo->SetActive(_type != MessageType::OK && !wait);
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_Dialog::Click_OK() {
    Answer(*GetObject(), true);
}

void Panel_Dialog::Click_Cancel() {
    Answer(*GetObject(), false);
}

void Panel_LackDialog::Describe(Binder<Panel_LackDialog>& b) {
    b.FIELD(labelMessage).FIELD(lableTitle).FIELD(_goItems);
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_LackDialog::SetMessage(std::string msg, std::string title, Shared<Table_ItemConsumable> item, Callback<> yes,
                                  Callback<> no) {
    _message = std::move(msg);
    _title = std::move(title);
    _item = std::move(item);
    SetAnswers(std::move(yes), std::move(no));
}

void Panel_LackDialog::Start() {
    Show(true, false, true);
    labelMessage->SetPlainText(_message);
    ShowTitle(lableTitle, _title);
    _goItems->SetActive(_item != nullptr);
    // An item named Potion reads "Potion 1" here, while Panel_MessageItemDialog writes "Potion
    // x1".
    if (_item) AddItemRow(_goItems, *_item, _item->ItemName + " " + std::to_string(kNamedCount));
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_LackDialog::Click_OK() {
    Answer(*GetObject(), true);
}

void Panel_LackDialog::Click_Cancel() {
    Answer(*GetObject(), false);
}

void Panel_LackDialog::OnDestroy() {
    Panel_Base::OnDestroy();
    // The first call takes the answer out of the dialog and the second runs it, so the members are
    // already empty while the callback runs.
    TakeFallback()();
}

void Panel_MessageItemDialog::Describe(Binder<Panel_MessageItemDialog>& b) {
    b.FIELD(labelMessage).FIELD(labelSubMessage).FIELD(lableTitle).FIELD(topTable).FIELD(_goItems);
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_MessageItemDialog::SetMessage(std::string msg, std::string title, std::string subMsg,
                                         Shared<Table_ItemConsumable> item, Callback<> yes, Callback<> no) {
    _message = std::move(msg);
    _title = std::move(title);
    _subMessage = std::move(subMsg);
    _item = std::move(item);
    SetAnswers(std::move(yes), std::move(no));
}

void Panel_MessageItemDialog::Start() {
    Show(true, false, true);
    labelMessage->SetPlainText(_message);
    ShowTitle(lableTitle, _title);
    labelSubMessage->SetPlainText(_subMessage);
    labelSubMessage->GetObject()->SetActive(!_subMessage.empty());
    _goItems->SetActive(_item != nullptr);
    if (_item) AddItemRow(_goItems, *_item, _item->ItemName + " x" + std::to_string(kNamedCount));
    // Requested once the texts and the row are in place, because hiding the sub message or the
    // item holder and adding a row change what the table has to lay out.
    topTable->RepositionNow = true;
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_MessageItemDialog::ShowStart() {
    topTable->RepositionNow = true;
}

void Panel_MessageItemDialog::ShowUpdate(float) {
    topTable->RepositionNow = true;
}

void Panel_MessageItemDialog::ShowComplete() {
    topTable->RepositionNow = true;
}

void Panel_MessageItemDialog::Click_OK() {
    Answer(*GetObject(), true);
}

void Panel_MessageItemDialog::Click_Cancel() {
    Answer(*GetObject(), false);
}

void Panel_MessageItemDialog::OnDestroy() {
    Panel_Base::OnDestroy();
    TakeFallback()();
}

}  // namespace corvane
