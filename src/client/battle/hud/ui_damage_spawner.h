// Shows damage numbers over the battlefield. This header holds what the battle flow asks of it; the HUD's owner
// implements it.
#pragma once

#include <cstdint>

#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class UIDamageSpawner : public Component {
public:
    enum class FontType : int32_t { Enemy };

    // A number over `target`; `following` keeps it over the target as it moves.
    virtual void Spawn(const Ref<Object>& target, FontType font, int32_t damage, bool critical, bool following) = 0;
};

}  // namespace corvane
