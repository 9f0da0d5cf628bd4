/*
 * Feeds rewards to the completion popup and checks how they split: metal, power and nutrient go to
 * labels of their own, while experience, cash, characters and items become lines. Lines may be
 * added one by one before the whole reward is set, and both kinds end in one list, merged by icon
 * name.
 */
#include "client/shop/panel_quest_complete_reward.h"

#include "client/lobby/lobby_fixture.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/webapi/model/reward_records.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class QuestReward : public LobbyScene {
protected:
    QuestReward() {
        Reply<W2C_ATTENDANCE_CHECK>(R"({"ErrorCode":0,"RewardList":[]})");
        popup = ResourceManager::LoadUIPrefab(Panel_QuestCompleteReward::kTemplate)
                    ->Instantiate(FirstUIRootObject())
                    ->Get<Panel_QuestCompleteReward>();
    }
    // Returns -1 for an icon without a line, which keeps a missing line apart from one that counts
    // 0.
    int CountOf(std::string_view name) const {
        for (const ItemViewInfo& line : popup->Lines()) {
            if (line.itemName == name) return line.itemCount;
        }
        return -1;
    }

    Ref<Panel_QuestCompleteReward> popup;
};

TEST_F(QuestReward, LinesOfOneIconAreCountedTogether) {
    popup->AddItem(ItemViewInfo("ItemIcon_Cocoa", 3, false));
    popup->AddItem(ItemViewInfo("ItemIcon_Cocoa", 2, false));
    WebGiveRewardInfo reward{.AddAccountExp = 1500, .AddCash = 20, .AddMetal = 1200};
    // Two records of one character share an inventory icon, so they must end as one line counting
    // 2.
    for (int copy = 0; copy < 2; ++copy)
        reward.PCRewardList.push_back(MakeShared<PCInfo>(PCInfo{.Index = "Char_Rook_N"}));
    reward.InvenExtendList.push_back(MakeShared<InvenExtendInfo>(InvenExtendInfo{.InvenType = 1}));
    popup->SetReward(reward);
    Step();
    EXPECT_EQ(CountOf("ItemIcon_Cocoa"), 5);
    EXPECT_EQ(CountOf(Const::ACCOUNT_EXP_IMG_NAME), 1500);
    EXPECT_EQ(CountOf(Const::CASH_REWARD_ICON_NAME), 20);
    EXPECT_EQ(CountOf(store->GetTablePC("Char_Rook_N")->PCInvenIconID), 2);
    // The other items' inventory has no extension of its own to show.
    EXPECT_EQ(popup->Lines().size(), 4u);
    EXPECT_EQ(popup->_lblMetal->Text(), "1,200");
    EXPECT_EQ(popup->_lblPower->Text(), "0");
    EXPECT_FALSE(popup->_goNoEtc->IsActiveSelf());
    EXPECT_EQ(Object::FindComponents<UIQuestReward>().size(), 4u);
    RunFor(0.5f);
    Shot("quest_complete_reward");
}

TEST_F(QuestReward, ARewardOfResourcesOnlySaysThereIsNothingMore) {
    popup->SetReward(WebGiveRewardInfo{.AddNutrient = 40});
    Step();
    // Nutrient alone makes no line, so the note for an empty list is on although a reward was
    // given.
    EXPECT_TRUE(popup->_goNoEtc->IsActiveSelf());
    EXPECT_EQ(popup->_lblNutrient->Text(), "40");
}

}  // namespace
}  // namespace corvane
