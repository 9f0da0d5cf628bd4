/*
 * Clears the whole cell, then shows either the full-link mark alone or the link object with at
 * most one mark per position. The state number from the rules indexes the position's marks
 * directly, so their order in _goState carries meaning.
 */
#include "client/inventory/inven_core_view.h"

#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/webapi/model/records.h"
#include "platform/engine/core/object.h"

namespace corvane {

REGISTER_COMPONENT(InvenCoreState);
REGISTER_COMPONENT(InvenCoreView);

namespace {

// A position that the character's level has not opened yet shows nothing.
constexpr int kLockedPosition = 3;

}  // namespace

void InvenCoreState::Describe(Binder<InvenCoreState>& b) {
    b.FIELD(_goState);
}

void InvenCoreView::Describe(Binder<InvenCoreView>& b) {
    b.FIELD(_goFullLink).FIELD(_goLink).OPTIONAL(_goCore);
}

void InvenCoreView::ShowCoreView(const PCInfo& character) {
    HideCoreView();
    for (const Ref<InvenCoreState>& position : _goCore) {
        for (const Ref<Object>& mark : position->_goState) mark->SetActive(false);
    }
    if (Common::GetTotalCoreValue(character) == Const::MAX_TOTAL_CORE_VALUE) {
        _goFullLink->SetActive(true);
        return;
    }
    _goLink->SetActive(true);
    const std::vector<int> states = Common::GetCoreValueState(character);
    // Stops at the shorter of the two lists, so surplus positions stay blank.
    for (size_t i = 0; i < _goCore.size() && i < states.size(); ++i) {
        const int state = states[i];
        if (state == kLockedPosition || state < 0) continue;
        const std::vector<Ref<Object>>& marks = _goCore[i]->_goState;
        // A state beyond the marks this position has leaves it blank.
        if (static_cast<size_t>(state) < marks.size()) marks[state]->SetActive(true);
    }
}

// Leaves the marks of the single positions as they are; ShowCoreView clears those itself.
void InvenCoreView::HideCoreView() {
    _goFullLink->SetActive(false);
    _goLink->SetActive(false);
}

}  // namespace corvane
