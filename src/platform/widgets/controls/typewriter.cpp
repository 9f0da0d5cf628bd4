/*
 * Reveals a label's characters by raising its VisibleCharacters from zero. Update turns elapsed
 * time into a budget of characters, spends one for each character shown and goes into debt after a
 * sentence. Restart resets this state, and Finish ends it both when the text runs out and when
 * called from outside.
 */
#include "platform/widgets/controls/typewriter.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"

namespace corvane {
namespace {

bool EndsSentence(char32_t code) {
    return code == U'.' || code == U'!' || code == U'?' || code == U'\n' || code == 0x3002;
}

}  // namespace

REGISTER_COMPONENT(Typewriter);

void Typewriter::Describe(Binder<Typewriter>& b) {
    b.Field("charactersPerSecond", &Typewriter::CharactersPerSecond).Field("sentencePause", &Typewriter::SentencePause);
    b.Field("unscaled", &Typewriter::Unscaled).Field("finished", &Typewriter::Finished);
}

void Typewriter::OnEnable() {
    _label = GetObject()->Get<Label>();
    Restart();
}

void Typewriter::Restart() {
    if (!_label) return;
    _writtenText = _label->Text();
    _shown = 0;
    _owed = 0;
    _writing = true;
    _label->VisibleCharacters = 0;
}

void Typewriter::Finish() {
    if (!_writing) return;
    // Cleared before the report, so a handler that calls Restart keeps its new run, and a second
    // Finish reports nothing.
    _writing = false;
    if (_label) _label->VisibleCharacters = -1;
    Finished();
}

void Typewriter::Update() {
    if (!_label) return;
    // A new text starts the writing again.
    if (_label->Text() != _writtenText) Restart();
    if (!_writing) return;
    const std::vector<PlacedCharacter>& characters = _label->Layout().characters;
    _owed += (Unscaled ? Time::RealDelta() : Time::Delta()) * CharactersPerSecond;
    // The pause in characters: 0.25 seconds at 30 a second is 7.5, which the budget must earn back
    // before the next character.
    const float pause = SentencePause * CharactersPerSecond;
    while (_owed >= 1 && _shown < static_cast<int>(characters.size())) {
        _owed -= 1;
        const char32_t code = characters[_shown++].code;
        if (EndsSentence(code) && _shown < static_cast<int>(characters.size())) _owed -= pause;
    }
    _label->VisibleCharacters = _shown;
    if (_shown >= static_cast<int>(characters.size())) Finish();
}

}  // namespace corvane
