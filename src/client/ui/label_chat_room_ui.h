// A chat room without a server, on a scene of its own, for trying the emoji text: the sample lines of its template,
// then every line typed into its input, and an emoji panel that slides the room up and adds emoji to what is typed.
#pragma once

#include <string>
#include <vector>

#include "client/ui/emoji_db.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Button;
class Label;
class LabelEmojiImage;
class ScrollBar;
class TextInput;

struct LabelUserData {
    int uid = 10000;
    std::string countryUnicode;
    std::string useName = "Ensign Maro";
    std::string chatContent = "Ensign Maro";
};

// One line of the list.
struct LabelChatLine {
    std::string content;
    std::string userName;
    int userId = 0;
    std::string country;
};

// One sample line as the room's template writes it, a child of the room.
class TestChatLine : public Component {
public:
    static void Describe(Binder<TestChatLine>& b);
    int uid = 0;
    std::string countryUnicode;
    std::string useName;
    std::string chatContent;
};

// The script of one row: shows its line through the emoji text.
class LabelChatMsgPanel : public Component {
public:
    static void Describe(Binder<LabelChatMsgPanel>& b);
    const LabelChatLine& ChatMsg() const { return chatMsg; }
    // Others' lines come after their badge and name; the room's own user's alone.
    void SetChatMsg(LabelChatLine line);
    void OnCreate() override;

private:
    LabelChatLine chatMsg;
    Ref<Label> text;
};

class LabelChatRoomUI : public Component {
public:
    static void Describe(Binder<LabelChatRoomUI>& b);
    static LabelChatRoomUI* Instance();
    // How far the room moves up while the emoji panel shows.
    static constexpr float kRaisedBy = 235;

    Shared<Template> chatRectPrefab;
    Ref<Object> chatRoomPanel;
    Ref<Object> allEmojiPanel;
    Ref<Object> emojisPanel;
    Ref<Object> chatRoomUI;
    int maxChatCount = 30;
    Ref<TextInput> input;
    Ref<Button> emoticionBtn;
    Ref<Button> sendBtn;
    Ref<ScrollBar> scrollbar;
    // A cell of the emoji panel.
    Shared<Template> emojiPickPrefab;

    const LabelUserData& MyData() const { return myData; }
    const std::vector<Ref<Object>>& ChatRects() const { return chatRectList; }

    void SendBtnClicker();
    void OnEndEdit();
    void SendChatMsg(const std::string& content);
    void OnChatMsg(const LabelChatLine& line);
    void EmoticionBtnClicker();
    void ShowAllEmoji(bool show);
    void OnClickEmojiImage(Ref<LabelEmojiImage> image);
    void ScrollToEnd();

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ShowSamplesOnceLoaded();
    void FillEmojiPanel(const EmojiDB& database);

    std::vector<LabelUserData> testChatData;
    std::vector<Ref<Object>> chatRectList;
    LabelUserData myData;
};

}  // namespace corvane
