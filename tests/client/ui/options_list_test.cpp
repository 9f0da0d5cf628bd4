/*
 * Checks that an options list makes one button per caption from a template, reports the clicked
 * button's index, and empties itself. CreateOptions comes after the template is set, and the
 * cleared children are counted only after a Step.
 */
#include "client/ui/options_list.h"

#include "engine_test.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

class OptionsList : public EngineTest {};

TEST_F(OptionsList, EachButtonAnswersWithItsPlace) {
    UIRoot::Create();
    const Ref<OptionsHandler> list = Object::Create("list", UIRoot::First()->GetObject())->Add<OptionsHandler>();
    list->_optionPrefab = Template::Parse(R"(<Object name="Option">
        <Button/><OptionsButtonHandler _optionText="#1" _button="#0"/>
        <Object name="text"><Label/></Object></Object>)");
    std::vector<int> chosen;
    list->CreateOptions({"First", "Second"}, Unowned([&chosen](int index) { chosen.push_back(index); }));
    ASSERT_EQ(list->Count(), 2u);
    // Clicked in reverse order: a list that merely counted clicks would give 0, 1 and not the 1, 0
    // expected below.
    list->GetObject()->Child(1)->Get<Button>()->Click();
    list->GetObject()->Child(0)->Get<Button>()->Click();
    EXPECT_THAT(chosen, testing::ElementsAre(1, 0));
    EXPECT_EQ(list->GetObject()->Child(1)->Find("text")->Get<Label>()->Text(), "Second");
    list->ClearList();
    Step();
    EXPECT_EQ(list->GetObject()->ChildCount(), 0);
}

}  // namespace
}  // namespace corvane
