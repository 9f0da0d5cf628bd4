// The binary form of the world records that also ride inside battle-server messages. Bytes are written out by hand.
#include <gtest/gtest.h>

#include "client/webapi/model/records.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/binary.h"

namespace corvane {
namespace {

// Checks the byte layout that XBinaryWriter gives the world records and that XBinaryReader gets
// the same records back. The layout is pinned by hand-made byte strings and by the sizes of empty
// records. Larger records are instead sent through JSON and binary and compared at the end, or
// encoded twice and compared as bytes. Input that is cut short and a list that is absent must end
// in an exception.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// Relies on the writer to find the layout from the record's type; nothing is added in front of the
// record or behind it.
template <class T>
std::string Encode(const T& record) {
    XBinaryWriter writer;
    writer.Write(record);
    return writer.Bytes();
}

// Starts from a default record and fills it in place. RequireEnd matters as much as the read:
// without it, a record that consumed too few bytes would pass unnoticed.
template <class T>
T Decode(std::string_view bytes) {
    XBinaryReader reader(bytes);
    T record;
    reader.Read(record);
    reader.RequireEnd();
    return record;
}

TEST(WorldBinary, AnItemTakesItsWidthsInOrderWithItsKeyInUtf16) {
    ItemInfo item;
    item.ItemUID = 1;
    item.ItemSN = 18446744073709551615u;
    item.ItemType = 3;
    item.ItemKeyString = "가😀";  // One character of the basic plane, one that needs a surrogate pair.
    item.StackCount = -1;
    item.InvenCategory = 1;
    item.InvenPos = 2;
    item.EnchantLevel = 10;
    item.IsLock = 1;
    item.EnchantPoint = 70000;
    item.EquippedPCID = 5000000000;
    item.EquipSlot = 8;
    // Numbers are little-endian: 70000 is 0x11170 and gives 70 11 01 00. The text counts 6 bytes,
    // two for the first character and four for the surrogate pair, and its two-byte terminator is
    // not part of that count.
    const std::string expected = Bytes({
        1,    0,    0,    0,    0,    0,    0,    0,           // ItemUID
        0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,        // ItemSN
        3,                                                     // ItemType
        6,    0,    0x00, 0xac, 0x3d, 0xd8, 0x00, 0xde, 0, 0,  // ItemKeyString: byte count, UTF-16LE, terminator
        0xff, 0xff, 0xff, 0xff,                                // StackCount
        1,                                                     // InvenCategory
        2,    0,    0,    0,                                   // InvenPos
        10,                                                    // EnchantLevel
        1,                                                     // IsLock
        0x70, 0x11, 0x01, 0x00,                                // EnchantPoint
        0x00, 0xf2, 0x05, 0x2a, 0x01, 0,    0,    0,           // EquippedPCID
        8,                                                     // EquipSlot
    });
    EXPECT_EQ(Encode(item), expected);
    const ItemInfo read = Decode<ItemInfo>(expected);
    EXPECT_EQ(read.ItemKeyString, "가😀");
    EXPECT_EQ(read.ItemSN, item.ItemSN);
    EXPECT_EQ(read.EquippedPCID, item.EquippedPCID);
}

TEST(WorldBinary, EmptyRecordsKeepTheirCountsAndTerminators) {
    // The fixed numbers take 41 bytes, and the empty key still takes 4: a count of 2 bytes and a
    // terminator of 2.
    EXPECT_EQ(Encode(ItemInfo{}).size(), 45u);
    EXPECT_EQ(Encode(WebGiveRewardInfo{}).size(), 83u);  // 1 + 16 numbers of 4 + 7 empty lists of 2 + an empty text.
    // One byte for the update type and the 45 of an empty item.
    EXPECT_EQ(Encode(UpdateItemInfo{}).size(), 46u);     // Its item follows with nothing in front.
}

TEST(WorldBinary, ACharacterWithEveryNestedRecordComesBackWhole) {
    // Each list has an entry, so the nested records are really exercised. The fractions, such as
    // 0.25 and 1.5, are exact in binary and cannot differ through rounding.
    const std::string json =
        R"({"PCId":5000000000,"Index":"Scout","Grade":5,"Level":255,"CurrentExp":4294967295,"HP":-1,"MaxHP":70000,)"
        R"("ATK":1,"DEF":2,"EVADE":3,"TURNSPEED":4,"RESFIRE":5,"RESICE":6,"RESLIGHTNING":7,"CreateTime":8,)"
        R"("HaveSkillList":[{"SkillKeyString":"Volley","SkillLevel":2,"SkillExp":9}],"PCEquipSlotList":[{"SlotNo":4,)"
        R"("EquippedItemInfo":{"ItemUID":1,"ItemSN":2,"ItemType":3,"ItemKeyString":"Core","StackCount":1,)"
        R"("InvenCategory":0,"InvenPos":0,"EnchantLevel":0,"IsLock":0,"EnchantPoint":0,"EquippedPCID":5000000000,)"
        R"("EquipSlot":4},"IsPermanentCoreSlot":1,"PermanentCore_PCKeyString":"Medic","PCGrade":3,"IsSetSkin":1,)"
        R"("SkinKeyString":"눈"}],"MaxEnchantCount":300,"PCEnchantAttrInfoList":[{"EnchantAfterCount":1,)"
        R"("EnchantExp":0.25,"AttrType":6,"AttrValue":1.5}],"PCMaxEnchantAttrInfo":{"MaxAtkValue":1,"MaxAtkExp":1.5,)"
        R"("MaxDefValue":2,"MaxDefExp":2.5,"MaxHPValue":3,"MaxHPExp":3.5,"MaxAccValue":4,"MaxAccExp":4.5,)"
        R"("MaxEvadeValue":5,"MaxEvadeExp":5.5,"MaxCriValue":6,"MaxCriExp":6.5},"IsFirstGainPC":1,)"
        R"("IsUseCoreslotRef":0,"IsLock":1,"FavorPoint":150,"LastGiveFavorPointTime":10,"SetSkinKeyString":"",)"
        R"("HaveSkinList":[{"SkinKeyString":"Rain"}],"Destroyed":1,"CoreLinkBonus_KeyString":"Swift"})";
    const std::string reply = R"({"ErrorCode":0,"Info":)" + json + R"(,"Sequence":0})";
    // The character is read as part of a reply, since ReadReply works on whole replies, and then
    // encoded alone.
    const std::string bytes = Encode(*ReadReply<C2W_PC_ENCHANT>(reply).Info);
    PCEnchantResultNew readBack;
    readBack.Info = MakeShared<PCInfo>(Decode<PCInfo>(bytes));
    // Comparing the JSON covers all the fields at once, as the text was written by hand and not
    // taken from the writer.
    EXPECT_EQ(WriteReply<C2W_PC_ENCHANT>(readBack), reply);
    // Cut anywhere, the bytes are never taken for a character.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(Decode<PCInfo>(std::string_view(bytes).substr(0, size)), BinaryLengthError) << size;
    }
}

TEST(WorldBinary, EveryReplyRecordHasABinaryFormThatReadsBack) {
    for (int number = 0; number < static_cast<int>(C2W::__MAX__); ++number) {
        if (number == 94 || number == 95 || number == 110 || number == 119) continue;  // Numbers never used.
        // Turns the number known at run time into a type, so the body is compiled once for each
        // request.
        VisitRequestType(static_cast<C2W>(number), []<class Request>(std::type_identity<Request>) {
            ResultOf<Request> reply;
            reply.ErrorCode = -2;
            reply.Sequence = 43;
            const std::string bytes = Encode(reply);
            // The records have no common comparison, so their bytes are compared. This shows that
            // reading mirrors writing; the layout itself is pinned by the tests with bytes written
            // by hand.
            EXPECT_EQ(Encode(Decode<ResultOf<Request>>(bytes)), bytes) << RequestName(RequestTraits<Request>::kId);
        });
    }
}

TEST(WorldBinary, TheLoginNestsTheAccountRightAfterItsErrorCode) {
    LoginResult login;
    login.ErrorCode = 13;
    // A default login already owns its account record, so it can be filled without being created
    // first.
    login.Result->WID = 18446744073709551615u;
    login.ChatServerPort = "7000";
    const std::string bytes = Encode(login);
    // Four bytes of ErrorCode, then at once the eight of WID: the nested record has no length or
    // presence mark in front.
    EXPECT_EQ(bytes.substr(0, 12), Bytes({13, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
    const LoginResult read = Decode<LoginResult>(bytes);
    EXPECT_EQ(read.Result->WID, login.Result->WID);
    EXPECT_EQ(read.ChatServerPort, "7000");
    ASSERT_TRUE(read.PresetInfoList && read.BGKeyList);

    login.BGKeyList.reset();  // Only JSON can say that a list is absent.
    // Encoding throws instead of writing a count of 0, which would come back as a list that is
    // present but empty.
    EXPECT_THROW(Encode(login), CheckedError);
}

}  // namespace
}  // namespace corvane
