// The older dialogs beside the message box, for templates placed in scenes: a plain message with the box's layouts,
// a notice of a missing item, and a message with a sub message and an item. Each pops in over a dimmer, answers the
// back key, and closes itself when answered, whatever else is open.
#pragma once

#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class Table;
struct Table_ItemConsumable;

// The two answers of a dialog: each is given at most once, and the dialog is gone before its answer runs.
class DialogAnswers {
public:
    void SetAnswers(Callback<> yes, Callback<> no);

protected:
    void Answer(Object& dialog, bool yes);
    // The no/cancel answer that a dialog's going gives, taken so that nothing fires twice.
    Callback<> TakeFallback();

private:
    Callback<> _onYes, _onNo;
};

class Panel_Dialog : public Panel_Base, public DialogAnswers {
public:
    static constexpr std::string_view kTemplate = "Panel_Dialog";
    static void Describe(Binder<Panel_Dialog>& b);
    Panel_Dialog() { showPopupAnimaiton = true; }

    Ref<Label> labelMessage;
    Ref<Object> btnYes, btnNo, btnOK;

    void SetMessage(std::string msg, MessageType type, Callback<> yes, Callback<> no);
    MessageType GetMessageType() const { return _type; }

    void Click_OK();
    void Click_Cancel();

    void Start() override;

private:
    std::string _message;
    MessageType _type = MessageType::OK;
};

// A notice that something is missing, with the item named under it when one is given.
class Panel_LackDialog : public Panel_Base, public DialogAnswers {
public:
    static constexpr std::string_view kTemplate = "Panel_LackDialog";
    static void Describe(Binder<Panel_LackDialog>& b);
    Panel_LackDialog() { showPopupAnimaiton = true; }

    Ref<Label> labelMessage, lableTitle;
    Ref<Object> _goItems;

    void SetMessage(std::string msg, std::string title, Shared<Table_ItemConsumable> item, Callback<> yes,
                    Callback<> no);

    void Click_OK();
    void Click_Cancel();

    void Start() override;
    void OnDestroy() override;

private:
    std::string _message, _title;
    Shared<Table_ItemConsumable> _item;
};

class Panel_MessageItemDialog : public Panel_Base, public DialogAnswers {
public:
    static constexpr std::string_view kTemplate = "Panel_MessageItemDialog";
    static void Describe(Binder<Panel_MessageItemDialog>& b);
    Panel_MessageItemDialog() { showPopupAnimaiton = true; }

    Ref<Label> labelMessage, labelSubMessage, lableTitle;
    Ref<Table> topTable;
    Ref<Object> _goItems;

    void SetMessage(std::string msg, std::string title, std::string subMsg, Shared<Table_ItemConsumable> item,
                    Callback<> yes, Callback<> no);

    void Click_OK();
    void Click_Cancel();

    void Start() override;
    void OnDestroy() override;

protected:
    // The rows settle while the window grows in.
    void ShowStart() override;
    void ShowUpdate(float value) override;
    void ShowComplete() override;

private:
    std::string _message, _title, _subMessage;
    Shared<Table_ItemConsumable> _item;
};

// Marks one entry of a message box's list; it holds nothing.
class Panel_MessageBoxItem : public Component {};

}  // namespace corvane
