// A field that the player types into, shown by a label, with a caret and a limit on its length.
//
//     <TextInput label="#2" placeholder="@chat.hint" maxLength="40" submit="#0:Panel_Chat.OnSend"/>
#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

// Digits takes 0 to 9 alone, for numbers that are names, such as an account's id.
NAMED_ENUM(InputKind, uint8_t, Standard, Integer, Decimal, Password, Digits);

class TextInput : public Component, public PointerHandler {
public:
    static void Describe(Binder<TextInput>& b);

    Ref<Label> Shown;
    // Shown, greyed, while the field is empty and not selected.
    std::string Placeholder;
    Color PlaceholderColor{0.55f, 0.6f, 0.66f, 1};
    // In characters; 0 for none.
    int MaxLength = 0;
    InputKind Kind = InputKind::Standard;
    // Enter starts a new line instead of submitting.
    bool Multiline = false;
    // For chat: pictographs count as one character each and are kept, and the text is shown through the emoji text
    // that EmojiText installs, which draws the known ones as pictures.
    bool Emoji = false;
    Color CaretColor{0.35f, 0.9f, 1, 1};
    Action Change;
    Action Submit;

    // The text as typed, without markup.
    const std::string& Value() const { return _value; }
    // Cuts it to MaxLength; reports a change unless told not to.
    void SetValue(std::string_view text, bool notify = true);
    // Changes the placeholder and shows it at once where it is showing.
    void SetPlaceholder(std::string text);
    bool IsSelected() const;
    void SetSelected(bool selected);
    // The caret's place in characters from the start.
    int Caret() const { return _caret; }
    void SetEmoji(bool emoji);

    // How emoji mode shows text on its label and reads the message back, from the layer that draws emoji.
    struct EmojiText {
        std::function<void(const Ref<Label>&, std::string_view)> show;
        std::function<std::string(const Ref<Label>&)> read;
    };
    static void InstallEmojiText(EmojiText emojiText);

    bool TakesTouches() const override { return IsRunning(); }
    bool TakesKeyboard() const override { return IsRunning(); }
    void OnClick() override { SetSelected(true); }
    void OnSelect(bool selected) override;
    void OnKey(Key key) override;
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    void Insert(std::string_view typed);
    bool Accepts(char32_t code) const;
    void ShowValue();
    void PlaceCaret();
    void SetValueProperty(std::string text) { SetValue(text, false); }

    std::string _value;
    Color _textColor;
    int _caret = 0;
    float _blink = 0;
    Ref<Object> _caretObject;
};

}  // namespace corvane
