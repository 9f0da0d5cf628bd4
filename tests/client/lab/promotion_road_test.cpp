// A promotion played by the whole client against the local server: a level-20 Pipit with favour 10 and five normal
// modules, edited into the account as a long play would have left it, is promoted in the research lab.
#include <filesystem>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "client/app/client_host.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lab/panel_research_lab.h"
#include "client/lab/promotion_popups.h"
#include "client/road_settings.h"
#include "client/rules/common.h"
#include "drive/driver.h"
#include "drive/game_surface.h"
#include "drive/road_scripts.h"
#include "drive/script.h"
#include "drive/surface.h"
#include "drive/whole_client.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/object.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "server/account_store.h"
#include "server/local_server.h"

namespace corvane {
namespace {

// Back aboard, to the lab's promotion tab.
constexpr std::string_view kToPromotion = R"(
wait Scene_Lobby 60
wait Panel_Notice(Clone) 20
tap Panel_Notice(Clone)/Window/body/btnClose
gone Panel_Notice(Clone)
gone Panel_Wait(Clone) 10
gone Panel_MessageBox(Clone)
tap btnResearch
wait Panel_ResearchLab(Clone)
tap tabUpgrade
see "Choose a crew member to promote."
tap btnCharSelect
wait Panel_PcWarehouse(Clone)
tap "Pipit"
gone Panel_PcWarehouse(Clone)
)";

// The promotion: its question lists the modules; the presentation plays, counts and waits for a touch.
constexpr std::string_view kPromote = R"(
see "Level 20/20"
see "Favour 10/10"
see "5/5"
shot promotion_tab.png
tap btnCharUpGrade
wait Panel_CharUpGradeMsg(Clone)
see "These materials will be used up"
shot promotion_confirm.png
tap btnOk
wait Panel_CharUpGradeResult(Clone)
see "Promotion!"
)";

// Waits for touchArea before tapping, since the result takes its touch only after the
// presentation. The tab behind then shows the raised level cap: 20/20 has become 20/35.
constexpr std::string_view kTouch = R"(
wait touchArea 8
shot promotion_result.png
tap touchArea
gone Panel_CharUpGradeResult(Clone) 3
see "Level 20/35"
)";

class PromotionRoad : public ::testing::Test {
protected:
    // Parses and plays a script, and on failure keeps the driver's account of it in failure, so
    // that the ASSERT around the call can print it. The name given to ReadScript is the same for
    // each script of this test.
    bool Run(drive::Driver& driver, std::string_view script) {
        const bool passed = driver.Run(drive::ReadScript(std::string(script), "promotion"));
        if (!passed) failure = driver.Failure();
        return passed;
    }

    TemporaryFolder data;
    drive::JourneyClock clock;
    // A fixed seed gives the server the same random sequence on each run.
    Random random{1};
    std::string failure;
};

// Plays two client sessions against one server: the first creates the account, then the test edits
// the account database, and the second signs in again and promotes the crew member. The result is
// checked on the panel, in the client's store and finally in the database.
TEST_F(PromotionRoad, APipitAtLevelTwentyIsPromotedAndPresented) {
    std::filesystem::create_directories(data.Location() / "server");
    std::filesystem::create_directories(ExecutableFolder() / "screens");
    // The new pilot starts past the tutorial, straight to the lobby.
    LocalServer server(ServerOptions{.dataFolder = data.Location() / "server",
                                     .bundleFolder = ExecutableFolder() / "bundles",
                                     .gate = {.tutorialDone = true}},
                       clock, random);
    // The port is asked of the running server, so the address can only be put together after the
    // server has been constructed.
    const std::string gate = "127.0.0.1:" + std::to_string(server.HttpPort());
    drive::Surface surface;
    drive::AddGameSurface(surface);
    const drive::DriveOptions options{
        .seed = 1, .outFolder = ExecutableFolder() / "screens", .journeyName = "promotion"};
    {
        // The enclosing block ends this client before the account is edited. The next client
        // therefore loads the edited values at sign-in and holds no older copy of them.
        drive::WholeClient client(RoadSettings(data.Location(), gate), &server.Battles());
        drive::Driver driver(client, surface, options);
        ASSERT_TRUE(Run(driver, std::string(drive::kToGuest) + std::string(drive::kToLobby))) << failure;
    }
    uint64_t pipit = 0;
    {
        AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
        // Account 1 is the guest that the first session has just created in an empty data folder.
        Account account = *accounts.Load(1);
        for (const Shared<PCInfo>& pc : account.Characters) {
            if (pc->Index != "Char_Pipit_N") continue;
            pc->Level = 20;
            // Favour is stored in hundredths of what the lab shows: 1000 points read as 10, the
            // "Favour 10/10" of the script.
            pc->FavorPoint = 1000;
            pipit = pc->PCId;
        }
        // Relies on the new account already holding a stack of normal modules; this sets its count
        // and does not create it. Five is the full requirement, shown as "5/5".
        account.FindStack("Normal_Module")->StackCount = 5;
        accounts.Save(account);
    }
    // Still 0 if no Pipit was found above, and the lookups by this id further down would then have
    // nothing to work on.
    ASSERT_NE(pipit, 0u);

    drive::WholeClient client(RoadSettings(data.Location(), gate), &server.Battles());
    drive::Driver driver(client, surface, options);
    ASSERT_TRUE(Run(driver, std::string(drive::kSignInAgain) + std::string(kToPromotion))) << failure;
    const Ref<Panel_ResearchLab> lab = Object::FindComponent<Panel_ResearchLab>();
    ASSERT_TRUE(lab);
    // Taken before the promotion and read again after it: the grade and HP checks below rely on
    // the store updating this same record in place.
    const Shared<ClientPcInfo> chosen = Common::Store().GetMyPCClient(pipit);
    EXPECT_EQ(lab->SelectedCharacter(), chosen) << "the warehouse answers with the store's own crew member";
    ASSERT_TRUE(Run(driver, kPromote)) << failure;

    const Ref<Panel_CharUpGradeResult> result = Object::FindComponent<Panel_CharUpGradeResult>();
    ASSERT_TRUE(result);
    const auto sources = Object::FindComponents<AudioSource>();
    EXPECT_TRUE(std::ranges::any_of(sources, [](const Ref<AudioSource>& source) {
        return source->Clip && source->Clip->Name() == "Rank_UP";
    })) << "the rank-up sound of a grade below the top";
    EXPECT_EQ(chosen->Grade, 3);
    // The numbers count up over time, so the presentation is given time to finish before the HP
    // label is compared with the final value.
    ASSERT_TRUE(Run(driver, "run 4\n")) << failure;
    EXPECT_EQ(result->_lblHp->Text(), chosen->GetAttrCurrent(ACTOR_ATTR_TYPE::HP)) << "counted up to the new number";
    EXPECT_TRUE(result->_texAndroid->GetObject()->IsActive() && result->_texAndroidNext->GetObject()->IsActive());
    // The presentation in the other shapes a window may take, 21:9 and 4:3, before the touch in the usual one.
    for (const auto& [width, height] : {std::pair{1920, 810}, std::pair{1024, 768}}) {
        Screen::SetSize(width, height);
        // The short run lets the layout take up the new size before the shot. The first pass
        // writes promotion_result_1920x810.png.
        ASSERT_TRUE(Run(driver, Format("run 0.1\nshot promotion_result_{0}x{1}.png\n", width, height))) << failure;
    }
    // The usual size is set again first, because kTouch takes its own shot and taps the screen.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    ASSERT_TRUE(Run(driver, kTouch)) << failure;

    // Reads the account from the database again, so these checks cover what the server saved and
    // not what the client shows.
    AccountStore accounts(data.Location() / "server" / "accounts.sqlite");
    const Account saved = *accounts.Load(1);
    EXPECT_EQ(saved.FindCharacter(pipit)->Grade, 3);
    // A stack that is used up is removed, not kept with a count of 0: five held less five spent
    // leaves no Normal_Module entry.
    EXPECT_FALSE(saved.FindStack("Normal_Module")) << "all five modules spent";
}

}  // namespace
}  // namespace corvane
