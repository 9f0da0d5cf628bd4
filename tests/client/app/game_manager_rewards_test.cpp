/*
 * Checks which characters received by mail get a result screen. SetMailRewardPc offers a character
 * and SetMailViewPc shows one that is waiting, returning whether there was any.
 */
#include "client/tables/model/character_rows.h"
#include "client/webapi/model/character_records.h"
#include "shell_test.h"

namespace corvane {
namespace {

class MailRewards : public ShellTest {};

TEST_F(MailRewards, ACoreUnitOrEnchantMaterialGetsNoResultScreen) {
    // Gives a row for any key and derives the two flags from it, so PC_Vera is an ordinary
    // character with neither set.
    Hooks().FindPcRow = [](std::string_view key) {
        auto row = MakeShared<Table_PC>();
        row->Is_CoreUnit = key == "PC_Core" ? 1 : 0;
        row->Enchant_Exclusive = key == "PC_Material" ? 1 : 0;
        return row;
    };
    std::vector<std::string> shown;
    Hooks().ShowRewardResult = [&](std::string_view name, const Shared<PCInfo>& pc, const Shared<ItemInfo>&) {
        shown.push_back(fmt::format("{} {}", name, pc->Index));
    };
    for (const char* index : {"PC_Core", "PC_Material"}) {
        auto pc = MakeShared<PCInfo>();
        pc->Index = index;
        Game()->SetMailRewardPc(pc);
    }
    EXPECT_FALSE(Game()->SetMailViewPc());
    auto vera = MakeShared<PCInfo>();
    vera->Index = "PC_Vera";
    Game()->SetMailRewardPc(vera);
    EXPECT_TRUE(Game()->SetMailViewPc());
    // The view used up the waiting character, so asking again shows nothing.
    EXPECT_FALSE(Game()->SetMailViewPc());
    EXPECT_THAT(shown, testing::ElementsAre("Panel_AndroidCreateResult PC_Vera"));
}

}  // namespace
}  // namespace corvane
