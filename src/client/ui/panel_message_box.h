// The one modal message box through which the client asks and tells the player things: a message, a title, button
// captions, one of six layouts and up to three callbacks; optionally a sub message, needed-item rows, text rows and an
// amount input. The box closes itself whichever way it is answered; closing it other than by a button fires the
// callback that its layout names as the default, and a BATTLEWAIT box closes itself after counting down.
#pragma once

#include <string>

#include "client/ui/panel_base.h"

namespace corvane {

class Image;
class Label;
class Panel;
struct Table_ItemConsumable;
class Slider;
class Table;
class TextInput;

// What a box shows and answers. Empty captions keep the template's localised defaults.
struct MessageBoxContent {
    std::string msg;
    std::string title;
    std::string yes;
    std::string no;
    std::string ok;
    std::string subMsg;
    // The message is shown as it stands, so that a name typed by a player cannot colour it; the game's own text
    // that carries colour tags says so here.
    bool msgMarkup = false;
    int subMsgFontSize = 0;
    bool subMsgOutline = false;
    MessageType type = MessageType::OK;
    // Yes, or OK when there is no OK callback of its own.
    Callback<> onYes;
    // No, cancel and the close button.
    Callback<> onNo;
    // OK of the three-button layout.
    Callback<> onOk;
};

// One row of needed items under a box's message: an icon with a name and count, or a count in its colour.
class UIDialogIcon : public Component {
public:
    static constexpr std::string_view kTemplate = "UIDialogIcon";
    static void Describe(Binder<UIDialogIcon>& b);

    Ref<Image> _sprLackIcon;
    Ref<Label> _lblNameCount, _lblCount, _lblReserarch;
};

class Panel_MessageBox : public Panel_Base {
public:
    static constexpr std::string_view kTemplate = "Panel_MessageBox";
    static constexpr int kCountdownSeconds = 5;
    static void Describe(Binder<Panel_MessageBox>& b);

    Ref<Label> labelMessage, labelSubMessage, lableTitle, lableYes, lableOK, lableNO;
    Ref<Object> btnYes, btnNo, btnOK;
    Ref<Table> topTable, childTable;
    Ref<Object> _goWarning;
    Ref<Panel> _panel;
    Ref<Object> _grid;
    Ref<Object> _goBtnClose;
    Ref<Slider> _slider;
    Ref<TextInput> _input;
    Ref<Object> _goInput;
    Ref<Object> _goCommunity;
    Ref<Label> _lblDisableYes;
    Ref<Object> btnYesDisable;
    // A warning's looks: its Yes in the danger colour, its No in the bright one.
    Ref<Object> _goYesDanger, _goNoSafe;
    Ref<Label> _lblYesDanger, _lblNoSafe;
    // The frame that is sized to what the box holds.
    Ref<Widget> _window;
    // Moves to the layer "UI2" in the story scene.
    bool IsLaychange = true;
    // The amount input's range end and current amount, set by the opener.
    int TotalAmount = 0;
    int CurAmount = 0;

    // The setters only store; the box reads them when it starts, so openers call them right after making it.
    void SetMessage(MessageBoxContent content) { _content = std::move(content); }
    void SetMessage(std::string msg, MessageType type, Callback<> yes, Callback<> no);
    const MessageBoxContent& Content() const { return _content; }
    MessageType GetMessageType() const { return _content.type; }

    // Openers that remove a box from code call this first, so that its going fires nothing.
    void InitCallback();
    void ShowClose();
    void SetPanelDepth(int depth);
    const Ref<Table>& GetChildTable() const { return childTable; }
    // A text row under the message.
    void AddLabel(std::string_view contents);
    // A needed-item row, first in the inner table: a resource shows its count grouped and coloured (`color` is a
    // colour tag) with `researchDesc`; anything else shows `count` as its name and count.
    void AddNeedItem(std::string_view imgName, std::string_view count, std::string_view color, bool resource,
                     std::string_view researchDesc);
    void AddNeedItemIcon(std::string_view imgName) { AddNeedItem(imgName, "", "", false, ""); }
    // The consumable's icon with its name, " x" and the count.
    void AddNeedItem(const Table_ItemConsumable& item, int count);
    void SetYesIsEnabled();
    // Opens the players' community page in the browser, at the address of the client's settings.
    void OnBtnCommunityGo();
    void SetDisableImgOkBtn();
    void ChangePositionOkToCancelBtn();
    void ShowInput();
    int GetAmount() const { return CurAmount; }

    void Click_Yes();
    void Click_OK();
    void Click_Cancel();
    void OnBtnUp();
    void OnBtnDown();
    void GageChange();
    void InputChange();

    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyCaptions();
    void ShowLayout();
    // Closes this box, whatever the popup stack holds, then answers once.
    void Answer(Callback<> answer);
    void ShowAmount(bool notify);
    Routine CountDown();
    // Sizes the frame to its texts, rows, amount and buttons, and places them down it from the title.
    void FitWindow();

    MessageBoxContent _content;
    float _fittedHeight = 0;
    // The title's inset from the header's left edge beside the warning mark, as the template places it.
    float _titleBesideMark = 0;
};

}  // namespace corvane
