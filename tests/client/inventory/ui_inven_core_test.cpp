/*
 * Tests how a cell of the core list presents a crew member who could back another: first the
 * coloured percent text on its own, then whole cells built from their template. The fixture feeds
 * login, crew and squad replies into the store before a cell is made, since Candidate takes both
 * crew records from there. Later checks change a squad in the store and call Notifiy, which has to
 * bring the cell up to date.
 */
#include <gtest/gtest.h>

#include "client/inventory/ui_inven_core.h"
#include "client/net/web_manager.h"
#include "client/resources/resource_manager.h"
#include "client/served_account.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

constexpr uint64_t kWren = 1, kRook = 2, kPipit = 3;

// Each band edge of the core value, as a fraction, with the colour it shows in.
TEST(CorePercentText, EachBandStartsAtItsWholePercent) {
    // The bands change at whole percents and the value is not rounded up into the next one: 0.405
    // is still red and 0.41 yellow, 0.805 still yellow and 0.81 green. The text keeps a half
    // percent, as in 40.5, but writes 80 without a decimal.
    const struct {
        float value;
        const std::string& colour;
        const char* percent;
    } cases[] = {
        {0.80f, Common::COLOR_YELLOW, "80"}, {0.81f, Common::COLOR_GREEN, "81"},
        {0.405f, Common::COLOR_RED, "40.5"}, {0.805f, Common::COLOR_YELLOW, "80.5"},
        {0.41f, Common::COLOR_YELLOW, "41"}, {1.0f, Common::COLOR_GREEN, "100"},
        {0.0f, Common::COLOR_RED, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CorePercentText(c.value), c.colour + c.percent + "%" + Common::COLOR_END) << c.value;
    }
}

// Wren takes cores; Rook stands in the first squad and already backs Pipit; Pipit is in no squad.
class InvenCore : public ServedAccount {
protected:
    InvenCore() {
        Reply<W2C_LOGIN>(R"({"ErrorCode":0,"Result":{"WID":77,"AccessToken":"t","NickName":"Kestrel",)"
                         R"("AccountLevel":3,"MasterPCID":1},"ServerTime":1000000})");
        // Pipit's slot 1 holds an item whose ItemSN is 2, which is Rook's PCId: this is how the
        // account says that Rook backs Pipit.
        Reply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
                          R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":3,"Level":5,"HP":500},)"
                          R"({"PCId":2,"Index":"Char_Rook_N","Grade":3,"Level":7,"HP":500},)"
                          R"({"PCId":3,"Index":"Char_Pipit_N","Grade":2,"Level":3,"HP":500,"PCEquipSlotList":[)"
                          R"({"SlotNo":1,"EquippedItemInfo":{"ItemSN":2,"ItemType":3}}]}]})");
        // Rook stands in the third of nine places. Places count from 0, so his slot number is 2,
        // while the squad label shows SquadIndex 4 as it is.
        Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[{"SquadIndex":4,"LeaderPCID":2,"SquadSlotList":[)"
                              R"({"PCId":0},{"PCId":0},{"PCId":2},{"PCId":0},{"PCId":0},{"PCId":0},{"PCId":0},)"
                              R"({"PCId":0},{"PCId":0}]}]})");
    }
    // The web manager is reached through a static instance, so it is released here and not carried
    // into the next test.
    ~InvenCore() override { WebManager::Release(); }

    // Wren is the taker for every cell made here; core picks the candidate shown. Each cell gets a
    // parent object of its own.
    Ref<UIInvenCore> Candidate(uint64_t core, Callback<> onSelect = nullptr) {
        const Ref<UIInvenCore> cell =
            ResourceManager::LoadUIPrefab("UIInvenCore")->Instantiate(Object::Create("list"))->Get<UIInvenCore>();
        cell->SetSquadInfo(store->GetMyPCClient(kWren), store->GetMyPCClient(core), std::move(onSelect));
        return cell;
    }
};

TEST_F(InvenCore, ACandidateShowsItsSquadItsLinkAndItsCoreValue) {
    const Ref<UIInvenCore> rook = Candidate(kRook);
    EXPECT_TRUE(rook->_lblSquadNumber->GetObject()->IsActiveSelf());
    EXPECT_EQ(rook->_lblSquadNumber->Text(), "4");
    EXPECT_EQ(rook->GetSlotNumber(), 2);
    EXPECT_TRUE(rook->IsOtherLink()) << "Rook already backs Pipit";
    EXPECT_TRUE(rook->_sprUsePcIcon->Art);
    EXPECT_EQ(rook->GetLevel(), 7);
    EXPECT_EQ(rook->GetRank(), 3);
    EXPECT_EQ(rook->GetTableIndex(), "Char_Rook_N");
    // The value itself depends on the tables, so the test asks only that it is above zero and that
    // the label shows it through CorePercentText.
    EXPECT_GT(rook->CoreValue(), 0.0f);
    EXPECT_EQ(rook->_lblPersent->Text(), CorePercentText(rook->CoreValue()));

    const Ref<UIInvenCore> pipit = Candidate(kPipit);
    EXPECT_FALSE(pipit->_lblSquadNumber->GetObject()->IsActiveSelf());
    EXPECT_FALSE(pipit->GetUse());
    // 0 is also the number of a squad's first place, so it says nothing alone; GetUse tells
    // whether the member stands in a squad.
    EXPECT_EQ(pipit->GetSlotNumber(), 0);
}

TEST_F(InvenCore, NotifiyFollowsTheSquadsAndATouchRunsTheCallback) {
    // The lambda holds its own share of the counter, so the count lives as long as the cell's
    // callback does.
    const auto count = MakeShared<int>(0);
    const Ref<UIInvenCore> rook = Candidate(kRook, Unowned([count] { ++*count; }));
    // Squads are shared with the store and edited in place, as a placement reply does.
    store->GetAllSquadInfo().at(0)->SquadSlotList.at(2)->PCId = 0;
    rook->Notifiy();
    EXPECT_FALSE(rook->_lblSquadNumber->GetObject()->IsActiveSelf()) << "Rook left the squad";
    EXPECT_EQ(rook->GetSlotNumber(), 0);
    // A touch runs the callback and leaves the selection frame alone; the frame changes through
    // ToggleSelect, so whoever handles the callback decides about it.
    rook->OnSelectPC();
    EXPECT_EQ(*count, 1);
    EXPECT_FALSE(rook->_goSelect->IsActiveSelf());
    rook->ToggleSelect();
    EXPECT_TRUE(rook->_goSelect->IsActiveSelf());
    rook->ToggleSelect();
    EXPECT_FALSE(rook->_goSelect->IsActiveSelf());
}

}  // namespace
}  // namespace corvane
