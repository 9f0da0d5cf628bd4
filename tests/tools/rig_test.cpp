// Characters from the rig: one part drawing takes each character's palette, the model follows the skeleton with the
// character's own proportions, the shared clips become the character's states, and a character that breaks the
// clip contract fails with its file and line.
#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "tools/content/rig_builder.h"

namespace corvane::content {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Positions are in drawing units, and the model comes out at a hundredth of them: _Breast at "0
// 10" becomes at="0 0.1". A bone with a piece is drawn by a part named piece_style. Body and Head
// take their style from the character's Parts through their slot, while Glow and Scorch carry
// their own. _Breast has no piece, so it becomes a bare Object without a sprite.
constexpr std::string_view kSkeletons = R"(<Skeletons>
  <Skeleton name="tiny">
    <Bone name="pelvis" piece="Body" slot="body" at="0 50" order="1">
      <Bone name="head" piece="Head" slot="head" at="0 20" order="2"/>
      <Bone name="_Breast" at="0 10"/>
      <Bone name="Shield" piece="Glow" style="Buff" buff="Buff_Guard" at="0 5" order="9"/>
      <Bone name="Wound_Chest" piece="Scorch" style="Wound" wound="true" at="0 8" order="3"/>
    </Bone>
  </Skeleton>
</Skeletons>)";

// The character completes these clips: {shots} takes its shots attribute, and then="idle" becomes
// next="anim_idle1". Several clips exist to break one rule when used as a skill or a step. In
// slow, for instance, the EventTimeScaleEnd at 0.2 comes before the EventTimeScale at 0.6, so an
// end is present but is not a later one. The clip two_hits is sound by itself and fails only
// beside a skill that lands another number of hits.
constexpr std::string_view kClips = R"(<Clips>
  <Clip name="stand" length="1" loop="true"/>
  <Clip name="still" length="1"/>
  <Clip name="hop" length="0.5" then="idle">
    <Event time="0.1" name="EventJumpMoveStart"/><Event time="0.4" name="EventJumpMoveEnd"/>
  </Clip>
  <Clip name="hop_late" length="0.5"><Event time="0.4" name="EventJumpMoveStart"/></Clip>
  <Clip name="volley" length="1"><Event time="0.5" name="EventThrowProjectileFire" int="{shots}"/></Clip>
  <Clip name="dash" length="1">
    <Event time="0.1" name="EventMoveMotionStart" real="1"/><Event time="0.3" name="EventMoveMotionEnd"/>
    <Event time="0.4" name="EventHit" text="FX_Hit"/>
    <Event time="0.6" name="EventMoveMotionBackStart"/><Event time="0.9" name="EventMoveMotionBackEnd"/>
  </Clip>
  <Clip name="dash_stays" length="1">
    <Event time="0.1" name="EventMoveMotionStart" real="1"/><Event time="0.3" name="EventMoveMotionEnd"/>
  </Clip>
  <Clip name="two_hits" length="1"><Event time="0.2" name="EventHit"/><Event time="0.4" name="EventHit"/></Clip>
  <Clip name="beam_on" length="1"><Event time="0.2" name="EventLineStartTime" text="Line_Tiny_1"/></Clip>
  <Clip name="slow" length="1"><Event time="0.6" name="EventTimeScale" real="0.3"/>
    <Event time="0.2" name="EventTimeScaleEnd"/></Clip>
  <Clip name="strike_back" length="1" then="idle"><Event time="0.5" name="EventHit"/></Clip>
  <Clip name="typo" length="1"><Event time="0.5" name="EventHitt"/></Clip>
</Clips>)";

// What the creature animator answers, as the schema lists its methods.
const std::vector<std::string> kAnimatorEvents = {
    "EventJumpMoveStart", "EventJumpMoveEnd",         "EventThrowProjectileFire", "EventMoveMotionStart",
    "EventMoveMotionEnd", "EventMoveMotionBackStart", "EventMoveMotionBackEnd",   "EventHit",
    "EventLineStartTime", "EventLineDestory",         "EventTimeScale",           "EventTimeScaleEnd"};

// The states that the tests leave alone. The forward step and the skills are kept out of this
// string, so that a test can swap them without writing a state twice.
constexpr std::string_view kStates =
    R"(anim_idle1="stand" anim_move="stand" anim_die="still" anim_hit1="still" anim_backstep="hop")";

// GoogleTest makes a new fixture for every test, so a changed field or an added part does not
// reach the next test. Within a test the change lasts until it is set back, and Build reads the
// fields anew at each call.
class RigTest : public ::testing::Test {
protected:
    RigTest()
        : theme(Theme::Read(XmlSource(
              "theme.xml",
              R"(<Theme><Token name="blue" value="#0000ff"/><Token name="cyan.500" value="#00ffff"/>)"
              R"(<Token name="slate.700" value="#202020"/><Token name="slate.950" value="#000000"/></Theme>)"))) {
        library.AddSkeletons(XmlSource("skeletons.xml", std::string(kSkeletons)));
        library.AddClips(std::make_shared<XmlSource>("clips.xml", std::string(kClips)));
        // The pivot is at the middle of the bottom edge, so a square stands on its bone and
        // reaches 10 units, or 0.1, above it. The spring's tip of "0 0.1" and the head's span from
        // 0.8 to 0.9 in the lobby model both rest on this size and pivot.
        const std::string square =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-pivot="0.5 0">)"
            R"(<rect width="10" height="10" fill="$p.main"/></svg>)";
        library.AddPart("Body_Box.svg", "Body_Box", square);
        // The head uses another palette slot than the body, so one palette must give two colours.
        // It also lets a palette without trim fail on the head alone.
        library.AddPart("Head_Box.svg", "Head_Box", Replace(square, "$p.main", "$p.trim"));
        // Glow and Scorch have fixed colours and ask nothing of the palette, so a test's palette
        // needs no slots for them.
        library.AddPart("Glow_Buff.svg", "Glow_Buff", Replace(square, "$p.main", "#00ffff"));
        library.AddPart("Scorch_Wound.svg", "Scorch_Wound", Replace(square, "$p.main", "#202020"));
    }

    // Builds Tiny from the fixture's fields, with inside placed before the Clips element. Passing
    // skills replaces both default skills, so a caller must name every one it wants kept. Keep the
    // strings free of line breaks: the whole rig is one line, and the tests expect faults and
    // references at Tiny_N.rig:1.
    RiggedCharacter Build(std::string_view inside,
                          std::string_view skills = R"(anim_skill1="volley" anim_skill2="dash")") const {
        return BuildCharacter(
            XmlSource("Tiny_N.rig", fmt::format(R"(<Character id="Tiny_N" name="Tiny" skeleton="tiny" )"
                                                R"(kind="{}" shots="3"{}>{}<Clips {} {} {}/></Character>)",
                                                kind, fire, inside, kStates, hop, skills)),
            library, theme, {kAnimatorEvents, namedPoints});
    }

    // Returns the message of a SourceError. Any other exception passes through and fails the test,
    // and a build that succeeds gives "no fault", which matches none of the expected messages.
    static std::string FaultOf(const std::function<void()>& build) {
        try {
            build();
        } catch (const SourceError& error) {
            return error.what();
        }
        return "no fault";
    }

    Theme theme;
    RigLibrary library;
    // A crew member gets lobby models, a story actor and six pictures; a stray gets the turn-bar
    // icon alone.
    std::string kind = "stray";
    // The whole attribute with its leading space, so clearing the string removes the attribute
    // instead of leaving it empty. fmt parses only its format string, so {name} passes through
    // Build untouched and the builder fills it with the name Tiny, not the id Tiny_N.
    std::string fire = R"( fire="Bullet_{name}_1")";
    std::string hop = R"(anim_fowardstep="hop")";
    // Stands for whether the game knows a creature's named points. When true, the model also gets
    // a CreatureSpecialPosition.
    bool namedPoints = false;
};

// The Adjust replaces the skeleton's offset and does not add to it: the head goes from "0 20" to
// "0 30" and lands at 0.3, not 0.5. The palette's $blue is looked up in the theme, giving #0000ff.
constexpr std::string_view kTiny =
    R"(<Palette main="#ff0000" trim="$blue"/><Parts body="Box" head="Box"/><Adjust bone="head" at="0 30"/>)";

TEST_F(RigTest, OnePartTakesEachPaletteAndTheModelFollowsTheSkeleton) {
    const RiggedCharacter tiny = Build(kTiny);
    // Body, head and glow. The wound's drawing is not among a stray's parts, though the skeleton
    // has its bone. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(tiny.parts.size(), 3u);
    EXPECT_EQ(tiny.parts[0].name, "Tiny_N_Body");
    const uint8_t* body = tiny.parts[0].pixels.At(10, 10);
    const uint8_t* head = tiny.parts[1].pixels.At(10, 10);
    // Bytes 0 and 2 are red and blue, so a red body gives 255, 0 and a blue head gives 0, 255.
    EXPECT_EQ((std::vector<int>{body[0], body[2], head[0], head[2]}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(tiny.parts[0].pivotY, 0);

    EXPECT_EQ(tiny.modelName, "Model_Tiny_N");
    EXPECT_THAT(tiny.templateXml,
                HasSubstr(R"(<Animator name="Model_Tiny_N" clips="Model_Tiny_N" play="anim_idle1">)"));
    // The creature's animator sits beside the engine's, and fires the character's own bullet in counted fire.
    EXPECT_THAT(tiny.templateXml,
                HasSubstr(R"(<with.CreatureAnimator _fireEffectName="Bullet_Tiny_1" _firetTime="0.12" />)"));
    EXPECT_THAT(tiny.templateXml,
                HasSubstr(R"(<SpriteRenderer name="head" at="0 0.3" sprite="Tiny_N_Head" order="2")"));
    EXPECT_THAT(tiny.templateXml, HasSubstr(R"(<Object name="_Breast" at="0 0.1")"));
    // A buff's drawing waits, hidden, in a group that the creature animator shows while the buff lasts.
    EXPECT_THAT(tiny.templateXml, HasSubstr(R"(<Object name="Buff_Shield">
      <with.BuffSelfEffect index="Buff_Guard" />
      <SpriteRenderer name="Shield" at="0 0.05" sprite="Tiny_N_Glow" order="9" active="false" />)"));
    // Where the game knows the creature's named points, the model names its points' bones.
    namedPoints = true;
    // The skeleton's _Breast bone serves two points here, _breast and _effectAttach.
    EXPECT_THAT(
        Build(kTiny).templateXml,
        HasSubstr(
            R"(<with.CreatureSpecialPosition _root="#Model_Tiny_N" _breast="#_Breast" _effectAttach="#_Breast" />)"));
    namedPoints = false;
    // A piece named to swing gets a spring whose tip lies across its drawing from the joint.
    EXPECT_THAT(Build(std::string(kTiny) + R"(<Spring bone="head"/>)").templateXml,
                HasSubstr(R"(<with.SpringBone tip="0 0.1" />)"));
    // A Stray has only its turn-bar icon.
    ASSERT_EQ(tiny.pictures.size(), 1u);
    EXPECT_EQ(tiny.pictures[0].bundle, "tbaricon");
    EXPECT_EQ(tiny.pictures[0].art.name, "TbarIcon_Tiny_N");
    EXPECT_TRUE(tiny.lobbyModelXml.empty());
}

TEST_F(RigTest, TheCrewAlsoHaveALobbyModelAndEveryPicture) {
    kind = "crew";
    const RiggedCharacter tiny = Build(kTiny);
    // The lobby model has its own name but plays the battle model's clips, Model_Tiny_N, so both
    // follow one set of states.
    EXPECT_THAT(tiny.lobbyModelXml, HasSubstr(R"(<Animator name="2DModel_Tiny_N" clips="Model_Tiny_N")"));
    // The head is drawn from 0.8 to 0.9 units up, so the body's box reaches 0.9 and the special touch sits on it.
    EXPECT_THAT(tiny.lobbyModelXml, HasSubstr(R"(<with.BoxCollider center="0 0.45" size="0.405 0.9")"));
    // The touch box is the head's own square: 0.1 by 0.1, centred at 0.85, midway between 0.8 and
    // 0.9.
    EXPECT_THAT(tiny.lobbyModelXml, HasSubstr(R"(<BoxCollider name="_touch" at="0 0.85" size="0.1 0.1")"));
    std::vector<std::string> pictures;
    for (const RigPicture& picture : tiny.pictures) pictures.push_back(picture.bundle + "/" + picture.art.name);
    // ElementsAre checks the order too, which the indexes 4 and 5 below depend on: the portrait
    // comes fifth and the figure sixth.
    EXPECT_THAT(pictures, ::testing::ElementsAre("tbaricon/TbarIcon_Tiny_N", "passivepanelicon/PanelIcon_Tiny_N",
                                                 "pcinvenicon/InvenIcon_Tiny_N", "formationicon/FormationIcon_Tiny_N",
                                                 "Portrait_Tiny_N/Portrait_Tiny_N", "Portrait_Tiny_N/Figure_Tiny_N"));
    EXPECT_TRUE(tiny.pictures[4].art.isTexture);
    // The story actor is the cut-out figure, a sprite beside the portrait, with its marker and a face layer.
    EXPECT_FALSE(tiny.pictures[5].art.isTexture);
    EXPECT_THAT(tiny.storyActorXml, HasSubstr(R"(<Object name="Portrait_Tiny_N">)"));
    EXPECT_THAT(tiny.storyActorXml, HasSubstr(R"(actor_prefabname="Portrait_Tiny_N")"));
    EXPECT_THAT(tiny.storyActorXml, HasSubstr(R"(<SpriteRenderer name="figure" sprite="Figure_Tiny_N")"));
    EXPECT_THAT(tiny.storyActorXml, HasSubstr(R"(<SpriteRenderer name="face" order="1")"));
}

// The wounds are worn by the wounded lobby model alone: not by the battle's model, the plain lobby model or a picture.
TEST_F(RigTest, OnlyTheWoundedLobbyModelWearsTheWounds) {
    kind = "crew";
    const RiggedCharacter tiny = Build(kTiny);
    // Like the plain lobby model, it shares the battle model's clips and has a touch box; its name
    // ends in _Damage.
    EXPECT_THAT(tiny.woundedLobbyModelXml, HasSubstr(R"(<Animator name="2DModel_Tiny_N_Damage" clips="Model_Tiny_N")"));
    EXPECT_THAT(tiny.woundedLobbyModelXml, HasSubstr(R"(name="Wound_Chest")"));
    EXPECT_THAT(tiny.woundedLobbyModelXml, HasSubstr(R"(name="_touch")"));
    for (const std::string* plain : {&tiny.templateXml, &tiny.lobbyModelXml, &tiny.storyActorXml}) {
        EXPECT_THAT(*plain, Not(HasSubstr("Wound_Chest")));
    }
    kind = "stray";
    EXPECT_TRUE(Build(kTiny).woundedLobbyModelXml.empty());
}

TEST_F(RigTest, PaintedEyesBlinkInTheIdleAndLampsDoNot) {
    // The ellipse and the circle both use $p.eye. The ellipse is opaque and counts as an eye,
    // while the circle, at 0.3 opacity, is a lamp's glow that must get no lid.
    library.AddPart(
        "Head_Face.svg", "Head_Face",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-pivot="0.5 0">)"
        R"(<rect width="10" height="10" fill="$p.skin"/><ellipse cx="6" cy="4" rx="1" ry="1.5" fill="$p.eye"/>)"
        R"(<circle cx="3" cy="4" r="2" fill="$p.eye" fill-opacity="0.3"/></svg>)");
    // kTiny will not do here, since its palette lacks the skin and eye slots that this head uses.
    const RiggedCharacter face =
        Build(R"(<Palette main="#ff0000" trim="$blue" skin="#ffddcc" eye="#102030"/><Parts body="Box" head="Face"/>)");
    // The lids lie at the head's own origin, one order above its 2, and start hidden; the
    // animation's track on "active" shows them for the blink.
    EXPECT_THAT(face.templateXml,
                HasSubstr(R"(<SpriteRenderer name="lids" at="0 0" sprite="Tiny_N_Lids" order="3" active="false" />)"));
    EXPECT_THAT(face.animationXml, HasSubstr(R"(<Track target="lids" property="active" keys=")"));
    const auto lids = std::ranges::find(face.parts, std::string("Tiny_N_Lids"), &SpriteArt::name);
    ASSERT_NE(lids, face.parts.end());
    // Over the eye the lid is skin; where the lamp's glow was, nothing.
    const uint8_t* lid = lids->pixels.At(12, 6);
    // The picture has two pixels to a drawing unit. Pixel (12, 6) is the point (6, 3), inside the
    // eye, which spans 2.5 to 5.5 in height; pixel (6, 8) is (3, 4), the lamp's centre, where
    // alpha must be 0.
    EXPECT_EQ((std::vector<int>{lid[0], lid[1], lid[2]}), (std::vector<int>{0xff, 0xdd, 0xcc}));
    EXPECT_EQ(lids->pixels.At(6, 8)[3], 0);
    const RiggedCharacter plain = Build(kTiny);
    EXPECT_THAT(plain.templateXml, ::testing::Not(HasSubstr("lids")));
    EXPECT_THAT(plain.animationXml, ::testing::Not(HasSubstr("lids")));
}

TEST_F(RigTest, SharedClipsBecomeTheCharactersStatesWithTheirNoDelayForms) {
    const std::string clips = Build(kTiny).animationXml;
    EXPECT_THAT(clips, HasSubstr(R"(<Animations default="anim_idle1">)"));
    EXPECT_THAT(clips, HasSubstr(R"(<Clip name="anim_skill1" length="1">)"));
    // The {shots} of the volley clip, filled from the rig's shots="3".
    EXPECT_THAT(clips, HasSubstr(R"(name="EventThrowProjectileFire" int="3")"));
    EXPECT_THAT(clips, HasSubstr(R"(<Clip name="anim_fowardstep" length="0.5" next="anim_idle1">)"));
    // The dash's no-delay form keeps its blow and drops its runs, which the leap between rows replaces.
    const size_t quick = clips.find(R"(<Clip name="anim_skill2_nodelay")");
    ASSERT_NE(quick, std::string::npos);
    // Cuts out this one clip, up to its own closing tag. Searching the whole text would also find
    // the runs of the ordinary anim_skill2, and the check for their absence would fail.
    const std::string form = clips.substr(quick, clips.find("</Clip>", quick) - quick);
    EXPECT_THAT(form, HasSubstr("EventHit"));
    EXPECT_THAT(form, ::testing::Not(HasSubstr("EventMoveMotion")));
    EXPECT_THAT(clips, HasSubstr(R"(<Clip name="anim_skill1_nodelay")"));
}

// What the clips name, for the build to find where the game looks: the dash's hit effect, once for the skill and once
// for its no-delay form, and the counted fire's bullet.
TEST_F(RigTest, TheShotsAndEffectsTheClipsNameAreListedWithTheirBundles) {
    std::vector<std::string> named;
    // The loop may use the temporary directly because references is a data member, so the whole
    // character lives until the loop ends. An accessor returning a reference would not give that
    // promise in every C++ standard.
    for (const ClipReference& reference : Build(kTiny).references) {
        named.push_back(reference.what + " > " + reference.bundle + "/" + reference.asset);
        EXPECT_THAT(reference.place.ToString(), HasSubstr("Tiny_N.rig:1"));
    }
    // The volley's fire event names no effect of its own, so it adds no line under anim_skill1 or
    // its no-delay form. Its bullet is listed once, for the model.
    EXPECT_THAT(named,
                ::testing::ElementsAre("Model_Tiny_N, clip anim_skill2: event EventHit > fxeffect/FX_Hit.template",
                                       "Model_Tiny_N, clip anim_skill2_nodelay: event EventHit > "
                                       "fxeffect/FX_Hit.template",
                                       "Model_Tiny_N: its counted fire > bulleteffect/Bullet_Tiny_1.template"));
}

TEST_F(RigTest, ABrokenCharacterNamesItsFault) {
    // The leading space matters, as this is appended straight after another attribute.
    const std::string dash = R"( anim_skill2="dash")";
    const struct {
        std::string inside;
        std::string skills;
        std::string fault;
    } cases[] = {
        {R"(<Palette main="#ff0000"/><Parts body="Box" head="Box"/>)", R"(anim_skill1="volley")" + dash,
         "the palette has no slot 'trim', which Head_Box.svg uses"},
        {R"(<Palette main="#ff0000" trim="#00ff00"/><Parts body="Box" head="Round"/>)",
         R"(anim_skill1="volley")" + dash, "there is no part Head_Round.svg for the slot 'head'"},
        {std::string(kTiny), R"(anim_skil1="stand")", "'anim_skil1' is no state of a creature"},
        {std::string(kTiny) + R"(<Adjust bone="tail" at="0 0"/>)", R"(anim_skill1="volley")" + dash,
         "the skeleton has no bone 'tail'"},
    };
    // The misspelt anim_skil1 case also leaves out both skills, so it fixes an order as well: an
    // unknown state is reported before a missing one.
    for (const auto& broken : cases) {
        const std::string fault = FaultOf([&] { Build(broken.inside, broken.skills); });
        EXPECT_THAT(fault, HasSubstr("Tiny_N.rig:1")) << broken.fault;
        EXPECT_THAT(fault, HasSubstr(broken.fault));
    }
}

// Each way of breaking the clip contract fails the build, naming the model, the clip and the event.
TEST_F(RigTest, AModelThatBreaksTheClipContractNamesModelClipAndEvent) {
    // The last case gives a no-delay form outright instead of letting it be derived. It is held to
    // the skill's hits: volley lands 3 through its shots, two_hits lands 2.
    const struct {
        std::string skills;
        std::string fault;
    } cases[] = {
        {R"(anim_skill1="volley")", "Model_Tiny_N has no clip for anim_skill2"},
        {R"(anim_skill1="typo" anim_skill2="dash")",
         "Model_Tiny_N, clip anim_skill1: event EventHitt is none that the creature animator answers"},
        {R"(anim_skill1="strike_back" anim_skill2="dash")", "Model_Tiny_N, clip anim_skill1: it must hold its end"},
        {R"(anim_skill1="volley" anim_skill2="dash_stays")",
         "Model_Tiny_N, clip anim_skill2: event EventMoveMotionStart runs in and nothing runs back"},
        {R"(anim_skill1="slow" anim_skill2="dash")",
         "Model_Tiny_N, clip anim_skill1: event EventTimeScale needs a later EventTimeScaleEnd"},
        {R"(anim_skill1="beam_on" anim_skill2="dash")",
         "Model_Tiny_N, clip anim_skill1: event EventLineStartTime starts a beam that no later EventLineDestory ends"},
        {R"(anim_skill1="volley" anim_skill2="dash" anim_skill1_nodelay="two_hits")",
         "Model_Tiny_N, clip anim_skill1_nodelay: it lands 2 hits where anim_skill1 lands 3"},
    };
    for (const auto& broken : cases) {
        const std::string fault = FaultOf([&] { Build(kTiny, broken.skills); });
        EXPECT_THAT(fault, HasSubstr("Tiny_N.rig:1")) << broken.fault;
        EXPECT_THAT(fault, HasSubstr(broken.fault));
    }
    // The backward step still uses the good hop, so the fault can come only from the forward step,
    // whose clip starts a move at 0.4 and never ends it.
    hop = R"(anim_fowardstep="hop_late")";
    EXPECT_THAT(
        FaultOf([&] { Build(kTiny); }),
        HasSubstr("Model_Tiny_N, clip anim_fowardstep: event EventJumpMoveStart needs a later EventJumpMoveEnd"));
    // Put back first, or the broken step would still be in the rig when the missing bullet is
    // tested.
    hop = R"(anim_fowardstep="hop")";
    // Without the fire attribute the model names no bullet, and the default anim_skill1, volley,
    // has nothing to shoot.
    fire.clear();
    EXPECT_THAT(FaultOf([&] { Build(kTiny); }),
                HasSubstr("clip anim_skill1: event EventThrowProjectileFire fires the model's bullet, and the model "
                          "names none"));
}

}  // namespace
}  // namespace corvane::content
