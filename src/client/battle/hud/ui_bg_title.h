// The location title shown as a stage begins: the stage's name over its chapter's. It goes when its animation ends.
#pragma once

#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Animator;
class Label;

class UIBGtitle : public Component {
public:
    static void Describe(Binder<UIBGtitle>& b);

    Ref<Label> _lblLocation;
    Ref<Label> _lblChapter;
    Ref<Animator> _animator;

    void Start() override;
    virtual void SetLocationText(const std::string& stageText, const std::string& chapterText);

private:
    Routine DestroyAtTheEnd();
};

}  // namespace corvane
