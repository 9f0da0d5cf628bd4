#include "drive/toolkit.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "engine_test.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/typewriter.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane::drive {
namespace {

// A title screen of one button, and a wait overlay above it that can be made to block.
class Title final : public Subject {
public:
    Title() { Build(); }

    void Step(float seconds) override { Engine::Step(seconds); }
    void Restart() override {
        Engine::Reset();
        Build();
    }
    bool IsAwaitingReply() const override { return false; }

    int clicks = 0;
    Ref<Image> overlay;

private:
    static Ref<Object> Panel(const Ref<UIRoot>& root, std::string name, int depth) {
        const Ref<Object> panel = Object::Create(std::move(name), root->GetObject());
        panel->Add<corvane::Panel>()->SetDepth(depth);
        return panel;
    }

    void Build() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        const Ref<UIRoot> root = UIRoot::Create();
        const Ref<Object> button = Object::Create("btnGuest", Panel(root, "Panel_Title", 0));
        button->Add<Image>()->SetSize({300, 90});
        button->Add<Button>()->Click.Add(Unowned([this] { ++clicks; }));
        Object::Create("lblGuest", button)->Add<Label>()->SetText("[ffcc00]Guest[-]");

        const Ref<Object> wait = Object::Create("blocker", Panel(root, "Panel_Wait", 1000));
        overlay = wait->Add<Image>();
        overlay->SetSize({1920, 1080});
        overlay->SetAlpha(0.5f);
    }
};

class ToolkitTest : public EngineTest {
protected:
    ToolkitTest() { AddToolkit(surface); }

    std::string Play(std::string_view script) {
        Driver driver(title, surface, {.outFolder = out.Location(), .journeyName = "title", .patience = 1});
        driver.Run(ReadScript(script, "title.journey"));
        tree = driver.Tree();
        return driver.Failure();
    }

    TemporaryFolder out;
    Title title;
    Surface surface;
    std::string tree;
};

TEST_F(ToolkitTest, TapsAButtonByItsCaptionThroughTheToolkitsHitTest) {
    EXPECT_EQ(Play("see Guest\ntap \"Guest\"\ntap btnGuest\ntap Panel_Title/btnGuest"), "");
    EXPECT_EQ(title.clicks, 3);
    EXPECT_THAT(Play("tap anel_Title/btnGuest"), testing::HasSubstr("did not appear"));
    EXPECT_THAT(tree, testing::HasSubstr("btnGuest [540,330 200x60]\n      lblGuest \"Guest\" ["));

    title.overlay->BlocksTouches = true;
    EXPECT_THAT(Play("tap \"Guest\""),
                testing::HasSubstr("title.journey:1: tap \"Guest\": UIRoot/Panel_Title/btnGuest is covered by "
                                   "UIRoot/Panel_Wait/blocker"));
    EXPECT_EQ(title.clicks, 3);
    EXPECT_TRUE(std::filesystem::exists(out / "title.failure.png"));
}

TEST_F(ToolkitTest, SeesOnlyWhatATypewriterHasWrittenSoFar) {
    const Ref<Object> line = Object::Create("lblLine", UIRoot::First()->GetObject());
    line->Add<Label>()->SetText("Hold the [ffcc00]line[-].");
    line->Add<Typewriter>()->CharactersPerSecond = 10;
    EXPECT_THAT(Play("see \"Hold the line.\" 0.5"), testing::HasSubstr("no caption says it"));
    EXPECT_EQ(Play("see Hold\nsee \"Hold the line.\" 2"), "");
}

}  // namespace
}  // namespace corvane::drive
