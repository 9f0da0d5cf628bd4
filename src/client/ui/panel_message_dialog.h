// The battle's older dialog: a message with OK, Yes and No in three layouts of its own. Like the message box it closes
// itself when answered, and its going answers its layout's default: no for YESNO, OK for the others.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class Label;

NAMED_ENUM(DialogType, uint8_t, OK, YESNO, WAIT);

class Panel_MessageDialog : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_battle_MessageDialog";
    static void Describe(Binder<Panel_MessageDialog>& b);
    Panel_MessageDialog() { showPopupAnimaiton = true; }

    Ref<Label> labelMessage, lableTitle, lableOK;
    Ref<Object> btnYes, btnNo, btnOK;

    void SetMessage(std::string message, DialogType type, Callback<> yes, Callback<> no);
    // Relabels OK and sets the title, each only when given.
    void SetMessageOkChange(std::string message, std::string ok, std::string title, DialogType type, Callback<> yes,
                            Callback<> no);
    DialogType GetMessageType() const { return _type; }

    void Click_OK();
    void Click_Cancel();

    void Start() override;
    void OnDestroy() override;

private:
    void Answer(Callback<> answer);

    std::string _message, _ok, _title;
    DialogType _type = DialogType::OK;
    Callback<> _onYes, _onNo;
};

}  // namespace corvane
