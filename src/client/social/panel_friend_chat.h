// One friend chat room over the chat server: the lines of the player and of the friend as they come back from the
// server, the input with its length, the send button and the way out, which leaves the room and waits for the server
// to say so. Lines of other rooms, and from anyone but the two of them, are not shown.
#pragma once

#include <cstdint>
#include <string>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class Label;
class LabelEmojiText;
class ScrollView;
class Table;
class TextInput;
struct CH2C_FRIEND_CHAT_MSG_NTF;
struct CH2C_FRIEND_ROOM_LEAVE;
struct CH2C_FRIEND_ROOM_LEAVE_NTF;
struct FriendInfo;
struct Table_PC;

// A line of the chat: who said it, his face, what he said and when it came.
class UIChatLine : public Component {
public:
    static void Describe(Binder<UIChatLine>& b);
    Ref<Label> _lblContent, _lblContentTime, _lblName;
    Ref<Image> _texIcon;

    // An empty icon name shows the line without a face.
    void SetFriendInfo(const std::string& name, const std::string& icon, const std::string& content);

protected:
    // The line as written, its emoji drawn as pictures where the emoji database knows them.
    virtual void ShowContent(const std::string& content) = 0;

private:
    // The widest the line may grow before it wraps: the content label's width in the template.
    float _widest = 0;
};

class UIFriendChat : public UIChatLine {
public:
    static void Describe(Binder<UIFriendChat>&) {}

protected:
    void ShowContent(const std::string& content) override;
};

class UIMyChat : public UIChatLine {
public:
    static void Describe(Binder<UIMyChat>& b);
    Ref<LabelEmojiText> _emojiText;

protected:
    void ShowContent(const std::string& content) override;
};

class Panel_FriendChat : public Panel_Base {
public:
    static void Describe(Binder<Panel_FriendChat>& b);
    static constexpr std::string_view kTemplate = "Panel_FriendChat";

    Ref<Label> _lblTitle, _lblSendLength;
    Ref<TextInput> _inputChat;
    Ref<Table> _table;
    Ref<ScrollView> _scrollView;
    // The empty room's look, until its first line shows.
    Ref<Object> _goWaiting;

    void SetChatRoomInfo(Shared<FriendInfo> info, uint64_t enterChatRoomIdx);
    uint64_t RoomIndex() const { return _EnterChatRoomIdx; }

    void OnBtnChatSend();
    void InputNoti();
    void OnBtnLogDelete() {}

    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;

private:
    void Leave();
    void CloseAfterOk();
    void HandleChatMsg(const CH2C_FRIEND_CHAT_MSG_NTF& packet);
    void HandleLeave(const CH2C_FRIEND_ROOM_LEAVE& packet);
    void HandleLeaveNtf(const CH2C_FRIEND_ROOM_LEAVE_NTF& packet);

    Shared<FriendInfo> _friendInfo;
    Shared<Table_PC> _friendPC;
    uint64_t _EnterChatRoomIdx = 0;
    Callback<> callbackEscBack;
    bool _leaving = false, _closing = false;
};

}  // namespace corvane
