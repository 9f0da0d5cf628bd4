#include "client/battle/flow/line_data.h"

#include "client/battle/flow/grid_rules.h"
#include "platform/engine/physics/collider.h"

namespace corvane {

void LineData::OnCreate() {
    const Ref<Object>& marker = GetObject();
    marker->SetLocalEulerAngles({90, 0, 0});
    const Ref<BoxCollider> collider = marker->GetOrAdd<BoxCollider>();
    collider->Size = {collider->Size.x * 4, collider->Size.y * 4, collider->Size.z};
}

void LineData::SetLineSlot(int slot) {
    _lineSpot = slot;
    _Cell = grid::CellColumn(slot);
    _Row = grid::Row(slot);
}

}  // namespace corvane
