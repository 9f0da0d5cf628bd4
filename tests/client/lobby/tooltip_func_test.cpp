// A press-and-hold on a thing with a description opens its card: an item opens the item tooltip, each hold a new one;
// a thing without a target opens nothing.
#include "client/ui/tooltip_func.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/lobby/lobby_fixture.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/widgets/controls/image.h"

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

TEST_F(LobbyScene, ACrewTooltipShowsTheCharactersListIconAndAMonsterItsTurnBarPicture) {
    const Ref<Object> icon = Object::Create("icon", FirstUIRootObject());
    const Shared<Table_PC> pc = store->GetTablePC("Char_TU_Leader_N");
    ASSERT_TRUE(pc);
    Common::AddTooltip(*icon, pc)->OnTooltip(true);
    Step();
    const Ref<Panel_ItemTooltip> crew = Object::FindComponent<Panel_ItemTooltip>();
    ASSERT_TRUE(crew);
    EXPECT_TRUE(crew->_sprIcon->IsEnabled());
    EXPECT_FALSE(crew->_txIcon->IsEnabled());
    EXPECT_TRUE(crew->_sprIcon->Art) << "from the characters' atlas";
    crew->GetObject()->DestroyNow();

    const Shared<Table_Monster> skitter = store->GetTableMonster("MOB_Skitter_N");
    ASSERT_TRUE(skitter);
    Common::AddTooltip(*icon, skitter)->OnTooltip(false);
    Common::AddTooltip(*icon, skitter)->OnTooltip(true);
    Step();
    const Ref<Panel_ItemTooltip> monster = Object::FindComponent<Panel_ItemTooltip>();
    ASSERT_TRUE(monster);
    EXPECT_FALSE(monster->_sprIcon->IsEnabled());
    EXPECT_TRUE(monster->_txIcon->IsEnabled());
}

}  // namespace
}  // namespace corvane
