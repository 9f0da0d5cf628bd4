// The workbench's lesson played by the whole client against the local server: a pilot whose tutorial stands at the
// workshop is led by the guide's rings from the lobby to a first making, finishes it at once and meets the newcomer,
// and is back in the lobby with the lesson saved.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/app/tutorial_manager.h"
#include "drive/driver.h"
#include "drive/road_scripts.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/toolkit.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace corvane {
namespace {

// The lobby's talk names the workshop, which the guide rings; each step then rings the control to press.
constexpr std::string_view kLesson = R"(
wait Scene_Lobby 60
wait Panel_TutorialDialogNovel(Clone) 20
see "Shall we make one?" 10
run 4
tap tapArea
gone Panel_TutorialDialogNovel(Clone)/box/textBox/lblTalk 10
wait lock_3
shot lesson_lobby.png
tap btnWorkShop
wait Panel_Workbench(Clone) 30
wait lock_7 10
see "Tap Make on the first line." 10
shot lesson_slots.png
tap btnMake
wait Panel_Character_Creator(Clone) 10
wait lock_9 10
shot lesson_creator.png
tap btnCreate
gone Panel_Character_Creator(Clone) 10
wait lock_8 10
see "Assembling"
shot lesson_making.png
tap btnFinishNow
see "Use one Rush Order to finish this making at once?"
gone lock_8
tap "Yes"
wait Panel_AndroidCreateResult(Clone) 10
wait Panel_TutorialDialogNovel(Clone) 20
see "Let's say hello!" 10
run 4
shot lesson_reveal.png
tap tapArea
gone Panel_TutorialDialogNovel(Clone)/box/textBox/lblTalk 10
wait touch 10
tap touch
gone Panel_AndroidCreateResult(Clone) 10
run 1
tap btnBack
wait Scene_Lobby 60
)";

class WorkbenchLesson : public ::testing::Test {
protected:
    ClientSettings Settings(const std::string& gate) const {
        ClientSettings made = ClientSettings::Read();
        made.Data = (data.Location() / "client").string();
        made.Gate = gate;
        made.Bundles = "http://" + gate + "/bundles/";
        made.Services.StoreAppLink.clear();
        made.Services.StoreWebLink.clear();
        return made;
    }
    bool Run(drive::Driver& driver, std::string_view script) {
        const bool passed = driver.Run(drive::ReadScript(std::string(script), "workbench_lesson"));
        if (!passed) failure = driver.Failure();
        return passed;
    }

    uint64_t SavedIndex() const {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        return accounts.Load(1)->TutorialSqIndex;
    }

    TemporaryFolder data;
    drive::JourneyClock clock;
    Random random{1};
    std::string failure;
};

TEST_F(WorkbenchLesson, TheGuideLeadsFromTheLobbyToTheRevealAndSavesTheLesson) {
    std::filesystem::create_directories(data.Location() / "server");
    LocalServer server(ServerOptions{.dataFolder = data.Location() / "server",
                                     .bundleFolder = ExecutableFolder() / "bundles",
                                     .gate = {.tutorialDone = true}},
                       clock, random);
    const std::string gate = "127.0.0.1:" + std::to_string(server.HttpPort());
    drive::Surface surface;
    drive::AddToolkit(surface);
    const char* out = std::getenv("WBT_OUT");
    const drive::DriveOptions options{
        .seed = 1, .outFolder = out ? std::filesystem::path(out) : data.Location(), .journeyName = "workbench_lesson"};
    {
        drive::WholeClient client(Settings(gate), &server.Battles());
        drive::Driver driver(client, surface, options);
        ASSERT_TRUE(Run(driver, std::string(drive::kToGuest) + std::string(drive::kToLobby))) << failure;
    }
    {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        Account account = *accounts.Load(1);
        account.TutorialSqIndex = 601;
        accounts.Save(account);
    }
    drive::WholeClient client(Settings(gate), &server.Battles());
    drive::Driver driver(client, surface, options);
    ASSERT_TRUE(Run(driver, std::string(drive::kSignInAgain) + std::string(kLesson))) << failure;
    EXPECT_EQ(SavedIndex(), 701u) << "the lesson is saved past the workbench's groups";
    EXPECT_EQ(TutorialManager::Instance()->TutorialSqIndex, 701u);
}

}  // namespace
}  // namespace corvane
