// A press-and-hold on a thing with a description opens its card: an item opens the item tooltip, each hold a new one;
// a thing without a target opens nothing.
#include "client/ui/tooltip_func.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/lobby/lobby_fixture.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"

namespace corvane {
namespace {

TEST_F(LobbyScene, AHoldOnAnItemOpensItsTooltipEachTime) {
    const Ref<Object> icon = Object::Create("icon", FirstUIRootObject());
    const Ref<TooltipFunc> tooltip = Common::AddTooltip(*icon, TooltipTarget{});
    tooltip->OnTooltip(true);
    Step();
    EXPECT_TRUE(Object::FindComponents<Panel_ItemTooltip>().empty());

    const Records<Table_ItemConsumable> items = store->GetTableItemConsumable();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(Common::AddTooltip(*icon, items.front()), tooltip) << "a second call retargets the same component";
    tooltip->OnTooltip(false);
    tooltip->OnTooltip(true);
    tooltip->OnTooltip(true);
    Step();
    EXPECT_EQ(Object::FindComponents<Panel_ItemTooltip>().size(), 2u);
}

}  // namespace
}  // namespace corvane
