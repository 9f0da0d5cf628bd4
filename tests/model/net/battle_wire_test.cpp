// The bytes here are written by hand, field by field from the protocol's tables, never by our own writer. Each body
// is read and written again, which gives the same bytes only if every field has its width and its place; the values
// sit at the top of their ranges to pin the widths.
#include <gmock/gmock.h>

#include "client/net/model/battle_packets.h"
#include "client/net/model/chat_packets.h"
#include "client/net/model/frame.h"
#include "client/net/model/packet_codec.h"
#include "platform/base/binary.h"

namespace corvane {
namespace {

// Little-endian values, one call per field.
class Wire {
public:
    // The value arrives as 64 bits and only its low bytes are kept. One too large for its field is
    // cut without an error, so a test has to pass values that fit.
    Wire& U8(uint64_t value) { return Le(value, 1); }
    Wire& U16(uint64_t value) { return Le(value, 2); }
    // The cast keeps the two's complement pattern, so -1 is written as four bytes of ff.
    Wire& I32(int64_t value) { return Le(static_cast<uint64_t>(value), 4); }
    Wire& U32(uint64_t value) { return Le(value, 4); }
    Wire& U64(uint64_t value) { return Le(value, 8); }
    // The bits of the number are copied, not its value converted: 0.125f goes out as its four IEEE
    // bytes.
    Wire& F32(float value) { return Le(std::bit_cast<uint32_t>(value), 4); }
    Wire& F64(double value) { return Le(std::bit_cast<uint64_t>(value), 8); }
    // A list starts with its number of elements in 16 bits, and the elements follow with nothing
    // between them.
    Wire& Count(size_t count) { return U16(count); }
    // ASCII only: each letter becomes one UTF-16LE unit.
    Wire& Text(std::string_view ascii) {
        // The length counts bytes, not letters, and leaves out the closing zero unit. "hi" gives
        // 04 00, then 68 00 69 00, then 00 00; an empty text is four zero bytes.
        U16(ascii.size() * 2);
        for (const char letter : ascii) U8(static_cast<uint8_t>(letter)).U8(0);
        return U16(0);
    }
    // Appends the other bytes as they are. A nested record has no length or marker of its own, so
    // one wrong width inside it shifts everything that follows.
    Wire& Then(const Wire& more) {
        bytes += more.bytes;
        return *this;
    }

    std::string bytes;

private:
    Wire& Le(uint64_t value, int width) {
        // The lowest byte goes first: 0x1234 with a width of 2 becomes 34 12. The mask keeps one
        // byte from each shift.
        for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
        return *this;
    }
};

// The first number is 2^53 + 1, which a double cannot hold, so an id that passed through one would
// come back changed. The second is the largest 64-bit value. The negative numbers show that those
// fields are signed.
Wire Item(std::string_view key) {
    return Wire()
        .U64(9'007'199'254'740'993)        // ItemUID
        .U64(18'446'744'073'709'551'615u)  // ItemSN
        .U8(3)                             // ItemType
        .Text(key)                         // ItemKeyString
        .I32(-1)                           // StackCount
        .U8(1)                             // InvenCategory
        .I32(-2)                           // InvenPos
        .U8(10)                            // EnchantLevel
        .U8(1)                             // IsLock
        .I32(70'000)                       // EnchantPoint
        .U64(5'000'000'000)                // EquippedPCID
        .U8(8);                            // EquipSlot
}

Wire Skill(std::string_view key) {
    return Wire().Text(key).U8(2).U32(4'294'967'295u);
}

// This record is nested in many of the packets below and is the whole body of some. A change to
// its layout therefore fails most of the tests here at once.
Wire Character(uint64_t id, std::string_view index) {
    Wire wire;
    wire.U64(id).Text(index).U8(5).U8(255).U32(4'294'967'295u).I32(-1).I32(70'000);            // PCId to MaxHP
    // The seven values count down, so each field has its own number. Reading 65529 from
    // RESLIGHTNING shows that all seven were read in 16 bits and that it is the last.
    wire.U16(65'535).U16(65'534).U16(65'533).U16(65'532).U16(65'531).U16(65'530).U16(65'529);  // ATK to RESLIGHTNING
    wire.U64(5'000'000'001);                                                                   // CreateTime
    wire.Count(1).Then(Skill("Volley"));                                                       // HaveSkillList
    // One list entry holds a whole item between its own fields, so the text after it reads
    // correctly only if every field of the item has its width.
    wire.Count(1).U8(4).Then(Item("Core")).U8(1).Text("Medic").U8(3).U8(1).Text("Ice");        // PCEquipSlotList
    wire.U16(300);                                                                             // MaxEnchantCount
    wire.Count(1).U32(70'000).F64(0.25).U8(6).F64(1.5);                                        // PCEnchantAttrInfoList
    // Six pairs follow with no count in front, because their number is fixed. The values run from
    // 1.5 to 6.5, and the last one is what a test below reads as MaxCriExp.
    for (int pair = 1; pair <= 6; ++pair) wire.I32(pair).F64(pair + 0.5);                      // PCMaxEnchantAttrInfo
    wire.U8(1).U8(2).U8(1).U32(4'294'967'295u).U64(5'000'000'002);  // IsFirstGainPC to LastGiveFavorPointTime
    wire.Text("Rain").Count(1).Text("Rain").U8(1).Text("Swift");    // SetSkinKeyString to CoreLinkBonus_KeyString
    return wire;
}

// The maximum HP (100) comes before the current HP (50), with the 16-bit maximum AP between them.
// The test reads the two back by name, since swapping them would not change a width.
Wire PcEntry(uint64_t aid) {
    return Wire()
        .U64(aid)
        .U64(5'000'000'000)
        .Text("Scout")
        .U8(5)
        .U8(255)
        .I32(100)
        .U16(65'535)
        .I32(50)
        .U16(8)
        .U8(1)
        .U8(1);
}

// The wave is the last byte of the entry. Different waves let a test tell two otherwise equal
// entries apart.
Wire MonsterEntry(uint64_t aid, uint8_t wave) {
    return Wire().U64(aid).Text("Drone").U8(2).U8(40).I32(900).U16(7).I32(800).U16(6).U16(4).U8(1).Text("Pack").U8(
        wave);
}

Wire Reward() {
    Wire wire;
    wire.U32(1).U32(2).U32(3).U32(4).U32(5).U32(6).U32(4'294'967'295u);  // Exp to Power
    wire.Count(1).Text("Scout").U8(3).U8(1);                             // PCRewardList
    wire.Count(1).Then(Item("Chip"));                                    // ItemRewardList
    // The mail part has the same two lists as the reward itself. Its first list is empty and its
    // second holds "Bolt" where the outer one holds "Chip", so the two cannot be mistaken for each
    // other.
    wire.Count(0).Count(1).Then(Item("Bolt"));                           // MailReward
    return wire;
}

// Two lists come one after the other: experience for characters, then for skills. Each entry of
// the second holds a list of its own, so a count is read inside a counted entry.
Wire ExpAndLevels() {
    Wire wire;
    wire.Count(1).U64(5'000'000'000).I32(-5).I32(2'000'000'000).I32(7).U8(1).U8(9).U8(10).I32(-3).I32(70'000);
    wire.Count(1).U64(5'000'000'000).Count(1).Text("Volley").U32(4'294'967'295u).U32(2).U32(3).U8(1).U8(4).U8(5);
    return wire;
}

// Reads the body, checks the record, and writes it back to the same bytes, frame header included.
template <class Packet>
void ExpectWire(const Wire& body, const std::function<void(const Packet&)>& check) {
    // The checks are lambdas that do not name their packet in a failure. The trace adds the type
    // to each message that they raise.
    SCOPED_TRACE(ReadableTypeName(typeid(Packet).name()));
    const Shared<Packet> packet = ParsePacket<Packet>(body.bytes);
    // The check reads fields by name, because two fields of one type that were swapped in reading
    // and writing alike would still give the same bytes. An ASSERT inside it leaves only the
    // lambda, so the comparison below runs in any case.
    check(*packet);
    const std::string frame = AssemblePacket(*packet);
    // The header is 8 bytes: a 32-bit length that counts the header too, a 16-bit packet id and 16
    // bits of zero. A packet with an empty body has the length 8.
    const Wire header =
        Wire().I32(static_cast<int64_t>(body.bytes.size()) + 8).U16(static_cast<int>(Packet::kId)).U16(0);
    EXPECT_EQ(frame, header.bytes + body.bytes);
}

TEST(BattleWire, EntryRecordsOfTheStageAndTheFriend) {
    ExpectWire<S2C_LOAD_STAGE_RESOURCE>(Wire()
                                            .Text("Ch01Stage01")
                                            .Count(1)
                                            .Then(PcEntry(11))
                                            .Count(2)
                                            .Then(MonsterEntry(21, 0))
                                            .Then(MonsterEntry(22, 2)),
                                        [](const S2C_LOAD_STAGE_RESOURCE& p) {
                                            EXPECT_EQ(p.StageKeyString, "Ch01Stage01");
                                            ASSERT_EQ(p.PCEnterInfoList.size(), 1u);
                                            EXPECT_EQ(p.PCEnterInfoList[0]->MaxHP, 100);
                                            EXPECT_EQ(p.PCEnterInfoList[0]->HP, 50);
                                            EXPECT_EQ(p.PCEnterInfoList[0]->MaxAP, 65'535);
                                            ASSERT_EQ(p.MonsterEnterInfoList.size(), 2u);
                                            EXPECT_EQ(p.MonsterEnterInfoList[1]->MobGroupKeyString, "Pack");
                                            EXPECT_EQ(p.MonsterEnterInfoList[1]->WaveStep, 2);
                                        });
    ExpectWire<S2C_LOAD_STAGE_FRIENDINFO>(Wire().Count(1).Then(Character(7, "Medic")).U64(18'446'744'073'709'551'615u),
                                          [](const S2C_LOAD_STAGE_FRIENDINFO& p) {
                                              ASSERT_EQ(p.FriendPCInfoList.size(), 1u);
                                              const PCInfo& pc = *p.FriendPCInfoList[0];
                                              EXPECT_EQ(pc.Index, "Medic");
                                              EXPECT_EQ(pc.RESLIGHTNING, 65'529);
                                              EXPECT_EQ(pc.PCEquipSlotList[0]->EquippedItemInfo->ItemKeyString, "Core");
                                              EXPECT_EQ(pc.PCMaxEnchantAttrInfo->MaxCriExp, 6.5);
                                              EXPECT_EQ(pc.CoreLinkBonus_KeyString, "Swift");
                                              EXPECT_EQ(p.FriendWid, 18'446'744'073'709'551'615u);
                                          });
    // The second entry is the one checked: it starts in the right place only if the first was read
    // to its exact end.
    ExpectWire<S2C_PCENTER_INFO>(Wire().Count(2).Then(PcEntry(1)).Then(PcEntry(2)),
                                 [](const S2C_PCENTER_INFO& p) { EXPECT_EQ(p.PCEnterInfoList[1]->Aid, 2u); });
    ExpectWire<S2C_MONSTERENTER_INFO>(Wire().Count(1).Then(MonsterEntry(3, 1)), [](const S2C_MONSTERENTER_INFO& p) {
        EXPECT_EQ(p.MonsterEnterInfoList[0]->AP, 6);
    });
    // Three lists with their own counts stand back to back, and FriendWid after them shows that
    // all three ended where they should.
    ExpectWire<S2C_SYNC_ACTORINFO_NTF>(
        Wire().Count(1).Then(PcEntry(1)).Count(1).Then(MonsterEntry(2, 0)).Count(1).Then(Character(3, "Scout")).U64(9),
        [](const S2C_SYNC_ACTORINFO_NTF& p) {
            EXPECT_EQ(p.FriendPCInfoList[0]->PCId, 3u);
            EXPECT_EQ(p.FriendWid, 9u);
        });
    // A summon carries its HP before its maximum, unlike the other entries.
    const Wire summon =
        Wire().U64(31).Text("Turret").U8(1).U8(2).I32(50).I32(100).U16(8).U8(1).Count(1).Then(Skill("Burst"));
    // Here too the HP values differ, 50 and 100, so that reading them in the order of the other
    // entries would fail.
    ExpectWire<S2C_ENTER_SUMMONINFO>(Wire().Count(1).Then(summon).U64(11).Text("Deploy").U8(1),
                                     [](const S2C_ENTER_SUMMONINFO& p) {
                                         EXPECT_EQ(p.EnterInfoList[0]->HP, 50);
                                         EXPECT_EQ(p.EnterInfoList[0]->MaxHP, 100);
                                         EXPECT_EQ(p.EnterInfoList[0]->HaveSkillList[0]->SkillExp, 4'294'967'295u);
                                         EXPECT_EQ(p.SkillKeyString, "Deploy");
                                     });
}

TEST(BattleWire, BuffsAndTheCharactersTheyTransformInto) {
    // The attribute value 0.125 is a power of two and exact in a float, so the test can compare
    // with plain equality. The character at the end is a full record, not just an id.
    const Wire apply = Wire()
                           .U64(1)
                           .U64(2)
                           .U64(18'446'744'073'709'551'615u)
                           .Text("Shield")
                           .I32(-1)
                           .Text("Guard")
                           .U16(65'535)
                           .U8(2)
                           .F32(0.125f)
                           .U8(3)
                           .U8(1)
                           .Then(Character(4, "Titan"));
    // One check serves both packets below. It takes an ApplyBuffInfo, so it also accepts the
    // single packet, whose body is the same bytes as one entry of the list.
    const auto checkApply = [](const ApplyBuffInfo& b) {
        EXPECT_EQ(b.BuffID, 18'446'744'073'709'551'615u);
        EXPECT_EQ(b.FromSkillKeyString, "Guard");
        EXPECT_EQ(b.AttrType, 65'535);
        EXPECT_EQ(b.AttrValue, 0.125f);
        EXPECT_EQ(b.TransformPCInfo->Index, "Titan");
    };
    ExpectWire<S2C_APPLY_BUFF>(apply, checkApply);
    ExpectWire<S2C_APPLY_BUFFLIST>(Wire().Count(2).Then(apply).Then(apply), [&](const S2C_APPLY_BUFFLIST& p) {
        ASSERT_EQ(p.ApplyBuffList.size(), 2u);
        checkApply(*p.ApplyBuffList[1]);
    });
    const Wire remove = Wire().U64(1).U64(2).U64(3).U8(1).Then(Character(5, "Scout"));
    ExpectWire<S2C_REMOVE_BUFF>(remove, [](const S2C_REMOVE_BUFF& p) { EXPECT_EQ(p.TransformOrgPCInfo->PCId, 5u); });
    // The list repeats the body of the single packet after a count, so the same bytes are used for
    // both.
    ExpectWire<S2C_REMOVE_BUFFLIST>(Wire().Count(1).Then(remove),
                                    [](const S2C_REMOVE_BUFFLIST& p) { EXPECT_EQ(p.RemoveBuffList[0]->BuffID, 3u); });
    ExpectWire<S2C_UPDATE_BUFF>(Wire().U64(1).U64(2).I32(-3),
                                [](const S2C_UPDATE_BUFF& p) { EXPECT_EQ(p.LeftRoundCount, -3); });
}

TEST(BattleWire, TurnsAttacksAndGrid) {
    const Wire turn = Wire().U64(7).U8(1).F64(0.5).F64(101.75).I32(-2).I32(9).U8(1).Text("Nova");
    // The second list is empty and takes up just its two count bytes. The two single bytes after
    // it would be misread if an empty list were left out altogether.
    ExpectWire<S2C_START_NEW_TURN>(Wire().U8(255).I32(-7).Count(1).Then(turn).Count(0).U8(1).U8(1),
                                   [](const S2C_START_NEW_TURN& p) {
                                       EXPECT_EQ(p.CurrentGlobalTurn, -7);
                                       EXPECT_EQ(p.TurnList[0]->TurnPos, 101.75);
                                       EXPECT_EQ(p.TurnList[0]->ReserveSkillKeyString, "Nova");
                                       EXPECT_TRUE(p.DisplayTurnList.empty());
                                       EXPECT_EQ(p.IsReconnect, 1);
                                   });
    // One action holds three lists: two targets, one grid cell and one effect. The text and the
    // byte between the second and the third show that the lists do not all stand together.
    const Wire action = Wire()
                            .U64(7)
                            .Count(2)
                            .U64(8)
                            .U64(18'446'744'073'709'551'615u)
                            .Count(1)
                            .I32(-4)
                            .Text("Move")
                            .U8(1)
                            .Count(1)
                            .Text("Move")
                            .U8(200)
                            .F64(4)
                            .U64(9);
    ExpectWire<S2C_ATTACK_TARGET>(Wire().Count(1).Then(action).U8(1).U8(8), [](const S2C_ATTACK_TARGET& p) {
        const AttackTargetInfo& a = *p.AttackTargetList[0];
        EXPECT_EQ(a.TargetAidList[1], 18'446'744'073'709'551'615u);
        EXPECT_EQ(a.TargetGridList[0], -4);
        EXPECT_EQ(a.SsInfoList[0]->Value, 4);
        EXPECT_EQ(a.SsInfoList[0]->TargetAID, 9u);
        EXPECT_EQ(p.TargetGridPos, 8);
    });
    // Actions without targets or effects read as empty lists.
    ExpectWire<S2C_ATTACK_TARGET>(
        Wire().Count(1).U64(1).Count(0).Count(0).Text("").U8(0).Count(0).U8(0).U8(0),
        [](const S2C_ATTACK_TARGET& p) { EXPECT_TRUE(p.AttackTargetList[0]->SsInfoList.empty()); });
    // The count is part of these bytes, so both grid packets can use them after their own first
    // field. The index 65535 would come back as -1 if it were read as a signed 16-bit number.
    const Wire cells = Wire().Count(2).U64(1).U8(0).U16(8).U64(2).U8(1).U16(65'535);
    ExpectWire<S2C_CHANGE_ROUND>(Wire().I32(-1).Then(cells),
                                 [](const S2C_CHANGE_ROUND& p) { EXPECT_EQ(p.GridPosList[1]->GridPosIndex, 65'535); });
    ExpectWire<S2C_CHANGE_GRIDPOS>(Wire().I32(3).Then(cells),
                                   [](const S2C_CHANGE_GRIDPOS& p) { EXPECT_EQ(p.GridPosList[0]->GridPosIndex, 8); });
    // The elements are bare 32-bit numbers rather than records, and -1 has to survive as one of
    // them.
    ExpectWire<S2C_ETERNITY_STAGE_SQUAD_CHANGE>(Wire().Count(3).I32(0).I32(-1).I32(7),
                                                [](const S2C_ETERNITY_STAGE_SQUAD_CHANGE& p) {
                                                    EXPECT_THAT(p.RemainSquadIndexList, testing::ElementsAre(0, -1, 7));
                                                });
}

TEST(BattleWire, WavesResultsAndRewards) {
    // The reward and the two experience lists come before the last fields, so reading
    // WaveClearRank as 3 shows that the whole nested part was read to its end.
    ExpectWire<S2C_CHANGE_WAVE_BEGIN>(
        Wire().U8(255).Then(Reward()).Then(ExpAndLevels()).U8(1).U64(5).U8(3), [](const S2C_CHANGE_WAVE_BEGIN& p) {
            EXPECT_EQ(p.ClearRewardInfo->Power, 4'294'967'295u);
            EXPECT_EQ(p.ClearRewardInfo->PCRewardList[0]->Grade, 3);
            EXPECT_EQ(p.ClearRewardInfo->MailReward->ItemRewardList[0]->ItemKeyString, "Bolt");
            EXPECT_EQ(p.pcExpAndLevelupList[0]->AfterHP, 70'000);
            EXPECT_EQ(p.SkillExpAndLevelupList[0]->SkillInfo[0]->AfterLevel, 5);
            EXPECT_EQ(p.WaveClearRank, 3);
        });
    // These bytes include the count of the list, which lets the clear packet and the update packet
    // share them.
    const Wire missions = Wire().Count(1).Text("NoLoss").I32(-1).U8(1);
    ExpectWire<S2C_STAGE_CLEAR>(Wire()
                                    .Text("Ch01Stage02")
                                    .U8(1)
                                    .U8(1)
                                    .U8(2)
                                    .Then(Reward())
                                    .Then(ExpAndLevels())
                                    .Then(missions)
                                    .U32(4'294'967'295u),
                                [](const S2C_STAGE_CLEAR& p) {
                                    EXPECT_EQ(p.StageClearRewardInfo->ItemRewardList[0]->ItemKeyString, "Chip");
                                    EXPECT_EQ(p.MissionInfoList[0]->MissionKeyString, "NoLoss");
                                    EXPECT_EQ(p.TotalExp, 4'294'967'295u);
                                });
    ExpectWire<S2C_STAGECLEAR_UPDATE>(Wire().U64(4).Text("Ch01Stage02").I32(-9).Then(missions),
                                      [](const S2C_STAGECLEAR_UPDATE& p) {
                                          EXPECT_EQ(p.UpdateInfo->ClearCount, -9);
                                          EXPECT_EQ(p.UpdateInfo->MissionInfoList[0]->SuccessYN, 1);
                                      });
    ExpectWire<S2C_QUEST_UPDATE_NTF>(Wire().U64(2).U8(5).U8(4).U8(1).Text("Daily").U8(58).U8(2).U32(4'294'967'295u),
                                     [](const S2C_QUEST_UPDATE_NTF& p) {
                                         EXPECT_EQ(p.UpdateQuestInfo->QuestKeyString, "Daily");
                                         EXPECT_EQ(p.UpdateQuestInfo->IngCount, 4'294'967'295u);
                                     });
}

TEST(BattleWire, CharactersAndItemsThatChange) {
    // The character record is the whole body: the packet puts no field before or after it.
    ExpectWire<S2C_PCINFO>(Character(6, "Scout"),
                           [](const S2C_PCINFO& p) { EXPECT_EQ(p.PCInfo->HaveSkinList.size(), 1u); });
    ExpectWire<S2C_CREATEPC_SUCCESS>(
        Character(7, "Medic"), [](const S2C_CREATEPC_SUCCESS& p) { EXPECT_EQ(p.pcInfo->FavorPoint, 4'294'967'295u); });
    ExpectWire<S2C_ITEM_UPDATE>(Wire().U8(2).Then(Item("Chip")),
                                [](const S2C_ITEM_UPDATE& p) { EXPECT_EQ(p.Info->InvenPos, -2); });
    ExpectWire<S2C_SKILL_LEVELUP>(Wire().U64(6).Then(Skill("Volley")),
                                  [](const S2C_SKILL_LEVELUP& p) { EXPECT_EQ(p.UpdateSkillInfo->SkillLevel, 2); });
    // The resources are 16 bits wide here.
    ExpectWire<S2C_FAST_PCRESTORE>(
        Wire().I32(-1).Then(Character(8, "Scout")).U16(65'535).U16(2).U16(3).U8(1).Then(Item("Kit")),
        [](const S2C_FAST_PCRESTORE& p) {
            EXPECT_EQ(p.Metal, 65'535);
            EXPECT_EQ(p.ItemInfo->Info->ItemKeyString, "Kit");
        });
    // The first two numbers are small and the third is the largest 32-bit value, so CurrPower can
    // only be the last field.
    ExpectWire<S2C_ENTER_STAGE_SUCCESS>(Wire().U32(1).U32(2).U32(4'294'967'295u), [](const S2C_ENTER_STAGE_SUCCESS& p) {
        EXPECT_EQ(p.CurrPower, 4'294'967'295u);
    });
}

TEST(ChatWire, ServerRecordsHaveTheirDocumentedSizes) {
    // The body is 4 + 1 + 8 = 13 bytes. The 64-bit id follows the single byte directly, with no
    // padding to align it.
    ExpectWire<CH2C_LOGIN>(Wire().I32(-1).U8(1).U64(18'446'744'073'709'551'615u),
                           [](const CH2C_LOGIN& p) { EXPECT_EQ(p.FriendWid, 18'446'744'073'709'551'615u); });
    ExpectWire<CH2C_FRIEND_CREATE_ROOM>(Wire().I32(0).U64(2).U64(3),
                                        [](const CH2C_FRIEND_CREATE_ROOM& p) { EXPECT_EQ(p.ChatRoomIdx, 2u); });
    ExpectWire<CH2C_FRIEND_CHAT_MSG_NTF>(Wire().U64(1).U64(2).Text("hi"),
                                         [](const CH2C_FRIEND_CHAT_MSG_NTF& p) { EXPECT_EQ(p.Msg, "hi"); });
    ExpectWire<CH2C_FRIEND_ROOM_LEAVE>(Wire().I32(5).U64(6),
                                       [](const CH2C_FRIEND_ROOM_LEAVE& p) { EXPECT_EQ(p.LeaveChatRoomIdx, 6u); });
    ExpectWire<CH2C_SYSTEM_NOTICE>(Wire().U8(1).Text("Title").Text(""), [](const CH2C_SYSTEM_NOTICE& p) {
        EXPECT_EQ(p.Title, "Title");
        EXPECT_EQ(p.NoticeMsg, "");
    });
    // An empty body is valid for this packet. The frame is then the 8-byte header alone.
    ExpectWire<CH2C_PONG>(Wire(), [](const CH2C_PONG&) {});

    // A backslash and an n become a line break, and non-Latin text survives.
    const std::string body = Wire().U64(1).U64(2).bytes + std::string(
                                                              "\x08\x00"
                                                              "a\x00"
                                                              "\\\x00"
                                                              "n\x00"
                                                              "\x3c\xd5"
                                                              "\x00\x00",
                                                              12);
    // The length 8 covers four units: a, a backslash, n and D53C, stored as 3c d5. The 12 passed
    // with the literal is needed because it holds zero bytes, at which the string would otherwise
    // end. The literal is split so that no letter is taken as part of the hex escape before it.
    const Shared<CH2C_FRIEND_CHAT_MSG_NTF> message = ParsePacket<CH2C_FRIEND_CHAT_MSG_NTF>(body);
    // The two units for the backslash and the n become one line break, and D53C becomes the three
    // UTF-8 bytes ed 94 bc.
    EXPECT_EQ(message->Msg, "a\n\xed\x94\xbc");
}

TEST(ChatWire, AShortOrLongBodyIsAnErrorNotARecord) {
    // The full body is 4 + 8 + 8 = 20 bytes. Cutting it to 18 ends in the middle of the last
    // field, and the added "xx" leaves two bytes that no field reads; both must throw.
    const std::string body = Wire().I32(0).U64(2).U64(3).bytes;
    EXPECT_THROW(ParsePacket<CH2C_FRIEND_CREATE_ROOM>(body.substr(0, 18)), BinaryLengthError);
    EXPECT_THROW(ParsePacket<CH2C_FRIEND_CREATE_ROOM>(body + "xx"), BinaryLengthError);
    // The overload that takes an id returns null for these two instead of throwing, so its callers
    // have to handle null as well as the length error.
    EXPECT_EQ(ParsePacket(CH2C{10}, body), nullptr);
    EXPECT_EQ(ParsePacket(S2C{53}, body), nullptr);
}

// Client packets travel as UTF-16LE JSON; the texts are written from the field tables.
std::string Utf16(std::string_view ascii) {
    std::string bytes;
    // Each letter gets a zero byte after it, which is right for ASCII only. There is no length in
    // front and no closing zero, unlike a text field in a server packet.
    for (const char letter : ascii) bytes += {letter, '\0'};
    return bytes;
}

template <class Packet>
void ExpectJson(const Packet& packet, std::string_view json) {
    SCOPED_TRACE(json);
    const std::string body = Utf16(json);
    // The frame header is the same as for server packets, and its length counts bytes, not
    // letters: "{}" is 4 bytes, so its frame says 12.
    const Wire header = Wire().I32(static_cast<int64_t>(body.size()) + 8).U16(static_cast<int>(Packet::kId)).U16(0);
    EXPECT_EQ(AssemblePacket(packet), header.bytes + body);
}

TEST(ClientWire, PacketsAreJsonInFieldOrderWithExactNumbers) {
    ExpectJson(C2S_BATTLE_LOGOUT{}, "{}");
    ExpectJson(C2S_PACKET_VERSION{.nPacketVersion = 1, .nDataVersion = 1}, R"({"nPacketVersion":1,"nDataVersion":1})");
    // The largest 64-bit id must keep all its digits, which it would lose as a double. Fields that
    // were not set are written with their defaults, not left out.
    ExpectJson(
        C2S_BATTLE_LOGIN{.WID = 18'446'744'073'709'551'615u, .IsEternityStage = 1},
        R"({"WID":18446744073709551615,"InstantKey":"","FriendWID":0,"FriendSquadIndex":0,"IsEternityStage":1})");
    ExpectJson(C2S_ENTER_STAGE{.StageKeyString = "Ch01Stage01", .Difficulty = 1, .SelectedSquadNoList = {0, 3}},
               R"({"StageKeyString":"Ch01Stage01","Difficulty":1,"SelectedSquadNoList":[0,3]})");
    // UserActionInfo is already there when the packet is made, so the test assigns through the
    // pointer. The entries of SkillSelectList have to be created first.
    C2S_SKILL_SELECT_COMPLETE orders;
    orders.SkillSelectList.push_back(MakeShared<SkillSelectInfo>(
        SkillSelectInfo{.Aid = 9'007'199'254'740'993, .SkillKeyString = "Move", .TargetGridPos = 8}));
    *orders.UserActionInfo = {.TimeSpan = 1500, .PosX = -1, .PosY = 720};
    ExpectJson(
        orders,
        R"({"SkillSelectList":[{"Aid":9007199254740993,"SkillKeyString":"Move","TargetAid":0,"TargetGridPos":8}],)"
        R"("UserActionInfo":{"TimeSpan":1500,"PosX":-1,"PosY":720}})");
    C2S_CHANGE_GRIDPOS swap{.SquardIndex = 2};
    swap.ChangeGridPosList.push_back(MakeShared<GridPosInfo>(GridPosInfo{.Aid = 5, .GridPosIndex = 7}));
    // The member names are the JSON keys, odd spellings included. Renaming SquardIndex so that its
    // key changes would change the bytes sent.
    ExpectJson(swap, R"({"SquardIndex":2,"ChangeGridPosList":[{"Aid":5,"TeamId":0,"GridPosIndex":7}]})");
    ExpectJson(C2S_SET_AUTO{.AutoStratus = 1}, R"({"AutoStratus":1})");
    ExpectJson(C2S_RECONNECT{.Wid = 18'446'744'073'709'551'615u}, R"({"Wid":18446744073709551615})");
    ExpectJson(C2CH_LOGIN{.Wid = 9'007'199'254'740'993, .IsAfterCreateRoom = 1, .FriendWid = 2},
               R"({"Wid":9007199254740993,"IsAfterCreateRoom":1,"FriendWid":2})");
    ExpectJson(C2CH_FRIEND_CHAT_MSG{.EnterChatRoomIdx = 3, .Msg = "hi"}, R"({"EnterChatRoomIdx":3,"Msg":"hi"})");
}

TEST(ClientWire, AFrameHoldsAtMostSixteenKilobytes) {
    C2CH_FRIEND_CHAT_MSG message;
    const std::string frame = AssemblePacket(message);
    // The frame of an empty message measures the fixed part, header and JSON around the text. What
    // is left up to the limit is room for the text, so the test does not depend on the length of
    // the keys.
    const size_t room = HEADER::MAX_PACKET_SIZE - frame.size();
    // Each letter takes two bytes in UTF-16, hence half the room.
    message.Msg.assign(room / 2, 'x');
    EXPECT_EQ(AssemblePacket(message).size(), HEADER::MAX_PACKET_SIZE);
    // The limit itself is allowed, header included. One more letter adds two bytes and must throw
    // instead of giving an oversized frame.
    message.Msg += 'x';
    EXPECT_THROW(AssemblePacket(message), CheckedError);
}

TEST(BinaryWire, CountsBeyondSixteenBitsAreCheckedErrors) {
    // The same writer is used after a failed write, so the second pair also shows that a refused
    // value does not block the next one.
    XBinaryWriter writer;
    // 65535 is the largest count that fits the 16-bit prefix; 65536 would wrap to 0 and look like
    // an empty list.
    EXPECT_NO_THROW(writer.Write(std::vector<uint8_t>(65'535)));
    EXPECT_THROW(writer.Write(std::vector<uint8_t>(65'536)), CheckedError);
    // For a text the prefix counts bytes, so the limit is reached at half the length: 32767
    // letters are 65534 bytes, and 32768 would need 65536.
    EXPECT_NO_THROW(writer.Write(std::string(32'767, 'x')));
    EXPECT_THROW(writer.Write(std::string(32'768, 'x')), CheckedError);
}

}  // namespace
}  // namespace corvane
