#include "client/battle/hud/ui_cha_select.h"

#include "platform/engine/core/binder.h"
#include "platform/widgets/core/widget.h"

namespace corvane {

REGISTER_COMPONENT(UIChaSelect);

void UIChaSelect::Describe(Binder<UIChaSelect>& b) {
    b.OPTIONAL(_collider).METHOD(OnBtnCreatureSelect);
}

void UIChaSelect::SetColliderOn(bool on) {
    if (_collider) _collider->SetEnabled(on);
}

void UIChaSelect::OnBtnCreatureSelect() {
    // Copied first: the action may offer new targets, which replace this one.
    const Callback<> select = EventSelect;
    if (select) select();
}

}  // namespace corvane
