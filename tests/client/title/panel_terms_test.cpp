// The terms as the game ships them: confirm opens only with both ticks, and confirms once.
#include "client/title/title_panels.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

// Takes the terms panel from the shipped bundle and works its ticks and confirm button, counting
// how often its callback fires. The constructor adds the bundle before asking for the template,
// and the counter shows whether a press got through.
class TermsTest : public EngineTest {
protected:
    TermsTest() {
        const std::optional<std::string> bytes = ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui");
        Assets::Add(Bundle::FromArchive("mainui", *bytes));
        UIRoot::Create();
        terms = UIRoot::AddChild(Assets::Get<Template>("Panel_Terms"))->Get<Panel_Terms>();
        terms->SetCallback(Unowned([this] { ++confirmed; }));
        Step();
    }

    Ref<Panel_Terms> terms;
    int confirmed = 0;
};

TEST_F(TermsTest, ConfirmOpensOnlyWhileBothAreTickedAndConfirmsOnce) {
    EXPECT_FALSE(terms->_btnTerms->IsInteractable());
    terms->_toggleLeft->Set(true);
    EXPECT_FALSE(terms->_btnTerms->IsInteractable());
    // Called directly, past the closed button, so the handler itself has to refuse.
    terms->OnBtnTerms();
    EXPECT_EQ(confirmed, 0);
    terms->OnBtnRight();
    EXPECT_TRUE(terms->_btnTerms->IsInteractable());
    terms->_toggleLeft->Set(false);
    EXPECT_FALSE(terms->_btnTerms->IsInteractable()) << "untick either and confirm closes again";
    // Ticks the left one again, as the button flips its toggle.
    terms->OnBtnLeft();
    terms->OnBtnTerms();
    // The second press must not reach the callback, so the count stays at 1.
    terms->OnBtnTerms();
    EXPECT_EQ(confirmed, 1);
}

}  // namespace
}  // namespace corvane
