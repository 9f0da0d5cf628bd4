// The lodging panel: gift mode carried to every character, and the story announcements on coming back from a story.
#include "client/app/event_messages.h"
#include "client/datastore/client_records.h"
#include "client/lodging/lodging_character_pick.h"
#include "client/lodging/lodging_fixture.h"
#include "client/lodging/lodging_markers.h"
#include "client/lodging/panel_lodgin.h"
#include "client/tables/model/story_rows.h"
#include "client/world/panel_squad_select.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

// The panel is fetched once, when the fixture is built, so it belongs to the scene LodgingScene
// has set up. A test that loads the scene again has to look up the new panel itself.
class LodgingPanel : public LodgingScene {
protected:
    Ref<Panel_Lodgin> panel = lodging->Panel();

    static Shared<ClientItemInfo> Item(std::string key) {
        auto item = MakeShared<ClientItemInfo>();
        item->ItemKeyString = std::move(key);
        item->StackCount = 1;
        return item;
    }
    std::vector<uint64_t> Lit() const {
        std::vector<uint64_t> lit;
        // The order of this list is the order of the result, so ElementsAre can compare it
        // whatever order the characters were lit in.
        for (const uint64_t pc : {kWren, kRook, kDodo, kPipit}) {
            if (Walker(pc)->IsBlinking()) lit.push_back(pc);
        }
        return lit;
    }
};

TEST_F(LodgingPanel, AGiftLightsUpThoseWhoCanTakeItUntilItIsSent) {
    panel->OnGiftChosen(Item("Consumable_Cocoa"));
    EXPECT_THAT(Lit(), testing::ElementsAre(kWren, kRook, kPipit)) << "a favour gift, for all but the robot";
    EXPECT_TRUE(Walker(kPipit)->CharacterPick()->FavorLabel());
    // The label exists as soon as the gift is chosen, but its text is read after a frame has run.
    Step();
    EXPECT_EQ(Walker(kPipit)->CharacterPick()->FavorLabel()->_lblFavorPoint->Text(), "99");
    Shot("lodging_gift");

    // The second gift is chosen while the first is still on offer, with no cancel in between, so
    // choosing has to replace the earlier item.
    panel->OnGiftChosen(Item("Consumable_Skin_WrenLantern"));
    EXPECT_THAT(Lit(), testing::Contains(kWren)) << "the coat is Wren's, who lacks it";
    Walker(kRook)->CharacterPick()->OnPick();
    Step();
    EXPECT_FALSE(panel->SendGiftPc()) << "Rook cannot wear it: a tap does nothing";
    Walker(kWren)->CharacterPick()->OnPick();
    // No frame runs between Wren's tap and this check, so the tap has to set the recipient at
    // once. Rook's tap was given a frame first, so that a late choice would show as well.
    EXPECT_EQ(panel->SendGiftPc()->PCId, kWren) << "Wren's tap chose her";
    EXPECT_EQ(panel->SendGiftAmount(), 1);

    Reply<W2C_GIFT>(R"({"ErrorCode":0,"TargetPCID":1,"RewardInfo":{}})");
    Step();
    EXPECT_FALSE(panel->ItemInfoGift);
    EXPECT_TRUE(Lit().empty()) << "a gift sent ends gift mode for everyone";
    EXPECT_FALSE(Walker(kWren)->CharacterPick()->GiftOnOffer());
    EXPECT_TRUE(panel->_goSendGiftResult->IsActiveSelf());
}

TEST_F(LodgingPanel, ACancelledPreviewBringsGiftModeBackAndTheCancelButtonEndsIt) {
    panel->OnGiftChosen(Item("Consumable_MusicBox"));
    panel->OnGiftPreviewClosed(true);
    EXPECT_THAT(Lit(), testing::ElementsAre(kWren, kRook, kPipit));
    EXPECT_TRUE(panel->_goGift->IsActiveSelf());
    panel->OnBtnGiftCancel();
    EXPECT_TRUE(Lit().empty());
    EXPECT_FALSE(panel->_goGift->IsActiveSelf());
}

TEST_F(LodgingPanel, AFullFavourTakesNoMoreFavourGifts) {
    store->GetMyPCClient(kWren)->FavorPoint = 10000;
    panel->OnGiftChosen(Item("Consumable_Cocoa"));
    Walker(kWren)->CharacterPick()->OnPick();
    Step();
    EXPECT_FALSE(panel->SendGiftPc());
    // Exactly one text: the refused tap answers the player once, and choosing the gift has not
    // already made her speak.
    EXPECT_EQ(Walker(kWren)->FloatingText()->Count(), 1u) << "it says its favour is full";
}

TEST_F(LodgingPanel, AStoryThatOpensAStageOffersItWhenItsBannerCloses) {
    auto story = MakeShared<Table_PCStory>();
    story->StoryFileCategoryNo = 2;
    story->StoryFileName = "The Door That Flew";
    story->DgStageOpen = "Ch01Stage02";
    // The arriving scene finds its announcements in GameManager, so both fields are filled before
    // the load. They share one story record.
    GameManager::Instance()->CurrentPCStory = story;
    GameManager::Instance()->StoryComplete.push_back(story);
    Scenes::Load("Scene_Lodging");
    RunFor(0.5f);
    const Ref<Panel_Lodgin> arrived = Object::FindComponent<Scene_Lodging>()->Panel();
    ASSERT_TRUE(arrived->_goStoryTitle[0]->IsActiveSelf());
    EXPECT_EQ(arrived->_lblStoryTitle[0]->Text(), "Story 2: The Door That Flew");

    arrived->OnBtnPopUpStory();
    RunFor(0.5f);
    EXPECT_FALSE(arrived->_goStoryTitle[0]->IsActiveSelf());
    EXPECT_TRUE(arrived->_goStage->IsActiveSelf()) << "the stage is offered";
    EXPECT_FALSE(arrived->_goStoryTitle[2]->IsActiveSelf()) << "and the announcements stop there";
    // Closing the banner uses up the current story.
    EXPECT_FALSE(GameManager::Instance()->CurrentPCStory);
    arrived->OnBtnRightNowStartStage();
    Step();
    EXPECT_TRUE(Object::FindComponent<Panel_SquadSelect>());
    // The completed list belongs to GameManager and not to the scene, so the test empties what it
    // put there.
    GameManager::Instance()->StoryComplete.clear();
}

}  // namespace
}  // namespace corvane
