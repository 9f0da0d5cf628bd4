// The app's one emoji database: the emoji that chat text may show as pictures, looked up by the exact UTF-16 text
// that the emoji pattern matches or by short code, and the maker of the pictures that labels lay over their text.
//
//     EmojiDB* db = EmojiDB::Instance();   // loads the built-in "Prefabs/EmojisDB" on first use; none if it is missing
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/named_enum.h"
#include "platform/engine/core/component.h"

namespace corvane {

class LabelEmojiImage;
class Sprite;
class Template;

// The emoji panel's categories.
NAMED_ENUM(Category, uint8_t, All, People, Places, Nature, Objects, Symbols, Customize);

// One emoji: its frames in display order (one frame is a still picture).
struct Emoji {
    std::string shortCode;
    // UTF-8 of the UTF-16 text exactly as the pattern matches it, such as a surrogate pair or a digit and U+20E3.
    std::string unicode;
    int index = 0;
    Category category = Category::People;
    std::vector<Shared<Sprite>> sprites;
};

// One emoji as the database's template writes it: a child object of the database, in the list's order.
//
//     <EmojiRecord shortCode="sun" unicode="&#x2600;" category="Nature" sprites="Emoji_Sun_0|Emoji_Sun_1"/>
class EmojiRecord : public Component {
public:
    static void Describe(Binder<EmojiRecord>& b);
    std::string shortCode;
    std::string unicode;
    int index = 0;
    Category category = Category::People;
    std::vector<Shared<Sprite>> sprites;
};

class EmojiDB : public Component {
public:
    static void Describe(Binder<EmojiDB>& b);
    static constexpr std::string_view kTemplate = "Prefabs/EmojisDB";
    static constexpr int DefaultEmojiImageSize = 34;

    // The database, loaded first when there is none; none when the load failed, for the rest of the run.
    static EmojiDB* Instance();
    // Loads the database template unless a load was tried already.
    static void Init();
    // A new run of the program begins: its first use loads the database again.
    static void Forget();

    // The picture that labels lay over their text.
    Shared<Template> emojiImage2;
    // Wraps placeholders in size markup and keeps the picture's own size; chat text has markup off, so it stays off.
    bool emojiNativeSize = false;
    // In authored order.
    std::vector<std::shared_ptr<const Emoji>> emojis;
    // Free label pictures, taken first in, first out.
    std::vector<Ref<LabelEmojiImage>> labelEmotionsCache;

    bool IsEmoji(std::string_view unicode) const { return emojiUnicodeMap.contains(unicode); }
    std::shared_ptr<const Emoji> GetEmoji(std::string_view unicode) const;
    std::shared_ptr<const Emoji> GetEmojiByShortCode(std::string_view shortCode) const;
    // Hands a hidden picture of the emoji to `callback` two frames later.
    void GetEmojiImage2(std::string unicode, Callback<void(Ref<LabelEmojiImage>)> callback);

    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitDB();
    Routine DeliverImage(std::string unicode, Callback<void(Ref<LabelEmojiImage>)> callback);

    std::map<std::string, std::shared_ptr<const Emoji>, std::less<>> emojiUnicodeMap;
    std::map<std::string, std::shared_ptr<const Emoji>, std::less<>> emojiShortCodeMap;
};

}  // namespace corvane
