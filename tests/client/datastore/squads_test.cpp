// Squads, equipment and core slots.
#include "store_fixture.h"

#include "client/rules/common.h"

namespace corvane::testing {
namespace {

// Checks how squad, equipment and core replies change the store, and how the character pickers
// read the combined state. Squad writes one squad as the server sends it, and SquadsTest loads
// three characters and two squads on top of a login. SlotsTest adds two pieces of equipment and a
// stack of unlock items to that. Membership, worn items and core links are held in several records
// at once, so the tests send a reply and then look at both sides, for instance the slot of the
// wearer and the item itself.
std::string Squad(int index, uint64_t leader, const std::vector<uint64_t>& cells) {
    std::string list;
    // A squad is written with nine cells, and an empty one has id 0. Squad(1, 1, {1, 0, 2}) puts
    // character 1 in cell 0 and character 2 in cell 2; the other seven are empty.
    for (size_t i = 0; i < 9; ++i) {
        list += Format(R"({0}{{"PCId":{1}}})", i ? "," : "", i < cells.size() ? cells[i] : 0);
    }
    return Format(R"({{"SquadIndex":{0},"LeaderPCID":{1},"SquadSlotList":[{2}]}})", index, leader, list);
}

class SquadsTest : public StoreTest {
protected:
    SquadsTest() {
        AddPcRow("CharAA01");
        AddPcRow("CharBB01");
        // The login makes character 1 the master, which the pickers below depend on.
        Login();
        LoadRoster({PcJson(1, "CharAA01"), PcJson(2, "CharBB01"), PcJson(3, "CharAA01")});
        // Character 3 is left out of both squads, and squad 2 has neither members nor leader.
        Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[)" + Squad(1, 1, {1, 0, 2}) + "," + Squad(2, 0, {}) + "]}");
    }
};

TEST_F(SquadsTest, ARepeatedListOnlyAddsNewSquads) {
    // Squad 1 is already known, so its new leader and cells are ignored, while squad 3 is unknown
    // and is appended. Changes to a known squad come through the placement replies instead.
    Reply<W2C_SQUAD_LIST>(R"({"ErrorCode":0,"Result":[)" + Squad(1, 3, {3}) + "," + Squad(3, 0, {}) + "]}");
    ASSERT_EQ(Store().GetAllSquadInfo().size(), 3u);
    EXPECT_EQ(Store().GetSquad(1)->LeaderPCID, 1u);
    EXPECT_EQ(Store().GetAllSquadInfo().back()->SquadIndex, 3);
}

TEST_F(SquadsTest, TheLobbysSquadDotLightsForANoticeOnAMember) {
    // The notice rules in Common read the store bound here, so this must come before the first
    // query.
    Common::BindStore(Store());
    EXPECT_FALSE(Store().IsAlramSquad());
    // Character 3 waits in no squad, so its notice lights nothing.
    Store().GetMyPCClient(3)->RedDotCoreLink = true;
    EXPECT_FALSE(Store().IsAlramSquad());
    // Character 2 stands in cell 2 of squad 1, so the notice from its new level does count.
    Battle(S2C_PC_LEVEL{.PCID = 2, .CurrentLevel = 20});
    EXPECT_TRUE(Store().IsAlramSquad());
}

TEST_F(SquadsTest, APlacementMovesACharacterAndGreetsItOnce) {
    // Character 2 goes from cell 2 of squad 1 to cell 1 of squad 2, and the reply carries both
    // squads.
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(1, 1, {1}) + "," + Squad(2, 2, {0, 2}) +
                               "]}");
    EXPECT_EQ(Store().GetSquadNumber(2), 2);
    EXPECT_EQ(Store().GetSquadSlotNumber(2), 1);
    // Nine cells after the update show that the new list replaced the old one and was not appended
    // to it.
    EXPECT_EQ(Store().GetSquad(1)->SquadSlotList.size(), 9u);
    // Character 1 was in squad 1 before and after, so it stays silent. The number after the colon
    // is the voice type.
    EXPECT_EQ(host_.voices, std::vector<std::string>{"CharBB01:2"});
    EXPECT_EQ(host_.waitHidden, 1);
}

TEST_F(SquadsTest, SwappingCellsWithinASquadPlaysNoVoice) {
    // Both characters trade cells but remain in squad 1. A voice belongs to joining a squad, not
    // to changing cells.
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(1, 1, {2, 0, 1}) + "]}");
    EXPECT_TRUE(host_.voices.empty());
    EXPECT_EQ(Store().GetSquadSlotNumber(1), 2);
}

TEST_F(SquadsTest, AFailedPlacementStillHidesTheOverlay) {
    // The overlay is hidden before the error code matters; otherwise a refused placement would
    // leave the player blocked. The squad in the reply is empty to show that it is not applied.
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":3,"UpdateSquadInfo":[)" + Squad(1, 1, {}) + "]}");
    EXPECT_EQ(host_.waitHidden, 1);
    EXPECT_EQ(Store().GetSquadNumber(1), 1);
}

TEST_F(SquadsTest, RemovingTheLeaderEmptiesItsCellAndTheLead) {
    // The cell is cleared in place, so the list keeps its nine entries and later cells keep their
    // numbers.
    Reply<W2C_UNSET_PC_TO_SQUAD>(R"({"ErrorCode":0,"PCID":1,"SquadIndex":1,"SlotNo":0})");
    const Shared<SquadInfo> squad = Store().GetSquad(1);
    EXPECT_EQ(squad->LeaderPCID, 0u);
    EXPECT_EQ(squad->SquadSlotList.size(), 9u);
    EXPECT_EQ(Store().GetSquadLeader(1), nullptr);
    // Out of every squad and in the first cell give the same slot number; the squad number tells them apart.
    EXPECT_EQ(Store().GetSquadSlotNumber(1), 0);
    EXPECT_EQ(Store().GetSquadNumber(1), -1);
}

TEST_F(SquadsTest, TheMasterSquadKeepsItsLastMember) {
    Reply<W2C_SET_MASTER_SQUAD>(R"({"ErrorCode":0,"SquadIndex":2})");
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(2, 3, {3}) + "]}");
    // Character 3 is alone in the master squad. Character 1 belongs to squad 1, so the rule does
    // not hold it.
    EXPECT_TRUE(Store().IsMasterSquadOnlyOneMember(3));
    EXPECT_FALSE(Store().IsMasterSquadOnlyOneMember(1));
    // Character 2 is already a member of squad 1, and taking the lead plays voice type 3, not the
    // type 2 of joining.
    Reply<W2C_SET_LEADER>(R"({"ErrorCode":0,"TargetSquadIndex":1,"LeaderPCID":2})");
    EXPECT_EQ(Store().GetSquadLeader(1)->PCId, 2u);
    EXPECT_EQ(host_.voices.back(), "CharBB01:3");
    EXPECT_EQ(Store().GetSquadInfo({0, 1, 5, 0}).size(), 3u);
}

TEST_F(SquadsTest, TheDisassemblyListLeavesOutEveryBusyCharacter) {
    // The page is added to the three characters loaded by the constructor, giving six in all.
    LoadRoster({PcJson(4, "CharAA01"), PcJson(5, "CharAA01", 1, R"(,"IsLock":1)"),
                PcJson(6, "CharBB01", 1, R"(,"PCEquipSlotList":[{"SlotNo":1,"EquippedItemInfo":{"ItemSN":40}}])")});
    const Records<ClientPcInfo> free = Store().GetAllPcEnableRemoveList();
    std::vector<uint64_t> ids;
    for (const auto& pc : free) ids.push_back(pc->PCId);
    // 1 is the master and in a squad, 2 in a squad, 5 locked, 6 equipped.
    EXPECT_EQ(ids, (std::vector<uint64_t>{3, 4}));
    // The question is whether another copy of the same character is in a squad. Character 1 is in
    // one itself, but copies 3, 4 and 5 are not, so the answer is false.
    EXPECT_TRUE(Store().IsOverlapIsSquadPc(*Store().GetMyPCClient(1)) == false);
}

TEST_F(SquadsTest, ThePickersTellExplorersStartersMastersAndStoriesApart) {
    AddPcRow("CharSS01", 1);
    // The story belongs to CharBB01, and the reply below sets it running. That affects both
    // copies, characters 2 and 5.
    AddStory(7, DLG_START_TRIGGER_TYPE::EXIST_PC, "CharBB01", "", "CharBB01");
    LoadRoster({PcJson(4, "CharSS01", 1, R"(,"IsFirstGainPC":1)"), PcJson(5, "CharBB01")});
    // Taking character 1 out of its squad isolates the master rule: from here on, being the master
    // is what keeps it out of the core picker.
    Reply<W2C_UNSET_PC_TO_SQUAD>(R"({"ErrorCode":0,"PCID":1,"SquadIndex":1,"SlotNo":0})");
    Reply<W2C_SET_PC_TO_SQUAD>(R"({"ErrorCode":0,"UpdateSquadInfo":[)" + Squad(2, 4, {4, 5}) + "]}");
    // Squad 2 goes exploring, so its members 4 and 5 count as explorers.
    Reply<W2C_EXPLORATION_ENTER>(R"({"ErrorCode":0,"EnterInfo":{"StageKeyString":"Ch01Stage04","SquadIndex":2,)"
                                 R"("EnterTime":4000,"EndTime":5600}})");
    Reply<W2C_STORY_GET>(R"({"ErrorCode":0,"StoryIdxList":[7]})");
    const auto ids = [](const Records<ClientPcInfo>& list) {
        std::vector<uint64_t> result;
        for (const auto& pc : list) result.push_back(pc->PCId);
        return result;
    };
    // The starter member stays a squad candidate while it explores; the other explorer does not.
    EXPECT_EQ(ids(Store().GetAllPcNotExplorationContainStarterSquadNotCore()), (std::vector<uint64_t>{1, 2, 3, 4}));
    // Out of every squad, the master (1) still cannot be linked as a core.
    EXPECT_EQ(ids(Store().GetAllPcNotExplorationNotRecoveryNotSquadNotCoreNotStarterSquadNotHaveCoreNotMaster()),
              std::vector<uint64_t>{3});
    EXPECT_EQ(ids(Store().GetAllNotStarterPcNotSquad()), (std::vector<uint64_t>{1, 3}));
    // Squad members without a running story first, then one of each further character.
    EXPECT_EQ(ids(Store().GetPcWithOutPcStoryInSquad()), (std::vector<uint64_t>{4, 1}));
    // Character 5, the other CharBB01, is in squad 2. Character 4 has no second copy, and the
    // other CharAA01, character 1, has left its squad.
    EXPECT_TRUE(Store().IsOverlapIsSquadPc(*Store().GetMyPCClient(2)));
    EXPECT_FALSE(Store().IsOverlapIsSquadPc(*Store().GetMyPCClient(4)));
    EXPECT_FALSE(Store().IsOverlapIsSquadPc(*Store().GetMyPCClient(3)));
}

class SlotsTest : public SquadsTest {
protected:
    SlotsTest() {
        AddEquip("Chip_Spark");
        AddEquip("Chip_Ember");
        AddConsumable("Consumable_CoreKey", ITEM_SUB_TYPE::UNLOCK_CORE);
        // Items 10 and 11 are single pieces of equipment, and item 12 is a stack of two unlock
        // items.
        Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"Result":[)" + ItemJson(10, "Chip_Spark", 0, 1) + "," +
                                  ItemJson(11, "Chip_Ember", 0, 1) + "," + ItemJson(12, "Consumable_CoreKey", 4, 2) +
                                  "]}");
    }
    Shared<ClientPcInfo> Pc(uint64_t id) { return Store().GetMyPCClient(id); }
};

TEST_F(SlotsTest, SettingAnItemIntoAFullSlotReleasesTheOldOne) {
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":1,"TargetEquipSlotNo":3})");
    // The same slot is filled again without an unset reply in between, so the store itself must
    // clear the wearer of item 10.
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":11,"TargetPCID":1,"TargetEquipSlotNo":3})");
    ASSERT_EQ(Pc(1)->PCEquipSlotList.size(), 1u);
    EXPECT_EQ(Pc(1)->PCEquipSlotList[0]->EquippedItemInfo->ItemSN, 11u);
    EXPECT_EQ(Store().GetItem(10)->EquippedPCID, 0u);
    EXPECT_EQ(Store().GetItem(11)->EquippedPCID, 1u);
    EXPECT_EQ(Store().GetItem(11)->EquipSlot, 3);
    // The attributes count the worn piece.
    EXPECT_EQ(Pc(1)->equippedItemList.size(), 1u);
    // Level 1 gives 100 attack and one worn piece adds 10. If the released item still counted,
    // this would be 120.
    EXPECT_FLOAT_EQ(Pc(1)->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 110.0f);
    Reply<W2C_UNSET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":11,"TargetPCID":1})");
    EXPECT_TRUE(Pc(1)->PCEquipSlotList.empty());
    EXPECT_EQ(Store().GetItem(11)->EquippedPCID, 0u);
    EXPECT_EQ(host_.voices.back(), "CharAA01:13");
}

TEST_F(SlotsTest, AnItemMovedToAnotherSlotOfItsWearerLeavesTheOldSlotEmpty) {
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":1,"TargetEquipSlotNo":3})");
    // The reply names just the new slot. The store has to find and drop slot 3 itself, or the
    // piece would be listed and counted twice.
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":1,"TargetEquipSlotNo":7})");
    ASSERT_EQ(Pc(1)->PCEquipSlotList.size(), 1u);
    EXPECT_EQ(Pc(1)->PCEquipSlotList[0]->SlotNo, 7);
    EXPECT_EQ(Store().GetItem(10)->EquipSlot, 7);
    EXPECT_EQ(Pc(1)->equippedItemList.size(), 1u) << "the piece counts once";
}

TEST_F(SlotsTest, ACoreLinkThenMadePermanentConsumesTheCore) {
    // At first the link is an ordinary one: character 3 stays in the roster and is marked as the
    // core of character 1.
    Reply<W2C_SET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"CorePCID":3})");
    ASSERT_NE(Store().GetCorePc(3), nullptr);
    EXPECT_EQ(Store().GetCorePcHave(1)->CorePCID, 3u);
    // The same slot turns permanent. RemovePCID takes character 3 out of the roster and its link
    // goes with it, so the slot keeps the character's key, which no longer depends on an owned
    // record.
    Reply<W2C_SET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"CorePCID":3,"IsPermanentCore":1,)"
                            R"("PermanentPCKeyString":"CharAA01","RemovePCID":3})");
    EXPECT_EQ(Store().GetMyPCClient(3), nullptr);
    EXPECT_EQ(Store().GetCorePc(3), nullptr);
    ASSERT_EQ(Pc(1)->PCEquipSlotList.size(), 1u);
    // The skin reply must change this same record in place, because the last check reads it
    // through this reference.
    const PCEquipSlotInfo& slot = *Pc(1)->PCEquipSlotList[0];
    EXPECT_EQ(slot.IsPermanentCoreSlot, 1);
    EXPECT_EQ(slot.PermanentCore_PCKeyString, "CharAA01");
    Reply<W2C_SET_CORESKIN>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"SetSkinKeyString":"Skin_A"})");
    EXPECT_EQ(slot.SkinKeyString, "Skin_A");
}

TEST_F(SlotsTest, RemovingACoreDropsTheFullLinkAndSpendsAnUnlockItem) {
    Reply<W2C_SET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"CorePCID":3})");
    // Choosing a bonus when none is set costs nothing, so the stack stays at 2.
    Reply<W2C_SET_COREBONUS>(R"({"ErrorCode":0,"TargetPCID":1,"ChoiceBunusKeyString":"Link_Guard"})");
    EXPECT_EQ(Store().GetItem(12)->StackCount, 2);
    // Taking the core out clears the bonus and spends one unlock item, leaving 1.
    Reply<W2C_UNSET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"CorePCID":3})");
    EXPECT_TRUE(Pc(1)->CoreLinkBonus_KeyString.empty());
    EXPECT_EQ(Store().GetCorePc(3), nullptr);
    EXPECT_EQ(Store().GetItem(12)->StackCount, 1);
    // This choice starts from an empty bonus and is free again. The next one replaces Link_Guard
    // and costs the last item, and an emptied stack leaves the inventory, so the lookup gives
    // null.
    Reply<W2C_SET_COREBONUS>(R"({"ErrorCode":0,"TargetPCID":1,"ChoiceBunusKeyString":"Link_Guard"})");
    Reply<W2C_SET_COREBONUS>(R"({"ErrorCode":0,"TargetPCID":1,"ChoiceBunusKeyString":"Link_Fury"})");
    EXPECT_EQ(Store().GetItem(12), nullptr);
    EXPECT_EQ(Pc(1)->CoreLinkBonus_KeyString, "Link_Fury");
}

TEST_F(SlotsTest, RepliesNamingNobodyOrALinkedCoreLeaveTheSlotsAlone) {
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":1,"TargetEquipSlotNo":3})");
    // An id of 0 means no item or no character. Either one alone must stop the removal, even
    // though the other names a real record.
    Reply<W2C_UNSET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":0,"TargetPCID":1})");
    Reply<W2C_UNSET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":0})");
    EXPECT_EQ(Pc(1)->PCEquipSlotList.size(), 1u);
    EXPECT_EQ(Store().GetItem(10)->EquippedPCID, 1u);
    // Only a permanent core carries a skin.
    Reply<W2C_SET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"CorePCID":3})");
    Reply<W2C_SET_CORESKIN>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":2,"SetSkinKeyString":"Skin_A"})");
    for (const Shared<PCEquipSlotInfo>& slot : Pc(1)->PCEquipSlotList) EXPECT_TRUE(slot->SkinKeyString.empty());
    // A permanent core whose character the server did not take keeps the roster and the links whole.
    Reply<W2C_SET_CORESLOT>(R"({"ErrorCode":0,"TargetPCID":1,"TargetCoreSlotNo":4,"CorePCID":3,"IsPermanentCore":1,)"
                            R"("PermanentPCKeyString":"CharAA01","RemovePCID":0})");
    EXPECT_NE(Store().GetMyPCClient(3), nullptr);
    EXPECT_NE(Store().GetCorePc(3), nullptr);
}

TEST_F(SlotsTest, EnchantingAWornItemRefreshesItsWearer) {
    Reply<W2C_SET_EQUIPITEM>(R"({"ErrorCode":0,"ItemSN":10,"TargetPCID":1,"TargetEquipSlotNo":3})");
    Reply<W2C_ENCHANT>(
        R"({"ErrorCode":0,"ItemSN":10,"EnchantLevel":4,"EnchantPoint":70,"RewardInfo":{"CurrMetal":3}})");
    EXPECT_EQ(Store().GetItem(10)->EnchantLevel, 4);
    // The wearer keeps its equipped items by value, so changing the item is not enough: the list
    // has to be rebuilt before the attributes see level 4.
    EXPECT_EQ(Pc(1)->equippedItemList[0].EnchantLevel, 4);
    // CurrMetal is the balance after the enchant, and it replaces the store's amount.
    EXPECT_EQ(Store().Metal, 3u);
}

}  // namespace
}  // namespace corvane::testing
