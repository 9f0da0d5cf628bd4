/*
 * Edits a line of text held as UTF-8, with the caret counted in code points, so each edit decodes
 * the text, changes it and encodes it again. While the field is selected, Update passes typed text
 * to Insert, and OnKey moves the caret or erases. Changes of the text go through ShowValue, which
 * picks between placeholder, hidden marks, emoji text and plain text, and ends by placing the
 * caret. The functions that show and read emoji are shared by all fields; until they are
 * installed, the plain label is used.
 */
#include "platform/widgets/controls/text_input.h"

#include "platform/base/utf.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr float kBlinkSeconds = 0.5f;
constexpr float kCaretWidth = 3;
constexpr char32_t kHiddenCharacter = 0x2022;

TextInput::EmojiText& InstalledEmojiText() {
    static TextInput::EmojiText emojiText;
    return emojiText;
}

// With Emoji off, Accepts drops these codes from typing in the Standard and Password kinds.
bool IsPictograph(char32_t code) {
    return code >= 0x1f000 || (code >= 0x2600 && code <= 0x27bf) || code == 0xfe0f || code == 0x200d;
}

}  // namespace

REGISTER_COMPONENT(TextInput);

void TextInput::InstallEmojiText(EmojiText emojiText) {
    InstalledEmojiText() = std::move(emojiText);
}

void TextInput::Describe(Binder<TextInput>& b) {
    b.Optional("label", &TextInput::Shown).Field("placeholder", &TextInput::Placeholder);
    b.Field("placeholderColor", &TextInput::PlaceholderColor).Field("maxLength", &TextInput::MaxLength);
    b.Field("kind", &TextInput::Kind).Field("multiline", &TextInput::Multiline).Field("emoji", &TextInput::Emoji);
    b.Field("caretColor", &TextInput::CaretColor).Property("value", &TextInput::SetValueProperty);
    b.Field("change", &TextInput::Change).Field("submit", &TextInput::Submit);
}

void TextInput::OnCreate() {
    if (!Shown) Shown = GetObject()->GetInChildren<Label>(Search::All);
    // Must come before ShowValue below, which may tint the label with the placeholder's colour;
    // this one is put back whenever a value is shown.
    if (Shown) _textColor = Shown->GetColor();
    // A child of the label, so that the point from CaretPoint can serve as its local position.
    const Ref<Object> caret = Object::Create("caret", Shown ? Shown->GetObject() : GetObject());
    const Ref<Image> bar = caret->Add<Image>();
    bar->SetColor(CaretColor);
    bar->SetDepth(Shown ? Shown->Depth() + 1 : 1);
    caret->SetActive(false);
    _caretObject = caret;
    ShowValue();
}

bool TextInput::IsSelected() const {
    return UICamera::Selected() == GetObject();
}

void TextInput::SetSelected(bool selected) {
    if (selected) return UICamera::Select(GetObject());
    // Only the field that holds the selection may clear it; otherwise disabling one field would
    // deselect another.
    if (IsSelected()) UICamera::Select(nullptr);
}

// Text set here is cut to length but does not pass through Accepts, which filters typing alone.
// The comparison comes after the cut: with MaxLength 5 and "abcde" held, setting "abcdefg" changes
// nothing and reports nothing.
void TextInput::SetValue(std::string_view text, bool notify) {
    std::u32string codes = ToUtf32(text);
    if (MaxLength > 0 && static_cast<int>(codes.size()) > MaxLength) codes.resize(MaxLength);
    std::string value = ToUtf8(codes);
    if (value == _value) return;
    _value = std::move(value);
    _caret = static_cast<int>(codes.size());
    ShowValue();
    // Runs last, when value, caret and label agree, since a handler may read the field or set it
    // again.
    if (notify) Change();
}

bool TextInput::Accepts(char32_t code) const {
    if (code == U'\n') return Multiline;
    if (code < U' ') return false;
    switch (Kind) {
        case InputKind::Integer: return (code >= U'0' && code <= U'9') || code == U'-';
        case InputKind::Decimal: return (code >= U'0' && code <= U'9') || code == U'-' || code == U'.';
        case InputKind::Digits: return code >= U'0' && code <= U'9';
        default: return Emoji || !IsPictograph(code);
    }
}

// Puts the accepted characters in at the caret one by one, skipping the rest, and reports once for
// the whole text. With MaxLength 5, "abcd" and the caret at 2, typing "xy" gives "abxcd" and the
// caret at 3.
void TextInput::Insert(std::string_view typed) {
    std::u32string codes = ToUtf32(_value);
    bool changed = false;
    for (const char32_t code : ToUtf32(typed)) {
        if (!Accepts(code) || (MaxLength > 0 && static_cast<int>(codes.size()) >= MaxLength)) continue;
        codes.insert(codes.begin() + _caret++, code);
        changed = true;
    }
    if (!changed) return;
    _value = ToUtf8(codes);
    ShowValue();
    Change();
}

void TextInput::OnKey(Key key) {
    std::u32string codes = ToUtf32(_value);
    const int length = static_cast<int>(codes.size());
    switch (key) {
        case Key::Left: _caret = std::max(_caret - 1, 0); break;
        case Key::Right: _caret = std::min(_caret + 1, length); break;
        case Key::Home: _caret = 0; break;
        case Key::End: _caret = length; break;
        case Key::Enter:
            if (Multiline) return Insert("\n");
            Submit();
            return;
        case Key::Backspace:
        case Key::Delete: {
            // Backspace takes the character before the caret and Delete the one after it. With the
            // caret at 3, Backspace erases index 2 and leaves the caret there, while Delete erases
            // index 3 and the caret stays. Backspace at the start gives -1 and Delete at the end
            // gives `length`, and both leave without a report.
            const int at = key == Key::Backspace ? _caret - 1 : _caret;
            if (at < 0 || at >= length) return;
            codes.erase(codes.begin() + at);
            _caret = at;
            _value = ToUtf8(codes);
            ShowValue();
            Change();
            return;
        }
        default: return;
    }
    // Restarts the blink in its visible half, so that the caret can be seen while it moves.
    _blink = 0;
    PlaceCaret();
}

void TextInput::SetPlaceholder(std::string text) {
    Placeholder = std::move(text);
    ShowValue();
}

void TextInput::SetEmoji(bool emoji) {
    if (Emoji == emoji) return;
    // Has to run while the mode is still on: once Emoji is false, ShowValue no longer calls the
    // emoji text.
    if (Emoji && Shown && InstalledEmojiText().show) InstalledEmojiText().show(Shown, "");
    Emoji = emoji;
    // Before its creation the field has not yet taken its label's colour, which showing would change.
    if (_caretObject) ShowValue();
}

// Selecting puts the caret at the end of the text. On leaving, the message is read back before
// ShowValue, which draws from `_value`.
void TextInput::OnSelect(bool selected) {
    _blink = 0;
    if (selected) _caret = static_cast<int>(ToUtf32(_value).size());
    // The message with its emoji, as the emoji text holds it, not the label's text with its blanks.
    const EmojiText& emojiText = InstalledEmojiText();
    if (!selected && Emoji && Shown && emojiText.read) _value = emojiText.read(Shown);
    ShowValue();
}

void TextInput::ShowValue() {
    if (!Shown) return;
    // A selected field without text does not count as empty here, so the placeholder gives way to
    // a blank label as soon as the field is selected.
    const bool empty = _value.empty() && !IsSelected();
    const EmojiText& emojiText = InstalledEmojiText();
    const bool drawsEmoji = Emoji && Kind != InputKind::Password && emojiText.show;
    if (drawsEmoji) emojiText.show(Shown, empty ? "" : _value);
    if (empty) {
        Shown->SetPlainText(Localization::Resolve(Placeholder));
        Shown->SetColor(PlaceholderColor);
    } else if (drawsEmoji && !_value.empty()) {
        Shown->SetColor(_textColor);
    } else {
        // One mark for each code point, not each byte, so that the caret's index fits the hidden
        // text as well.
        const std::u32string hidden(ToUtf32(_value).size(), kHiddenCharacter);
        Shown->SetPlainText(Kind == InputKind::Password ? ToUtf8(hidden) : _value);
        Shown->SetColor(_textColor);
    }
    PlaceCaret();
}

void TextInput::PlaceCaret() {
    if (!_caretObject || !Shown) return;
    // The caret shows for the first half second of each second: at a `_blink` of 1.2 the remainder
    // is 0.2 and it shows, at 1.7 it is 0.7 and it does not.
    const bool shows = IsSelected() && std::fmod(_blink, 2 * kBlinkSeconds) < kBlinkSeconds;
    _caretObject->SetActive(shows);
    if (!shows) return;
    const Vec2 point = Shown->CaretPoint(_caret);
    _caretObject->SetLocalPosition({point, 0});
    _caretObject->Get<Image>()->SetSize({kCaretWidth, Shown->FinalFontSize() * 1.1f});
}

void TextInput::Update() {
    if (!IsSelected()) return;
    const float before = _blink;
    _blink += Time::RealDelta();
    if (const std::string& typed = Input::TypedText(); !typed.empty()) {
        _blink = 0;
        Insert(typed);
    }
    // The caret is placed again only when the blink crosses a half second, as from 0.49 to 0.51,
    // or has just restarted, not on every frame.
    if (std::floor(before / kBlinkSeconds) != std::floor(_blink / kBlinkSeconds) || _blink == 0) PlaceCaret();
}

void TextInput::OnDisable() {
    SetSelected(false);
    if (_caretObject) _caretObject->SetActive(false);
}

}  // namespace corvane
