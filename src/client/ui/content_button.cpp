/*
 * Fills a list entry and reports its place when it is chosen, sets a caption from an enum, and
 * switches a button's paired looks. SetContentData supplies the place and callback that
 * OnBtnContentSelect uses.
 */
#include "client/ui/content_button.h"

#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIContentButton);
REGISTER_COMPONENT(ButtonTextHandler);

void ButtonTextHandler::Describe(Binder<ButtonTextHandler>& b) {
    b.FIELD(_buttonText).METHOD(SetText).METHOD(ShowButton);
}

void ButtonTextHandler::SetText(EButtonText text) {
    // The enumerator's own name is the caption, so renaming NEXT changes the shown text.
    _buttonText->SetPlainText(EnumName(text));
}

void UIContentButton::Describe(Binder<UIContentButton>& b) {
    b.FIELD(_lblContentNameOff).FIELD(_lblContentNameOn).FIELD(_lblContentObjOn).METHOD(OnBtnContentSelect);
}

void UIContentButton::SetContentData(int index, std::string_view contentName, Callback<void(int)> callback) {
    ownIndex = index;
    _lblContentNameOff->SetPlainText(contentName);
    _lblContentNameOn->SetPlainText(contentName);
    _callbackContentSelect = std::move(callback);
}

void UIContentButton::OnBtnContentSelect() {
    // Lit before the callback runs, so a handler that calls OffContent on this entry has the last
    // word.
    _lblContentObjOn->SetActive(true);
    _callbackContentSelect(ownIndex);
}

void UIContentButton::OffContent() {
    _lblContentObjOn->SetActive(false);
}

void ButtonChangeSupport::AllDisable() {
    if (_enableBt) _enableBt->SetActive(false);
    if (_disableBt) _disableBt->SetActive(false);
}

void ButtonChangeSupport::ButtonChoice(bool isEnable) {
    if (_enableBt) _enableBt->SetActive(isEnable);
    if (_disableBt) _disableBt->SetActive(!isEnable);
}

}  // namespace corvane
