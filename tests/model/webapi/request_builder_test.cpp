// What a sender's arguments become on the wire. The expected bodies are written out by hand.
#include <gtest/gtest.h>

#include "client/webapi/model/records.h"
#include "client/webapi/model/request_builder.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"

namespace corvane {
namespace {

// Checks that MakeRequest fills a record's fields from its arguments by position and that
// WriteRequest turns the record into the expected JSON. Sequence takes no argument, so it goes out
// as 0 behind the other members. Nested records are held by pointer and read when the body is
// written, whereas numbers are checked against their field's range earlier, while the request is
// being made. The WID used here is the highest unsigned 64-bit value, so a lost digit would show.
constexpr uint64_t kWid = 18446744073709551615u;

// System has the value 1, so the enum argument must come out as the bare number in
// "MainCategory":1.
enum class MailTab : uint8_t { Normal, System };

// The data store's own character record, which the workbench hands to the disassembly request.
struct StoreCharacter : PCInfo {
    bool selected = true;
};

TEST(RequestBuilder, ArgumentsFillTheFieldsInTheirOrder) {
    // QuestType stands before WID in this record, unlike in the mail list below: arguments follow
    // the record's own order.
    EXPECT_EQ(WriteRequest(MakeRequest<C2W_TIMEQUEST_LIST>("t", 2, kWid)),
              R"({"AccessToken":"t","QuestType":2,"WID":18446744073709551615,"Sequence":0})");
    EXPECT_EQ(WriteRequest(MakeRequest<C2W_MAIL_LIST>("t", 7u, 0, MailTab::System, 5000000000u, 10)),
              R"({"AccessToken":"t","WID":7,"IsFirst":0,"MainCategory":1,"LastMailIndex":5000000000,"Offset":10,)"
              R"("Sequence":0})");
    EXPECT_EQ(WriteRequest(MakeRequest<C2W_LOGIN>("d", "", "", "KR", 1, 2, "KR", "Pad", "d", "f")),
              R"({"ID":"d","AuthSerial":"","AuthToken":"","CountryCode":"KR","RuntimePlatform":1,"Market":2,)"
              R"("AuthLocale":"KR","DeviceName":"Pad","DeviceID":"d","FrontAccessToken":"f","Sequence":0})");
}

TEST(RequestBuilder, AnAbsentNestedRecordIsWrittenAsNull) {
    EXPECT_EQ(WriteRequest(MakeRequest<C2W_GET_BATTLE_SERVER>("t", 7, nullptr)),
              R"({"AccessToken":"t","WID":7,"NotConnectedServer":null,"Sequence":0})");
    auto last = MakeShared<BattleServerResult>();
    last->ServerIP = "10.0.0.2";
    last->ServerPort = 7100;
    last->InstantKey = "k";
    // This belongs to the nested record and must stay apart from the request's own Sequence, which
    // is still 0.
    last->Sequence = 43;
    EXPECT_EQ(WriteRequest(MakeRequest<C2W_GET_BATTLE_SERVER>("t", 7, last)),
              R"({"AccessToken":"t","WID":7,"NotConnectedServer":{"ErrorCode":0,"ServerIP":"10.0.0.2",)"
              R"("ServerPort":7100,"InstantKey":"k","Sequence":43},"Sequence":0})");
}

TEST(RequestBuilder, NestedRecordsAreWrittenAsTheyAreWhenTheBodyIs) {
    auto preset = MakeShared<PresetInfo>();
    // The request shares the preset instead of copying it, so the index and name set afterwards
    // still reach the body.
    const C2W_PRESET_UPDATE request = MakeRequest<C2W_PRESET_UPDATE>("t", 7, preset);
    preset->PresetIndex = 2;
    preset->PresetName = "Dawn";
    EXPECT_EQ(WriteRequest(request),
              R"({"AccessToken":"t","WID":7,"PresetInfo":{"PresetIndex":2,"PresetName":"Dawn","PCID":0,)"
              R"("BGKeyString":""},"Sequence":0})");
}

TEST(RequestBuilder, TheStoresOwnRecordsGoOutAsTheirBase) {
    Records<StoreCharacter> selection = {MakeShared<StoreCharacter>(), MakeShared<StoreCharacter>()};
    // Only the second record gets an id, so finding it at index 1 also shows that the order is
    // kept.
    selection[1]->PCId = 5000000000;
    const C2W_DISASSEMBLE_PC request = MakeRequest<C2W_DISASSEMBLE_PC>("t", 7, selection);
    const C2W_DISASSEMBLE_PC onTheWire = ReadRequest<C2W_DISASSEMBLE_PC>(WriteRequest(request));
    ASSERT_EQ(onTheWire.PCInfoList.size(), 2u);
    EXPECT_EQ(onTheWire.PCInfoList[1]->PCId, 5000000000u);
    EXPECT_EQ(WriteRequest(request).find("selected"), std::string::npos);
}

TEST(RequestBuilder, ANumberThatDoesNotFitItsFieldIsACheckedError) {
    EXPECT_THROW(MakeRequest<C2W_SET_PC_TO_SQUAD>("t", 7, 1, 1, 300, 0), CheckedError);  // TargetSlotNo is a byte.
    // A WID of -1 must not wrap round to 18446744073709551615, which is a valid value of the
    // field.
    EXPECT_THROW(MakeRequest<C2W_SET_MASTER_PC>("t", -1, 1), CheckedError);
    EXPECT_THROW(MakeRequest<C2W_EQUIPMAKING_CREATE>("t", 7, 0, 70000, 0, 0), CheckedError);
    // 65535, the top of 16 bits, is still accepted for Metal, the field that refused 70000 above.
    EXPECT_NO_THROW(MakeRequest<C2W_EQUIPMAKING_CREATE>("t", 7, 0, 65535, 0, 0));
}

}  // namespace
}  // namespace corvane
