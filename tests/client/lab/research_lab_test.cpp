// The research lab on the served tables: which research a tree chooses, where its connectors run and when they are
// lit, the countdown that asks the server once and only after the end, and the promotion tab's refusals.
#include <gtest/gtest.h>

#include "client/character/panel_character_book_detail.h"
#include "client/datastore/client_records.h"
#include "client/lab/panel_research_lab.h"
#include "client/lab/promotion_popups.h"
#include "client/lab/research_blueprint.h"
#include "client/lab/research_lab_article.h"
#include "client/lab/research_popups.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/web_manager.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/ui/reuse_grid.h"
#include "client/workbench/panel_character_creator.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

constexpr uint64_t kNow = 1000000;  // the login's server time

// Writes one research entry of a server reply. Placeholder {3} is used twice, so the start and the
// end are the same moment, and {4} stands before it in the text although result is the last
// argument. In these tests status 0 is a research under way and 1 a finished one.
std::string Research(uint64_t uid, std::string_view key, int status, uint64_t end = kNow, int result = 17) {
    return Format(
        R"({{"UID":{0},"ResearchKeyString":"{1}","Status":{2},"ResultType":{4},"StartTime":{3},"EndTime":{3}}})", uid,
        key, status, end, result);
}

class ResearchLab : public LobbyScene {
protected:
    // Auto battle and the practice deck done, as a new pilot has them, and whatever else the test adds.
    void Researched(const std::string& more = "") {
        // Whatever is passed in more must begin with a comma, as it is placed straight after the
        // second entry.
        Reply<W2C_RESEARCH_LIST>(R"({"ErrorCode":0,"ResearchList":[)" + Research(1, "Research_AutoBattle", 1) + "," +
                                 Research(2, "Research_DailyDeck", 1) + more + "]}");
    }
    // Opens the lab and runs two steps, so the tree is built when the test reads it. A test that
    // opens the lab a second time destroys the first panel before, so that the new one is built
    // from the store as it then is.
    Ref<Panel_ResearchLab> Open() {
        lab = WorldUi::OpenScreen<Panel_ResearchLab>();
        Step(2);
        return lab;
    }
    // A key the tree does not hold throws from at, so a misspelt research fails at the lookup and
    // not in some later check.
    Ref<UIResearchLabArticle> Node(std::string_view key) const { return lab->Articles().at(key); }
    // Measures the widget in the coordinates of space, so rectangles of widgets with different
    // parents can be compared. The bounds are dereferenced unchecked, so the widget must have
    // some.
    static Rect RectIn(const Widget& widget, const Object& space) { return *WidgetBounds(*widget.GetObject(), space); }
    // Counts requests sent and still pending. Opening the lab may leave some of them, so tests
    // compare with a count taken beforehand and not with fixed numbers.
    static int Requests() { return WebManager::Instance()->GetPendingCount(); }
    bool NeedsShown() const { return lab->_goResearchStart[0]->FindDescendant("btnConditionNeed")->IsActiveSelf(); }
    // Collects the connector pieces of the first tree, found by the start of their names among the
    // direct children of its scroll content; deeper children are not searched.
    std::vector<Ref<Image>> ArrowPieces() const {
        std::vector<Ref<Image>> pieces;
        for (const Ref<Object>& child : lab->_goScrollView.at(0)->Children()) {
            if (child->Name().starts_with("UIResearchArrow")) pieces.push_back(child->Get<Image>());
        }
        return pieces;
    }

    Ref<Panel_ResearchLab> lab;
};

// Follows one pilot through four openings of the lab: nothing running, one research under way, a
// quest counted but not rewarded, and the reward taken.
TEST_F(ResearchLab, TheTreeChoosesTheRunningResearchElseTheDeepestOpenOneWhoseQuestsAreMet) {
    Researched();
    Open();
    ASSERT_TRUE(lab->SelectedArticle());
    EXPECT_EQ(lab->SelectedArticle()->Key(), "Research_FieldTraining") << "line 3 before the practice deck's line 2";
    EXPECT_TRUE(lab->_btnResearchStart[0]->IsInteractable());
    EXPECT_EQ(lab->_lblReserarchTitle[0]->Text(), "Field Training");
    EXPECT_FALSE(NeedsShown()) << "nothing to list";

    lab->GetObject()->DestroyNow();
    // Status 0 with an end 600 seconds ahead is a research still running, which takes precedence
    // over the open one chosen before.
    Researched("," + Research(3, "Research_DailyIntermediate", 0, kNow + 600));
    Open();
    EXPECT_EQ(lab->SelectedArticle()->Key(), "Research_DailyIntermediate") << "the one under way";
    EXPECT_TRUE(lab->_goIng->IsActiveSelf());

    // The first quest-bound research has its count but not its reward: green, and the start stays shut.
    lab->GetObject()->DestroyNow();
    Researched();
    Reply<W2C_RESEARCHQUEST_LIST>(
        R"({"ErrorCode":0,"QuestList":[{"UID":9,"QuestKeyString":"Quest_Res_Harbour","Status":1,"IngCount":99}]})");
    Open();
    // A tap chooses a node even when it cannot be started; it is the start button that stays shut.
    Node("Research_Scouting")->OnBtnClick();
    EXPECT_FALSE(lab->_btnResearchStart[0]->IsInteractable());
    const auto conditions = lab->_tbCondition[0]->GetObject()->GetAllInChildren<UIResearchCondition>();
    ASSERT_EQ(conditions.size(), 1u);
    // The label begins with the colour code for a condition that is met, although the start is
    // still refused: the count alone turns it green, while the button waits for the reward.
    EXPECT_TRUE(conditions[0]->_lblTitle->Text().starts_with("[c][8af500]"));
    EXPECT_TRUE(NeedsShown());
    // A locked one lists what comes first, done or not.
    Node("Research_TacticsClass")->OnBtnClick();
    Step();
    EXPECT_FALSE(lab->_btnResearchStart[0]->IsInteractable());
    EXPECT_EQ(lab->_tbCondition[0]->GetObject()->GetAllInChildren<UIResearchCondition>().at(0)->GetCondition(),
              "Field Training");
    EXPECT_TRUE(NeedsShown());
    Node("Research_FieldTraining")->OnBtnClick();
    EXPECT_FALSE(NeedsShown()) << "hidden again for one without conditions";

    // Its reward taken, the quest-bound research may start.
    lab->GetObject()->DestroyNow();
    // 9 is the UID given to the quest above; the reply names quests by UID and not by key.
    Reply<W2C_QUEST_REWARD>(R"({"ErrorCode":0,"RewardQuestIdxList":[9],"RewardInfo":{}})");
    Open();
    Node("Research_Scouting")->OnBtnClick();
    EXPECT_TRUE(lab->_btnResearchStart[0]->IsInteractable());
}

TEST_F(ResearchLab, ConnectorsRunBetweenTheIconsAndAreLitOnceThePrerequisiteIsDone) {
    // Light Packing waits for the practice deck a line up and two slots left; Tactics Class for Light Packing, to
    // its right on the same line.
    const CvTableManager& tables = store->TableManager();
    // The prerequisites are changed in the tables before the lab opens, because the tree draws its
    // connectors from them when it is built.
    tables._Table_Research.Find("Research_Logistics")->Unlock_Condition = {"Research_DailyDeck"};
    tables._Table_Research.Find("Research_TacticsClass")->Unlock_Condition = {"Research_Logistics"};
    Researched();
    Open();
    const Object& space = *lab->_goScrollView[0];
    const auto pieces = ArrowPieces();
    // Finds pieces by sprite name and direction. The sprite's name carries the colour, yellow for
    // lit and grey for unlit, so asking for one also checks the state; a piece without a sprite is
    // skipped.
    const auto named = [&](std::string_view sprite, bool flipped) {
        std::vector<Ref<Image>> found;
        for (const Ref<Image>& piece : pieces) {
            if (piece->Art && piece->Art->Name == sprite && piece->FlipX == flipped) found.push_back(piece);
        }
        return found;
    };
    const Rect deck = RectIn(*Node("Research_DailyDeck")->GetBg(), space);
    const Rect packing = RectIn(*Node("Research_Logistics")->GetBg(), space);
    const Rect tactics = RectIn(*Node("Research_TacticsClass")->GetBg(), space);

    // Up from Light Packing's top to the deck's centre, across to the deck's right edge, and the elbow between.
    const auto uprights = named("yellow line2", false);
    // Other connectors may use the same upright sprite, so this one is picked by standing on the
    // centre line of Light Packing's icon, within one unit.
    const auto upright = std::ranges::find_if(uprights, [&](const Ref<Image>& piece) {
        return std::abs(RectIn(*piece, space).Center().x - packing.Center().x) < 1;
    });
    ASSERT_NE(upright, uprights.end());
    const Rect up = RectIn(**upright, space);
    // The y axis points up here, so an icon's top edge is its max.y: the upright starts at the top
    // of Light Packing and ends level with the centre of the deck.
    EXPECT_NEAR(up.min.y, packing.max.y, 0.5f);
    EXPECT_NEAR(up.max.y, deck.Center().y, 0.5f);
    EXPECT_NEAR(up.Size().x, 20, 0.5f);
    const auto bars = named("yellow line", false);
    // The bar is known by meeting the upright's upper end: its middle is at that height and its
    // right edge lines up with the upright's right edge.
    const auto across = std::ranges::find_if(bars, [&](const Ref<Image>& piece) {
        const Rect bar = RectIn(*piece, space);
        return std::abs(bar.Center().y - up.max.y) < 1 && std::abs(bar.max.x - up.max.x) < 1;
    });
    ASSERT_NE(across, bars.end());
    EXPECT_NEAR(RectIn(**across, space).min.x, deck.max.x, 0.5f);
    EXPECT_NEAR(RectIn(**across, space).Size().y, 20, 0.5f);
    ASSERT_EQ(named("yellow circle", false).size(), 1u);
    const Rect elbow = RectIn(*named("yellow circle", false)[0], space);
    EXPECT_NEAR(elbow.Size().x, 60, 0.5f);
    // The elbow is centred on the upright. With an upright from x 100 to 120 the elbow's right
    // edge is at 140, and being 60 wide it starts at 80, so both have their centre at 110.
    EXPECT_NEAR(elbow.max.x, up.max.x + 20, 0.5f);

    // Right to left on one line: flipped, from Tactics Class's left edge to Light Packing's right, and grey.
    const auto back = named("gray line", true);
    // Light Packing itself is not done, so the connector from it to Tactics Class is grey, while
    // the one from the finished practice deck is yellow.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(RectIn(*back[0], space).min.x, tactics.min.x, 0.5f);
    EXPECT_NEAR(RectIn(*back[0], space).max.x, packing.max.x, 0.5f);
    // One child is taken off for the grid that holds the nodes; the rest must all be connector
    // pieces, so a stray object under the content fails here.
    EXPECT_EQ(lab->_goScrollView[0]->Children().size() - 1, pieces.size())
        << "nothing else under the content but the grid";
}

// Steps the server clock over the end of a one-second research. At the end itself nothing is
// asked; a second past it, one request goes out after half a second and is not repeated, whatever
// the server answers.
TEST_F(ResearchLab, TheCountdownAsksOnceAndOnlyAfterTheEnd) {
    Researched("," + Research(3, "Research_FieldTraining", 0, kNow + 1));
    Open();
    EXPECT_EQ(lab->_lblIngTitle->Text(), "Field Training");
    EXPECT_EQ(lab->_lblIngTime->Text(), "00:00:01");
    const int before = Requests();
    // Server time now equals the end time exactly: the countdown shows zero, but the research does
    // not yet count as over.
    clock.Advance(TimeSpan::FromSeconds(1));
    RunFor(1);
    EXPECT_EQ(lab->_lblIngTime->Text(), "00:00:00");
    EXPECT_EQ(Requests(), before) << "at its end it still runs";
    clock.Advance(TimeSpan::FromSeconds(1));
    // 0.4 seconds stay short of the half-second wait, and the 0.2 after them bring it to 0.6, just
    // past it.
    RunFor(0.4f);
    EXPECT_EQ(Requests(), before) << "half a second first";
    RunFor(0.2f);
    EXPECT_EQ(Requests(), before + 1);
    RunFor(2);
    EXPECT_EQ(Requests(), before + 1) << "once";

    // The server has not finished it: the box keeps its zeros and asks nothing more.
    Reply<W2C_RESEARCH_UPDATE>(R"({"ErrorCode":0,"UpdateResearchList":[)" +
                               Research(3, "Research_FieldTraining", 0, kNow + 1) + "]}");
    RunFor(1);
    EXPECT_TRUE(lab->_goIng->IsActiveSelf());
    // A reply fed in by the test does not settle the pending request, so the count stays one above
    // before unless the lab asks again.
    EXPECT_EQ(Requests(), before + 1);
    Reply<W2C_RESEARCH_UPDATE>(R"({"ErrorCode":0,"UpdateResearchList":[)" +
                               Research(3, "Research_FieldTraining", 1, kNow + 1) + "]}");
    // Status 1 for the same UID finishes the research: the countdown box goes, one completion
    // popup opens and the tree is rebuilt. The node is therefore looked up again below, not kept
    // from earlier.
    Step(2);
    EXPECT_FALSE(lab->_goIng->IsActiveSelf());
    ASSERT_EQ(Object::FindComponents<Panel_ResearchLabComplete>().size(), 1u);
    EXPECT_EQ(Object::FindComponents<Panel_ResearchLabComplete>()[0]->labelMessage->Text(),
              "Field Training is complete!");
    EXPECT_TRUE(Node("Research_FieldTraining")->IsCompleted()) << "the tree is built again";
}

TEST_F(ResearchLab, AConfirmationRunsItsStartOnceAndColoursWhatIsShort) {
    Researched();
    Open();
    // Pressing start only opens the confirmation. The request is sent by the box's own button,
    // which is why before is read after this step.
    lab->OnBtnResearchStart();
    Step();
    const Ref<Panel_ResearchMessageBox> box = Object::FindComponents<Panel_ResearchMessageBox>().at(0);
    const auto needs = box->_grid->GetObject()->GetAllInChildren<UIResearchModuleSlot>();
    ASSERT_EQ(needs.size(), 1u);
    // The amount needed, 2, is written in the colour for a shortage, since the pilot holds no
    // modules.
    EXPECT_EQ(needs[0]->_lblRequireAmount->Text(), "[c][f10916]2") << "no modules held";
    const int before = Requests();
    box->OnBtnResearch();
    // No step runs between the two presses, so the first must shut out the second by itself;
    // waiting for the box to disappear in a later frame would let both through.
    box->OnBtnResearch();
    EXPECT_EQ(Requests(), before + 1);
}

class Promotion : public ResearchLab {
protected:
    // A wingmate of grade 2 at the level and favour given, and as many normal modules as given.
    Shared<ClientPcInfo> Wingmate(int level, int favour, int modules) {
        // The replies are sent on the first call alone. Later calls edit the same crew record and
        // module stack in place, so one test can go through several states without loading the
        // account again.
        if (!store->GetMyPCClient(5)) {
            Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[{"PCId":5,"Index":"Char_TU_Wingmate_N",)"
                              R"("Grade":2,"Level":1,"HP":500}]})");
            Reply<W2C_INVEN_ITEMLIST>(
                R"({"ErrorCode":0,"Result":[{"ItemUID":30,"ItemSN":30,"ItemType":4,"ItemKeyString":"Normal_Module","StackCount":1}]})");
        }
        const Shared<ClientPcInfo> pc = store->GetMyPCClient(5);
        pc->Level = static_cast<uint8_t>(level);
        pc->FavorPoint = static_cast<uint32_t>(favour);
        // With modules at 0 the stack stays in the store with a count of 0, so the lookup by key
        // still finds it on the next call.
        store->GetItem("Normal_Module")->StackCount = modules;
        return pc;
    }
    // Brings the lab to the promotion tab by its button and its toggle, then hands the crew member
    // over as the picker would, and runs a step so the labels are filled before they are read.
    void Choose(Shared<ClientPcInfo> pc) {
        lab->OnBtnClickRightTab(lab->_Tabs[2]);
        lab->_toggle[2]->Set(true, true);
        lab->SelectPromotionCharacter(std::move(pc));
        Step();
    }
};

TEST_F(Promotion, TheRefusalsComeInOrderAndOnlyAFullRequirementAsks) {
    Researched();
    Open();
    struct Case {
        int level, favour, modules;
        const char* box;
    };
    // Each case clears the checks of those before it and fails the next one. Level 19 is refused
    // for its level although there are no modules either; 20 with 999 favour points fails by a
    // single point; 1000 points with 4 modules lack one; the fifth module brings the question.
    for (const Case& c :
         {Case{19, 900, 0, "not high enough for this promotion yet"}, Case{20, 999, 0, "Favour is not high enough"},
          Case{20, 1000, 4, "not enough materials"}, Case{20, 1000, 5, "These materials will be used up"}}) {
        Choose(Wingmate(c.level, c.favour, c.modules));
        lab->OnBtnCharUpGrade();
        Step(2);
        EXPECT_TRUE(BoxSays(c.box)) << c.box;
        CloseBoxes();
        // An open confirmation is removed before the next case, so its text cannot satisfy that
        // case's check.
        for (const Ref<Panel_CharUpGradeMsg>& popup : Object::FindComponents<Panel_CharUpGradeMsg>())
            popup->GetObject()->DestroyNow();
    }
    // The labels still show the last case: level 20 of 20, and 1000 favour points written as 10.
    EXPECT_EQ(lab->_lblLvCondition->Text(), "Level " + Common::COLOR_WHITE + "20[-][/c]/20");
    EXPECT_EQ(lab->_lblFavorCondition->Text(), "Favour " + Common::COLOR_WHITE + "10[-][/c]/10");
    EXPECT_TRUE(lab->_lblAddMetal->Text().starts_with("+"));
    Shot("lab_promotion");
}

TEST_F(ResearchLab, ABlueprintOpenedFromOutsideIsChosenOnceAndShowsWhatItStillNeeds) {
    // Robotics is finished here with result type 1, unlike the default 17 that the helper gives
    // the other entries.
    Researched("," + Research(4, "Research_Robotics", 1, kNow, 1));
    const Records<Table_RobotMaking> blueprints = store->GetTableRobotMaking();
    const Shared<Table_RobotMaking> dodo = blueprints.at(2);  // also needs the heavy workshop
    lab = WorldUi::OpenScreen<Panel_ResearchLab>();
    // The blueprint is handed over before the first step, as an outside opener does it; Open would
    // already have run two steps and is not used for that reason.
    lab->SetResearchRobot(dodo);
    Step(3);
    EXPECT_EQ(lab->CurrentTab(), Panel_ResearchLab::TABTYPE::TAB_ROBOT);
    ASSERT_TRUE(lab->_goRobotView[1]->IsActiveSelf()) << "the blueprints, not the tree";
    EXPECT_TRUE(BoxSays("This blueprint still needs:"));
    EXPECT_TRUE(BoxSays("Heavy Workshop"));
    // Choosing a blueprint whose researches are missing explains what is needed in a box and
    // frames those nodes in the tree, but leaves the create button shut.
    EXPECT_FALSE(lab->_btnRobotCreate->IsInteractable());
    EXPECT_TRUE(lab->Articles().at("Research_HeavyFrames")->_goSelect->IsActiveSelf()) << "what it needs is framed";
    CloseBoxes();
    Shot("lab_blueprints");

    // Filled again, the view does not choose itself a second time.
    const auto views = lab->_reGrid->GetObject()->GetAllInChildren<UIResearchBlueprint>();
    ASSERT_GE(views.size(), 3u);
    // Filling the cells again must not repeat the choice made from outside. If it did, the box
    // closed above would come back.
    lab->_reGrid->UpdateAllCellData();
    Step();
    EXPECT_FALSE(BoxSays("This blueprint still needs:"));
    // A blueprint whose researches are all done can be made.
    const auto dunlin = std::ranges::find_if(
        views, [&](const Ref<UIResearchBlueprint>& view) { return view->TableRobotMaking == blueprints.at(0); });
    // The view is matched by its table row, the same shared object as in blueprints, so its place
    // in the grid does not matter.
    ASSERT_NE(dunlin, views.end());
    (*dunlin)->OnBtnClick();
    Step();
    EXPECT_FALSE(BoxSays("This blueprint still needs:"));
    EXPECT_TRUE(lab->_btnRobotCreate->IsInteractable());
    (*dunlin)->OnBtnInfo();
    Step(2);
    EXPECT_TRUE(Object::FindComponent<Panel_CharacterBookDetail>()) << "the robot's page of the book";

    // Without a free assembly line it says so; with one the creator opens on its robots with the blueprint.
    lab->OnBtnRobotMakeLink();
    Step();
    // No assembly line list has been received yet, and the lab treats that as having no free line.
    EXPECT_TRUE(BoxSays("Every assembly line is busy."));
    CloseBoxes();
    // One line of making type 1 with status 0 is enough to count as free, and the same button now
    // opens the creator.
    Reply<W2C_PCMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[{"MakingType":1,"SlotNo":0,"Status":0}]})");
    lab->OnBtnRobotMakeLink();
    Step(2);
    EXPECT_TRUE(Object::FindComponent<Panel_Character_Creator>());
}

}  // namespace
}  // namespace corvane
