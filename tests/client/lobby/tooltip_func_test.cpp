// A press-and-hold on a thing with a description opens its card: an item opens the item tooltip, each hold a new one;
// a thing without a target opens nothing.
#include "client/ui/tooltip_func.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/lobby/lobby_fixture.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {
namespace {

TEST_F(LobbyScene, AHoldOnAnItemOpensItsTooltipEachTime) {
    const Ref<Object> icon = Object::Create("icon", FirstUIRootObject());
    // An empty target still gets a component; the hold on it simply has nothing to open.
    const Ref<TooltipFunc> tooltip = Common::AddTooltip(*icon, TooltipTarget{});
    tooltip->OnTooltip(true);
    Step();
    EXPECT_TRUE(Object::FindComponents<Panel_ItemTooltip>().empty());

    const Records<Table_ItemConsumable> items = store->GetTableItemConsumable();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(Common::AddTooltip(*icon, items.front()), tooltip) << "a second call retargets the same component";
    // The release opens nothing and each of the two holds opens a card, which makes 2. The second
    // hold neither waits for a release nor replaces the first card.
    tooltip->OnTooltip(false);
    tooltip->OnTooltip(true);
    tooltip->OnTooltip(true);
    Step();
    EXPECT_EQ(Object::FindComponents<Panel_ItemTooltip>().size(), 2u);
}

// The card ends a small margin below its detail, one line or several, and never above its header's foot: a fixed
// card once left a third of itself empty under a one-line detail.
TEST_F(LobbyScene, AnItemCardEndsJustBelowItsDetail) {
    const Ref<Object> icon = Object::Create("icon", FirstUIRootObject());
    // This is the store's own row, not a copy: the detail is rewritten in place for the card to
    // read, so the original text is kept and put back at the end.
    const Shared<Table_ItemEquip> chip = store->GetTableItemEquip().front();
    ASSERT_TRUE(chip);
    const std::string kept = chip->ItemDesc_Detail;
    // The first detail fits on one line; the second has four words of 40 letters, long enough to
    // wrap over several.
    for (const std::string& detail :
         {std::string("One line."), std::string(40, 'w') + " " + std::string(40, 'w') + " " + std::string(40, 'w') +
                                        " " + std::string(40, 'w')}) {
        chip->ItemDesc_Detail = detail;
        Common::AddTooltip(*icon, chip)->OnTooltip(true);
        RunFor(0.5f);
        const Ref<Panel_ItemTooltip> card = Object::FindComponent<Panel_ItemTooltip>();
        ASSERT_TRUE(card);
        // Screen pixels per unit of the UI's layout, so that the margins hold at any window size.
        // With 1280 pixels across 640 visible units it would be 2, and a margin of 60 units would
        // be 120 pixels.
        const float unit = static_cast<float>(Screen::Width()) / UIRoot::Of(*card->GetObject())->VisibleSize().x;
        const Rect frame = card->_goWrapper->Get<Widget>()->ScreenRect();
        const Refs<Label> lines = card->_grid->GetObject()->GetAllInChildren<Label>();
        // Exactly one label under the grid, so its rectangle stands for the whole detail.
        ASSERT_EQ(lines.size(), 1u);
        const Rect line = lines.front()->ScreenRect();
        const Rect rule = card->_goWrapper->FindDescendant("rule")->Get<Widget>()->ScreenRect();
        // Screen y grows upwards here, so min.y is the lower edge and a smaller value lies further
        // down.
        EXPECT_LT(frame.min.y, line.min.y) << detail;
        EXPECT_LT((line.min.y - frame.min.y) / unit, 60) << detail << ": empty below the detail";
        // The lower limit on the card's height: even with one line it reaches more than 40 units
        // below the rule.
        EXPECT_LT(frame.min.y, rule.min.y - 40 * unit) << detail;
        // Removed at once, so that FindComponent in the next round can only find the new card.
        card->GetObject()->DestroyNow();
        Step();
    }
    chip->ItemDesc_Detail = kept;
}

// The card has two icon widgets, and the kind of target decides which is enabled: _sprIcon for a
// crew member, _txIcon for a monster. The other must be off, or both pictures would be drawn.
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
    // The crew card must be gone before the monster's opens, since the search below takes any
    // Panel_ItemTooltip it finds.
    crew->GetObject()->DestroyNow();

    const Shared<Table_Monster> skitter = store->GetTableMonster("MOB_Skitter_N");
    ASSERT_TRUE(skitter);
    // The icon still carries the crew target's component; this call points it at the monster, and
    // the release opens no card.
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
