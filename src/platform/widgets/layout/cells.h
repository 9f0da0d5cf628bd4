// The children that a layout places, in the order in which it places them.
#pragma once

#include <functional>

#include "platform/engine/core/object.h"

namespace corvane {

// Alphabetic by name, Horizontal from left to right, Vertical from top to bottom, Custom by the layout's own order.
NAMED_ENUM(CellOrder, uint8_t, None, Alphabetic, Horizontal, Vertical, Custom);

using CellComparison = std::function<bool(const Ref<Object>&, const Ref<Object>&)>;

// Leaves out children about to be destroyed, and inactive ones unless `includeInactive`.
Refs<Object> CellsOf(const Object& layout, bool includeInactive, CellOrder order, const CellComparison& custom = {});

}  // namespace corvane
