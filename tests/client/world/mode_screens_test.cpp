// The screens of the other modes on the served tables: daily training falls back to today's first entry, or to an
// empty view that cannot start, an endless-war cell that is filled again never keeps another floor's first-clear
// reward, a repair dialog that closes in the battle leaves its shortage box on the screen below, a fast repair
// refused after its slot took the character asks only for the kit again, and an event tab tells of its taps.
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/lobby/lobby_fixture.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/table_store.h"
#include "client/ui/panel_message_box.h"
#include "client/world/panel_daily_training.h"
#include "client/world/panel_event_dungeon.h"
#include "client/world/panel_world_ew.h"
#include "client/world/repair_dialogs.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

class ModeScreens : public LobbyScene {
protected:
    static void Weekday(int day) {
        Reply<W2C_SERVER_TIME>(R"({"ErrorCode":0,"ServerTime":1000000,"Weekday":)" + std::to_string(day) + "}");
    }
    Ref<Panel_DailyTraining> OpenDaily() {
        if (daily) daily->GetObject()->DestroyNow();
        daily = WorldUi::OpenScreen<Panel_DailyTraining>();
        Step(2);
        return daily;
    }

    Ref<Panel_DailyTraining> daily;
};

TEST_F(ModeScreens, DailyTrainingChoosesTodaysFirstEntryOrShowsNoneAndCannotStart) {
    GameManager& game = *GameManager::Instance();
    Weekday(1);  // Monday: target practice and one more
    const Records<Table_DailyStage> rows = store->TableManager()._Table_DailyStage.Rows();
    game.MapDailyStage = rows.at(1);  // not offered on Mondays
    OpenDaily();
    ASSERT_TRUE(game.MapDailyStage);
    EXPECT_EQ(game.MapDailyStage->Key, "Daily_0") << "the remembered entry gives way to today's first";
    EXPECT_EQ(daily->_lblDailyName->Text(), game.MapDailyStage->Daily_MainName);

    // A Tuesday with nothing on.
    for (const Shared<Table_DailyStage>& row : rows) row->OpeningDayType = {5};
    Weekday(2);
    OpenDaily();
    EXPECT_FALSE(game.MapDailyStage);
    EXPECT_EQ(daily->_lblDailyName->Text(), "");
    EXPECT_FALSE(daily->_btnStart->IsInteractable());
    daily->OnBtnStart();
    Step();
    EXPECT_FALSE(game.MapStage) << "nothing to start";
}

TEST_F(ModeScreens, AnEndlessWarCellFilledAgainShowsOnlyItsOwnFloorsFirstClearReward) {
    const Ref<Object> made = WorldUi::Open(UIWorldEW::kTemplate);
    ASSERT_TRUE(made);
    const Ref<UIWorldEW> cell = made->Get<UIWorldEW>();
    Step();
    const auto fill = [&](Shared<Table_MapStageEW> floor) {
        auto record = std::make_shared<ItemCellWorldEWData>();
        record->stageEW = std::move(floor);
        cell->Bind(record);
    };
    const Shared<Table_MapStageEW> rewarded = store->GetTableEWStageFirst();
    ASSERT_FALSE(rewarded->Stage_FirstClear_Reward.empty());
    fill(rewarded);
    EXPECT_TRUE(cell->_sprFirstReward->GetObject()->IsActiveSelf());
    EXPECT_NE(cell->_lblFirstRewardCount->Text(), "");
    auto bare = MakeShared<Table_MapStageEW>(*rewarded);
    bare->Stage_FirstClear_Reward.clear();
    fill(bare);
    EXPECT_FALSE(cell->_sprFirstReward->GetObject()->IsActiveSelf());
    EXPECT_EQ(cell->_lblFirstRewardCount->Text(), "");
}

TEST_F(ModeScreens, ARepairDialogThatClosesInTheBattleLeavesItsShortageOnTheScreenBelow) {
    Reply<W2C_PCRESTORE_SLOTLIST>(R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1,"PCID":0}]})");
    Reply<W2C_CURRENCY_INFO>(R"({"ErrorCode":0,"Metal":0,"Nutrient":0,"Power":0,"TrainingTicket":0,"Cash":0})");
    const Shared<ClientPcInfo> wreck = store->GetMyPCClient(1);
    wreck->MaxHP = 500;
    wreck->HP = 0;
    const Ref<Panel_MessageBox_Recovery> dialog = WorldUi::OpenScreen<Panel_MessageBox_Recovery>();
    dialog->SetRecoveryData(wreck);
    Step();
    ASSERT_GT(dialog->metalNeed + dialog->nutrientNeed + dialog->powerNeed, 0) << "a repair costs something";
    GameManager::Instance()->CurrentSceneType = eSceneType::BATTLESTAGE;
    KeyListener::Instance()->isPlaySequence = false;  // the lobby's own requests get no answer here
    dialog->OnBtnRecoveryOk();
    Step(2);
    EXPECT_FALSE(dialog) << "the dialog closed";
    const Ref<Panel_MessageBox> box = Object::FindComponent<Panel_MessageBox>();
    ASSERT_TRUE(box) << "the shortage stays";
    EXPECT_TRUE(box->GetObject()->IsActive());
}

TEST_F(ModeScreens, AFastRepairRefusedAfterItsSlotTookTheCharacterAsksOnlyForTheKitAgain) {
    Reply<W2C_PCRESTORE_SLOTLIST>(R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1,"PCID":0}]})");
    const Shared<ClientPcInfo> wreck = store->GetMyPCClient(1);
    const Ref<Panel_MessageBox_RecoveryNonStop> dialog = WorldUi::OpenScreen<Panel_MessageBox_RecoveryNonStop>();
    dialog->SetRecoveryData(store->GetRecoveryEmptySlot(), wreck);
    Step();
    EXPECT_TRUE(dialog->NeedsSlot());
    Reply<W2C_PCRESTORE_ADD>(R"({"ErrorCode":0,"RegInfo":{"SlotNo":0,"SlotState":1,"PCID":1}})");
    Reply<W2C_PCRESTORE_USEITEM>(R"({"ErrorCode":9})");
    Step();
    ASSERT_TRUE(dialog) << "a refused kit keeps the dialog open";
    EXPECT_FALSE(dialog->NeedsSlot()) << "the slot holds the character already";
}

TEST_F(ModeScreens, AnEventTabShowsItsTitleAndTellsOfItsTaps) {
    const Ref<Object> made = WorldUi::Open(UIEventBtn::kTemplate);
    ASSERT_TRUE(made);
    const Ref<UIEventBtn> tab = made->Get<UIEventBtn>();
    Step();
    tab->OnBtnEventClick();  // nothing to tell yet
    auto row = MakeShared<Table_EventDesc>();
    row->Event_Title = "Lantern Night";
    int taps = 0;
    tab->SetEvent(row, Unowned([&taps] { ++taps; }));
    EXPECT_EQ(tab->_lblTitle->Text(), "Lantern Night");
    EXPECT_EQ(tab->TableEventDesc(), row);
    tab->OnBtnEventClick();
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace corvane
