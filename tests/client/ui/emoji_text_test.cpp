/*
 * Checks how a message with emoji becomes label text plus pictures: an emoji that the database
 * knows turns into a wide blank, and an entry keyed by that blank's quad later receives a picture
 * laid over it. The text and the entries change at once, but the pictures arrive some frames
 * afterwards, so the tests step the engine before they look at one. The same path is followed
 * through a text input and a chat room, while picture playback and the matching pattern are also
 * tried on their own.
 */
#include "client/ui/emoji_db.h"
#include "client/ui/label_chat_room_ui.h"
#include "client/ui/label_emoji_image.h"
#include "client/ui/label_emoji_text.h"
#include "platform/base/shared.h"
#include "platform/base/utf.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/widget_test.h"

namespace corvane {
namespace {

class EmojiText : public WidgetTest {
protected:
    EmojiText() {
        const Ref<Object> database = Object::Create("EmojisDB");
        // Kept inactive while the records and the picture template are added, so that the database
        // finds them in place when it is activated below.
        database->SetActive(false);
        // The first record of a text wins; the second keeps its short code out of the maps.
        for (const auto& [code, unicode] :
             std::initializer_list<std::pair<std::string, std::string>>{{"sun", "\u2600"},
                                                                        {"star", "\u2b50"},
                                                                        {"rocket", "\U0001F680"},
                                                                        {"one", "1\u20e3"},
                                                                        {"sun_again", "\u2600"}}) {
            const Ref<EmojiRecord> record = Object::Create(code, database)->Add<EmojiRecord>();
            record->shortCode = code;
            record->unicode = unicode;
        }
        db = database->Add<EmojiDB>();
        db->emojiImage2 = Template::Parse(
            R"(<Object name="UIEmojiImage"><Image size="34 34"/><LabelEmojiImage/></Object>)", "UIEmojiImage");
        database->SetActive(true);
        label = Object::Create("label", MakePanel("chat", 1))->Add<Label>();
        label->FontSize = 30;
        emoji = label->GetObject()->Add<LabelEmojiText>();
    }

    // Looks through the whole scene and not just under the label, so a picture that has lost its
    // label still counts.
    static int ImagesAlive() { return static_cast<int>(Object::FindComponents<LabelEmojiImage>(Search::All).size()); }
    // The quad of the label's glyphs at `index`, as its last fill made it.
    std::array<Vec3, 4> Quad(int index) {
        const std::span<const Vertex> vertices = label->GetMesh().Vertices();
        // A quad is four vertices in a row, and the label may hold quads ahead of its glyphs: with
        // one such quad, index 2 starts at vertex (1 + 2) * 4 = 12. The index is not checked here,
        // so it must be that of a glyph the label really drew.
        const size_t first = static_cast<size_t>(label->FirstGlyphQuad() + index) * 4;
        return {vertices[first].position, vertices[first + 1].position, vertices[first + 2].position,
                vertices[first + 3].position};
    }

    Ref<EmojiDB> db;
    Ref<Label> label;
    Ref<LabelEmojiText> emoji;
};

// Keys count quads, not characters. In the second case a and b take quads 0 and 1 and the space
// takes none, so the blank's key is 2. The keycap emoji is two code units in the message but one
// blank in the label, at key 4.
TEST_F(EmojiText, EachKnownEmojiTakesTheQuadOfItsBlankAndItsPictureLiesOverIt) {
    struct Case {
        std::string message;
        std::string shown;  // the label's text
        std::vector<int> keys;
    } const cases[] = {
        {"plain words, no pictures", "plain words, no pictures", {}},
        {"ab \u2600", "ab \u3000", {2}},
        {"\u2600 first", "\u3000 first", {0}},
        {"\u2600\u2b50 in a row", "\u3000\u3000 in a row", {0, 1}},
        {"go \U0001F680!", "go \u3000!", {2}},
        {"gate 1\u20e3", "gate \u3000", {4}},
        // Text that the pattern matches and the database does not know stays, counted in UTF-16 units: U+1F6F8
        // takes two quads, and a wide blank, a copyright sign and a lone keycap mark one each.
        {"\U0001F6F8\u2600", "\U0001F6F8\u3000", {2}},
        {"a\u3000\u2600", "a\u3000\u3000", {2}},
        {"\u00a9\u2600", "\u00a9\u3000", {1}},
        // Spaces, line breaks and the thin and zero-width blanks take no quad.
        {"a \u2009\u200a\u200b\n\u2b50", "a \u2009\u200a\u200b\n\u3000", {1}},
    };
    // The cases share one label, so each also has to clear away what the case before it left.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.message);
        emoji->SetSourceText(test.message);
        EXPECT_EQ(label->Text(), test.shown);
        std::vector<int> keys;
        for (const auto& [key, entry] : emoji->Entries()) keys.push_back(key);
        EXPECT_EQ(keys, test.keys);
        Step(4);
        const std::u16string units = ToUtf16(test.shown);
        // Called for its effect, with the result dropped: the mesh has to match the new text
        // before its quads are counted.
        label->GetMesh();
        // Leaves out the units that draw nothing. The last case has seven units, of which the
        // letter and the wide blank are drawn: 2 quads, with the emoji at key 1.
        const auto drawn = std::count_if(units.begin(), units.end(),
                                         [](char16_t unit) { return unit > 0x20 && (unit < 0x2009 || unit > 0x200b); });
        EXPECT_EQ(label->QuadCount(), drawn) << "a label makes a quad for each UTF-16 unit that the keys count";
        for (const auto& [key, entry] : emoji->Entries()) {
            ASSERT_TRUE(entry->ei);
            ASSERT_TRUE(entry->verts2);
            // The entry keeps its own copy of the corners, which must equal the mesh's present
            // ones or the picture would lie over an old place.
            EXPECT_EQ(*entry->verts2, Quad(key));
            const Ref<Object>& picture = entry->ei->GetObject();
            EXPECT_TRUE(picture->IsActive());
            EXPECT_EQ(picture->Parent(), label->GetObject());
            // The template's own size of 34 gives way to the label's 30.
            EXPECT_EQ(entry->ei->image->Size(), Vec2(30)) << "the label's font size";
            // Half a picture right of the blank's left edge, and over its baseline.
            EXPECT_FLOAT_EQ(picture->LocalPosition().x, Quad(key)[0].x + 15);
            // With 0.1875 * 30 = 5.625, the picture's position is 15 - 5.625 = 9.375 above the
            // blank's first corner.
            EXPECT_FLOAT_EQ(picture->LocalPosition().y, Quad(key)[0].y + 15 - 0.1875f * 30);
        }
        EXPECT_EQ(ImagesAlive(), static_cast<int>(test.keys.size())) << "the last text's pictures are gone";
    }

    // A label that shrinks a long line into its box draws the pictures as large as its letters came out, not as
    // its font size asks: the chat input does so.
    label->Overflow = TextOverflow::Shrink;
    label->SetSize({300, 40});
    emoji->SetSourceText("a line far too long for its box, with a \u2b50 in it and words after");
    Step(4);
    const float shrunk = label->FinalFontSize();
    ASSERT_LT(shrunk, 30);
    ASSERT_EQ(emoji->Entries().size(), 1u);
    const Ref<LabelEmojiImage> star = emoji->Entries().begin()->second->ei;
    ASSERT_TRUE(star);
    // The shrunk size is rounded to a whole number, so letters of 13.6 would get a picture of 14.
    EXPECT_EQ(star->image->Size(), Vec2(static_cast<float>(std::lround(shrunk))));
    label->Overflow = TextOverflow::Grow;

    // Size markup around each blank, for labels that read it: the key counts the markup's nine characters.
    db->emojiNativeSize = true;
    emoji->SetSourceText("\u2b50");
    EXPECT_EQ(label->Text(), "<size=34>\u3000</size>");
    // No frame has passed since the text was set: the entry exists from the parse on, before its
    // picture has come.
    ASSERT_TRUE(emoji->Entries().contains(9));
    EXPECT_EQ(emoji->Entries().at(9)->size, EmojiDB::DefaultEmojiImageSize);
}

TEST_F(EmojiText, PicturesOfATextThatChangedBeforeTheyCameAreDestroyed) {
    emoji->SetSourceText("\u2600 and \u2b50");
    // One frame leaves the pictures still on their way, so the next text overtakes them.
    Step();
    emoji->SetSourceText("nothing to draw");
    Step(4);
    EXPECT_TRUE(emoji->Entries().empty());
    EXPECT_EQ(ImagesAlive(), 0) << "the pictures that were on their way";

    emoji->SetSourceText("\U0001F680 once");
    Step(4);
    // Kept to compare identity: a second parse would make a new picture even though it looked the
    // same.
    const Ref<LabelEmojiImage> shown = emoji->Entries().at(0)->ei;
    emoji->SetSourceText("\U0001F680 once");
    Step(4);
    EXPECT_EQ(emoji->Entries().at(0)->ei, shown) << "the same text is not parsed again";

    emoji->SetSourceText("");
    EXPECT_EQ(label->Text(), "");
    // The label's text goes at once, but the pictures are given a frame to disappear.
    Step();
    EXPECT_EQ(ImagesAlive(), 0);

    // A label that goes while its pictures are on their way leaves none behind.
    emoji->SetSourceText("\u2b50\u2b50");
    Step();
    // The emoji component sits on the label's object and goes with it, so it can't clean up late
    // pictures afterwards. This comes last because the label can't be used any more.
    label->GetObject()->Destroy();
    Step(4);
    EXPECT_EQ(ImagesAlive(), 0);
}

TEST_F(EmojiText, ATextInputInEmojiModeDrawsWhatIsTypedAndGivesTheMessageBack) {
    // Installs emoji support for text inputs in general, not for this one alone, which is why the
    // test takes it out again at its end.
    InstallEmojiInput();
    const Ref<Object> field = Object::Create("field", label->GetObject()->Parent());
    const Ref<Label> shown = Object::Create("text", field)->Add<Label>();
    shown->SetColor(Color::White());
    const Ref<TextInput> input = field->Add<TextInput>();
    input->Placeholder = "say hi";
    input->SetEmoji(true);
    input->SetSelected(true);
    input->SetValue("hi \u2600");
    EXPECT_EQ(shown->Text(), "hi \u3000");
    EXPECT_EQ(shown->GetColor(), Color::White());
    Step(4);
    EXPECT_EQ(shown->GetObject()->GetAllInChildren<LabelEmojiImage>().size(), 1u);
    input->SetSelected(false);
    // The input holds the message apart from the label's text. Read back from the label, the emoji
    // would be lost, since any known emoji leaves the same blank.
    EXPECT_EQ(input->Value(), "hi \u2600") << "the message, not the label's blanks";
    input->SetValue("");
    EXPECT_EQ(shown->Text(), "say hi");
    Step();
    EXPECT_EQ(ImagesAlive(), 0);
    TextInput::InstallEmojiText({});
}

TEST_F(EmojiText, PicturesLoopTheirFramesFreezeOnOneAndPlayAgain) {
    std::vector<Shared<Sprite>> frames;
    for (const char* name : {"f0", "f1", "f2"}) {
        frames.push_back(MakeShared<Sprite>());
        frames.back()->Name = name;
    }
    const Ref<Object> object = Object::Create("picture", label->GetObject());
    object->Add<Image>();
    const Ref<LabelEmojiImage> picture = object->Add<LabelEmojiImage>();
    // Gives the name of the sprite on show, or an empty string when there is none.
    const auto shown = [&picture] { return picture->image->Art ? picture->image->Art->Name : ""; };
    picture->SetSprites(frames);
    // The loop shows the frame after the current one first, then one every tenth of a second, round again.
    std::string seen = shown();
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // The names differ just in their last digit, so comparing that is enough to note a sprite
        // once per change and not once per frame.
        if (seen.back() != shown().back()) seen += shown();
    }
    EXPECT_EQ(seen.substr(0, 12), "f1f2f0f1f2f0");
    // Each name is two characters long, so half the length is the number of sprites shown: about
    // ten in a second at a tenth each, with one to spare either way for where the steps fall.
    EXPECT_GE(seen.size() / 2, 9u);
    EXPECT_LE(seen.size() / 2, 11u);

    picture->GotoAndStop(2);
    picture->GotoAndStop(7);
    // Half a second is five changes. A loop still running from f2 would then stand at (2 + 5) % 3
    // = 1, so the check would notice it.
    RunFor(0.5f);
    EXPECT_EQ(shown(), "f2") << "frozen; a frame outside the list changes nothing";
    EXPECT_FALSE(picture->IsPlaying());
    picture->SetIsPlaying(true);
    // Long enough for a change, yet too short for the three that would bring f2 round again.
    RunFor(0.15f);
    EXPECT_NE(shown(), "f2") << "playing again";
    object->SetActive(false);
    const std::string hidden = shown();
    RunFor(0.5f);
    EXPECT_EQ(shown(), hidden) << "a hidden picture runs no loop";
    object->SetActive(true);
    RunFor(0.15f);
    EXPECT_NE(shown(), hidden);

    picture->SetSprites({frames[1]});
    RunFor(0.5f);
    EXPECT_EQ(shown(), "f1") << "one frame is a still picture";

    // Through the text: frame 0 leaves the picture playing, a later frame freezes it, and Play starts it again.
    emoji->SetSourceText("\u2600");
    Step(4);
    const Ref<LabelEmojiImage> sun = emoji->Entries().at(0)->ei;
    // The fixture's records carry no sprites, so the picture is given some before its frames are
    // chosen.
    sun->SetSprites(frames);
    emoji->SetEmojiImageFrame("\u2600", 0);
    EXPECT_TRUE(sun->IsPlaying());
    emoji->SetEmojiImageFrame("\u2600", 1);
    EXPECT_FALSE(sun->IsPlaying());
    // Play has to start the picture after both the frozen frame and an explicit stop.
    emoji->StopPlaying();
    emoji->Play();
    EXPECT_TRUE(sun->IsPlaying());
}

TEST_F(EmojiText, TheTestRoomReusesItsOldestRowAndSendsWhatIsTyped) {
    const Ref<Object> screen = label->GetObject()->Parent();
    const Ref<Object> roomObject = Object::Create("room", screen);
    // Kept inactive until the template, panels, input and row limit are set, so that the room does
    // not start without them.
    roomObject->SetActive(false);
    const Ref<LabelChatRoomUI> room = roomObject->Add<LabelChatRoomUI>();
    room->chatRectPrefab = Template::Parse(
        R"(<Object name="Row"><LabelChatMsgPanel/><Object name="text"><Label/></Object></Object>)", "Row");
    room->chatRoomPanel = Object::Create("rows", roomObject);
    room->chatRoomUI = Object::Create("chatRoomUI", roomObject);
    room->allEmojiPanel = Object::Create("allEmojiPanel", roomObject);
    const Ref<Object> field = Object::Create("input", roomObject);
    Object::Create("text", field)->Add<Label>();
    room->input = field->Add<TextInput>();
    room->maxChatCount = 3;
    roomObject->SetActive(true);
    Step();
    // Row 0 is the oldest message. An index past the rows throws.
    const auto rowText = [&room](size_t index) { return room->ChatRects().at(index)->GetInChildren<Label>()->Text(); };

    room->OnChatMsg({.content = "hi \u2b50", .userName = "Pipit", .userId = 10001, .country = "\u2600"});
    room->SendChatMsg("on my way");
    // The country's emoji becomes the badge's blank in front of the name, and the star in the
    // message a second one.
    EXPECT_EQ(rowText(0), "\u3000[Pipit]:hi \u3000") << "another's line comes after the badge and the name";
    EXPECT_EQ(rowText(1), "on my way") << "the room's own user's alone";
    const Ref<Object> oldest = room->ChatRects().front();
    room->SendChatMsg("third");
    // The fourth message exceeds the limit of 3: the first row moves to the end and takes the new
    // text, leaving "on my way", "third" and "fourth".
    room->SendChatMsg("fourth");
    ASSERT_EQ(room->ChatRects().size(), 3u);
    EXPECT_EQ(room->ChatRects().back(), oldest) << "the oldest row is reused at the end";
    EXPECT_EQ(rowText(2), "fourth");
    // Counts the objects themselves, so a row that was dropped from the list but left in the panel
    // would show up.
    EXPECT_EQ(room->chatRoomPanel->ChildCount(), 3);

    room->ShowAllEmoji(true);
    EXPECT_EQ(room->chatRoomUI->LocalPosition().y, LabelChatRoomUI::kRaisedBy);
    const Ref<LabelEmojiImage> picked = Object::Create("pick", room->allEmojiPanel)->Add<LabelEmojiImage>();
    picked->SetEmoji(db->GetEmojiByShortCode("rocket"));
    room->input->SetValue("lift off ");
    // A pick adds the emoji's own characters after what was typed, so the message can be sent and
    // parsed like any other.
    room->OnClickEmojiImage(picked);
    EXPECT_EQ(room->input->Value(), "lift off \U0001F680");
    // Sending takes the input's message, shows it in a row, empties the field and hides the emoji
    // panel.
    room->SendBtnClicker();
    EXPECT_EQ(rowText(2), "lift off \u3000");
    EXPECT_EQ(room->input->Value(), "");
    EXPECT_FALSE(room->allEmojiPanel->IsActiveSelf());

    // An empty field sends nothing, and still hides the panel.
    const Ref<Object> newest = room->ChatRects().back();
    room->EmoticionBtnClicker();
    EXPECT_TRUE(room->allEmojiPanel->IsActiveSelf());
    room->SendBtnClicker();
    EXPECT_EQ(room->ChatRects().back(), newest);
    EXPECT_FALSE(room->allEmojiPanel->IsActiveSelf());
    // Hiding the panel also lowers the chat again from kRaisedBy to 0.
    EXPECT_EQ(room->chatRoomUI->LocalPosition().y, 0);
}

// The result is a length in UTF-16 units, with 0 for no match. A flag is two letters of two units
// each, so 4. The wide blank matches although it is also what stands in for an emoji, so a typed
// one is looked up and, being unknown to the database, stays as it is.
TEST(EmojiPattern, MatchesTheEmojiRangesByCodeUnit) {
    const std::pair<std::u16string, size_t> cases[] = {
        {u"\U0001F1F0\U0001F1F7", 4},  // a pair of regional letters is one flag
        {u"7\u20e3", 2},
        {u"\U0001F3C6", 2},
        {u"\U0001F6FF", 2},
        {u"\U0001F700", 0},  // past the pictographs the pattern names
        {u"\u2764", 1},
        {u"\u3000", 1},
        {u"\u00ae", 1},
        {u"a", 0},
        {u"\u27c0", 0},
    };
    for (const auto& [text, length] : cases) EXPECT_EQ(LabelEmojiText::MatchEmojiAt(text, 0), length) << ToUtf8(text);
}

}  // namespace
}  // namespace corvane
