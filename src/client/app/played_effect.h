// Removes its object once the effect on it has played: when none of its particle systems plays any more, and at
// the latest after `Lifetime` seconds of real time.
#pragma once

#include "platform/engine/core/component.h"

namespace corvane {

class PlayedEffect : public Component {
public:
    static void Describe(Binder<PlayedEffect>& b);

    float Lifetime = 2;

    void Start() override;
    void Update() override;

private:
    double _endsAt = 0;
};

}  // namespace corvane
