/*
 * Switches every mark off and then at most one on, with the class number as index, so the marks
 * must stand in class-number order.
 */
#include "client/inventory/char_type_go.h"

namespace corvane {

REGISTER_COMPONENT(CharTypeGo);

void CharTypeGo::Describe(Binder<CharTypeGo>& b) {
    b.FIELD(_goType);
}

void CharTypeGo::HideAll() {
    for (const Ref<Object>& mark : _goType) mark->SetActive(false);
}

void CharTypeGo::ShowClass(int actorClassType) {
    HideAll();
    if (actorClassType >= 0 && static_cast<size_t>(actorClassType) < _goType.size())
        _goType[actorClassType]->SetActive(true);
}

}  // namespace corvane
