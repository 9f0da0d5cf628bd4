// Lists the effect templates that a creature model uses, so that the battle can pool them before they are needed.
#pragma once

#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Template;

class CreatureFxEffect : public Component {
public:
    static void Describe(Binder<CreatureFxEffect>& b);

    const std::vector<Shared<Template>>& ListFxEffect() const { return _listFxEffect; }

private:
    std::vector<Shared<Template>> _listFxEffect;
};

}  // namespace corvane
