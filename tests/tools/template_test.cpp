// Templates from authored XML to the flat form: includes, repeats, styles, binds, and the faults that must stop the
// build with their file and line.
#include <gmock/gmock.h>

#include <map>

#include <pugixml.hpp>

#include "tools/content/template_expander.h"
#include "tools/content/template_writer.h"
#include "tools/test_schema.h"

namespace corvane::content {
namespace {

using testing::HasSubstr;

// The tests run small authored XML templates through the theme, the expander and the writer, and
// check either the flat XML or the message of the fault that stopped them. The fixture's Compile
// joins those stages and returns both outcomes as a string, so tests of faults match a part of the
// message while tests of output mostly parse the result with pugixml. The library, texts and
// assets are fixture members, built afresh by GoogleTest for each TEST_F. The theme's own test
// goes without the fixture and calls Substitute directly.
constexpr std::string_view kTheme = R"(<Theme>
  <Colours><Token name="cyan" value="#3fd8ff"/><Token name="accent" value="$cyan"/></Colours>
  <Token name="frame.button" value="Btn_Primary"/>
  <Style name="Label" fontSize="28"/>
  <Style name="Label.heading" fontSize="44"/>
  <Style name="Button.danger" sprite="Btn_Danger"/>
</Theme>)";

// Button is both this kit and a component of the schema: a Button element expands the kit, while
// with.Button inside it attaches the component. click has no default, so leaving it out is a
// fault; text defaults to empty, which makes the if= drop lblText.
constexpr std::string_view kButtonKit = R"(<Kit name="Button">
  <Param name="text" value=""/>
  <Param name="click"/>
  <Param name="sprite" value="$frame.button"/>
  <Image sprite="${sprite}" type="Sliced" size="360 96">
    <with.Button click="${click}"/>
    <Label name="lblText" text="${text}" if="${text}"/>
    <Slot/>
  </Image>
</Kit>)";

class TemplateTest : public testing::Test {
protected:
    // The button kit's default sprite and the danger style name these two sprites, so templates
    // that use the kit need both in the catalogue to get through the writer.
    TemplateTest() {
        texts.Add("texts.json", R"({"example.title":"Example","common.ok":"OK","104":"Leave the battle?"})");
        assets.Add("Btn_Primary.sprite", "builtin");
        assets.Add("Btn_Danger.sprite", "builtin");
        Add("theme/button.xml", kButtonKit);
    }

    // The file name given here is the one that faults quote; it is separate from the name
    // attribute by which other templates include the kit, as a.xml and A show.
    void Add(const std::string& file, std::string_view text) {
        library.Add(std::make_shared<XmlSource>(file, std::string(text)), "ui");
    }

    // The flat form of the template, or the fault's message.
    std::string Compile(std::string_view name, std::string_view text) {
        // Adding the template is inside the try as well, so that XML which cannot even be read
        // comes back as a message like the later faults.
        try {
            // The name serves twice, as the file name in faults and as the key looked up below, so
            // each caller passes the name attribute of its root element.
            Add(std::string(name) + ".xml", text);
            const Theme theme = Theme::Read(XmlSource("theme.xml", std::string(kTheme)));
            const ExpandedTemplate expanded = TemplateExpander(library, theme).Expand(*library.Find(name));
            // The expander gets just the library and the theme; the schema, texts and assets come
            // in here, so fields, methods, text keys and sprites are checked on the expanded tree.
            return TemplateWriter(Schema::Parse(kSchema), texts, assets).Write(expanded).xml;
        } catch (const CheckedError& error) {
            return error.what();
        }
    }

    TemplateLibrary library;
    TextTable texts;
    AssetCatalogue assets;
};

TEST_F(TemplateTest, EachFaultNamesItsFileAndLine) {
    const struct {
        const char* what;
        const char* source;
        const char* fault;
    } cases[] = {
        {"malformed", "<Panel name=\"T\">\n<Label>\n</Panel>", "T.xml:3: malformed XML"},
        {"unknown component", "<Panel name=\"T\">\n  <Lable/>\n</Panel>", "T.xml:2: there is no component Lable"},
        {"unknown field", "<Panel name=\"T\">\n  <Label colour=\"#fff\"/>\n</Panel>",
         "T.xml:2: Label has no field colour"},
        {"field on a plain object", "<Panel name=\"T\">\n  <Object colour=\"#fff\"/>\n</Panel>",
         "T.xml:2: an object has no attribute colour; components go in <with.Name>"},
        {"a scripted object's attributes are its script's",
         "<Object name=\"T\" script=\"Panel_Example\" colour=\"#fff\">\n  <Label bind=\"_lblName\"/>\n</Object>",
         "T.xml:1: Panel_Example has no field colour"},
        {"abstract", "<Widget name=\"T\"/>", "T.xml:1: Widget is abstract"},
        {"unknown method",
         "<Panel name=\"T\" script=\"Panel_Example\">\n  <Label bind=\"_lblName\"/>\n  <Button click=\"OnBtnNope\"/>\n"
         "</Panel>",
         "T.xml:3: Panel_Example has no method OnBtnNope"},
        {"missing sprite", "<Panel name=\"T\">\n\n  <Image sprite=\"Btn_Gone\"/>\n</Panel>",
         "T.xml:3: there is no sprite named Btn_Gone"},
        {"missing text key", "<Panel name=\"T\">\n  <Label text=\"@example.titel\"/>\n</Panel>",
         "T.xml:2: there is no text with the key \"example.titel\""},
        {"missing key in a list of captions", "<Panel name=\"T\">\n  <Label text=\"@example.title|@nope\"/>\n</Panel>",
         "T.xml:2: there is no text with the key \"nope\""},
        {"unbound required field", "<Panel name=\"T\"\n  script=\"Panel_Example\">\n</Panel>",
         "T.xml:1: Panel_Example needs its field _lblName bound"},
        {"bind of the wrong component",
         "<Panel name=\"T\" script=\"Panel_Example\">\n  <Image bind=\"_lblName\"/>\n</Panel>",
         "T.xml:2: _lblName needs a Label"},
        {"bad value", "<Panel name=\"T\">\n  <Label fontSize=\"large\"/>\n</Panel>", "T.xml:2: fontSize is a number"},
        {"bad enumerator", "<Panel name=\"T\">\n  <Image type=\"Stretched\"/>\n</Panel>",
         "T.xml:2: type is one of Simple, Sliced"},
        {"unknown kit parameter", "<Panel name=\"T\">\n  <Button click=\"x\" colour=\"red\"/>\n</Panel>",
         "T.xml:2: Button has no parameter colour"},
        {"missing kit parameter", "<Panel name=\"T\">\n  <Button/>\n</Panel>",
         "T.xml:2: Button needs the parameter click"},
        {"unknown style", "<Panel name=\"T\">\n  <Label style=\"huge\"/>\n</Panel>",
         "T.xml:2: the theme has no style Label.huge"},
        {"unknown token", "<Panel name=\"T\">\n  <Label text=\"$magenta\"/>\n</Panel>",
         "T.xml:2: the theme has no token $magenta"},
        {"bind without script", "<Panel name=\"T\">\n  <Label bind=\"_lblName\"/>\n</Panel>",
         "T.xml:2: bind=\"_lblName\" has no script"},
        {"reference to nothing",
         "<Panel name=\"T\">\n  <Object>\n  <with.Button target=\"#nobody\"/></Object>\n</Panel>",
         "T.xml:3: T has no object named nobody"},
    };
    for (const auto& [what, source, fault] : cases) {
        // Each case defines its own T, so the library starts empty again. That also discards the
        // kit added by the constructor, which is why it is added once more; texts and assets stay
        // as they were.
        library = {};
        Add("theme/button.xml", kButtonKit);
        EXPECT_THAT(Compile("T", source), HasSubstr(fault)) << what;
    }
}

TEST_F(TemplateTest, AnIncludeCycleIsReported) {
    Add("a.xml", "<Kit name=\"A\"><Object>\n<B/></Object></Kit>");
    Add("b.xml", "<Kit name=\"B\"><Object>\n\n<A/></Object></Kit>");
    EXPECT_THAT(Compile("T", "<Panel name=\"T\"><A/></Panel>"), HasSubstr("b.xml:3: A includes itself"));
}

TEST_F(TemplateTest, AFaultInAParameterPointsAtTheElementThatGaveIt) {
    EXPECT_THAT(Compile("T",
                        "<Panel name=\"T\" script=\"Panel_Example\">\n  <Label bind=\"_lblName\"/>\n"
                        "  <Button text=\"@nope\" click=\"OnBtnConfirm\"/>\n</Panel>"),
                HasSubstr("T.xml:3: there is no text with the key \"nope\""));
}

TEST_F(TemplateTest, IncludesRepeatsAndBindsBecomeTheFlatForm) {
    const std::string flat = Compile("Panel_Example", R"xml(<Panel name="Panel_Example" script="Panel_Example">
  <Label name="lblName" style="heading" text="@example.title" bind="_lblName"/>
  <Button name="btnConfirm" text="@common.ok" click="OnBtnConfirm" at="0 -190"/>
  <Repeat count="3" step="120 0">
    <Button name="slot_${n}" style="danger" click="OnBtnSlot(${i})" bind="_slots" at="-120 0">
      <Label name="lblSlot" text="@@${n}"/>
    </Button>
  </Repeat>
</Panel>)xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(flat.c_str())) << flat;
    const pugi::xml_node root = document.child("Object");
    EXPECT_STREQ(root.attribute("name").value(), "Panel_Example");
    // Objects are numbered depth first: 0 the panel, 1 the label, 2 and 3 the confirm button and its caption, then
    // each slot and its caption.
    EXPECT_STREQ(root.child("Panel_Example").attribute("_lblName").value(), "#1");
    // A list field gathers the objects of several binds, joined by a bar in document order.
    EXPECT_STREQ(root.child("Panel_Example").attribute("_slots").value(), "#4|#6|#8");
    // The style picks Label.heading with 44, which wins over the 28 of the plain Label style.
    EXPECT_STREQ(root.find_child_by_attribute("Object", "name", "lblName").child("Label").attribute("fontSize").value(),
                 "44");

    const pugi::xml_node confirm = root.find_child_by_attribute("Object", "name", "btnConfirm");
    EXPECT_STREQ(confirm.attribute("at").value(), "0 -190");
    EXPECT_STREQ(confirm.child("Image").attribute("sprite").value(), "Btn_Primary");
    // A bare method name is tied to the object that carries the script, here the root, number 0.
    EXPECT_STREQ(confirm.child("Button").attribute("click").value(), "#0:Panel_Example.OnBtnConfirm");
    // The key is checked against the text table but stays a key in the output; it is not replaced
    // by "OK".
    EXPECT_STREQ(confirm.child("Object").child("Label").attribute("text").value(), "@common.ok");

    const pugi::xml_node third = root.find_child_by_attribute("Object", "name", "slot_3");
    // The step is added once per earlier copy: -120 + 2 * 120 = 120 for the third.
    EXPECT_STREQ(third.attribute("at").value(), "120 0 0");
    EXPECT_STREQ(third.child("Image").attribute("sprite").value(), "Btn_Danger");
    // ${n} counts from 1 and ${i} from 0, so slot_3 passes 2.
    EXPECT_STREQ(third.child("Button").attribute("click").value(), "#0:Panel_Example.OnBtnSlot(2)");
    // A slot button without text= has no caption of its own; the child given to it fills the kit's slot.
    const pugi::xml_node caption = third.child("Object");
    EXPECT_STREQ(caption.attribute("name").value(), "lblSlot");
    EXPECT_STREQ(caption.child("Label").attribute("text").value(), "@@3");
    EXPECT_FALSE(caption.next_sibling("Object"));
}

// Empty and "false" both count as unset; any other text, such as a sprite's name, drops the
// element. The two kept labels also prove that the compile succeeded, since a fault's message
// would lack name="left" too.
TEST_F(TemplateTest, UnlessKeepsAnElementOnlyWhenItsValueIsUnset) {
    const std::string flat = Compile("T", R"xml(<Panel name="T">
  <Label name="kept" unless=""/>
  <Label name="keptToo" unless="false"/>
  <Label name="left" unless="Icon_Home"/>
</Panel>)xml");
    EXPECT_THAT(flat, testing::HasSubstr(R"(name="kept")"));
    EXPECT_THAT(flat, testing::HasSubstr(R"(name="keptToo")"));
    EXPECT_THAT(flat, testing::Not(testing::HasSubstr(R"(name="left")")));
}

// The panel is 0, caption 1 and holder 2. A call gains the component that has the method, found on
// the named object, and references among its arguments are numbered while plain text such as hi is
// left alone.
TEST_F(TemplateTest, ReferencesAndCallsByNameAreNumbered) {
    const std::string flat = Compile("T", R"xml(<Panel name="T">
  <Label name="caption"/>
  <Object name="holder">
    <with.Button target="#caption" click="#holder.SetText(#caption); #holder.SetText(hi)"/>
  </Object>
</Panel>)xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(flat.c_str())) << flat;
    const pugi::xml_node button =
        document.child("Object").find_child_by_attribute("Object", "name", "holder").child("Button");
    EXPECT_STREQ(button.attribute("target").value(), "#1");
    EXPECT_STREQ(button.attribute("click").value(), "#2:Button.SetText(#1);#2:Button.SetText(hi)");
}

// Both copies contain an object named look. Numbering gives 0 to the panel, 1 and 2 to a and its
// look, 3 and 4 to b and its look; a search of the whole template by name could not tell the two
// apart.
TEST_F(TemplateTest, AKitsOwnReferencesStayWithinEachCopy) {
    Add("tab.xml", R"xml(<Kit name="Tab">
  <Object>
    <with.Button target="#look"/>
    <Image name="look"/>
  </Object>
</Kit>)xml");
    const std::string flat = Compile("T", "<Panel name=\"T\"><Tab name=\"a\"/><Tab name=\"b\"/></Panel>");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(flat.c_str())) << flat;
    const pugi::xml_node root = document.child("Object");
    EXPECT_STREQ(root.find_child_by_attribute("Object", "name", "a").child("Button").attribute("target").value(), "#2");
    EXPECT_STREQ(root.find_child_by_attribute("Object", "name", "b").child("Button").attribute("target").value(), "#4");
}

TEST(ThemeTest, TokensAreMadeOfTokensButNotInACircle) {
    const Theme theme = Theme::Read(XmlSource("theme.xml", std::string(kTheme)));
    // $accent leads to $cyan and on to the colour, while a doubled dollar stands for a plain one.
    EXPECT_EQ(theme.Substitute("$accent and $$5.", {"x.xml", 1}), "#3fd8ff and $5.");
    // Reading a circle of tokens succeeds; the fault comes when one of them is substituted, so
    // Read stays outside the expectation.
    const Theme circle = Theme::Read(XmlSource("t.xml",
                                               "<Theme>\n<Token name=\"a\" value=\"$b\"/>\n"
                                               "<Token name=\"b\" value=\"$a\"/></Theme>"));
    EXPECT_THAT(
        [&] {
            circle.Substitute("$a", {"x.xml", 1});
        },
        testing::ThrowsMessage<SourceError>(HasSubstr("refer to each other in a circle")));
}

}  // namespace
}  // namespace corvane::content
