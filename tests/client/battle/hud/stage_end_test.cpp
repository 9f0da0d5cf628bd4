// The end of a wave and of a battle as the battle screen plays it: the wave's screens, the way out of the result
// screens, and the cut-ins and markers that come and go on their own.
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/battle/hud/battle_result_screen.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/battle/hud/panel_battle_result.h"
#include "client/battle/hud/panel_daily_battle_result.h"
#include "client/battle/hud/panel_mission_complete.h"
#include "client/battle/hud/panel_mission_fail.h"
#include "client/battle/hud/panel_mission_report_ew.h"
#include "client/battle/hud/panel_stage_battle_squad.h"
#include "client/battle/hud/ui_cut_scene_animator.h"
#include "client/battle/presentation/time_scaler.h"
#include "client/net/model/battle_packets.h"
#include "client/net/model/battle_play_messages.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/item_rows.h"
#include "client/title/title_services.h"
#include "client/world/panel_daily_training.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/table.h"
#include "stage_battle_fixture.h"

namespace corvane {
namespace {

using namespace CVEventSystem;

// A result screen that only counts how often it leaves the battle.
class LeavingScreen : public BattleResultScreen {
public:
    // Stays 0 until the way out completes. A second departure would read 2, which a plain flag
    // could not tell from one.
    int left = 0;

protected:
    // The departure is only counted, so the screen is still there afterwards and can be handed a
    // late packet.
    void LeaveBattle() override { ++left; }
};

// The wave carries one entry of experience for the squad's leader, so there is a result to show,
// and one reward character whose key has no table row. The end callback must still come, and come
// once, although the second screen is skipped.
TEST_F(StageBattleScreen, AWaveEndsOnceEvenWhenItsWonCharacterCannotBeShown) {
    GameOption::BattleAuto = true;
    int ended = 0;
    auto wave = MakeShared<S2C_CHANGE_WAVE_BEGIN>();
    auto gain = MakeShared<PCExpAndLevelupInfo>();
    gain->PCID = kLeader;
    wave->pcExpAndLevelupList = {gain};
    auto stranger = MakeShared<GiveRewardPCInfo>();
    stranger->PCKeyString = "Char_Nobody";
    wave->ClearRewardInfo->PCRewardList = {stranger};
    // The callback captures the local counter by reference, so the wave has to play out within
    // this test. Six seconds in, the result is still up; at twenty, both screens are gone and the
    // callback has run.
    Handler::Broadcast(Msg::WaveEnd{.waveEndData = wave, .eventEnd = screen->Bind([&ended] { ++ended; })});
    RunFor(6);
    EXPECT_TRUE(screen->uiResult) << "the wave result holds its animation";
    RunFor(14);
    EXPECT_FALSE(screen->uiResult);
    EXPECT_FALSE(screen->uiRewardCha) << "a character without a row is passed over";
    EXPECT_EQ(ended, 1);

    // A wave that brought no experience still lets the squad walk on.
    auto quiet = MakeShared<S2C_CHANGE_WAVE_BEGIN>();
    // The counter carries on from the first wave, so 2 means one more call. With an empty
    // experience list there is no result to wait for, and one second is enough.
    Handler::Broadcast(Msg::WaveEnd{.waveEndData = quiet, .eventEnd = screen->Bind([&ended] { ++ended; })});
    RunFor(1);
    EXPECT_EQ(ended, 2);
}

TEST_F(StageBattleScreen, TheTopBarLeavesTheScreenWithItsTurnOrderBarForAStageResult) {
    screen->SlideTheBarsAway();
    RunFor(1);
    // The smallest y of each rectangle is tested, so the whole widget has to be past the screen's
    // edge. A test of the largest y would pass a widget that is still half visible.
    for (const Ref<Widget>& shown : screen->_goTop->GetAllInChildren<Widget>()) {
        EXPECT_GE(shown->ScreenRect().min.y, Screen::Height()) << shown->GetObject()->Name();
    }
}

TEST_F(StageBattleScreen, TheTowedCrewOfALostStageStandCentredUnderTheTitle) {
    const Ref<Panel_MissionFail> fail =
        UIRoot::AddChild(Assets::Get<Template>("Panel_MissionFail"))->Get<Panel_MissionFail>();
    S2C_STAGE_CLEAR lost;
    for (const char* key : {"Char_TU_Leader_N", "Char_TU_Wingmate_N"}) {
        lost.StageClearRewardInfo->PCRewardList.push_back(
            MakeShared<GiveRewardPCInfo>(GiveRewardPCInfo{.PCKeyString = key}));
    }
    // The step after this lets the layout run before positions are read.
    fail->SetStageFailData(lost);
    Step();
    // Stays empty until an active icon is met, so the assertion after the loop fails when no crew
    // member is shown, instead of measuring an empty rectangle.
    std::optional<Rect> row;
    for (const Ref<Picture>& icon : fail->_listIcon) {
        // Inactive icons are left out, as their rectangles would pull the centre aside. On a
        // screen 1280 wide, icons at 530 to 630 and 650 to 750 would join to 530 to 750, with the
        // centre at 640.
        if (icon->GetObject()->IsActiveSelf()) row = row ? row->Union(icon->ScreenRect()) : icon->ScreenRect();
    }
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->Center().x, Screen::Width() / 2.0f, 1);
}

// No answer to the logout is delivered until the time allowed for it has run out, so the departure
// seen here comes from the screen's own wait. The answer that follows must not cause another.
TEST_F(StageBattleScreen, TheWayOutLeavesOnceWhenTheServerNeverConfirmsTheLogout) {
    const Ref<LeavingScreen> result = Object::Create("Result", UIRoot::First()->GetObject())->Add<LeavingScreen>();
    Step();
    // Reading the sent frames also clears them, so what was sent while the screen was set up does
    // not count towards the single frame expected below.
    link.Sent();
    result->OnBtnEscape();
    const std::vector<std::string> sent = link.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ServerLink::Frame(C2S_BATTLE_LOGOUT{}));
    EXPECT_TRUE(GameManager::Instance()->IsSendLogout);
    // Stops half a second short of the limit, where nothing may have happened yet. The next second
    // ends half a second past it, so the two checks enclose the moment of leaving.
    RunFor(BattleResultScreen::kLogoutAnswerSeconds - 0.5f);
    EXPECT_EQ(result->left, 0) << "the server is given its time";
    RunFor(1);
    EXPECT_EQ(result->left, 1);
    // The handler is called directly with the answer, after the screen has already left by its
    // timeout. The count must stay at 1.
    result->HandlerPacketBattleLogOut(S2C_BATTLE_LOGOUT{});
    EXPECT_EQ(result->left, 1) << "a late answer leaves nothing twice";
}

TEST(BattleExit, TheWayBackIsTheSceneTheBattleCameFromAndTheLobbyWhenThereIsNone) {
    struct Case {
        std::vector<std::string> history;
        bool lodgingToLobby;
        std::string expected;
    };
    // An empty history and one holding just the title both lead to the lobby. Otherwise the scene
    // added last wins, so lobby then world gives the world. The lodging is returned to as well,
    // unless the flag turns it into the lobby.
    const Case cases[] = {
        {{}, false, "Scene_Lobby"},
        {{"Scene_Title"}, false, "Scene_Lobby"},
        {{"Scene_Lobby", "Scene_World"}, false, "Scene_World"},
        {{"Scene_Lodging"}, false, "Scene_Lodging"},
        {{"Scene_Lodging"}, true, "Scene_Lobby"},
    };
    for (const Case& c : cases) {
        const Ref<KeyListener> keys = KeyListener::Instance();
        // The listener is shared between the cases, so scenes left from the one before would be
        // taken for this one's history. Each call takes one scene off, and an empty name ends the
        // loop, which therefore needs no body.
        while (!keys->GetScenePop().empty()) {
        }
        for (const std::string& scene : c.history) keys->AddSceneObj(scene);
        EXPECT_EQ(BattleExit::TakeReturnScene(c.lodgingToLobby), c.expected)
            << testing::PrintToString(c.history) << " lodging to lobby: " << c.lodgingToLobby;
    }
    // There is no fixture here to clean up, so the test resets the engine itself.
    Engine::Reset();
}

TEST_F(StageBattleScreen, AMaterialRewardShowsItsOwnPictureAndCount) {
    const Ref<Object> holder = Object::Create("Rewards");
    // Pictures and counts are matched by index: slot 0 belongs to count 0. There are two of each
    // for a single reward, so the second shows what becomes of a slot left over.
    const std::vector<Ref<Image>> slots = {Object::Create("slot0", holder)->Add<Image>(),
                                           Object::Create("slot1", holder)->Add<Image>()};
    const std::vector<Ref<Label>> counts = {Object::Create("count0", holder)->Add<Label>(),
                                            Object::Create("count1", holder)->Add<Label>()};
    GiveRewardInfo reward;
    auto material = MakeShared<ItemInfo>();
    material->ItemKeyString = "Material_Saltglass";
    material->StackCount = 3;
    reward.ItemRewardList = {material};
    BattleExit::ShowItemRewards(reward, slots, counts);
    const Shared<ItemRow> row = Common::Tables().GetTableItem("Material_Saltglass");
    ASSERT_TRUE(row);
    // Makes sure that the icon exists before it is compared. Without this, a slot with no picture
    // would equal a missing icon and the next check would pass on two nulls.
    ASSERT_TRUE(ResourceManager::ItemIcon(row->ImgName));
    EXPECT_EQ(slots[0]->Art, ResourceManager::ItemIcon(row->ImgName)) << "not the slot's placeholder";
    EXPECT_TRUE(slots[0]->GetObject()->IsActiveSelf());
    EXPECT_EQ(counts[0]->Text(), "x3");
    EXPECT_FALSE(slots[1]->GetObject()->IsActiveSelf());
}

// The stage clear and the endless-war report say that no item came, rather than leave a bare heading.
TEST_F(StageBattleScreen, AResultThatBroughtNoItemsSaysSoUnderItsHeading) {
    auto material = MakeShared<ItemInfo>();
    material->ItemKeyString = "Material_Saltglass";
    material->StackCount = 2;
    // Both cases run through the same steps, so a label that is always shown fails with items and
    // one that is always hidden fails without them.
    for (const bool items : {false, true}) {
        auto clear = MakeShared<S2C_STAGE_CLEAR>();
        if (items) clear->StageClearRewardInfo->ItemRewardList = {material};
        const Ref<Object> report = UIRoot::AddChild(Assets::Get<Template>(Panel_MissionReportEW::kTemplate));
        report->Get<Panel_MissionReportEW>()->SetStageFailData(clear);
        const Ref<Object> complete = UIRoot::AddChild(Assets::Get<Template>(Panel_MissionComplete::kTemplate));
        complete->Get<Panel_MissionComplete>()->SetStageClearData(*clear, nullptr);
        // The loop variable hides the fixture's own screen, so inside this loop the name means the
        // report or the completion panel.
        for (const Ref<Object>& screen : {report, complete}) {
            const Ref<Object> none = screen->FindDescendant("lblNoItems");
            ASSERT_TRUE(none) << screen->Name();
            EXPECT_EQ(none->IsActiveSelf(), !items) << screen->Name();
            EXPECT_EQ(none->Get<Label>()->Text(), "No items this time");
            // Removed at once, so that the panels of the first pass are not still on the root
            // during the second.
            screen->DestroyNow();
        }
    }
}

TEST_F(StageBattleScreen, TheDailyReportCountsEachRewardOnceWithItsEntriesAndFillsAMaterialsCell) {
    // The report adds the resources to the account's own store; the rules keep reading the battle's tables.
    TitleServices::Store();
    Common::BindStore(*store);
    const Ref<Object> object = UIRoot::AddChild(Assets::Get<Template>(Panel_DailyBattleResult::kTemplate));
    const Ref<Panel_DailyBattleResult> daily = object->Get<Panel_DailyBattleResult>();
    S2C_STAGE_CLEAR clear;
    // Three entries of five pieces make fifteen in all. The numbers differ so that the expected "x
    // 3" can come only from counting entries: stacks would give 5 or 15, and a cell per entry
    // would give three cells.
    for (int i = 0; i < 3; ++i) {
        auto material = MakeShared<ItemInfo>();
        material->ItemKeyString = "Material_Saltglass";
        material->StackCount = 5;
        clear.StageClearRewardInfo->ItemRewardList.push_back(material);
    }
    daily->SetDailyBattleResult("50 %", "120 Exp", clear);
    const std::vector<Ref<UIDailyBattleReward>> cells =
        daily->_tbReward->GetObject()->GetAllInChildren<UIDailyBattleReward>(Search::All);
    ASSERT_EQ(cells.size(), 1u) << "one cell for the three entries of one item";
    EXPECT_EQ(cells[0]->_lblCount->Text(), "x 3") << "entries are counted, not their stacks";
    EXPECT_EQ(cells[0]->_sprIcon->Art, ResourceManager::ItemIcon("ItemIcon_Saltglass")) << "not an empty plate";
    EXPECT_FALSE(daily->_goNoneReward->IsActiveSelf());
    // Undoes the call to Store() at the start, so the account store does not outlast this test.
    TitleServices::DropStore();
}

TEST_F(StageBattleScreen, TheSpiresSquadScreenOffersItsNextButtonOnlyOnceAnotherSquadIsChosen) {
    const Ref<GameManager> game = GameManager::Instance();
    // Two squads can be chosen and the first is in use, so button 0 stands for no change and
    // button 1 for a change.
    game->BattleSquadIndex = {1, 2};
    game->CurrentBattleSquadIndex = 1;
    const Ref<Panel_StageBattleSquadEW> squads =
        UIRoot::AddChild(Assets::Get<Template>(Panel_StageBattleSquadEW::kTemplate))->Get<Panel_StageBattleSquadEW>();
    Step();
    EXPECT_FALSE(squads->_goBtnNext->IsActiveSelf());
    const std::vector<Ref<UIStageBattleSquad>> buttons =
        squads->_table->GetObject()->GetAllInChildren<UIStageBattleSquad>(Search::All);
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->OnSelectPC();
    EXPECT_FALSE(squads->_goBtnNext->IsActiveSelf()) << "the squad in use again";
    buttons[1]->OnSelectPC();
    Step();
    EXPECT_TRUE(squads->_goBtnNext->IsActiveSelf());
    buttons[0]->OnSelectPC();
    Step();
    EXPECT_TRUE(squads->_goBtnNext->IsActiveSelf()) << "back to the first, the button stays";
    // Clears what has been sent so far, so the check below concerns the next button alone. The
    // first squad is chosen again by now, which is the one in use, and so there is no change to
    // tell the server.
    link.Sent();
    squads->OnBtnStageNext();
    EXPECT_THAT(link.Sent(), testing::IsEmpty()) << "moving on with the squad in use sends nothing";
}

TEST_F(StageBattleScreen, ACutInSlowsTheBattleForItsMarkedStretchAndHidesItselfWhenItsClipEnds) {
    // The slowing and the return to the chosen speed are tied to the battle scene. Outside it the
    // scale is left where an event put it, as the test of the animator alone shows.
    GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
    GameOption::BattleSpeed = 0;
    Time::SetScale(1);
    const Ref<UICutSceneAnimator> events = screen->_goCutInPc[1]->Get<UICutSceneAnimator>();
    ASSERT_TRUE(events);
    // The distance between the two events is the stretch that is slowed, 0.6 seconds of the clip.
    // A name that the clip lacks gives 0 and not an error.
    EXPECT_FLOAT_EQ(events->GetEventTime("EventTimeScaleEnd") - events->GetEventTime("EventTimeScale"), 0.6f);
    EXPECT_EQ(events->GetEventTime("NoSuchEvent"), 0);

    // The frame shows as a cut-in's model lands in it.
    screen->_goCutInPc[1]->SetActive(true);
    Step();
    ASSERT_TRUE(screen->_goCutInPc[1]->IsActiveSelf());
    // Short enough to fall inside the slowed stretch. The three seconds that follow outlast both
    // the stretch and the clip, so the speed is back and the frame hidden.
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f) << "slowed while the cut-in holds";
    EXPECT_TRUE(TimeScaler::Instance()->IsRunning());
    RunFor(3);
    EXPECT_FLOAT_EQ(Time::Scale(), 1) << "back to the chosen speed";
    EXPECT_FALSE(screen->_goCutInPc[1]->IsActiveSelf()) << "the frame goes when its clip ends";
    // The game manager is shared, so the scene type is put back for whatever runs next.
    GameManager::Instance()->CurrentSceneType = eSceneType::LOGO;
}

TEST_F(StageBattleScreen, ASkillCutInShowsItsCloseUpOverTheBattleStartBannerAtFullStrength) {
    // The banner that opens every battle is still up when the first skill of an early round can cut in.
    const Ref<Object> banner = UIRoot::AddChild(Assets::Get<Template>("UIBattleStart"), screen->GetObject());
    const Shared<Table_CharSkin> skin = store->GetMyPCClient(kLeader)->CurrentSkin();
    ASSERT_TRUE(skin);
    // The cut-in is started by the same message that a skill sends, so choosing the frame, loading
    // the model and fading in are all covered. The leader's skin belongs in frame 1, and frame 0
    // must stay off.
    Handler::Broadcast(Msg::BattleCutin{.tCurrentSkin = skin});
    RunFor(0.3f);

    const Ref<Object>& frame = screen->_goCutInPc[1];
    ASSERT_TRUE(frame->IsActive());
    EXPECT_FALSE(screen->_goCutInPc[0]->IsActiveSelf());
    const std::vector<Ref<Object>> models = screen->_goViewParent[1]->Children();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->Name(), skin->PC2DModelID + "(Clone)");
    EXPECT_FLOAT_EQ(frame->Get<Panel>()->FinalAlpha(), 1) << "at full strength once it has burst in";

    // Drawn after, so over, every widget of the banner.
    const std::vector<Widget*>& order = UIRoot::First()->DrawOrder();
    // Gives the widget's index in the drawing order, or the order's size when the widget is not in
    // it.
    const auto placeOf = [&](const Widget* widget) { return std::ranges::find(order, widget) - order.begin(); };
    const auto picture = placeOf(screen->_texCutInPc[1].Get());
    // A picture that is not drawn would get the order's size as its place and so seem to lie over
    // the whole banner. This rules that out before places are compared.
    ASSERT_LT(picture, static_cast<std::ptrdiff_t>(order.size()));
    for (const Ref<Widget>& part : banner->GetAllInChildren<Widget>(Search::All))
        EXPECT_GT(picture, placeOf(part.Get()));

    // The viewport's camera films the model close: a good part of its picture is the character.
    Shot("cutin_over_battle_start");
    const Bitmap& filmed = screen->_texCutInPc[1]->Art->Pixels();
    int covered = 0;
    for (int y = 0; y < filmed.Height(); y += 8) {
        // Looks at every eighth pixel both ways and adds one for each that is nearly opaque, which
        // is enough to judge coverage without reading the whole picture.
        for (int x = 0; x < filmed.Width(); x += 8) covered += filmed.At(x, y).a > 200;
    }
    // Rounds up, because the loops start at 0: a width of 20 is sampled at 0, 8 and 16, and (20 +
    // 7) / 8 gives 3.
    const int samples = ((filmed.Width() + 7) / 8) * ((filmed.Height() + 7) / 8);
    EXPECT_GT(covered, samples / 10) << "the close-up fills much of its frame";
}

TEST_F(StageBattleScreen, ASpecialActionBannerFadesWholeAndGoes) {
    const Ref<Object> banner = UIRoot::AddChild(Assets::Get<Template>("UIBuffSpecialAction"));
    const Ref<Label> words = banner->GetInChildren<Label>(Search::All);
    ASSERT_TRUE(words);
    // Reads the alpha anew at each call, through the panel above the words, so it shows the fade
    // of the whole banner. It must not be called once the banner is gone, as the words go with it.
    const auto shown = [&] { return words->GetObject()->GetInParent<Panel>()->FinalAlpha(); };
    // The times add up to 2.9, 3.5 and 4.1 seconds: still at full strength, part way through the
    // fade, and past the end at four.
    RunFor(2.9f);
    EXPECT_FLOAT_EQ(shown(), 1);
    RunFor(0.6f);
    EXPECT_GT(shown(), 0);
    EXPECT_LT(shown(), 0.9f) << "its words fade with its plate";
    RunFor(0.6f);
    EXPECT_FALSE(banner) << "gone four seconds after it came";
}

TEST_F(StageBattleScreen, AFavourMarkerRisesOverItsCharacterAndTakesItselfAway) {
    const Shared<Template> marker = ResourceManager::LoadUIPrefab("UIBattleFavorPoint");
    ASSERT_TRUE(marker);
    const Ref<Object> shown = marker->Instantiate(UIRoot::First()->GetObject());
    const Ref<UIBattleFavorPoint> favour = shown->Get<UIBattleFavorPoint>();
    ASSERT_TRUE(favour && favour->_lblFavorPoint);
    EXPECT_EQ(favour->_lblFavorPoint->Text(), "Favour up");
    // Still there after one second and gone after two, so the clip's end lies between them. A
    // reference to a destroyed object reads as false, which is how the removal is seen.
    RunFor(1);
    EXPECT_TRUE(shown);
    RunFor(1);
    EXPECT_FALSE(shown) << "its clip ends by removing it";
}

TEST(CutSceneAnimator, OutsideABattleTheScaleSimplyStays) {
    const Ref<Object> cut = Object::Create("CutScene");
    cut->Add<Animator>()->SetClips(AnimationSet::Parse(R"(<Animations default="show"><Clip name="show" length="3">
        <Event time="0.4" name="EventTimeScale" real="0.3"/><Event time="1.2" name="EventTimeScale" real="0.3"/>
        <Event time="2.0" name="EventTimeScaleEnd"/></Clip></Animations>)"));
    const Ref<UICutSceneAnimator> events = cut->Add<UICutSceneAnimator>();
    EXPECT_FLOAT_EQ(events->GetEventTime("EventTimeScale"), 1.2f) << "of two events of one name the last counts";
    // Called directly, as the clip would call it. A full second then passes, longer than the 0.3
    // given in the events, and the scale is still 0.25: with no battle running, nothing sets it
    // back.
    events->EventTimeScale(0.25f);
    Engine::Step(1);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.25f);
    // The scale is global, so it is restored before the engine is reset.
    Time::SetScale(1);
    Engine::Reset();
}

}  // namespace
}  // namespace corvane
