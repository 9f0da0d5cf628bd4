// The workbench's lesson played by the whole client against the local server: a pilot whose tutorial stands at the
// workshop is led by the guide's rings from the lobby to a first making, finishes it at once and meets the newcomer,
// and is back in the lobby with the lesson saved.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/app/tutorial_manager.h"
#include "client/road_settings.h"
#include "client/workbench/ui_unit_make.h"
#include "client/workbench/ui_unit_recovery.h"
#include "drive/driver.h"
#include "drive/game_surface.h"
#include "drive/road_scripts.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/engine/core/object.h"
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

// What the process holds in memory now.
[[maybe_unused]] double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

class WorkbenchLesson : public ::testing::Test {
protected:
    WorkbenchLesson() { drive::AddGameSurface(surface); }

    bool Run(drive::Driver& driver, std::string_view script) {
        const bool passed = driver.Run(drive::ReadScript(std::string(script), "workbench_lesson"));
        if (!passed) failure = driver.Failure();
        return passed;
    }

    uint64_t SavedIndex() const {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        return accounts.Load(1)->TutorialSqIndex;
    }

    drive::DriveOptions Options(std::string name) const {
        const char* out = std::getenv("WBT_OUT");
        return {
            .seed = 1, .outFolder = out ? std::filesystem::path(out) : data.Location(), .journeyName = std::move(name)};
    }
    // A new pilot signs up as a guest and reaches the lobby, on a client that closes again.
    bool SignUp(const drive::DriveOptions& options) {
        drive::WholeClient client(RoadSettings(data.Location(), gate), &server.Battles());
        drive::Driver driver(client, surface, options);
        return Run(driver, std::string(drive::kToGuest) + std::string(drive::kToLobby));
    }
    Path ServerFolder() const {
        std::filesystem::create_directories(data.Location() / "server");
        return data.Location() / "server";
    }

    TemporaryFolder data;
    drive::JourneyClock clock;
    Random random{1};
    std::string failure;
    LocalServer server{ServerOptions{.dataFolder = ServerFolder(),
                                     .bundleFolder = ExecutableFolder() / "bundles",
                                     .gate = {.tutorialDone = true}},
                       clock, random};
    std::string gate = "127.0.0.1:" + std::to_string(server.HttpPort());
    drive::Surface surface;
};

TEST_F(WorkbenchLesson, TheGuideLeadsFromTheLobbyToTheRevealAndSavesTheLesson) {
    const drive::DriveOptions options = Options("workbench_lesson");
    ASSERT_TRUE(SignUp(options)) << failure;
    {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        Account account = *accounts.Load(1);
        account.TutorialSqIndex = 601;
        accounts.Save(account);
    }
    drive::WholeClient client(RoadSettings(data.Location(), gate), &server.Battles());
    drive::Driver driver(client, surface, options);
    ASSERT_TRUE(Run(driver, std::string(drive::kSignInAgain) + std::string(kLesson))) << failure;
    EXPECT_EQ(SavedIndex(), 701u) << "the lesson is saved past the workbench's groups";
    EXPECT_EQ(TutorialManager::Instance()->TutorialSqIndex, 701u);
}

// The workbench at its fullest: every unit maker open and making, each with its own stage, and four bays taken, each
// with its sleeper's set, all of them drawn; the whole client (with the local server beside it) stays under 250 MB.
TEST_F(WorkbenchLesson, EightMakingStagesAndFourBaysStayUnderTheMemoryAim) {
    const drive::DriveOptions options = Options("workbench_full");
    ASSERT_TRUE(SignUp(options)) << failure;
    {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        Account account = *accounts.Load(1);
        // Under way whatever the stepped clock reads.
        constexpr uint64_t kStart = 1, kEnd = 4'000'000'000;
        for (const Shared<MakerSlot>& slot : account.UnitMakers) {
            slot->Open = 1;
            slot->MakingType = 1;
            slot->StartTime = kStart;
            slot->EndTime = kEnd;
            slot->ResultKey = "Char_Pipit_N";
            slot->ResultGrade = 2;
        }
        ASSERT_GE(account.Characters.size(), 4u);
        for (size_t bay = 0; bay < account.RepairSlots.size(); ++bay) {
            PCRestoreSlotInfo& slot = *account.RepairSlots[bay];
            slot.SlotState = 1;
            slot.PCID = account.Characters[bay]->PCId;
            slot.RegDate = kStart;
            slot.ExpireDate = kEnd;
            account.Characters[bay]->HP = 1;
        }
        accounts.Save(account);
    }
    drive::WholeClient client(RoadSettings(data.Location(), gate), &server.Battles());
    drive::Driver driver(client, surface, options);
    ASSERT_TRUE(Run(driver, std::string(drive::kSignInAgain) + R"(
wait Scene_Lobby 60
gone Panel_Wait(Clone) 20
wait Panel_Notice(Clone) 20
tap Panel_Notice(Clone)/Window/body/btnClose
gone Panel_Notice(Clone)
tap btnWorkShop
wait Panel_Workbench(Clone) 30
see "Assembling"
run 2
tap tab_Recovery
see "4/4"
draw 2
shot workbench_full.png
clock workbench_full
)")) << failure;
    EXPECT_EQ(Object::FindComponents<UIUnitMake>(Search::All).size(), 8u);
    EXPECT_EQ(Object::FindComponents<UIUnitRecovery>().size(), 4u);
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer's shadow memory would count against the aim.
    EXPECT_LT(ResidentMegabytes(), 250.0);
#endif
}

}  // namespace
}  // namespace corvane
