// The squad editor against replies played as the world server would send them: every dummy and member stands on its
// own cell, a refused edit leaves every figure on its cell, a squad change forgets the chosen skill, the move mode
// waits for a press of its own, a destroyed member shows its repair state and step, the picker keeps its cell through
// a refusal and stands the first crew in its fixed cells in every mode, a swap of the chosen member fades nobody, the
// returned squads are collected without flooding the server, and the lesson's battle may be asked for again after a
// refusal.
#include <gtest/gtest.h>

#include <map>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/tutorial_manager.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/net/model/battle_session_messages.h"
#include "client/net/web_manager.h"
#include "client/resources/resource_manager.h"
#include "client/served_account.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/squad/formation_widgets.h"
#include "client/squad/panel_android_inventory.h"
#include "client/squad/panel_squad_info.h"
#include "client/squad/squad_scene.h"
#include "client/squad/ui_squad_info_creature_select.h"
#include "client/title/title_services.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_wait.h"
#include "client/ui/reuse_grid.h"
#include "client/world/exploration_popups.h"
#include "platform/base/text.h"
#include "platform/engine/core/input.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/renderer.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr uint64_t kWren = 1, kRook = 2, kPipit = 3, kDunlin = 4;
constexpr uint64_t kServerTime = 1000000;

std::string Squad(int index, uint64_t leader, const std::vector<std::pair<int, uint64_t>>& members) {
    std::vector<uint64_t> cells(9, 0);
    for (const auto& [cell, pc] : members) cells.at(cell) = pc;
    std::string list;
    for (size_t i = 0; i < cells.size(); ++i) list += Format(R"({0}{{"PCId":{1}}})", i ? "," : "", cells[i]);
    return Format(R"({{"SquadIndex":{0},"LeaderPCID":{1},"SquadSlotList":[{2}]}})", index, leader, list);
}

// Wren leads Rook in the first squad (cells 4 and 5); Pipit alone makes the second; Dunlin is in none.
class SquadEditor : public ServedAccount {
protected:
    SquadEditor() {
        Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Kestrel",)"
                         R"("AccountLevel":3,"MasterPCID":1},"ServerTime":)" +
                         std::to_string(kServerTime) + "}");
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":3,"Level":5,"HP":500,"HaveSkillList":[)"
                          R"({"SkillKeyString":"Skill_Wren_1","SkillLevel":1}]},)"
                          R"({"PCId":2,"Index":"Char_Rook_N","Grade":2,"Level":3,"HP":500},)"
                          R"({"PCId":3,"Index":"Char_Pipit_N","Grade":2,"Level":3,"HP":500},)"
                          R"({"PCId":4,"Index":"Char_Dunlin_N","Grade":2,"Level":3,"HP":500}]})");
        Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[)" + Squad(1, kWren, {{4, kWren}, {5, kRook}}) + "," +
                              Squad(2, kPipit, {{4, kPipit}}) + "]}");
        GameManager::Instance()->CurrentSquadIndex = 1;
    }
    // Requests go nowhere here, and nothing is left under way.
    ~SquadEditor() override {
        TutorialManager::Instance()->TutorialSqIndex = TutorialManager::TUTORIAL_END_INDEX;
        TitleServices::DropStore();
        WebManager::Release();
    }

    void Enter() {
        Scenes::Load("Scene_Formation2");
        RunFor(0.5f);
        panel = Object::FindComponent<Panel_SquadInfo>();
        stage = FormationSet::Instance();
        ASSERT_TRUE(panel && stage);
    }
    Ref<FormationCharacter> Figure(int cell) const { return panel->Members().at(cell); }
    static bool Waiting() { return Panel_Wait::GetInstance() != nullptr; }
    static void Refused() { Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":103,"UpdateSquadInfo":[]})"); }

    Ref<Panel_SquadInfo> panel;
    Ref<FormationSet> stage;
};

TEST_F(SquadEditor, ADummyStandsOnEveryFarCellAndEachMemberOnItsOwn) {
    Enter();
    ASSERT_EQ(stage->ListEnemy.size(), 9u);
    for (int cell = 0; cell < 9; ++cell) {
        EXPECT_EQ(stage->ListEnemy[cell]->FormationLineSpot(), cell);
        EXPECT_EQ(stage->ListEnemy[cell]->ClientPc(), nullptr) << "a dummy, not a member";
    }
    for (const auto& [cell, pcId] : {std::pair{4, kWren}, std::pair{5, kRook}}) {
        ASSERT_TRUE(Figure(cell));
        EXPECT_EQ(Figure(cell)->ClientPc()->PCId, pcId);
        EXPECT_EQ(Figure(cell)->FormationLineSpot(), cell);
    }
    EXPECT_FALSE(Figure(0));
}

// The editor draws the leader's tag over the deck; a member's menu opens above the editor, so that the tag of a
// leader standing near that member never covers the menu's buttons.
TEST_F(SquadEditor, AMembersMenuOpensAboveTheLeadersTag) {
    Enter();
    Figure(4)->GetFormationCharacterPick()->Pick();
    Step();
    const Ref<UISquadInfoCreatureSelect> menu = Object::FindComponent<UISquadInfoCreatureSelect>();
    const Ref<Object> tag = panel->GetObject()->FindDescendant("UILeader(Clone)");
    ASSERT_TRUE(menu && tag);
    EXPECT_GT(menu->GetObject()->Get<Panel>()->Depth(), panel->GetObject()->Get<Panel>()->Depth());
}

// Rook stands in front of Wren, on the cell before hers; the empty cell behind her shows its add marker.
class SquadDeck : public SquadEditor {
protected:
    void EnterDeck() {
        Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(1, kWren, {{4, kWren}, {7, kRook}}) +
                                   "]}");
        Enter();
        RunFor(0.5f);
        camera = Camera::Main();
        wren = Figure(4)->GetObject();
        rook = Figure(7)->GetObject();
        marker = stage->_listAddCharacter.at(1)->GetObject();
        ASSERT_TRUE(marker->IsActive());
    }
    // The quads that each object and what it carries add to the frame, by their place in the order of drawing.
    std::vector<size_t> DrawnBy(const Ref<Object>& object) const {
        DrawList list;
        list.KeepOwners(true);
        CollectView(*camera, list);
        std::vector<size_t> places;
        for (size_t i = 0; i < list.Owners().size(); ++i) {
            for (Ref<Object> o = list.Owners()[i]->GetObject(); o; o = o->Parent()) {
                if (o != object) continue;
                places.push_back(i);
                break;
            }
        }
        return places;
    }
    // A point of the screen in the member's touch box where the marker shows and the member draws nothing.
    std::optional<Vec2> WhereTheMarkerShowsBeside(const Ref<Object>& member) const {
        const Rect box = camera->WorldToScreenRect(member->Get<BoxCollider>()->GetBounds());
        const Rect both = box.Intersection(camera->WorldToScreenRect(marker->Get<BoxCollider>()->GetBounds()));
        const Bitmap with = CaptureScreen(), without = PictureWithout({marker});
        for (float y = both.min.y + 1; y < both.max.y; y += 2) {
            for (float x = both.min.x + 1; x < both.max.x; x += 2) {
                const Vec2 point{x, y};
                if (!member->Get<FormationCharacter>()->IsShownAt(*camera, point) && Differ(with, without, point))
                    return point;
            }
        }
        return std::nullopt;
    }
    static Bitmap PictureWithout(std::initializer_list<Ref<Object>> objects) {
        for (const Ref<Object>& object : objects) object->SetActive(false);
        Bitmap picture = CaptureScreen();
        for (const Ref<Object>& object : objects) object->SetActive(true);
        return picture;
    }
    // Whether the two pictures differ at a point of the screen, counted from the bottom left.
    static bool Differ(const Bitmap& a, const Bitmap& b, Vec2 point) {
        const int x = static_cast<int>(point.x), y = a.Height() - 1 - static_cast<int>(point.y);
        return a.At(x, y).r != b.At(x, y).r || a.At(x, y).g != b.At(x, y).g || a.At(x, y).b != b.At(x, y).b;
    }
    bool IsUnderBox(const Ref<Object>& object, Vec2 point) const {
        for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(point), 200)) {
            if (hit.collider && hit.collider->GetObject() == object) return true;
        }
        return false;
    }
    void TapAt(Vec2 point) {
        Input::QueuePress(point);
        Step();
        Input::QueueRelease(point);
        Step(2);
    }
    uint64_t Chosen() const { return panel->SelectPcInfo() ? panel->SelectPcInfo()->PCId : 0; }

    Ref<Camera> camera;
    Ref<Object> wren, rook, marker;
};

// A row nearer the front is drawn over the rows behind it, and an add marker under every figure, so that the marker
// of a cell behind a member never shows over the member.
TEST_F(SquadDeck, EachRowIsDrawnOverTheRowsBehindAndAddMarkersUnderEveryFigure) {
    EnterDeck();
    const std::vector<size_t> behind = DrawnBy(wren), front = DrawnBy(rook), add = DrawnBy(marker);
    ASSERT_FALSE(behind.empty() || front.empty() || add.empty());
    EXPECT_LT(behind.back(), front.front()) << "Rook, in front, is drawn over Wren";
    EXPECT_LT(add.back(), behind.front()) << "the marker behind Wren is drawn under her";
}

// A member claims a touch only where her art shows, so that the marker of the cell behind her shows, and is touched,
// in the clear gaps of her art: at each point of the marker that she claims, something of her is drawn over it.
TEST_F(SquadDeck, AMemberClaimsOnlyThePointsOfTheMarkerBehindHerThatHerArtCovers) {
    EnterDeck();
    RunFor(1.0f);
    const Rect box = camera->WorldToScreenRect(wren->Get<BoxCollider>()->GetBounds());
    const Rect both = box.Intersection(camera->WorldToScreenRect(marker->Get<BoxCollider>()->GetBounds()));
    const Bitmap with = CaptureScreen(), withoutWren = PictureWithout({wren}), neither = PictureWithout({wren, marker});
    int claimed = 0, claimedBare = 0, left = 0;
    for (float y = std::floor(both.min.y) + 1.5f; y < both.max.y; y += 2) {
        for (float x = std::floor(both.min.x) + 1.5f; x < both.max.x; x += 2) {
            const Vec2 point{x, y};
            if (!Differ(withoutWren, neither, point)) continue;  // the marker draws nothing here
            const bool herArtShows = Differ(with, withoutWren, point);
            if (wren->Get<FormationCharacter>()->IsShownAt(*camera, point)) {
                ++claimed;
                claimedBare += !herArtShows;
            } else {
                left += !herArtShows;
            }
        }
    }
    EXPECT_GT(claimed, 0);
    EXPECT_GT(left, 0) << "the marker shows in the gaps of her art, and is touched there";
    EXPECT_EQ(claimedBare, 0) << "of " << claimed << " points she claims, the marker alone shows";
}

// A member who is not the one chosen is shaded toward the stage's tint, not made see-through: the marker and the
// figures behind her never show through her.
TEST_F(SquadDeck, AMemberShadedWhileAnotherIsChosenStaysOpaque) {
    EnterDeck();
    std::vector<float> opacity;
    for (const Ref<Renderer>& part : wren->GetAllInChildren<Renderer>(Search::All))
        opacity.push_back(part->Tint.a * part->Shade.a);
    Figure(7)->GetFormationCharacterPick()->Pick();
    RunFor(1.0f);
    ASSERT_EQ(Figure(4)->Lit(), 0.0f) << "Wren is shaded while Rook is chosen";
    const Refs<Renderer> parts = wren->GetAllInChildren<Renderer>(Search::All);
    ASSERT_EQ(parts.size(), opacity.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->Tint.a * parts[i]->Shade.a, opacity[i]) << parts[i]->GetObject()->Name();
        EXPECT_LT(parts[i]->Shade.r, 1.0f) << parts[i]->GetObject()->Name();
    }
}

// A touch reaches what the player sees under it: the figure in front wherever it is drawn, its head too, and the
// marker behind a figure where the marker shows beside the figure.
TEST_F(SquadDeck, ATouchReachesTheFigureOrMarkerThatShowsUnderIt) {
    EnterDeck();
    // Rook's head rises above where Wren's feet stand, into the lower part of her touch box.
    const Vec2 onHead = Vec2(camera->WorldToScreenPoint(rook->FindDescendant("head")->Position()));
    ASSERT_TRUE(IsUnderBox(wren, onHead));
    ASSERT_TRUE(Differ(CaptureScreen(), PictureWithout({rook}), onHead)) << "Rook's head shows there";
    TapAt(onHead);
    EXPECT_EQ(Chosen(), kRook);
    Object::FindComponent<UISquadInfoCreatureSelect>()->GetObject()->DestroyNow();

    const std::optional<Vec2> onlyMarker = WhereTheMarkerShowsBeside(wren);
    ASSERT_TRUE(onlyMarker) << "the marker shows somewhere in Wren's touch box";
    TapAt(*onlyMarker);
    EXPECT_TRUE(Object::FindComponent<Panel_AndroidInventory>()) << "the picker opens for the marker's cell";
    EXPECT_EQ(GameManager::Instance()->SelectPCSlot, 1);
}

// The press that begins a drag is the tap's: only the member that the touch reaches follows the pointer.
TEST_F(SquadDeck, ADragCarriesOnlyTheMemberTheTouchReaches) {
    EnterDeck();
    const Vec3 wrenHome = wren->Position(), rookHome = rook->Position();
    const Vec2 onRook = Vec2(camera->WorldToScreenPoint(rook->Position() + Vec3(0, 0.9f, 0)));
    Input::QueuePress(onRook);
    Step();
    for (int step = 1; step <= 4; ++step) {
        Input::QueueMove(onRook + Vec2(0, 12.0f * static_cast<float>(step)));
        Step();
    }
    EXPECT_NE(rook->Position(), rookHome) << "a mouse drag begins past the mouse's own limit";
    EXPECT_EQ(wren->Position(), wrenHome);
    Input::QueueRelease(onRook + Vec2(0, 48));
    Step(2);
}

TEST_F(SquadEditor, ARefusedDropPutsTheDroppedFigureBackOnItsCell) {
    Enter();
    const Ref<FormationCharacter> rook = Figure(5);
    const Vec3 home = rook->GetObject()->Position();
    // Let go over cell 1: the request goes out and the figure stays where it was dropped until the reply.
    rook->GetObject()->SetPosition(home + Vec3(-4, 2, 0));
    ASSERT_TRUE(rook->GetFormationCharacterPick() != nullptr);
    Refused();
    Step();
    EXPECT_EQ(Figure(5), rook) << "the member kept its cell, so its figure is kept";
    EXPECT_EQ(rook->GetObject()->Position(), home);
    EXPECT_FALSE(Waiting());
}

TEST_F(SquadEditor, AnotherSquadForgetsTheChosenSkillAndItsReach) {
    Enter();
    Figure(4)->GetFormationCharacterPick()->Pick();
    panel->OnBtnSkill(0);
    ASSERT_TRUE(panel->SelectSkillInfo() != nullptr);
    panel->OnBtnSquadTab(1);
    RunFor(0.5f);
    EXPECT_EQ(panel->SelectSkillInfo(), nullptr);
    EXPECT_EQ(panel->SelectPcInfo(), nullptr);
    // A dummy's cell touched now lights nothing: no member of the first squad lends it a skill.
    stage->ShowSplashClick(5);
    RunFor(0.5f);
    EXPECT_TRUE(stage->ListTarget.empty());
    for (const Ref<Object>& splash : stage->_listAttackSplashRange) EXPECT_FALSE(splash->IsActiveSelf());
}

TEST_F(SquadEditor, TheMoveModeClosesOnlyAtTheEndOfAPressThatBeganAfterIt) {
    Enter();
    const Vec2 somewhere{40, 40};
    // The press that chose the menu's move entry is still down when the mode opens.
    Input::QueuePress(somewhere);
    Step();
    stage->ShowMoveCharacter();
    Input::QueueRelease(somewhere);
    Step(3);
    EXPECT_TRUE(stage->IsMoveMode()) << "the release of the opening press leaves the markers up";
    Input::QueuePress(somewhere);
    Step();
    EXPECT_TRUE(stage->IsMoveMode());
    Input::QueueRelease(somewhere);
    Step(2);
    EXPECT_FALSE(stage->IsMoveMode());
    // Opened again at once, the mode does not take the earlier press for one of its own.
    stage->ShowMoveCharacter();
    Step(3);
    EXPECT_TRUE(stage->IsMoveMode());
}

TEST_F(SquadEditor, ADestroyedMemberWearsItsRepairStateAndItsMenuOffersTheStepThatFits) {
    // Wren waits for a repair slot; Rook lies in one that is still running.
    for (const uint64_t wrecked : {kWren, kRook}) {
        store->GetMyPCClient(wrecked)->HP = 0;
        store->GetMyPCClient(wrecked)->Destroyed = 1;
    }
    Reply<W2C_PCRESTORE_SLOTLIST>(R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1,"PCID":2,)"
                                  R"("RegDate":999000,"ExpireDate":1000600},{"SlotNo":1,"SlotState":1,"PCID":0}]})");
    Enter();
    std::map<uint64_t, std::string> states;
    for (const Ref<UINeedRecovery>& marker : Object::FindComponents<UINeedRecovery>())
        states[marker->Followed()->ClientPc()->PCId] = marker->_lblState->Text();
    EXPECT_EQ(states,
              (std::map<uint64_t, std::string>{{kWren, Localization::Get(476)}, {kRook, Localization::Get(304)}}));

    using Entry = UISquadInfoCreatureSelect::SQUADINFOSELECT;
    const auto offered = [&](int cell) {
        const Ref<UISquadInfoCreatureSelect> menu = ResourceManager::LoadUIPrefab("UISquadInfoCreatureSelect")
                                                        ->Instantiate(FirstUIRootObject())
                                                        ->Get<UISquadInfoCreatureSelect>();
        menu->SetCreatureSelect(Figure(cell), {}, nullptr);
        std::vector<Entry> shown;
        for (const Entry entry : {Entry::RECOVERY, Entry::RECOVERYFINISH, Entry::RECOVERYFINISHITEM}) {
            if (menu->_goMenu.at(static_cast<size_t>(entry))->IsActiveSelf()) shown.push_back(entry);
        }
        menu->GetObject()->DestroyNow();
        return shown;
    };
    Figure(4)->GetFormationCharacterPick()->Pick();
    RunFor(0.6f);
    Shot("squad_repair_states");
    EXPECT_EQ(offered(4), std::vector<Entry>{Entry::RECOVERY});
    EXPECT_EQ(offered(5), std::vector<Entry>{Entry::RECOVERYFINISHITEM}) << "ten minutes left: finish with an item";
    store->GetRecoverySlotInfo(kRook)->ExpireDate = kServerTime - 1;
    EXPECT_EQ(offered(5), std::vector<Entry>{Entry::RECOVERYFINISH}) << "its time is over: collect it";
    Figure(4)->ClientPc()->Destroyed = 0;
    EXPECT_TRUE(offered(4).empty());

    // Rook's repair is collected: its marker goes at once.
    Reply<W2C_PCRESTORE_CHECKSUCCESS>(R"({"ErrorCode":0,"SlotNo":0,"PCID":2,"HP":1450})");
    Step();
    for (const Ref<UINeedRecovery>& marker : Object::FindComponents<UINeedRecovery>())
        EXPECT_NE(marker->Followed()->ClientPc()->PCId, kRook);
}

TEST_F(SquadEditor, ThePickerKeepsItsCellThroughARefusalUntilItCloses) {
    Enter();
    OpenSquadPicker(kRook, 5);
    Step(2);
    const Ref<Panel_AndroidInventory> picker = Object::FindComponent<Panel_AndroidInventory>();
    ASSERT_TRUE(picker);
    Shared<ItemCellInvenCharacter> dunlin;
    for (const ReuseCellRecord& record : picker->_reUseGrid->GetCellData()) {
        const auto cell = std::dynamic_pointer_cast<ItemCellInvenCharacter>(record);
        if (cell && cell->pcInfo->PCId == kDunlin) dunlin = cell;
    }
    ASSERT_TRUE(dunlin);
    dunlin->callbackSelect();
    EXPECT_TRUE(Waiting());
    Refused();
    Step();
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(picker) << "a refused pick leaves the picker open";
    EXPECT_EQ(picker->TargetCell(), 5) << "the next pick still replaces Rook, rather than filling a free cell";
    // Accepted, the pick closes the picker, and no cell is chosen any more.
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(1, kWren, {{4, kWren}, {5, kDunlin}}) +
                               "]}");
    Step(2);
    EXPECT_FALSE(picker);
    EXPECT_EQ(GameManager::Instance()->SelectPCSlot, 255);
}

// Choosing a member fades the others; swapping the chosen one out leaves nobody chosen, so nobody stays faded.
TEST_F(SquadEditor, ASwapThatTakesTheChosenMemberOffTheDeckLeavesNobodyFaded) {
    Enter();
    Figure(5)->GetFormationCharacterPick()->Pick();
    RunFor(1);
    ASSERT_LT(Figure(4)->Lit(), 1.0f) << "Wren fades while Rook is the one chosen";
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(1, kWren, {{4, kWren}, {5, kDunlin}}) +
                               "]}");
    RunFor(1);
    EXPECT_EQ(panel->SelectPcInfo(), nullptr);
    for (const int cell : {4, 5}) EXPECT_EQ(Figure(cell)->Lit(), 1.0f) << "cell " << cell;
}

TEST_F(SquadEditor, ThePickerForAnEnchantShowsTheFirstCrewInItsFixedCellsWithTheirPointsLeft) {
    const Shared<ClientPcInfo> wren = store->GetMyPCClient(kWren);
    wren->IsFirstGainPC = 1;
    wren->MaxEnchantCount = 3;
    const Ref<Panel_AndroidInventory> picker = ResourceManager::LoadUIPrefab("Panel_AndroidInventory")
                                                   ->Instantiate(Object::Create("workbench"))
                                                   ->Get<Panel_AndroidInventory>();
    picker->SetUnitEnchant(nullptr);
    Step(2);
    const Ref<UIInvenSquad>& fixed = picker->_starterSquadHave.at(0);
    ASSERT_TRUE(fixed->GetPcInfo());
    EXPECT_EQ(fixed->GetPcInfo()->PCId, kWren);
    EXPECT_TRUE(fixed->_goRemainEnchantPoint->IsActiveSelf());
    EXPECT_EQ(fixed->_lblRemainEnchantPoint->Text(), "3");
    for (const ReuseCellRecord& record : picker->_reUseGrid->GetCellData())
        EXPECT_NE(std::dynamic_pointer_cast<ItemCellInvenCharacter>(record)->pcInfo->PCId, kWren);
}

TEST_F(SquadEditor, ASquadDueByThisClockButStillOutIsAskedAboutQuietlyAfterAPause) {
    // Pipit's squad should be back by now, but the server has not finished it yet.
    Reply<W2C_EXPLORATION_INGINFO>(R"({"ErrorCode":0,"ExplorationList":[{"Status":0,"StageKeyString":"Ch01Stage02",)"
                                   R"("SquadIndex":2,"EnterTime":999000,"EndTime":999900}]})");
    Enter();
    EXPECT_TRUE(Waiting()) << "one question on entry";
    Reply<W2C_EXPLORATION_INGINFO>(R"({"ErrorCode":0,"ExplorationList":[{"Status":0,"StageKeyString":"Ch01Stage02",)"
                                   R"("SquadIndex":2,"EnterTime":999000,"EndTime":999900}]})");
    Step(3);
    EXPECT_FALSE(Waiting()) << "still out: the editor stays usable";
    EXPECT_FALSE(KeyListener::Instance()->isPlaySequence);
    RunFor(6);
    EXPECT_FALSE(Waiting()) << "the later question goes without the overlay";
    // Finished at last: the haul is collected and shown on the result screen.
    Reply<W2C_EXPLORATION_INGINFO>(R"({"ErrorCode":0,"ExplorationList":[{"Status":1,"StageKeyString":"Ch01Stage02",)"
                                   R"("SquadIndex":2,"EnterTime":999000,"EndTime":999900}]})");
    Step();
    EXPECT_TRUE(Waiting());
    Reply<W2C_EXPLORATION_REWARD>(R"({"ErrorCode":0,"StageKeyString":"Ch01Stage02","SquadIndex":2,)"
                                  R"("RewardInfo":{"AddMetal":60,"AddNutrient":60,"AddPower":40}})");
    Step(2);
    EXPECT_FALSE(Waiting());
    EXPECT_TRUE(Object::FindComponent<Panel_ExplorationResult>());
}

TEST_F(SquadEditor, TheLessonsBattleMayBeAskedForAgainAfterEachRefusal) {
    Enter();
    // The lesson's last step, which the tutorial reads from the title's own store: confirm goes on to its battle.
    TitleServices::Store().LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
    TutorialManager::Instance()->TutorialSqIndex = 111;
    panel->OnBtnConfirm();
    // The lesson has stored its progress; what is left to wait for is the battle.
    Reply<W2C_TUTORIAL_UPDATE_SQIDX>(R"({"ErrorCode":0})");
    Step();
    EXPECT_TRUE(Waiting());
    const auto refusals = {
        +[] { Reply<W2C_GET_BATTLE_SERVER>(R"({"ErrorCode":955})"); },
        +[] { EventManager::TriggerBattleEvent(S2C::S2C_PACKET_VERSION_FAIL, MakeShared<S2C_PACKET_VERSION_FAIL>()); },
        +[] { EventManager::TriggerBattleEvent(S2C::S2C_BATTLE_LOGIN_FAIL, MakeShared<S2C_BATTLE_LOGIN_FAIL>()); },
        +[] { EventManager::TriggerBattleEvent(S2C::S2C_ENTER_STAGE_FAIL, MakeShared<S2C_ENTER_STAGE_FAIL>()); },
    };
    for (void (*refuse)() : refusals) {
        refuse();
        Step();
        EXPECT_FALSE(Waiting());
        panel->OnBtnConfirm();
        EXPECT_TRUE(Waiting()) << "confirm asks for a battle server again";
    }
}

}  // namespace
}  // namespace corvane
