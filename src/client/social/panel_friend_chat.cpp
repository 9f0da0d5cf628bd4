#include "client/social/panel_friend_chat.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/net/model/chat_packets.h"
#include "client/net/network.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/social_templates.h"
#include "client/tables/model/rows.h"
#include "client/ui/label_emoji_text.h"
#include "client/webapi/model/friend_records.h"
#include "platform/base/format.h"
#include "platform/base/utf.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIChatLine);
REGISTER_COMPONENT(UIFriendChat);
REGISTER_COMPONENT(UIMyChat);
REGISTER_COMPONENT(Panel_FriendChat);

namespace {

constexpr int kTitleText = 397, kFriendLeft = 398, kLeft = 399;
// A leave that the server never answers (its link gone) still closes the room after this long.
constexpr float kLeaveWait = 5;
constexpr std::string_view kLeaveCall = "LeaveUnanswered";
// A line of a word or two still gets a bubble that reads as one.
constexpr float kNarrowestBubble = 40;

DataManager& Store() {
    return const_cast<DataManager&>(Common::Store());
}

}  // namespace

void UIChatLine::Describe(Binder<UIChatLine>& b) {
    b.FIELD(_lblContent).FIELD(_lblContentTime).FIELD(_lblName).FIELD(_texIcon);
}

void UIChatLine::SetFriendInfo(const std::string& name, const std::string& icon, const std::string& content) {
    _lblName->SetPlainText(name);
    const Shared<Sprite> face = icon.empty() ? nullptr : FindInvenIcon(icon);
    _texIcon->GetObject()->SetActive(face != nullptr);
    if (face) _texIcon->Art = face;
    // Without the emoji database the emoji text leaves the label alone, so the line is written plainly first.
    if (_widest == 0) _widest = _lblContent->Width();
    _lblContent->SetSize({_widest, _lblContent->Size().y});
    _lblContent->SetPlainText(content);
    ShowContent(content);
    // The bubble hugs the line: its label is as wide as the line's widest row (emoji in place), and wraps only at the
    // row's full width. The label's pivot keeps it on its side of the row.
    const float used = std::ceil(_lblContent->Layout().size.x) + 2;
    _lblContent->SetSize({std::clamp(used, kNarrowestBubble, _widest), _lblContent->Size().y});
    _lblContentTime->SetPlainText(ToString(Clock::Current().LocalNow(), "yyyy/MM/dd HH-mm"));
}

void UIFriendChat::ShowContent(const std::string& content) {
    EmojiTextExtension::DoEmojiText(_lblContent, content);
}

void UIMyChat::Describe(Binder<UIMyChat>& b) {
    b.OPTIONAL(_emojiText);
}

// The row's template gives its content label the emoji text.
void UIMyChat::ShowContent(const std::string& content) {
    if (!_emojiText) _emojiText = _lblContent->GetObject()->GetOrAdd<LabelEmojiText>();
    _emojiText->SetSourceText(content);
}

void Panel_FriendChat::Describe(Binder<Panel_FriendChat>& b) {
    b.FIELD(_lblTitle).FIELD(_lblSendLength).FIELD(_inputChat).FIELD(_table).FIELD(_scrollView).FIELD(_goWaiting);
    b.METHOD(OnBtnChatSend).METHOD(InputNoti).METHOD(OnBtnLogDelete).METHOD(OnBack);
}

void Panel_FriendChat::SetChatRoomInfo(Shared<FriendInfo> info, uint64_t enterChatRoomIdx) {
    _friendInfo = std::move(info);
    _EnterChatRoomIdx = enterChatRoomIdx;
    if (!_friendInfo) return;
    _lblTitle->SetPlainText(_friendInfo->NickName + Localization::Get(kTitleText));
    _friendPC = Store().GetTablePC(_friendInfo->MasterPCKeyString);
}

void Panel_FriendChat::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    EventManager::ChatStartListening(this, &Panel_FriendChat::HandleChatMsg);
    EventManager::ChatStartListening(this, &Panel_FriendChat::HandleLeave);
    EventManager::ChatStartListening(this, &Panel_FriendChat::HandleLeaveNtf);
    _inputChat->Emoji = true;
    _inputChat->SetValue("", false);
    InputNoti();
}

void Panel_FriendChat::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_FriendChat::OnBtnChatSend() {
    Network::Instance()->SendChat(
        C2CH_FRIEND_CHAT_MSG{.EnterChatRoomIdx = _EnterChatRoomIdx, .Msg = _inputChat->Value()});
    _inputChat->SetValue("");
}

void Panel_FriendChat::InputNoti() {
    _lblSendLength->SetPlainText(std::to_string(Utf16Length(_inputChat->Value())) + " / " +
                                 std::to_string(_inputChat->MaxLength));
}

void Panel_FriendChat::OnBack() {
    Leave();
}

void Panel_FriendChat::OnEscBack(Callback<> closed) {
    callbackEscBack = std::move(closed);
    Leave();
}

void Panel_FriendChat::Leave() {
    if (_leaving) return;
    _leaving = true;
    Store().LeftRoom(_EnterChatRoomIdx);
    ShowWaitMessage(true, false);
    Network::Instance()->SendChat(C2CH_FRIEND_ROOM_LEAVE{.EnterChatRoomIdx = _EnterChatRoomIdx});
    CallAfter(kLeaveCall, kLeaveWait, [self = Ref<Panel_FriendChat>(this)] {
        if (!self) return;
        self->ShowWaitMessage(false, false);
        self->CloseAfterOk();
    });
}

// Closes this popup and only this one; the friend screen below stays. The box whose OK calls this still stands on
// the back-key stack above the room, so the room goes by itself rather than as the stack's top.
void Panel_FriendChat::CloseAfterOk() {
    if (_closing) return;
    _closing = true;
    CancelCall(kLeaveCall);
    if (callbackEscBack) {
        Callback<> closed = std::move(callbackEscBack);
        closed();
        return;
    }
    GetObject()->Destroy();
}

void Panel_FriendChat::HandleChatMsg(const CH2C_FRIEND_CHAT_MSG_NTF& packet) {
    if (packet.EnterChatRoomIdx != _EnterChatRoomIdx) return;
    const bool mine = packet.Wid == Store().WID;
    if (!mine && (!_friendInfo || packet.Wid != _friendInfo->WID)) return;
    const Ref<Object> made = MakeFromInterface(mine ? "UIMyChat" : "UIFriendChat", _table->GetObject());
    if (!made) return;
    if (mine) {
        const Shared<ClientPcInfo> master = Store().GetMater();
        const std::string icon = master && master->CurrentSkin() ? master->CurrentSkin()->PCInvenIconID : "";
        made->Get<UIChatLine>()->SetFriendInfo(Store().GetUserInfo()->NickName, icon, packet.Msg);
    } else {
        made->Get<UIChatLine>()->SetFriendInfo(_friendInfo->NickName, _friendPC ? _friendPC->PCInvenIconID : "",
                                               packet.Msg);
    }
    _goWaiting->SetActive(false);
    // Laid out once at the frame's end, however many lines came in it.
    _table->RepositionNow = true;
}

void Panel_FriendChat::HandleLeave(const CH2C_FRIEND_ROOM_LEAVE& packet) {
    if (packet.LeaveChatRoomIdx != _EnterChatRoomIdx) return;
    CancelCall(kLeaveCall);
    ShowWaitMessage(false, false);
    ShowMessage(Localization::Get(kLeft), MessageType::OK, Bind([this] { CloseAfterOk(); }));
}

void Panel_FriendChat::HandleLeaveNtf(const CH2C_FRIEND_ROOM_LEAVE_NTF& packet) {
    if (packet.LeaveChatRoomIdx != _EnterChatRoomIdx) return;
    ShowMessage(Localization::Get(kFriendLeft), MessageType::OK, Bind([this] { CloseAfterOk(); }));
}

}  // namespace corvane
