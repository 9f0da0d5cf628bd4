// Favour touches and the replies that the crew answer: once per touch, in hundredths, and never for a robot.
#include "client/lodging/lodging_character_pick.h"
#include "client/lodging/lodging_fixture.h"
#include "client/lodging/lodging_markers.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

using Favour = LodgingScene;

// Gathers the text of the gain labels that exist at this moment, so an empty list means that no
// gain is being shown.
std::vector<std::string> GainLabels() {
    std::vector<std::string> shown;
    for (const Ref<UILogdingAddFovor>& label : Object::FindComponents<UILogdingAddFovor>()) {
        shown.push_back(label->_lblFavorPoint->Text());
    }
    return shown;
}

// The fixture's list holds 1 and 3, Wren and Dodo. Being listed is not enough for Dodo, and Rook
// lacks the listing.
TEST_F(Favour, OnlyThoseInTheFavourListWhoAreNoRobotsWearTheHeart) {
    EXPECT_TRUE(Walker(kWren)->FavorSelect());
    EXPECT_FALSE(Walker(kRook)->FavorSelect()) << "not in the list";
    EXPECT_FALSE(Walker(kDodo)->FavorSelect()) << "a robot, though in the list";
}

TEST_F(Favour, ATouchIsAnsweredOnceThoughTheReplyComesTwice) {
    const Ref<LodgingCharacter> wren = Walker(kWren);
    wren->CharacterPick()->OnPick();
    EXPECT_EQ(GameManager::Instance()->LodgingCharacter, wren) << "the joystick takes the one touched";
    // Wren starts at 4500, so a gain of 100 makes 4600: the label shows 100 / 100 = 1 and the
    // client's view 4600 / 100 = 46.
    const std::string reply = R"({"ErrorCode":0,"TargetPCID":1,"CurrentFavorPoint":4600,"Offset":100})";
    Reply<W2C_GIVE_FAVORPOINT>(reply);
    // The first reply has answered the touch, so this one finds none open and must not add a
    // second label.
    Reply<W2C_GIVE_FAVORPOINT>(reply);
    Step();
    EXPECT_THAT(GainLabels(), testing::ElementsAre("+1"));
    EXPECT_FALSE(wren->FavorSelect());
    EXPECT_EQ(store->GetMyPCClient(kWren)->ViewFavorPoint(), 46u) << "favour travels in hundredths";
    // An answered touch takes Wren off the list, while Dodo stays on it, robot or not.
    EXPECT_THAT(store->GetFavorPCList(), testing::ElementsAre(kDodo));
    Shot("lodging_favour");

    // Touched again, it is out of the list: no request, so a stray reply shows nothing.
    wren->CharacterPick()->OnPick();
    Reply<W2C_GIVE_FAVORPOINT>(reply);
    Step();
    // The one label is still the first touch's.
    EXPECT_EQ(GainLabels().size(), 1u);
}

TEST_F(Favour, AReplyForAnotherOrWithAnErrorChangesNothing) {
    // The touch leaves a request open for Wren, so each reply below is turned down for its own
    // fault: the first names Rook, the second names Wren but carries an error.
    Walker(kWren)->CharacterPick()->OnPick();
    Reply<W2C_GIVE_FAVORPOINT>(R"({"ErrorCode":0,"TargetPCID":2,"CurrentFavorPoint":1100})");
    Reply<W2C_GIVE_FAVORPOINT>(R"({"ErrorCode":104,"TargetPCID":1})");
    Step();
    EXPECT_TRUE(GainLabels().empty());
    // Wren keeps the heart, as the touch has not been used up.
    EXPECT_TRUE(Walker(kWren)->FavorSelect());
}

TEST_F(Favour, AGiftShowsTheReceiversShareOfTheFavourListInWholePoints) {
    // A gift's reply needs no touch before it. The receiver's entries are added up before the
    // division: 250 + 60 = 310 gives 3, whereas dividing each one first would give 2 + 0.
    Reply<W2C_GIFT>(
        R"({"ErrorCode":0,"TargetPCID":2,"RewardInfo":{"FavorRewardList":[)"
        R"({"PCID":2,"GiveFavorPoint":250},{"PCID":1,"GiveFavorPoint":300},{"PCID":2,"GiveFavorPoint":60}]}})");
    Step();
    EXPECT_THAT(GainLabels(), testing::ElementsAre("+3")) << "(250 + 60) / 100, Wren's share left out";
    Reply<W2C_GIFT>(R"({"ErrorCode":0,"TargetPCID":2,"RewardInfo":{}})");
    Step();
    // The label counted here is the first gift's.
    EXPECT_EQ(GainLabels().size(), 1u) << "no favour list, no label";
}

TEST_F(Favour, ANewSkinReloadsTheModelOnceThoughTheReplyComesTwice) {
    const Ref<LodgingCharacter> wren = Walker(kWren);
    const std::string reply = R"({"ErrorCode":0,"ApplyPCID":1,"ApplySkinKeyString":"Skin_TU_Leader_NS1"})";
    Reply<W2C_SET_SKIN>(reply);
    // The model is replaced over some frames, so the new one is looked up only after a short run.
    RunFor(0.2f);
    const Ref<Object> dressed = wren->CharacterPick()->GetObject();
    EXPECT_EQ(dressed->Name(), "Model_TU_Leader_NS1(Clone)");
    EXPECT_TRUE(wren->FavorSelect()) << "its markers come back with the new model";
    Reply<W2C_SET_SKIN>(reply);
    RunFor(0.2f);
    // A Ref to a destroyed object tests false, so this shows that the model survived the repeated
    // reply; the next line shows that the character still wears that very object.
    EXPECT_TRUE(dressed) << "the same skin again loads nothing";
    EXPECT_EQ(wren->CharacterPick()->GetObject(), dressed);
}

}  // namespace
}  // namespace corvane
