// The press-and-hold description of a thing shown on screen: an item, a character or a monster opens the item
// tooltip, a creature in battle its detail card. Screens give it its target through Common::AddTooltip.
#pragma once

#include <variant>

#include "client/tables/model/rows_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Creature;

using TooltipTarget = std::variant<std::monostate, Shared<Table_ItemEquip>, Shared<Table_ItemConsumable>,
                                   Shared<Table_PC>, Shared<Table_Monster>, Shared<Table_ShopDesc>, Ref<Creature>>;

class TooltipFunc : public Component, public PointerHandler {
public:
    const TooltipTarget& TargetObj() const { return _targetObj; }
    void SetTargetObj(TooltipTarget target) { _targetObj = std::move(target); }

    // Every request opens a new panel; hiding it is the panel's own business.
    void OnTooltip(bool show) override;

private:
    TooltipTarget _targetObj;
};

}  // namespace corvane
