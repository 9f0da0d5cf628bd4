// Emoji drawn inside a text label: the message's known emoji become one wide blank each (U+3000) in the label's
// text, and once the label has laid out its glyphs an emoji picture is laid over each blank's quad. Chat rows and the
// chat input set their text through it; it shows the text as a player wrote it, never reading markup.
//
//     EmojiTextExtension::DoEmojiText(_lblMessage, line.Msg);
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Label;
class LabelEmojiImage;
struct Vertex;

// One emoji placed in the text: the picture for the blank whose glyph quad is its key in the label.
struct EmojiPostion {
    // The picture's edge: the label's font size when the text was set.
    int size = 0;
    std::string symbol;
    Ref<LabelEmojiImage> ei;
    // The label's object, once placement has begun.
    Ref<Object> parent;
    // A frame to freeze on; -1 plays.
    int frame = -1;
    // The blank's quad in the label: bottom left, top left, top right, bottom right.
    std::optional<std::array<Vec3, 4>> verts2;

    bool IsPlaying() const;
    // Where the picture's centre goes in the label's space.
    Vec2 anchoredPosition() const;
};

class LabelEmojiText : public Component {
public:
    static void Describe(Binder<LabelEmojiText>& b);

    // Where a code unit of the text could start an emoji: the one pattern of chat emoji, over UTF-16 code units.
    // Gives the length of the match at `at`, or 0.
    static size_t MatchEmojiAt(std::u16string_view text, size_t at);
    // Replaces each match that the database knows by what `callback` appends to the text so far; the rest, unknown
    // matches too, stays as it was.
    using EmojiFound = std::function<bool(std::u16string_view unicode, std::u16string& buffer)>;
    static std::u16string ParseEmoji(std::u16string_view value, const EmojiFound& callback);

    const std::string& SourceText() const { return sourceText; }
    // Parses the message once per change, sets the label and asks for the pictures.
    void SetSourceText(std::string_view value);
    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool playing);
    void Play() { SetIsPlaying(true); }
    void StopPlaying() { SetIsPlaying(false); }
    // Freezes every picture of that emoji on a frame; frame 0 or less leaves them playing.
    void SetEmojiImageFrame(std::string_view symbol, int frame);
    void Clear();
    void ClearEmoji();
    // The label's post-fill hook: its glyph quads, four vertices each, in text order.
    void ModifyVertices2(std::span<const Vertex> vertices);
    // Appends the placeholder of one emoji to `buffer` and keeps an entry for it; false for empty text.
    bool AddEmoji(std::u16string_view unicode, std::u16string& buffer);

    // The emoji of the current text by their quad's index in the label.
    const std::map<int, std::shared_ptr<EmojiPostion>>& Entries() const { return emDic; }
    const Ref<Label>& GetLabel() const { return text; }

    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetSymbol(const std::shared_ptr<EmojiPostion>& entry, std::string symbol);
    void ImageArrived(const std::shared_ptr<EmojiPostion>& entry, const Ref<LabelEmojiImage>& image);
    void Place(EmojiPostion& entry) const;
    Routine PlaceWhenLaidOut();

    std::string sourceText;
    std::map<int, std::shared_ptr<EmojiPostion>> emDic;
    bool isPlaying = true;
    Ref<Label> text;
    bool emojiInit = false;
};

// Puts the emoji text on a label that has none.
namespace EmojiTextExtension {
void DoEmojiText(const Ref<Label>& label, std::string_view content);
// The message as set, with its emoji, not the label's text with its blanks.
std::string GetDoEmojiText(const Ref<Label>& label);
}  // namespace EmojiTextExtension

// Lets the text input's emoji mode show what is typed through the emoji text.
void InstallEmojiInput();

}  // namespace corvane
