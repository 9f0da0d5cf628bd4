// Repair slots, explorations and maker slots: the timed work of the account.
#include "store_fixture.h"

namespace corvane::testing {
namespace {

class WorkshopTest : public StoreTest {
protected:
    WorkshopTest() {
        AddPcRow("CharAA01");
        AddConsumable("Consumable_QuickFix", ITEM_SUB_TYPE::PC_RESTORE_FAST);
        Login(5000);
        LoadRoster({PcJson(1, "CharAA01", 2), PcJson(2, "CharAA01", 2, R"(,"Destroyed":1)"), PcJson(3, "CharAA01", 2)});
        Reply<W2C_PCRESTORE_SLOTLIST>(
            R"({"ErrorCode":0,"SlotList":[{"SlotNo":0,"SlotState":1},{"SlotNo":1,"SlotState":0}]})");
    }

    void Register(uint64_t pcid, uint64_t expire) {
        Reply<W2C_PCRESTORE_ADD>(Format(R"({{"ErrorCode":0,"RegInfo":{{"SlotNo":0,"SlotState":1,"PCID":{0},)"
                                        R"("RegDate":4000,"ExpireDate":{1}}},"RewardInfo":{{"CurrMetal":7}}}})",
                                        pcid, expire));
    }
};

TEST_F(WorkshopTest, ARepairRunsFromRegistrationToConfirmation) {
    EXPECT_EQ(Store().GetPCNeedRecovery().size(), 1u);
    EXPECT_TRUE(Store().GetMyPCClient(2)->RedDotRecovery());
    Register(2, 5000);
    EXPECT_TRUE(Store().GetPCNeedRecovery().empty());
    EXPECT_FALSE(Store().GetMyPCClient(2)->RedDotRecovery());
    EXPECT_EQ(Store().Metal, 7u);
    ASSERT_EQ(host_.notifications.size(), 1u);
    // The delay is the whole repair, not the time left.
    EXPECT_EQ(host_.notifications[0].seconds, 1000);
    EXPECT_EQ(host_.notifications[0].title, "CharAA01 name 253");
    EXPECT_EQ(host_.voices.back(), "CharAA01:10");
    // Finished in the very second it expires.
    EXPECT_EQ(Store().GetRecoveryFinish().size(), 1u);
    EXPECT_EQ(Store().GetMyPCClient(2)->Destroyed, 1);

    Reply<W2C_PCRESTORE_CHECKSUCCESS>(R"({"ErrorCode":604,"SlotNo":0,"PCID":2,"HP":900})");
    const Shared<ClientPcInfo> pc = Store().GetMyPCClient(2);
    EXPECT_EQ(pc->Destroyed, 0);
    EXPECT_EQ(pc->HP, 2000);
    EXPECT_EQ(Store().GetRecoveryEmptySlot()->SlotNo, 0);
    EXPECT_EQ(host_.cancelled, std::vector<int32_t>{0});
}

TEST_F(WorkshopTest, OtherFailedConfirmationsChangeNothing) {
    Register(2, 9000);
    Reply<W2C_PCRESTORE_CHECKSUCCESS>(R"({"ErrorCode":605,"SlotNo":0,"PCID":2,"HP":900})");
    EXPECT_TRUE(Store().IsRecoveryIng(2));
    EXPECT_TRUE(Store().GetRecoveryFinish().empty());
    Reply<W2C_PCRESTORE_OPENSLOT>(R"({"ErrorCode":0,"SlotNo":1})");
    EXPECT_EQ(Store().GetPcRestoreLockSlotCount(), 0);
}

TEST_F(WorkshopTest, ARepairFinishedWithAnItemFreesItsSlotAndPays) {
    Register(2, 9000);
    Reply<W2C_PCRESTORE_USEITEM>(R"({"ErrorCode":0,"PCID":2,"SlotNo":7,"HP":900,"RewardInfo":{"CurrMetal":1}})");
    EXPECT_EQ(Store().Metal, 7u);
    EXPECT_TRUE(host_.cancelled.empty());
    Reply<W2C_PCRESTORE_USEITEM>(R"({"ErrorCode":0,"PCID":2,"SlotNo":0,"HP":900,"RewardInfo":{"CurrMetal":1}})");
    EXPECT_EQ(Store().GetMyPCClient(2)->Destroyed, 0);
    EXPECT_FALSE(Store().IsRecoveryIng(2));
    EXPECT_EQ(Store().Metal, 1u);
    EXPECT_EQ(host_.cancelled, std::vector<int32_t>{0});
}

TEST_F(WorkshopTest, TheFastRepairSpendsAnItemOnlyWhenThePacketChangedNone) {
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"Result":[)" + ItemJson(50, "Consumable_QuickFix", 4, 3) + "]}");
    PCInfo repaired;
    repaired.PCId = 2;
    repaired.HP = 400;
    S2C_FAST_PCRESTORE packet{.pcInfo = MakeShared<PCInfo>(repaired), .Metal = 11, .Nutrient = 12, .Power = 13};
    packet.ItemInfo = MakeShared<UpdateItemInfo>();
    packet.ItemInfo->UpdateType = 1;
    packet.ItemInfo->Info->ItemSN = 50;
    packet.ItemInfo->Info->ItemKeyString = "Consumable_QuickFix";
    packet.ItemInfo->Info->StackCount = 2;
    Battle(packet);
    // The packet already spent the item: one, not two.
    EXPECT_EQ(Store().GetItem(50)->StackCount, 2);
    EXPECT_EQ(Store().GetMyPCClient(2)->HP, 400);
    EXPECT_EQ(Store().GetMyPCClient(2)->Destroyed, 0);
    EXPECT_EQ(Store().Power, 13u);

    packet.ItemInfo->Info->ItemSN = 0;
    Battle(packet);
    Battle(packet);
    EXPECT_EQ(Store().GetItem(50), nullptr);
}

TEST_F(WorkshopTest, NeedingRepairIsLosingHpAndDestroyedIsNotEnoughForTheList) {
    Battle(S2C_HP{.Aid = 900, .HP = 10});
    EXPECT_EQ(Store().GetMyPCClient(3)->HP, 2000);
    host_.battleAid = 900;
    host_.battlePcId = 3;
    Battle(S2C_HP{.Aid = 900, .HP = 10});
    EXPECT_TRUE(Store().IsNeedRecovery(3));
    EXPECT_FALSE(Store().IsNeedRecovery(99));
    EXPECT_EQ(Store().GetPCNeedRecovery().size(), 1u);
}

TEST_F(WorkshopTest, ExplorationsRunFromEntryToReward) {
    Reply<W2C_SQUAD_LIST>(
        R"({"ErrorCode":0,"Result":[{"SquadIndex":3,"LeaderPCID":1,"SquadSlotList":[{"PCId":1},{"PCId":2}]}]})");
    Reply<W2C_EXPLORATION_ENTER>(R"({"ErrorCode":0,"EnterInfo":{"Status":0,"StageKeyString":"Ch01Stage04",)"
                                 R"("SquadIndex":3,"EnterTime":4000,"EndTime":5600}})");
    EXPECT_TRUE(Store().IsExploration(2));
    EXPECT_TRUE(Store().IsExplorationSquad(3));
    ASSERT_EQ(host_.notifications.size(), 1u);
    EXPECT_EQ(host_.notifications[0].taskType, 1003);
    EXPECT_EQ(host_.notifications[0].seconds, 1600);
    EXPECT_EQ(host_.voices.back(), "CharAA01:7");
    // A destroyed character away exploring needs no repair slot.
    EXPECT_TRUE(Store().GetPCNeedRecovery().empty());

    clock_.Advance(TimeSpan::FromSeconds(600));
    EXPECT_EQ(Store().GetExplorationFinishClientCheck().size(), 1u);
    EXPECT_TRUE(Store().GetExplorationFinish().empty());
    Reply<W2C_EXPLORATION_INGINFO>(R"({"ErrorCode":0,"ExplorationList":[{"Status":1,"StageKeyString":"Ch01Stage04",)"
                                   R"("SquadIndex":3,"EnterTime":4000,"EndTime":5600}]})");
    EXPECT_EQ(Store().GetExplorationFinish().size(), 1u);

    Reply<W2C_EXPLORATION_REWARD>(R"({"ErrorCode":0,"StageKeyString":"Ch01Stage04","SquadIndex":3,)"
                                  R"("RewardInfo":{"CurrNutrient":40}})");
    EXPECT_TRUE(Store().GetExplorationInfo().empty());
    EXPECT_EQ(Store().Nutrient, 40u);
    EXPECT_EQ(host_.cancelled, std::vector<int32_t>{1003});
    EXPECT_EQ(host_.voices.back(), "CharAA01:8");
}

TEST_F(WorkshopTest, ACancelledExplorationBringsNothing) {
    Reply<W2C_EXPLORATION_INGINFO>(R"({"ErrorCode":0,"ExplorationList":[{"StageKeyString":"A","SquadIndex":1},)"
                                   R"({"StageKeyString":"B","SquadIndex":2}]})");
    Reply<W2C_EXPLORATION_CANCEL>(R"({"ErrorCode":0,"StageKeyString":"A","SquadIndex":1})");
    ASSERT_EQ(Store().GetExplorationInfo().size(), 1u);
    EXPECT_EQ(Store().GetExplorationInfo()[0]->StageKeyString, "B");
    EXPECT_TRUE(host_.voices.empty());
}

TEST_F(WorkshopTest, MakerSlotsMergeBySlotNumberAndRaiseTheirNotice) {
    Reply<W2C_PCMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[{"SlotNo":0,"Status":0},{"SlotNo":1,"Status":3}]})");
    const Shared<PCMakingIngInfo> held = Store().GetPCMakerIngInfo(1);
    Reply<W2C_PCMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[{"SlotNo":1,"Status":2},{"SlotNo":2,"Status":0}]})");
    EXPECT_EQ(Store().GetPCMakerIngInfo(1), held);
    EXPECT_EQ(held->Status, 2);
    EXPECT_EQ(Store().GetPCMakerIngInfo().size(), 3u);
    EXPECT_TRUE(Store().IsAlramWorkShot());
    Reply<W2C_PCMAKING_USEITEM>(R"({"ErrorCode":0,"SlotNo":1,"RewardInfo":{}})");
    EXPECT_EQ(held->Status, 0);
    Reply<W2C_PCMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[]})");
    EXPECT_FALSE(Store().IsAlramWorkShot());
    EXPECT_EQ(Store().GetPCMakerEmptyInfo()->SlotNo, 0);
}

TEST_F(WorkshopTest, AStartReplacesItsSlotAndACollectionEmptiesIt) {
    Reply<W2C_PCMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[{"SlotNo":0},{"SlotNo":1}]})");
    const size_t refreshes = host_.CountEvents(StoreEventType::ResourceRefresh);
    Reply<W2C_PCMAKING_ROBOT_CREATE>(R"({"ErrorCode":0,"RewardInfo":{"CurrPower":4},)"
                                     R"("IngInfo":{"MakingType":2,"SlotNo":1,"Status":1,"EndTime":6000}})");
    const Shared<PCMakingIngInfo> started = Store().GetPCMakerIngInfo(1);
    EXPECT_EQ(started->MakingType, 2);
    EXPECT_EQ(started->EndTime, 6000u);
    EXPECT_EQ(Store().GetPCMakerIngInfo().size(), 2u);
    EXPECT_EQ(Store().Power, 4u);
    // One from the bundle, one for the start itself.
    EXPECT_EQ(host_.CountEvents(StoreEventType::ResourceRefresh), refreshes + 2);
    Reply<W2C_PCMAKING_RESULT>(R"({"ErrorCode":0,"SlotNo":1,"RewardInfo":{"PCRewardList":[)" + PcJson(9, "CharAA01") +
                               "]}}");
    EXPECT_EQ(started->Status, 0);
    EXPECT_NE(Store().GetMyPCClient(9), nullptr);

    Reply<W2C_EQUIPMAKING_LIST>(R"({"ErrorCode":0,"IngInfoList":[{"SlotNo":0}]})");
    Reply<W2C_EQUIPMAKING_CREATE>(R"({"ErrorCode":0,"RewardInfo":{},"IngInfo":{"SlotNo":0,"Status":1}})");
    EXPECT_EQ(Store().GetEquipMakerIngInfo(0)->Status, 1);
    Reply<W2C_EQUIPMAKING_RESULT>(R"({"ErrorCode":0,"SlotNo":0,"RewardInfo":{}})");
    EXPECT_EQ(Store().GetEquipMakerIngInfo(0)->Status, 0);
}

TEST_F(WorkshopTest, MakingLogsAreFreshForAnHour) {
    // The server clock stands at 5000; a stamp from its future counts as new.
    for (const uint64_t stamp : {4990, 9000}) {
        Reply<W2C_EQUIPMAKING_LOG>(
            Format(R"({{"ErrorCode":0,"ItemType":{0},"ItemGrade":3,"UpdateTime":{1}}})", stamp == 4990 ? 0 : 1, stamp));
    }
    Reply<W2C_PCMAKING_LOG>(
        R"({"ErrorCode":0,"IsSpecial":1,"PCClassType":0,"PCRoleType":1,"PCGrade":3,"UpdateTime":4990})");
    EXPECT_NE(Store().GetLogResultPcMaking(1, 0, 1, 3), nullptr);
    EXPECT_EQ(Store().GetLogResultPcMaking(0, 0, 1, 3), nullptr);
    clock_.Advance(TimeSpan::FromSeconds(3589));
    EXPECT_NE(Store().GetLogResultEquipMaking(0, 3), nullptr);
    clock_.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Store().GetLogResultEquipMaking(0, 3), nullptr);
    EXPECT_NE(Store().GetLogResultEquipMaking(1, 3), nullptr);
    // A day later is no fresher than an hour later.
    clock_.Advance(TimeSpan::FromHours(24));
    EXPECT_EQ(Store().GetLogResultPcMaking(1, 0, 1, 3), nullptr);
}

}  // namespace
}  // namespace corvane::testing
