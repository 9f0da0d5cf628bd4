/*
 * Runs a local chat: a line from the samples or the input goes through OnChatMsg, which takes a
 * row, lets its LabelChatMsgPanel write the text with emoji, and scrolls to the end. One room
 * exists at a time, held in TheRoom, and the rows ask it who the own user is. Start waits for the
 * emoji database before it fills the emoji panel and shows the samples.
 */
#include "client/ui/label_chat_room_ui.h"

#include <fmt/format.h>

#include "client/ui/label_emoji_image.h"
#include "client/ui/label_emoji_text.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_bar.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

Ref<LabelChatRoomUI>& TheRoom() {
    static Ref<LabelChatRoomUI> room;
    return room;
}

// Seconds until the list is scrolled to its end again after a new line.
constexpr float kSecondScroll = 0.5f;

}  // namespace

REGISTER_COMPONENT(TestChatLine);
REGISTER_COMPONENT(LabelChatMsgPanel);
REGISTER_COMPONENT(LabelChatRoomUI);

void TestChatLine::Describe(Binder<TestChatLine>& b) {
    b.Field("uid", &TestChatLine::uid).Field("countryUnicode", &TestChatLine::countryUnicode);
    b.Field("useName", &TestChatLine::useName).Field("chatContent", &TestChatLine::chatContent);
}

void LabelChatMsgPanel::Describe(Binder<LabelChatMsgPanel>&) {}

void LabelChatMsgPanel::OnCreate() {
    text = GetObject()->GetInChildren<Label>(Search::All);
}

void LabelChatMsgPanel::SetChatMsg(LabelChatLine line) {
    chatMsg = std::move(line);
    const LabelChatRoomUI* room = LabelChatRoomUI::Instance();
    // An empty line is stored, but the label keeps what it showed.
    if (!text || chatMsg.content.empty()) return;
    // Without a room nobody is known as the own user, so the line gets its badge and name. For
    // user Ann and content hi, with an empty country, the row reads [Ann]:hi.
    const bool others = !room || chatMsg.userId != room->MyData().uid;
    // A player's text is shown as written, so the name goes in brackets rather than in markup.
    const std::string shown =
        others ? fmt::format("{}[{}]:{}", chatMsg.country, chatMsg.userName, chatMsg.content) : chatMsg.content;
    EmojiTextExtension::DoEmojiText(text, shown);
}

void LabelChatRoomUI::Describe(Binder<LabelChatRoomUI>& b) {
    b.Field("chatRectPrefab", &LabelChatRoomUI::chatRectPrefab).FIELD(chatRoomPanel).FIELD(allEmojiPanel);
    b.FIELD(emojisPanel).FIELD(chatRoomUI).Field("maxChatCount", &LabelChatRoomUI::maxChatCount);
    b.FIELD(input).FIELD(emoticionBtn).FIELD(sendBtn).OPTIONAL(scrollbar);
    b.Field("emojiPickPrefab", &LabelChatRoomUI::emojiPickPrefab);
    b.METHOD(SendBtnClicker).METHOD(OnEndEdit).METHOD(EmoticionBtnClicker);
}

LabelChatRoomUI* LabelChatRoomUI::Instance() {
    return TheRoom().Get();
}

void LabelChatRoomUI::OnCreate() {
    // A newer room replaces the older one. The reference is a copy because destroying the old room
    // runs its OnDestroy, which empties TheRoom.
    if (const Ref<LabelChatRoomUI> other = TheRoom(); other && other.Get() != this) other->GetObject()->DestroyNow();
    TheRoom() = Ref<LabelChatRoomUI>(this);
    for (const Ref<TestChatLine>& sample : GetObject()->GetAllInChildren<TestChatLine>(Search::All)) {
        testChatData.push_back({.uid = sample->uid,
                                .countryUnicode = sample->countryUnicode,
                                .useName = sample->useName,
                                .chatContent = sample->chatContent});
    }
}

void LabelChatRoomUI::OnDestroy() {
    // A room that has already been replaced must not clear the reference to its successor.
    if (TheRoom().Get() == this) TheRoom() = nullptr;
}

void LabelChatRoomUI::Start() {
    // Not at creation: the input takes its label's colour for typed text when it is created, after the room.
    input->SetEmoji(true);
    StartRoutine(ShowSamplesOnceLoaded());
}

// The emoji text leaves the label unwritten while there is no database, so the samples wait for
// it. They then come one per physics step, not all at once.
Routine LabelChatRoomUI::ShowSamplesOnceLoaded() {
    while (!EmojiDB::Instance()) co_await NextFrame();
    FillEmojiPanel(*EmojiDB::Instance());
    for (const LabelUserData& sample : testChatData) {
        if (sample.chatContent.empty()) continue;
        OnChatMsg({.content = sample.chatContent,
                   .userName = sample.useName,
                   .userId = sample.uid,
                   .country = sample.countryUnicode});
        co_await PhysicsStep();
    }
}

void LabelChatRoomUI::FillEmojiPanel(const EmojiDB& database) {
    if (!emojisPanel || !emojiPickPrefab) return;
    for (const std::shared_ptr<const Emoji>& emoji : database.emojis) {
        const Ref<Object> cell = emojiPickPrefab->Instantiate(emojisPanel);
        cell->SetName("emoji_" + emoji->shortCode);
        const Ref<LabelEmojiImage> picture = cell->GetInChildren<LabelEmojiImage>(Search::All);
        if (!picture) continue;
        picture->SetEmoji(emoji);
        picture->AddClickListener(Bind(&LabelChatRoomUI::OnClickEmojiImage));
    }
    if (const Ref<Table> table = emojisPanel->Get<Table>()) table->RepositionNow = true;
}

// The value is read before the input is emptied. An empty input adds no row but still closes the
// emoji panel.
void LabelChatRoomUI::SendBtnClicker() {
    SendChatMsg(input->Value());
    input->SetValue("");
    ShowAllEmoji(false);
}

// Ending the edit sends as the button does. If both come for one message, the second finds the
// input empty and adds nothing.
void LabelChatRoomUI::OnEndEdit() {
    SendBtnClicker();
}

void LabelChatRoomUI::SendChatMsg(const std::string& content) {
    // The line carries the own user's uid, which is how SetChatMsg knows to leave out the name.
    OnChatMsg({.content = content, .userName = myData.useName, .userId = myData.uid, .country = myData.countryUnicode});
}

void LabelChatRoomUI::OnChatMsg(const LabelChatLine& line) {
    if (line.content.empty()) return;
    Ref<Object> row;
    if (static_cast<int>(chatRectList.size()) >= maxChatCount && !chatRectList.empty()) {
        row = chatRectList.front();
        chatRectList.erase(chatRectList.begin());
        row->SetParent(nullptr, false);
    }
    if (!row) row = chatRectPrefab->Instantiate(chatRoomPanel);
    row->SetActive(true);
    if (const Ref<LabelChatMsgPanel> panel = row->GetInChildren<LabelChatMsgPanel>(Search::All)) {
        panel->SetChatMsg(line);
        row->SetParent(chatRoomPanel, false);
        // A reused row must become the last child, since the newest line stands at the end.
        row->SetSiblingIndex(chatRoomPanel->ChildCount() - 1);
    }
    chatRectList.push_back(row);
    if (const Ref<Table> table = chatRoomPanel->Get<Table>()) table->RepositionNow = true;
    ScrollToEnd();
    // The table has just been flagged for repositioning, so the scroll above may still meet the
    // old layout; this one follows once the rows have settled.
    CallAfter("scroll", kSecondScroll, [this] { ScrollToEnd(); });
}

void LabelChatRoomUI::ScrollToEnd() {
    if (const Ref<ScrollView> view = chatRoomPanel->GetInParent<ScrollView>()) view->ResetPositionBottom();
}

void LabelChatRoomUI::EmoticionBtnClicker() {
    ShowAllEmoji(!allEmojiPanel->IsActiveSelf());
}

void LabelChatRoomUI::ShowAllEmoji(bool show) {
    // Without chatRoomUI the emoji panel is not switched either.
    if (!chatRoomUI) return;
    const Vec3 at = chatRoomUI->LocalPosition();
    // The height is set, not added, so showing twice does not raise the room twice. Hidden, the
    // room returns to y 0, which must therefore be its resting height.
    chatRoomUI->SetLocalPosition({at.x, show ? kRaisedBy : 0, 0});
    allEmojiPanel->SetActive(show);
}

void LabelChatRoomUI::OnClickEmojiImage(Ref<LabelEmojiImage> image) {
    if (!image || !image->emoji()) return;
    // The emoji goes to the end of the typed text, wherever the cursor stands.
    input->SetValue(input->Value() + image->emoji()->unicode);
}

}  // namespace corvane
