// The checks before an action that needs resources: a need equal to the stock passes, one more refuses with the box
// that lists what is short, metal on top; a negative need counts as met; a repeat of battles gets its own reason.
#include <gtest/gtest.h>

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/ui/panel_message_box.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// An empty panel, there because the checks take the panel that asks as their first argument.
class Caller : public Panel_Base {};

// The stock of 100 metal, 50 nutrient and 20 power is what the numbers in the tests are measured
// against; the checks take the needs in that same order.
class ActionChecks : public EngineTest {
protected:
    ActionChecks() {
        // The interface bundle is read from the folder of the test executable, so it has to be in
        // place there before these tests run.
        Assets::Add(Bundle::FromArchive("mainui", *ReadFile(ExecutableFolder() / "bundles/Linux.bundle/mainui")));
        UIRoot::Create();
        caller = Object::Create("Caller", FirstUIRootObject())->Add<Caller>();
        // The store is a new one for each test, so the rules are bound to it again each time.
        Common::BindStore(*store);
        store->Metal = 100;
        store->Nutrient = 50;
        store->Power = 20;
    }

    // The needs that the box's resource rows show, top first.
    static std::vector<std::string> ShortRows(const Panel_MessageBox& box) {
        std::vector<std::string> rows;
        for (const Ref<Object>& row : box.GetChildTable()->GetObject()->Children()) {
            // A child of the table without a UIDialogIcon is passed over, so only resource rows
            // are collected.
            if (const Ref<UIDialogIcon> icon = row->Get<UIDialogIcon>()) rows.push_back(icon->_lblCount->Text());
        }
        return rows;
    }
    static Ref<Panel_MessageBox> OpenBox() { return Object::FindComponent<Panel_MessageBox>(); }

    StoreHost host;
    Shared<DataManager> store = DataManager::Create(host);
    Ref<Caller> caller;
};

TEST_F(ActionChecks, ANeedEqualToTheStockOrBelowZeroPassesAndShowsNothing) {
    // The result says whether the action is refused: false means that the needs are met and the
    // caller may go on.
    EXPECT_FALSE(Common::IsCheckNeedResource(*caller, 100, 50, 20));
    EXPECT_FALSE(Common::IsCheckNeedResource(*caller, -5, 0, 20));
    // With no metal left, a need of -5 still passes, so it is not the stock of 100 that let the
    // line above through.
    store->Metal = 0;
    EXPECT_FALSE(Common::IsCheckNeedResource(*caller, -5, 0, 0));
    Step();
    EXPECT_FALSE(OpenBox());
}

TEST_F(ActionChecks, OneMoreThanTheStockRefusesAndTheBoxListsWhatIsShortMetalFirst) {
    // Only power is short, 21 against 20. The row shows the whole need of 21, not the missing 1.
    ASSERT_TRUE(Common::IsCheckNeedResource(*caller, 10, 10, 21));
    Step();
    Ref<Panel_MessageBox> box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(ShortRows(*box), std::vector<std::string>{Common::COLOR_RED + "21[-][/c]"});
    // OpenBox returns whichever box it finds, so the first has to be gone before the second check
    // opens its own.
    box->GetObject()->Destroy();
    Step();
    ASSERT_TRUE(Common::IsCheckNeedResource(*caller, 101, 52, 23));
    Step();
    box = OpenBox();
    ASSERT_TRUE(box);
    const std::string& red = Common::COLOR_RED;
    // The rows run metal, power, nutrient, which is not the order of the arguments: needs of 101,
    // 52 and 23 read 101, 23, 52 from the top.
    EXPECT_EQ(ShortRows(*box), (std::vector<std::string>{red + "101[-][/c]", red + "23[-][/c]", red + "52[-][/c]"}));
}

TEST_F(ActionChecks, ARepeatOfBattlesStopsWithItsReason) {
    EXPECT_FALSE(Common::IsCheckNeedResourceRepeatAuto(*caller, 100, 50, 20));
    // One power more than the stock is enough to stop the repeat. The box then carries the message
    // built for the reason 1012.
    ASSERT_TRUE(Common::IsCheckNeedResourceRepeatAuto(*caller, 100, 50, 21));
    Step();
    const Ref<Panel_MessageBox> box = OpenBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->labelMessage->Text(), Common::GetMsgRepeatAutoStop("1012"));
}

}  // namespace
}  // namespace corvane
