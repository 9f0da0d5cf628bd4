// The location title shown as a stage begins. This header holds what the battle flow asks of it; the HUD's owner
// implements it.
#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace corvane {

class UIBGtitle : public Component {
public:
    virtual void SetLocationText(const std::string& stageText, const std::string& chapterText) = 0;
};

}  // namespace corvane
