// Rows in, nodes out: which nodes a dialog-script row makes, in which order, and what they carry.
#include "client/story/story_builder.h"

#include "client/story/actor_nodes.h"
#include "client/story/background_nodes.h"
#include "client/story/effect_nodes.h"
#include "client/story/node.h"
#include "client/story/text_nodes.h"
#include "client/tables/model/story_rows.h"
#include "engine_test.h"

namespace corvane {
namespace {

using Names = std::vector<std::string>;

// Each test gets an empty conversation and a fresh builder. CreateNode hangs the nodes it makes
// below the conversation, and the helpers read them back from there in list order. The builder
// remembers things from one row to the next, such as the last background it made, so a test about
// several rows sends them through the same builder in script order.
class Builder : public EngineTest {
protected:
    // Sets the key and the jump only. Such a row has no content and makes no node, so whatever
    // turns up in a test comes from the fields that test fills in.
    static Table_DialogScript RowOf(std::string key, std::string next = "") {
        Table_DialogScript row;
        row.Key = std::move(key);
        row.NextDialogScript = std::move(next);
        return row;
    }
    // The names of the nodes made so far, in list order.
    Names Made() const {
        Names names;
        for (const Ref<Node>& node : conversation->GetAllInChildren<Node>(Search::All)) {
            names.push_back(node->GetObject()->Name());
        }
        return names;
    }
    // The index counts all nodes of the conversation, not just those of type T:
    // Nth<EnterActorNode>(3) is the fourth node, which happens to be the second actor entering. An
    // index past the end throws from at() and fails the test.
    template <class T>
    Ref<T> Nth(int index) const {
        return conversation->GetAllInChildren<Node>(Search::All).at(index)->GetObject()->Get<T>();
    }

    Ref<Object> conversation = Object::Create("Conversation");
    StoryBuilder builder;
};

TEST_F(Builder, ARowMakesItsNodesInTheFixedOrderAndOnlyTheLastCarriesItsJump) {
    // The fields are not set in the order of the nodes they make. The order expected below is the
    // builder's own: background, entrances, face, still image, lighting, line, exits, screen
    // effect.
    Table_DialogScript row = RowOf("r1", "r2");
    row.BG_ImageName = "NovelBG_Harbour";
    row.BG_Name = "Saltglass Harbour";
    row.Char_ImageName_L = "Portrait_TU_Leader_N";
    row.Char_Name_L = "Wren";
    row.Char_AppearEffect_L = static_cast<int32_t>(APPEAR_EFFECT::POPINFROMLEFT);
    row.Char_ImageName_C = "Portrait_Rook_N";
    row.Char_Name_C = "Rook";
    row.Char_AppearEffect_C = static_cast<int32_t>(APPEAR_EFFECT::FADEIN);
    row.Char_ImageVarName_C = "Face_Rook_N_Smile";
    row.Add_ImageName = "Still_Lamp";
    // Speaker 2 is the centre side, so the line below carries Rook's name and the centre position.
    row.Dialog_Speaker = 2;
    row.Script = "Lamps on.";
    row.Char_ImageName_R = "Portrait_TU_Wingmate_N";
    row.Char_Name_R = "Kestrel";
    // With an off effect and no appear effect, the right side only exits, and does so after the
    // line. It gets no lighting node either: the list has activeL and activeC alone.
    row.Char_OffEffect_R = static_cast<int32_t>(OFF_EFFECT::POPOUTFROMRIGHT);
    row.Screen_Effect = static_cast<int32_t>(SCREEN_EFFECT::CAM_SHAKE);
    const Ref<Node> last = builder.CreateNode(conversation, row);

    EXPECT_EQ(Made(), (Names{"Set Background", "BgNameNode", "Enter Actor", "Enter Actor", "Change ActorFace",
                             "StaticImageNode", "ActivationActorNode(activeL)", "ActivationActorNode(activeC)",
                             "DialogueNode", "Exit Actor", "CamEffectNode"}));
    // The left actor enters with the centre one and does not hold the row; the centre one does.
    EXPECT_TRUE(Nth<EnterActorNode>(2)->nowFinish);
    EXPECT_FALSE(Nth<EnterActorNode>(3)->nowFinish);
    EXPECT_EQ(Nth<DialogueNode>(8)->speaker_title, "Rook");
    EXPECT_EQ(Nth<DialogueNode>(8)->position, Actor_Positions::CENTER);
    EXPECT_EQ(Nth<StaticImageNode>(5)->image_action, StaticImageAction::create_image);
    EXPECT_EQ(last->NextKey, "r2");
    // Eleven nodes are made. The first ten lead on to the node after them, and only the one at
    // index 10 holds "r2"; a jump on an earlier node would skip the rest of the row.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Nth<Node>(i)->NextKey, Node::kFollowing);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Nth<Node>(i)->key, "r1");
}

TEST_F(Builder, ABackgroundIsMadeOnlyWhenItDiffersFromTheLastOneMade) {
    // An empty image neither makes a background nor makes the builder forget the last one: row 3
    // names the harbour again after the empty row 2 and still adds nothing. Only rows 0 and 4 make
    // one.
    const char* images[] = {"NovelBG_Harbour", "NovelBG_Harbour", "", "NovelBG_Harbour", "NovelBG_Lighthouse"};
    int row = 0;
    for (const char* image : images) {
        Table_DialogScript script = RowOf("r" + std::to_string(row++));
        script.BG_ImageName = image;
        // The line gives each row one DialogueNode, which marks in the list where the row stands.
        script.Script = "...";
        builder.CreateNode(conversation, script);
    }
    EXPECT_EQ(Made(), (Names{"Set Background", "DialogueNode", "DialogueNode", "DialogueNode", "DialogueNode",
                             "Set Background", "DialogueNode"}));
}

TEST_F(Builder, ARowWithoutContentLeavesNoTraceAndTheRowBeforeKeepsItsJump) {
    Table_DialogScript first = RowOf("r1", "r3");
    first.Script = "One.";
    builder.CreateNode(conversation, first);
    // A row without content gives back null. Its "r9" must not reach the node of r1, which keeps
    // "r3".
    EXPECT_FALSE(builder.CreateNode(conversation, RowOf("r2", "r9")));
    EXPECT_EQ(Made(), Names{"DialogueNode"});
    EXPECT_EQ(Nth<Node>(0)->NextKey, "r3");
}

TEST_F(Builder, AStayingActorIsLitAndALeavingOneExits) {
    // None of the three sides has an appear effect, so naming an actor and an image makes no Enter
    // Actor here.
    Table_DialogScript row = RowOf("r1");
    row.Char_ImageName_L = "Portrait_TU_Leader_N";
    row.Char_Name_L = "Wren";
    row.Char_SCGActivation_L = static_cast<int32_t>(SCG_ACTIVATION::ACTIVATION);
    row.Char_ImageName_C = "Portrait_Rook_N";
    row.Char_Name_C = "Rook";
    row.Char_OffEffect_C = static_cast<int32_t>(OFF_EFFECT::FADEOUT);
    row.Char_ImageName_R = "Portrait_Pipit_N";
    row.Char_Name_R = "Pipit";
    row.Char_OffEffect_R = static_cast<int32_t>(OFF_EFFECT::DISAPPEAR);
    builder.CreateNode(conversation, row);
    EXPECT_EQ(Made(), (Names{"ActivationActorNode(activeL)", "Exit Actor", "Exit Actor"}));
    EXPECT_EQ(Nth<ActivationActorNode>(0)->activation, SCG_ACTIVATION::ACTIVATION);
    // The right one leaves with the centre one; only the last of them holds the row.
    EXPECT_EQ(Nth<ExitActorNode>(1)->exitPosition, Actor_Positions::RIGHT);
    EXPECT_TRUE(Nth<ExitActorNode>(1)->nowFinish);
    EXPECT_FALSE(Nth<ExitActorNode>(2)->nowFinish);
}

TEST_F(Builder, TheNamingChoiceIsFollowedByTheNameInputAndAChoiceComesAfterTheLine) {
    Table_DialogScript row = RowOf("r1", "r2");
    row.Script = "What should we call you?";
    // This one choice text makes two nodes, the choice and the name input after it. The input is
    // then the last node of the row and so the one that carries the jump to "r2".
    row.SelectionIndex = {std::string(StoryBuilder::kNamingChoice)};
    builder.CreateNode(conversation, row);
    EXPECT_EQ(Made(), (Names{"DialogueNode", "NovelChoiceNode", "Perform Actions"}));
    // Without a store nobody is named yet: the choice shows.
    EXPECT_FALSE(Nth<NovelChoiceNode>(1)->DirectFinish);
    EXPECT_EQ(Nth<Node>(2)->NextKey, "r2");

    Table_DialogScript branch = RowOf("r2");
    branch.SelectionIndex = {"Go left", "Go right"};
    branch.SelectionIndex_Next = {"left", "right"};
    builder.CreateNode(conversation, branch);
    // The branch row has no line and adds a single node to the three before it, so its choice
    // stands at index 3. Its destinations keep the order of SelectionIndex_Next.
    EXPECT_EQ(Made().size(), 4u);
    EXPECT_EQ(Nth<NovelChoiceNode>(3)->choiceDest, (Names{"left", "right"}));
}

TEST_F(Builder, AStillImageWithAnOffEffectIsRemovedAndAFadeOutCoversTheScreen) {
    // The same image field creates a still image when there is no off effect. With one, the node
    // deletes, and the name goes to image_to_delete.
    Table_DialogScript row = RowOf("r1");
    row.Add_ImageName = "Still_Lamp";
    row.Add_OffEffect = static_cast<int32_t>(OFF_EFFECT::DISAPPEAR);
    row.Screen_Effect = static_cast<int32_t>(SCREEN_EFFECT::FADE_OUT);
    builder.CreateNode(conversation, row);
    EXPECT_EQ(Made(), (Names{"StaticImageNode", "CamEffectNode"}));
    EXPECT_EQ(Nth<StaticImageNode>(0)->image_action, StaticImageAction::delete_image);
    EXPECT_EQ(Nth<StaticImageNode>(0)->image_to_delete, "Still_Lamp");
    EXPECT_EQ(Nth<CamEffectNode>(1)->ScreenEffect, SCREEN_EFFECT::FADE_OUT);
}

TEST_F(Builder, ThePilotSpeaksWhereTheSpeakingSideHasNoActor) {
    Table_DialogScript row = RowOf("r1");
    // Speaker 1 is a side this row leaves empty, so the name is empty even though Wren stands on
    // the left. Speaker 0 is the left side, and 5 belongs to no side.
    row.Dialog_Speaker = 1;
    row.Char_ImageName_L = "Portrait_TU_Leader_N";
    row.Char_Name_L = "Wren";
    EXPECT_EQ(StoryBuilder::SpeakerName(row), "");
    row.Dialog_Speaker = 0;
    EXPECT_EQ(StoryBuilder::SpeakerName(row), "Wren");
    row.Dialog_Speaker = 5;
    EXPECT_EQ(StoryBuilder::SpeakerName(row), "");
}

}  // namespace
}  // namespace corvane
