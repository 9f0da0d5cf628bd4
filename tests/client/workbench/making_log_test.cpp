// The making logs on an account played from replies: one request at a time, a kept log shown again while it is under
// an hour old, the entries that the list leaves out, and a recipe taken into the unit creator within its limits.
#include <gtest/gtest.h>

#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_fixture.h"
#include "client/net/web_manager.h"
#include "client/ui/panel_message_box.h"
#include "client/workbench/panel_character_creator.h"
#include "client/workbench/panel_making_log.h"
#include "client/workbench/workbench_templates.h"
#include "platform/base/format.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

constexpr uint64_t kNow = 1000000;  // the login's server time

// A unit log of the filters made at `made`: Pipit with a recipe past every limit, a unit no table knows, and Puffin.
std::string UnitLog(int grade, uint64_t made) {
    const char* entries = grade != 0
                              ? ""
                              : R"({"WID":501,"PCKeyString":"Char_Pipit_N","MetalUsed":5000,"NutrientHeadUsed":600,)"
                                R"("NutrientChestUsed":600,"NutrientLegUsed":600,"PowerUsed":10,"UpdateTime":999000},)"
                                R"({"WID":502,"PCKeyString":"Char_Nobody","MetalUsed":90,"UpdateTime":999000},)"
                                R"({"WID":503,"PCKeyString":"Char_Puffin_N","MetalUsed":90,"NutrientHeadUsed":30,)"
                                R"("NutrientChestUsed":30,"NutrientLegUsed":30,"PowerUsed":90,"UpdateTime":999000})";
    return Format(R"({{"ErrorCode":0,"IsSpecial":0,"PCClassType":3,"PCRoleType":3,"PCGrade":{0},"UpdateTime":{1},)"
                  R"("PCMakingLogList":[{2}]}})",
                  grade, made, entries);
}

class MakingLog : public LobbyScene {
protected:
    Ref<Panel_LogUnitMaking> OpenLog() {
        const Ref<Object> made = MakeFromTemplate(Panel_LogUnitMaking::kTemplate, FirstUIRootObject());
        Step(2);
        return made ? made->Get<Panel_LogUnitMaking>() : nullptr;
    }
    static int Requests() { return WebManager::Instance()->GetPendingCount(); }
    void At(uint64_t seconds) {
        clock.Advance(TimeSpan::FromSeconds(static_cast<double>(seconds - store->GetDBTimestamp())));
    }
};

TEST_F(MakingLog, OneRequestAtATimeAndAKeptLogIsShownAgainForAnHour) {
    const int before = Requests();
    Ref<Panel_LogUnitMaking> log = OpenLog();
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->IsRequesting()) << "the filters' first report loads the log";
    EXPECT_EQ(Requests(), before + 1);
    log->_popUpGrade->SetIndex(2);
    EXPECT_EQ(Requests(), before + 1) << "a filter changed while the request is out is ignored";

    Reply<W2C_PCMAKING_LOG>(UnitLog(0, kNow));
    EXPECT_FALSE(log->IsRequesting());
    EXPECT_EQ(log->ShownCount(), 2u) << "the log of the earlier filters, without the unit no table knows";

    // SS asks for its own log; going back to all shows the kept all-grades log, not the SS one.
    log->_popUpGrade->SetIndex(1);
    EXPECT_EQ(Requests(), before + 2);
    Reply<W2C_PCMAKING_LOG>(UnitLog(5, kNow));
    EXPECT_EQ(log->ShownCount(), 0u);
    log->_popUpGrade->SetIndex(0);
    EXPECT_EQ(Requests(), before + 2);
    ASSERT_TRUE(log->Shown());
    EXPECT_EQ(log->Shown()->PCGrade, 0);
    EXPECT_EQ(log->ShownCount(), 2u);

    // Reopened: within the hour the kept log serves; at an hour it is fetched again.
    for (const auto& [seconds, asks] : {std::pair{kNow + 59 * 60, 0}, std::pair{kNow + 60 * 60, 1}}) {
        log->GetObject()->DestroyNow();
        At(seconds);
        const int asked = Requests();
        log = OpenLog();
        EXPECT_EQ(Requests(), asked + asks) << seconds - kNow << " s after the log was made";
        EXPECT_EQ(log->ShownCount(), asks == 0 ? 2u : 0u);
    }
}

// Another player's recipe past every limit reaches the creator's wheels within them; the player, who holds no Android
// Core, is told so and the log stays open.
TEST_F(MakingLog, ARecipeTakenIntoTheCreatorIsBroughtWithinItsLimits) {
    const Ref<Object> made = MakeFromTemplate(Panel_Character_Creator::kTemplate, FirstUIRootObject());
    const Ref<Panel_Character_Creator> creator = made ? made->Get<Panel_Character_Creator>() : nullptr;
    ASSERT_TRUE(creator);
    creator->SetEquipment(0, 0, 0);
    Step(3);
    creator->OnBtnLogUnitMaking();
    Step(2);
    Reply<W2C_PCMAKING_LOG>(UnitLog(0, kNow));
    Step(2);
    const Ref<UILogUnitMaking> pipit = [] {
        for (const Ref<UILogUnitMaking>& cell : Object::FindComponents<UILogUnitMaking>()) {
            if (cell->Cell() && cell->Cell()->resource[0] == 5000) return cell;
        }
        return Ref<UILogUnitMaking>();
    }();
    ASSERT_TRUE(pipit);
    pipit->OnBtnSelect();
    Step(1);

    EXPECT_EQ(store->AndroidResource(), (std::array<uint16_t, 5>{990, 600, 360, 30, 90}));
    std::vector<std::string> shown;
    for (const Ref<Label>& label : creator->_lblAndroidResource) shown.push_back(label->Text());
    EXPECT_EQ(shown, (std::vector<std::string>{"990", "600", "360", "30", "90"}));
    EXPECT_TRUE(Object::FindComponent<Panel_MessageBox>()) << "no Android Core held";
    EXPECT_TRUE(Object::FindComponent<Panel_LogUnitMaking>()) << "the log stays open";
}

}  // namespace
}  // namespace corvane
