// The profile's squad cell, which no screen places yet: drawn from an owned character it tells the squad that holds
// it, drawn from a table row it prints the number it is given.
#include <gtest/gtest.h>

#include "client/rules/account_fixture.h"
#include "client/squad/ui_profile_squad.h"
#include "engine_test.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

// Builds a squad cell from bare widgets on top of the account fixture, which supplies owned
// characters, squad replies and table rows. The test fills the cell by SetSquadInfo in its two
// forms and reads the result from the label texts, GetRank and GetPCID.
class ProfileSquadTest : public testing_rules::AccountFixture {
protected:
    ProfileSquadTest() {
        const Ref<Object> root = Object::Create("cell");
        cell = root->Add<UIProFileSquad>();
        const auto make = [&](const char* name) { return Object::Create(name, root); };
        cell->_texPCIcon = make("icon")->Add<Image>();
        cell->_sprGrade = make("grade")->Add<Image>();
        cell->_lblName = make("name")->Add<Label>();
        cell->_lblSquadNumber = make("number")->Add<Label>();
        cell->_lblLevel = make("level")->Add<Label>();
    }
    // Runs before the cell reference and the base fixture are destroyed, so the engine is reset
    // while both still exist.
    ~ProfileSquadTest() override { Engine::Reset(); }

    Ref<UIProFileSquad> cell;
};

TEST_F(ProfileSquadTest, AMemberShowsItsSquadAndATableRowTheNumberGiven) {
    const Shared<ClientPcInfo> ranger = Own(1, testing_rules::kRanger, 3, 12);
    cell->SetSquadInfo(ranger);
    EXPECT_EQ(cell->_lblSquadNumber->Text(), "-") << "in no squad";
    EXPECT_EQ(cell->_lblName->Text(), "Ranger");
    EXPECT_EQ(cell->_lblLevel->Text(), "12");
    EXPECT_EQ(cell->GetRank(), 3);
    EXPECT_EQ(cell->GetPCID(), 1u);

    // The squad list arrives after the cell was drawn; Notifiy alone must turn "-" into "4",
    // without another SetSquadInfo.
    Reply<C2W_SQUAD_LIST>([&](MySquadInfoResult& result) { result.Result = {Squad(4, {0, 1})}; });
    cell->Notifiy();
    EXPECT_EQ(cell->_lblSquadNumber->Text(), "4");

    // A fresh cell that has never held a character, so its PCID cannot be left over from the
    // ranger. It borrows the first cell's widgets, which is why the checks below read its output
    // through cell.
    const Ref<UIProFileSquad> other = Object::Create("other")->Add<UIProFileSquad>();
    other->_texPCIcon = cell->_texPCIcon;
    other->_sprGrade = cell->_sprGrade;
    other->_lblName = cell->_lblName;
    other->_lblSquadNumber = cell->_lblSquadNumber;
    other->_lblLevel = cell->_lblLevel;
    // The last argument is printed as it is: -1 gives "-1", not the "-" of a character in no
    // squad.
    other->SetSquadInfo(*account->GetTablePC(testing_rules::kWarden), 7, 5, -1);
    EXPECT_EQ(cell->_lblSquadNumber->Text(), "-1");
    EXPECT_EQ(cell->_lblName->Text(), "Warden");
    EXPECT_EQ(other->GetPCID(), 0u) << "a table row is nobody's";
}

}  // namespace
}  // namespace corvane
