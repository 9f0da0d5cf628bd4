// The small components that effect objects and creature models carry for the animator.
#include "client/battle/presentation/buff_self_effect.h"
#include "client/battle/presentation/fx_param.h"
#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(FxParam);
REGISTER_COMPONENT(BuffSelfEffect);

void FxParam::Describe(Binder<FxParam>& b) {
    b.FIELD(hitEffet).FIELD(scale);
}

void BuffSelfEffect::Describe(Binder<BuffSelfEffect>& b) {
    b.FIELD(index);
}

}  // namespace corvane
