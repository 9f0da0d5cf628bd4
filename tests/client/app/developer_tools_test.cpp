/*
 * Drives two capture tools through input, direct calls and engine steps, then looks at the files
 * they leave in a temporary folder. Titles typed by the user become file names, so the cleaning of
 * titles is checked first, alone, and then through a real capture. Both tools also act on the
 * engine's time scale, which the tests read back.
 */
#include "client/app/developer_tools.h"

#include <filesystem>

#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Dots, slashes, backslashes and colons each become an underscore: "../../" gives six. Outer
// spaces are dropped, a title with nothing else in it comes out empty, and 60 letters are cut to
// 40.
TEST(SafeFileTitles, KeepOnlyAPlainNameFromTheFirstLine) {
    EXPECT_EQ(SafeFileTitle("../../etc/passwd\nsecond line"), "______etc_passwd");
    EXPECT_EQ(SafeFileTitle("C:\\Windows\\notes"), "C__Windows_notes");
    EXPECT_EQ(SafeFileTitle("  boss wave glitch  "), "boss wave glitch");
    EXPECT_EQ(SafeFileTitle("/.."), "");
    EXPECT_EQ(SafeFileTitle(std::string(60, 'a')).size(), 40u);
}

class Captures : public EngineTest {
protected:
    Captures() {
        capture = Object::Create("capture")->Add<ScreenCapture>();
        capture->savePath = (folder / "shots").string();
    }
    // Lists files at any depth by their path from the folder, so one written to the wrong
    // subfolder shows. Sorted, because directory iteration has no set order.
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Location())) {
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder.Location()).string());
        }
        std::ranges::sort(names);
        return names;
    }

    const TemporaryFolder folder;
    Ref<ScreenCapture> capture;
};

TEST_F(Captures, ADebugCapturePausesThenSavesThePictureAndNotesInsideItsFolder) {
    capture->mode = CaptureMode::Debug;
    capture->textLog = "../../outside/evil\nthe squad froze";
    capture->RunCapture();
    Step();
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The second call ends the pause and writes the files; the notes are then cleared for the next
    // capture.
    capture->RunCapture();
    Step();
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_THAT(Written(), testing::ElementsAre("shots/______outside_evil.png", "shots/______outside_evil.txt"));
    EXPECT_TRUE(capture->textLog.empty());
}

TEST_F(Captures, EachScreenshotGetsANewName) {
    capture->RunCapture();
    Step();
    capture->RunCapture();
    Step();
    // A reused name would overwrite the first picture and leave one file.
    EXPECT_EQ(Written().size(), 2u);
    EXPECT_FALSE(capture->IsBusy());
}

TEST_F(Captures, TheOlderCaptureSavesOnSpaceAndTypedBracketsTurnTime) {
    const Ref<SDCapture> older = Object::Create("older")->Add<SDCapture>();
    older->folder = (folder / "older").string();
    Input::QueueKey(Key::Space, true);
    Step();
    Input::QueueKey(Key::Space, false);
    Step(2);
    EXPECT_EQ(Written().size(), 1u);
    EXPECT_TRUE(older->HeldPicture());
    Input::QueueText("s");
    Step();
    EXPECT_FALSE(older->HeldPicture());

    older->OnBtnCapture2();
    EXPECT_EQ(Written().size(), 2u) << "the button captures at once";

    Input::QueueText("[[");
    Step();
    EXPECT_NEAR(Time::Scale(), 1.02f, 1e-5f);
    // One step down from 0.015 leaves less than a step, so the second bracket meets the lower
    // limit, which is one step and not zero.
    Time::SetScale(0.015f);
    Input::QueueText("]]");
    Step();
    EXPECT_EQ(Time::Scale(), SDCapture::kTimeScaleStep);
    // The time scale is shared by the whole engine, so it is put back.
    Time::SetScale(1);
}

}  // namespace
}  // namespace corvane
