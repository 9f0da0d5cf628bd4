// Writes a label's text out a character at a time, pausing after the end of a sentence.
//
//     <Typewriter charactersPerSecond="30" finished="#0:Panel_Story.OnLineShown"/>
#pragma once

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

class Typewriter : public Component {
public:
    static void Describe(Binder<Typewriter>& b);

    float CharactersPerSecond = 30;
    // Extra seconds after . ! ? and after a line break.
    float SentencePause = 0.25f;
    bool Unscaled = true;
    Action Finished;

    // Starts again from nothing with the label's current text.
    void Restart();
    // Shows the whole text at once and reports it finished.
    void Finish();
    bool IsWriting() const { return _writing; }

    void OnEnable() override;
    void Update() override;

private:
    Ref<Label> _label;
    float _owed = 0;
    int _shown = 0;
    bool _writing = false;
    std::string _writtenText;
};

}  // namespace corvane
