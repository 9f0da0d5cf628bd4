/*
 * Flips the shared direction by negating it through a reference, so 1 turns to -1, which hides the
 * mark.
 */
#include "client/ui/sort_order.h"

#include "client/app/game_manager.h"
#include "client/ui/reuse_grid.h"
#include "platform/engine/core/object.h"

namespace corvane {

void FlipSortOrder(UIReuseGrid& grid, Object& directionMark) {
    int& order = GameManager::Instance()->InvertSort;
    order = -order;
    grid.SetRepositionNow();
    directionMark.SetActive(order != -1);
}

}  // namespace corvane
