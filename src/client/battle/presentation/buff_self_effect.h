// Marks a group of effect objects on a creature model that a buff shows while it lasts: the object's children are the
// group, and `index` is the Key of the client buff-effect row whose buff shows them. The creature animator collects
// these when it is created.
#pragma once

#include <string>

#include "platform/engine/core/component.h"

namespace corvane {

class BuffSelfEffect : public Component {
public:
    static void Describe(Binder<BuffSelfEffect>& b);

    std::string index;
};

}  // namespace corvane
