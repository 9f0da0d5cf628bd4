/*
 * Collects a layout's children as cells, leaving out doomed ones and, unless asked for, inactive
 * ones, and sorts that list without touching the children's own order; the sorts are stable, so
 * equal cells stay in child order.
 */
#include "platform/widgets/layout/cells.h"

#include <algorithm>

namespace corvane {

Refs<Object> CellsOf(const Object& layout, bool includeInactive, CellOrder order, const CellComparison& custom) {
    Refs<Object> cells;
    for (const Ref<Object>& child : layout.Children()) {
        if (child->IsDoomed() || (!includeInactive && !child->IsActiveSelf())) continue;
        cells.push_back(child);
    }
    switch (order) {
        case CellOrder::None: break;
        case CellOrder::Alphabetic:
            std::ranges::stable_sort(cells, {}, [](const Ref<Object>& cell) { return cell->Name(); });
            break;
        case CellOrder::Horizontal:
            std::ranges::stable_sort(cells, {}, [](const Ref<Object>& cell) { return cell->LocalPosition().x; });
            break;
        case CellOrder::Vertical:
            // Descending, so a cell at y 50 comes before one at -50.
            std::ranges::stable_sort(cells, std::greater<>(),
                                     [](const Ref<Object>& cell) { return cell->LocalPosition().y; });
            break;
        case CellOrder::Custom:
            // Without a comparison the cells stay in child order.
            if (custom) std::ranges::stable_sort(cells, custom);
            break;
    }
    return cells;
}

}  // namespace corvane
