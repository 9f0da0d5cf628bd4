/*
 * Drives the Common helpers against live engine objects: fades, bounds, list alignment, buttons
 * wired by name, area previews and resource labels. Most cases share one fixture, whose host
 * component runs the fades as routines and whose counter records their end callbacks. A test moves
 * time on itself by calling Step, so a value read between two calls belongs to a known frame. The
 * alignment cases build a clipped scroll view of their own, and the label case stands on an
 * account, because a price is coloured by what that account holds.
 */
#include <gtest/gtest.h>

#include "client/rules/account_fixture.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/number_animations.h"
#include "engine_test.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/ribbon.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/sprite_renderer.h"
#include "platform/engine/graphics/texture.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/table.h"

namespace corvane {
namespace {

// StartRoutine is called on a component, so this empty one exists to carry the fades and adds no
// behaviour that could disturb them.
class Host : public Component {};

class CommonFadesTest : public EngineTest {
protected:
    Ref<Host> host = Object::Create("Host")->Add<Host>();
    Ref<Label> label = Object::Create("Caption")->Add<Label>();
    int calls = 0;
    // The lambda holds a bare pointer to the fixture, so no routine may run it after the fixture
    // is gone. Several fades in one test add to the same counter.
    Callback<> count = Unowned([this] { ++calls; });
};

// A fade of 0.1 s at 60 frames a second: each frame's step sets the alpha at the time elapsed, half way after three,
// and the step that reaches the end sets it exactly; the one after ends the fade and runs the callback once.
TEST_F(CommonFadesTest, AFadeRunsAStepAFrameAndEndsExactly) {
    // The channels all differ, so a fade that wrote the whole colour instead of the alpha alone
    // would show in the green check below.
    label->SetColor({0.2f, 0.4f, 0.6f, 1});
    host->StartRoutine(Common::Fade_Out_Text(label, 0.1f, false, count));
    Step(3);
    EXPECT_NEAR(label->Alpha(), 0.5f, 1e-5f);
    // Eight frames in all: the sixth reaches 0.1 s, the seventh ends the fade, and one is to
    // spare.
    Step(5);
    EXPECT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(label->GetColor().g, 0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(label);  // it stays, at alpha 0
    // A routine still alive after its end would call back again within these frames.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonFadesTest, DestroyingFadesRemoveWhatTheyFaded) {
    host->StartRoutine(Common::Fade_Out_Text(label, 0.05f, true, count));
    Step(7);
    // A Ref to a destroyed component tests false although the variable itself is untouched; that
    // is how removal is seen here and for the sprite below.
    EXPECT_FALSE(label);
    EXPECT_EQ(calls, 1);

    const Ref<SpriteRenderer> sprite = Object::Create("Spark")->Add<SpriteRenderer>();
    // This fade is given no callback, so the counter stays at 1 and the picture's fade is what
    // brings it to 2.
    host->StartRoutine(Common::Fade_Out_Image(sprite, 0.05f, true));
    Step(7);
    EXPECT_FALSE(sprite);

    const Ref<Picture> picture = Object::Create("Backdrop")->Add<Picture>();
    host->StartRoutine(Common::Fade_Out_Image(picture, 0.05f, true, count));
    Step(7);
    EXPECT_TRUE(picture);  // a texture stays; only the callback runs
    EXPECT_EQ(calls, 2);
    host->StartRoutine(Common::Fade_In_Image(picture, 0.05f));
    Step(7);
    EXPECT_EQ(picture->Alpha(), 1.0f);
}

TEST_F(CommonFadesTest, AFadeOfNoTimeChangesNothing) {
    label->SetColor({1, 1, 1, 0.5f});
    // No Step comes between this call and the checks: a routine with no time to wait for has run
    // its callback by the time StartRoutine returns, and the alpha stays at 0.5 instead of jumping
    // to 0.
    host->StartRoutine(Common::Fade_Out_Text(label, 0, false, count));
    EXPECT_EQ(label->Alpha(), 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonFadesTest, SpritesAndAnimatorsByName) {
    const Ref<Image> emblem = Object::Create("Emblem")->Add<Image>();
    // The name comes back even when no art is found for it, and a null image is accepted when the
    // name alone is wanted.
    EXPECT_EQ(Common::GetGradeSpriteName(emblem.Get(), 3, 5, true), "UI_Icon_CHA_");
    EXPECT_EQ(emblem->Art, nullptr);  // no bundle has that art
    EXPECT_EQ(Common::GetGradeSpriteName(nullptr, 0, 2, false), "UI_Icon_CHA_ShieldB_Big");

    const Ref<Animator> animator = host->GetObject()->Add<Animator>();
    animator->SetClips(AnimationSet::Parse(R"(<Animations default="idle">
        <Clip name="idle" length="1" loop="true"/><Clip name="victory" length="1"/></Animations>)"));
    // The answer comes from the clip names of the set just given to the animator, and the match is
    // case sensitive.
    EXPECT_TRUE(Common::IsAnimatorParameter(*animator, "victory"));
    EXPECT_FALSE(Common::IsAnimatorParameter(*animator, "Victory"));
}

TEST_F(CommonFadesTest, BoxesCarriedBetweenSpacesAndAroundModels) {
    const Bounds unit{Vec3(-1), Vec3(1)};
    const std::array<Vec3, 8> corners = Common::GetCorners(Bounds{Vec3(2, 2, 2), Vec3(4, 4, 4)}, true);
    EXPECT_EQ(corners[0], Vec3(2, 2, 2));
    EXPECT_EQ(corners[1], Vec3(2, 2, 4));  // z changes fastest
    EXPECT_EQ(corners[2], Vec3(2, 4, 2));
    EXPECT_EQ(corners[7], Vec3(4, 4, 4));
    // With false the box's position does not count: the first corner comes out at -1 on each axis,
    // not at 2.
    EXPECT_EQ(Common::GetCorners(Bounds{Vec3(2), Vec3(4)}, false)[0], Vec3(-1));

    const Ref<Object> model = Object::Create("Model");
    model->SetLocalPosition({10, 0, 0});
    model->SetLocalScale(Vec3(2));
    // Points are scaled by 2, then moved by 10 along x: x runs from -1 * 2 + 10 = 8 to 1 * 2 + 10
    // = 12, y and z from -2 to 2. The inverse below has to undo both and give back the unit box.
    const Bounds world = Common::TransformBounds(*model, unit);
    EXPECT_EQ(world.min, Vec3(8, -2, -2));
    EXPECT_EQ(world.max, Vec3(12, 2, 2));
    const Bounds back = Common::InverseTransformBounds(*model, world);
    EXPECT_EQ(back.min, unit.min);
    EXPECT_EQ(back.max, unit.max);

    // A 4 by 2 sprite on the model counts; one on another layer, one without art and one switched off do not.
    const auto addSprite = [&](std::string name, bool art) {
        const Ref<SpriteRenderer> sprite = Object::Create(std::move(name), model)->Add<SpriteRenderer>();
        if (art) sprite->Art = Sprite::FromTexture(Texture::FromBitmap(Bitmap(4, 2)), 1);
        return sprite;
    };
    addSprite("Body", true);
    addSprite("Shadow", true)->GetObject()->SetLayer(5);
    // Its place in the world is x = 10 + 50 * 2 = 110, so taking in even its bare position would
    // stretch the box far past the body.
    addSprite("Blank", false)->GetObject()->SetLocalPosition({50, 0, 0});
    addSprite("Off", true)->SetEnabled(false);
    const Bounds around = Common::GetMaxBound(*model);
    // The body's 4 by 2 doubled by the model's scale, flat in z, about the model's own position.
    EXPECT_EQ(around.Size(), Vec3(8, 4, 0));
    EXPECT_EQ(around.Center(), Vec3(10, 0, 0));

    // A cable drawn up from the model's centre is part of it; a trail behind it is not, nor a cable switched off.
    const Ref<LineRenderer> cable = Object::Create("Cable", model)->Add<LineRenderer>();
    // These points are world positions, not local ones: the model's offset and scale are not
    // applied to them again. The half width of 0.25 stays inside the body's x range of 6 to 14, so
    // the cable changes the top alone.
    cable->Positions = {{10, 0, 0}, {10, 6, 0}};
    cable->StartWidth = cable->EndWidth = 0.5f;
    const Ref<TrailRenderer> trail = Object::Create("Trail", model)->Add<TrailRenderer>();
    trail->GetObject()->SetLocalPosition({40, 0, 0});
    // This variant measures sprites and ignores the cable: the top stays at 2, half the body's
    // height of 4.
    EXPECT_EQ(Common::GetMaxBound(*model).max.y, 2);
    const Bounds withMesh = Common::GetMaxBoundMesh(*model);
    EXPECT_GE(withMesh.max.y, 6);  // the strip's own width reaches a little beyond its end point
    EXPECT_EQ(withMesh.min.y, around.min.y);
    EXPECT_EQ(withMesh.min.x, around.min.x);
    EXPECT_EQ(withMesh.max.x, around.max.x);
    cable->SetEnabled(false);
    EXPECT_EQ(Common::GetMaxBoundMesh(*model).max, around.max);
}

// A reward row 300 wide, offset from its list's object by (20, 10), over cards 100 wide in one line.
class CommonTableAlignmentTest : public EngineTest {
protected:
    CommonTableAlignmentTest() {
        Panel& panel = *rewards->Add<Panel>();
        panel.Clip = Clipping::Hard;
        panel.ClipSize = {300, 120};
        // The window is centred on this offset, so across it runs from 20 - 150 = -130 to 20 + 150
        // = 170.
        panel.ClipOffset = {20, 10};
        view->Movement = ScrollMovement::Horizontal;
    }
    void AddCards(int count) {
        for (int i = 0; i < count; ++i) {
            Object::Create("Card", row->GetObject())->Add<Image>()->SetSize({100, 80});
        }
    }

    // Declaration order matters: the view is added to this object and the row is made as its
    // child, so it must be initialised first. All three exist before the constructor's body runs.
    Ref<Object> rewards = Object::Create("Rewards");
    Ref<ScrollView> view = rewards->Add<ScrollView>();
    Ref<Table> row = Object::Create("Row", rewards)->Add<Table>();
};

TEST_F(CommonTableAlignmentTest, AShortListIsCentredWhereItStands) {
    AddCards(2);
    // Two cards make 200, which fits in 300. The odd position lets the last check tell a row left
    // alone from one moved to zero or to the window's edge.
    row->GetObject()->SetLocalPosition({5, 5, 0});
    Common::SetTableAlignment(*view, *row);
    EXPECT_EQ(row->Origin, Pivot::Center);
    EXPECT_EQ(row->CellAlign, Pivot::Center);
    // The layout is requested, not carried out: the flag is still up after the call, and the next
    // case sees a frame clear it.
    EXPECT_TRUE(row->RepositionNow);
    EXPECT_EQ(row->GetObject()->LocalPosition(), Vec3(5, 5, 0));
}

// Four cards make 400, more than the window: the row starts at the middle of the window's left edge, (-130, 10).
TEST_F(CommonTableAlignmentTest, AListThatScrollsStartsAtTheViewsLeftSide) {
    AddCards(4);
    Common::SetTableAlignment(*view, *row);
    EXPECT_EQ(row->Origin, Pivot::Left);
    EXPECT_EQ(row->CellAlign, Pivot::Left);
    EXPECT_EQ(row->GetObject()->LocalPosition(), Vec3(-130, 10, 0));
    Step();
    EXPECT_FALSE(row->RepositionNow);
    EXPECT_EQ(row->GetObject()->ToWorld({0, 0, 0}).x, -130.0f);
    const Ref<Object> first = row->GetObject()->Children().front();
    EXPECT_EQ(first->LocalPosition().x, 50.0f);  // a card's centre, half its width right of the row's left end
}

// A screen whose buttons are wired by name: each remembers what it was given.
class Panel_Lineup : public Component {
public:
    // AddonClickEvent finds a handler by the names bound here; one that is not bound throws, as
    // OnBtnMissing does below.
    static void Describe(Binder<Panel_Lineup>& b) { b.METHOD(OnBtnSkill).METHOD(OnBtnCard); }
    void OnBtnSkill(int slot) { skills.push_back(slot); }
    void OnBtnCard(Ref<Object> card) { cards.push_back(card); }

    std::vector<int> skills;
    Refs<Object> cards;
};
REGISTER_COMPONENT(Panel_Lineup);

TEST_F(CommonFadesTest, ButtonsCallTheirScreensMethodsByName) {
    const Ref<Panel_Lineup> screen = Object::Create("Lineup")->Add<Panel_Lineup>();
    const Ref<Button> first = Object::Create("Skill1")->Add<Button>();
    const Ref<Button> second = Object::Create("Skill2")->Add<Button>();
    Common::AddonClickEvent(*screen, *first, "OnBtnSkill", Common::MakeParameter(0));
    Common::AddonClickEvent(*screen, *second, "OnBtnSkill", Common::MakeParameter(1));
    // A second wiring on one button adds to the first instead of replacing it, so a single click
    // feeds both lists.
    Common::AddonClickEvent(*screen, *second, "OnBtnCard", Common::MakeParameter(second->GetObject()));
    // Clicked in the reverse of the wiring order, so the expected 1, 0 shows that the clicks
    // decide it.
    second->Click();
    first->Click();
    EXPECT_EQ(screen->skills, (std::vector{1, 0}));
    EXPECT_EQ(screen->cards, Refs<Object>{second->GetObject()});
    // An unknown name fails while the button is being wired, not later when it is pressed.
    EXPECT_THROW(Common::AddonClickEvent(*screen, *first, "OnBtnMissing", Common::MakeParameter(2)), std::exception);

    // The call goes with its screen.
    screen->GetObject()->Destroy();
    // The frame lets the destruction finish before the click, which must then find no screen to
    // call.
    Step();
    first->Click();
    EXPECT_FALSE(screen);
}

// Nine cells, each with its four markers one level down, as the formation screen's area preview holds them.
TEST_F(CommonFadesTest, AnAreaPreviewLightsTheMarkerOfEachCellsShare) {
    std::vector<Common::SkillSplashRange> cells(9);
    for (Common::SkillSplashRange& cell : cells) {
        const Ref<Object> root = Object::Create("Cell");
        const Ref<Object> frame = Object::Create("Frame", root);
        for (const char* name : {"slot_0_DMG_25", "slot_0_DMG_50", "slot_0_DMG_75", "slot_0_DMG_100"}) {
            Object::Create(name, frame);
        }
        cell.LoadUI(root);
    }
    // The marker was created bare, so both its inactive state and its tween come from LoadUI.
    EXPECT_FALSE(cells[0].goDmg100->IsActiveSelf());
    EXPECT_TRUE(cells[0].goDmg100->Get<RestartTween>());

    // Each share is text and must match a marker: 1 lights the 100, 0.5 the 50, 0.25 the 25 and
    // 0.75 the 75. A 0 lights none, and neither does 0.3, which is not rounded to the nearest one.
    Table_Grid area{.Pos1 = "1",
                    .Pos2 = "0.5",
                    .Pos3 = "0.3",
                    .Pos4 = "0",
                    .Pos5 = "0.25",
                    .Pos6 = "0",
                    .Pos7 = "0",
                    .Pos8 = "0.75",
                    .Pos9 = "0"};
    cells[3].goDmg50->SetActive(true);  // left over from an earlier skill
    // Cells are cleared as well as lit: cell 3 has the share 0, so the marker switched on above
    // must go dark.
    Common::ShowSplash(cells, area);
    // Writes a cell as four characters, from the 25 marker to the 100: ".x.." means that the 50
    // alone is lit.
    const auto lit = [&](const Common::SkillSplashRange& cell) {
        std::string shown;
        for (const Ref<Object>& marker : {cell.goDmg25, cell.goDmg50, cell.goDmg75, cell.goDmg100}) {
            shown += marker->IsActiveSelf() ? "x" : ".";
        }
        return shown;
    };
    std::vector<std::string> shown;
    for (const Common::SkillSplashRange& cell : cells) shown.push_back(lit(cell));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"...x", ".x..", "....", "....", "x...", "....", "....", "..x.", "...."}));
}

class CommonLabelsTest : public testing_rules::AccountFixture {
protected:
};

TEST_F(CommonLabelsTest, ResourceAmountsTurnRedWhenShort) {
    const Ref<Label> label = Object::Create("Cost")->Add<Label>();
    account->Power = 1000;
    Common::SetResource(*label, 1234, CURRENCY_TYPE::POWER);
    EXPECT_EQ(label->Text(), Common::COLOR_RED + "1,234");
    // Holding exactly the price is enough; the text turns red when the amount is above what is
    // held.
    Common::SetResource(*label, 1000, CURRENCY_TYPE::POWER);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "1,000");
    Common::SetResource(*label, -1, CURRENCY_TYPE::METAL);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "-1");
    Common::SetResource(*label, 5, CURRENCY_TYPE::CASH);
    EXPECT_EQ(label->Text(), Common::COLOR_NORMAL + "5");
    // Text and numbers may be mixed, and an empty view adds nothing between its neighbours.
    Common::SetStringBuilder(*label, {"Lv. ", 12, std::string_view(), "/", 50});
    EXPECT_EQ(label->Text(), "Lv. 12/50");
    // Clears the engine while the account fixture is still whole; its destructor runs after this
    // body.
    Engine::Reset();
}

TEST_F(CommonFadesTest, ATestButtonIsCaptionedWithItsNameAndLooksPressedOnItsFrame) {
    const Ref<Button> button = Common::CreateButton(host->GetObject());
    const Ref<Object> child = host->GetObject()->Find("Button");
    ASSERT_TRUE(child);
    const Ref<Image> frame = child->GetInChildren<Image>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetObject()->Name(), "Cheat");
    EXPECT_EQ(frame->Type, ImageType::Sliced);
    EXPECT_EQ(frame->Depth(), 1000);
    EXPECT_TRUE(frame->BlocksTouches);
    EXPECT_EQ(child->GetInChildren<Label>()->Text(), "Button");
    // The target is held as a Widget, so the image pointer is converted to that base before the
    // addresses are compared.
    EXPECT_EQ(button->Target.Get(), static_cast<Widget*>(frame.Get()));
}

}  // namespace
}  // namespace corvane
