// The pilot's names: the first, which costs nothing, and a new one for a name tag, which the card's button opens.
#pragma once

#include <string>
#include <string_view>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class TextInput;
struct Table_ItemConsumable;

// A new name for a name tag.
class Panel_NickNameChange : public Panel_Base {
public:
    static void Describe(Binder<Panel_NickNameChange>& b);
    static constexpr std::string_view kTemplate = "Panel_NickNameChange";

    Ref<Label> _lblNeedItemDescLb;
    Ref<TextInput> _inputNickName;

    void Start() override;
    void OnDestroy() override;
    void OnBtnNickNameChange();
    void OnBtnCancel() { OnBack(); }

private:
    void HandlePacketChangeNickName(W2C_CHANGE_NICKNAME_USEITEM& reply);
};

// The first name, which costs nothing.
class Panel_NickName : public Panel_Base {
public:
    static void Describe(Binder<Panel_NickName>& b);
    static constexpr std::string_view kTemplate = "Panel_NickName";

    Ref<TextInput> _inputNickName;

    void Start() override;
    void OnDestroy() override;
    void OnBtnNickNameSend();

private:
    void HandlePacketChangeNickName(W2C_CHANGE_NICKNAME& reply);
};

// The name tag, which a new name costs; none when the tables have no such consumable.
Shared<Table_ItemConsumable> NameTagRow();
// The name tag's name in highlight, for the texts that say what a new name costs.
std::string HighlightedNameTag();
// A player's text to be shown inside markup: brackets become full-width ones, which no markup tag starts with.
std::string LiteralInMarkup(std::string_view text);
// The message of a refused name; 0 for none, when the server's own box says enough.
int NickNameErrorText(int32_t errorCode, bool withTicket);
// The box of a refused first name, shown over the panel with the guide held until it closes; false when the server
// took the name.
bool ShowFirstNameRefusal(Panel_Base& panel, int32_t errorCode);

}  // namespace corvane
