/*
 * Two popups here send a name the player typed to the server and act on the reply, one for the
 * first name and one for a rename that costs a consumable. Both take the same path: Start
 * subscribes to the reply, the button puts up a wait message and sends the request, and the
 * handler takes the wait message down before it reads the error code. The free functions beside
 * them turn error codes into text numbers and prepare names for display inside colour markup.
 */
#include "client/lobby/panel_nickname.h"

#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_NickNameChange);
REGISTER_COMPONENT(Panel_NickName);

namespace {

constexpr int kTicketCostText = 865;
constexpr int kRenamedText = 867;

std::string Yellow(std::string_view text) {
    return Common::COLOR_YELLOW + std::string(text) + Common::COLOR_END;
}

}  // namespace

// The first row in table order with the name-change subtype wins. The result can be null, so a
// caller has to test it before reading the row, as HighlightedNameTag does.
Shared<Table_ItemConsumable> NameTagRow() {
    for (const Shared<Table_ItemConsumable>& row : Common::Store().TableManager()._Table_ItemConsumable) {
        if (row->ItemSubType == static_cast<int32_t>(ITEM_SUB_TYPE::CHANGE_NICKNAME)) return row;
    }
    return nullptr;
}

std::string HighlightedNameTag() {
    const Shared<Table_ItemConsumable> row = NameTagRow();
    return Yellow(row ? row->ItemName : std::string());
}

// For example "[b]Al" comes out with both brackets replaced and "b" and "Al" untouched. Going byte
// by byte does not break UTF-8 text, since the bytes of a multi-byte character are all 0x80 or
// above and cannot equal a bracket.
std::string LiteralInMarkup(std::string_view text) {
    std::string literal;
    for (const char c : text) {
        if (c == '[') {
            literal += "\uFF3B";
        } else if (c == ']') {
            literal += "\uFF3D";
        } else {
            literal += c;
        }
    }
    return literal;
}

int NickNameErrorText(int32_t errorCode, bool withTicket) {
    switch (errorCode) {
        case 24: return 757;
        case 26: return 758;
        case 25: return 0;
        // Code 5830 has a text of its own only for the paid rename: it gives 868 with a ticket,
        // and without one the same 108 as an unknown code.
        case 5830: return withTicket ? 868 : 108;
        default: return 108;
    }
}

// True means refused, even when no box was shown, so the caller has to stop on true and not wait
// for a box.
bool ShowFirstNameRefusal(Panel_Base& panel, int32_t errorCode) {
    if (errorCode == 0) return false;
    const int text = NickNameErrorText(errorCode, false);
    // This return comes before the guide is held: without a box there would be no OK button to
    // release it again.
    if (!text) return true;
    KeyListener::Instance()->isPlaySequence = false;
    panel.ShowMessage(Localization::Get(text), MessageType::OK, [] { KeyListener::Instance()->isPlaySequence = true; });
    return true;
}

void Panel_NickNameChange::Describe(Binder<Panel_NickNameChange>& b) {
    b.FIELD(_lblNeedItemDescLb).FIELD(_inputNickName).METHOD(OnBtnNickNameChange).METHOD(OnBtnCancel);
}

void Panel_NickNameChange::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    _lblNeedItemDescLb->SetText(Localization::Format(kTicketCostText, HighlightedNameTag()));
    EventManager::StartListening(this, &Panel_NickNameChange::HandlePacketChangeNickName);
}

void Panel_NickNameChange::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_NickNameChange::OnBtnNickNameChange() {
    // An empty name leaves before the wait message goes up, as no reply would come to take it
    // down.
    if (_inputNickName->Value().empty()) return;
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_CHANGE_NICKNAME_USEITEM(Common::Store().AccessToken, Common::Store().WID,
                                                _inputNickName->Value());
}

void Panel_NickNameChange::HandlePacketChangeNickName(W2C_CHANGE_NICKNAME_USEITEM& reply) {
    ShowWaitMessage(false, false);
    if (const int32_t error = reply.result->ErrorCode; error != 0) {
        if (const int text = NickNameErrorText(error, true)) ShowMessage(Localization::Get(text), MessageType::OK);
        return;
    }
    const std::string name = reply.result->NickName;
    OnBack();
    // The new name sits in highlight markup: any markup written in it is taken out first, so that it shows as typed.
    const std::string shown = Yellow(LiteralInMarkup(name));
    // The box belongs to the scene and not to this popup, which OnBack has just dismissed.
    SceneBase::Instance()->ShowMessage(Localization::Get(kRenamedText) + "\n\n" + shown, "", MessageType::OK, nullptr,
                                       nullptr, true);
}

void Panel_NickName::Describe(Binder<Panel_NickName>& b) {
    b.FIELD(_inputNickName).METHOD(OnBtnNickNameSend).METHOD(OnBack);
}

void Panel_NickName::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    EventManager::StartListening(this, &Panel_NickName::HandlePacketChangeNickName);
}

void Panel_NickName::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_NickName::OnBtnNickNameSend() {
    if (_inputNickName->Value().empty()) return;
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_CHANGE_NICKNAME(Common::Store().AccessToken, Common::Store().WID, _inputNickName->Value());
}

void Panel_NickName::HandlePacketChangeNickName(W2C_CHANGE_NICKNAME& reply) {
    ShowWaitMessage(false, false);
    if (ShowFirstNameRefusal(*this, reply.result->ErrorCode)) return;
    // After Destroy the handler touches only the store and the options, none of the panel's own
    // members. Without user info the flag is skipped, but the settings are still saved.
    GetObject()->Destroy();
    if (const Shared<UserInfo>& user = Common::Store().GetUserInfo()) user->IsChangeNickName = 1;
    GameOption::SaveSetting();
}

}  // namespace corvane
