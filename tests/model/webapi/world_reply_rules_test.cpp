// How a reply text becomes its record: what is refused (so that the exchange counts as failed and nothing is
// delivered), what is skipped, what defaults, and which nulls stay visible to the readers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/webapi/model/records.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/json_value.h"

namespace corvane {
namespace {

// Pins how ReadReply treats texts that are malformed, incomplete or partly null. A table of bad
// texts is run through one loop, which works for different request types because each row carries
// its own read function. The other tests read small replies and look at single members. Together
// they separate three cases that are easy to confuse: a key that is missing takes its default, a
// null empties a list or text, and a null leaves a nested record absent.
struct Refusal {
    const char* why;
    std::string text;
    void (*read)(std::string_view);
};

// The lambda captures nothing, so it converts to a plain function pointer and rows for different
// requests fit in one vector. The record it reads is dropped, as only the exception counts.
template <class Request>
Refusal Refused(const char* why, std::string text) {
    return {why, std::move(text), [](std::string_view json) { ReadReply<Request>(json); }};
}

TEST(WorldReplyRules, ATextThatIsNotSuchAReplyIsRefused) {
    // The range rows sit one step past the limit: 2147483648 for int32, 256 for uint8 and
    // 18446744073709551616 for uint64. An integer is judged by its spelling too, so 1e2 is refused
    // although it equals 100.
    const std::vector<Refusal> refusals = {
        Refused<C2W_LOGIN>("an error page", "<html><body>502 Bad Gateway</body></html>"),
        Refused<C2W_LOGIN>("nothing", ""),
        Refused<C2W_LOGIN>("white space", " \r\n"),
        Refused<C2W_LOGIN>("null alone", "null"),
        Refused<C2W_LOGIN>("an array", R"([{"ErrorCode":0}])"),
        Refused<C2W_LOGIN>("a number", "0"),
        Refused<C2W_LOGIN>("two values", R"({"ErrorCode":0}{})"),
        Refused<C2W_LOGIN>("a text for a number", R"({"ErrorCode":"0"})"),
        Refused<C2W_LOGIN>("a fraction for an integer", R"({"ErrorCode":0.5})"),
        Refused<C2W_LOGIN>("an exponent for an integer", R"({"ErrorCode":1e2})"),
        Refused<C2W_LOGIN>("true for a number", R"({"ErrorCode":true})"),
        Refused<C2W_LOGIN>("null for a number", R"({"ErrorCode":null})"),
        Refused<C2W_LOGIN>("a number for a text", R"({"ChatServerPort":7000})"),
        Refused<C2W_LOGIN>("beyond int32", R"({"Sequence":2147483648})"),
        Refused<C2W_LOGIN>("beyond uint8", R"({"BlockType":256})"),
        Refused<C2W_LOGIN>("negative for unsigned", R"({"Result":{"WID":-1}})"),
        Refused<C2W_LOGIN>("beyond uint64", R"({"ServerTime":18446744073709551616})"),
        Refused<C2W_LOGIN>("an object for a list", R"({"BGKeyList":{}})"),
        Refused<C2W_LOGIN>("an array for a record", R"({"Result":[]})"),
        Refused<C2W_PC2S_LIST>("a number for a record in a list", R"({"Result":[5]})"),
        Refused<C2W_GIFT>("a wrong kind deep inside the reward",
                          R"({"ErrorCode":0,"RewardInfo":{"PCRewardList":[{"HaveSkillList":[{"SkillLevel":"2"}]}]}})"),
        Refused<C2W_MAIL_LIST>("bytes that are not UTF-8", "{\"MailList\":[{\"Title\":\"\xff\"}]}"),
        Refused<C2W_SQUAD_LIST>("nesting without end", std::string(200, '[')),
    };
    for (const Refusal& refusal : refusals) {
        // Another exception type would fail the row as well, so errors from deep inside a record
        // must also surface as JsonError.
        EXPECT_THROW(refusal.read(refusal.text), JsonError) << refusal.why;
    }
}

TEST(WorldReplyRules, KeysMatchExactlyAndTheRestIsSkippedOrDefaults) {
    // "errorCode" and "metal" differ from the real keys only in case and count as unknown. "Extra"
    // shows that an unknown value is skipped with all its nesting, and that "Sequence" behind it
    // is still read.
    const CurrencyResult currency = ReadReply<C2W_CURRENCY_INFO>(
        R"({"errorCode":13,"Cash":7,"Extra":{"deep":[1,{"x":null}]},"metal":9,"Sequence":40})");
    EXPECT_EQ(currency.ErrorCode, 0);  // A reply without ErrorCode counts as success.
    EXPECT_EQ(currency.Cash, 7u);
    EXPECT_EQ(currency.Metal, 0u);
    EXPECT_EQ(currency.Sequence, 40);

    const LoginResult empty = ReadReply<C2W_LOGIN>("{}");
    // The nested account exists even though the text never mentions it, so readers can use it
    // without a check.
    ASSERT_TRUE(empty.Result);
    EXPECT_EQ(empty.Result->WID, 0u);
    EXPECT_TRUE(empty.PresetInfoList && empty.PresetInfoList->empty());
}

TEST(WorldReplyRules, IdsKeepEveryDigit) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // one would give 9007199254740992.
    const FriendListResult reply = ReadReply<C2W_FRIEND_LIST>(
        R"({"FriendList":[{"WID":18446744073709551615,"UID":9007199254740993,"SquadIndex":-1}]})");
    ASSERT_EQ(reply.FriendList.size(), 1u);
    EXPECT_EQ(reply.FriendList[0]->WID, 18446744073709551615u);
    EXPECT_EQ(reply.FriendList[0]->UID, 9007199254740993u);
    EXPECT_EQ(reply.FriendList[0]->SquadIndex, -1);
    // A real member takes an integer as well.
    EXPECT_EQ(ReadReply<C2W_PC_PROMOTION>(R"({"PromotionPCInfo":{"PCEnchantAttrInfoList":[{"EnchantExp":2}]}})")
                  .PromotionPCInfo->PCEnchantAttrInfoList.at(0)
                  ->EnchantExp,
              2.0);
}

TEST(WorldReplyRules, NullEmptiesListsAndTextsAndLeavesNestedRecordsAbsent) {
    const SetPcToSquadResult squads =
        ReadReply<C2W_SET_PC_TO_SQUAD>(R"({"UpdateSquadInfo":[{"SquadIndex":1,"SquadSlotList":null}]})");
    ASSERT_EQ(squads.UpdateSquadInfo.size(), 1u);
    EXPECT_TRUE(squads.UpdateSquadInfo[0]->SquadSlotList.empty());
    EXPECT_TRUE(ReadReply<C2W_SQUAD_LIST>(R"({"Result":null})").Result.empty());
    EXPECT_EQ(ReadReply<C2W_CHANGE_NICKNAME>(R"({"NickName":null})").NickName, "");

    // A null entry of a list is dropped, at any depth, so that no reader meets an absent entry.
    const PCListResult characters = ReadReply<C2W_PC2S_LIST>(
        R"({"Result":[null,{"PCId":5,"PCEquipSlotList":[null,{"SlotNo":2,"EquippedItemInfo":null}]},null]})");
    ASSERT_EQ(characters.Result.size(), 1u);
    ASSERT_EQ(characters.Result[0]->PCEquipSlotList.size(), 1u);
    EXPECT_EQ(characters.Result[0]->PCEquipSlotList[0]->SlotNo, 2);
    // A null that is a member, not a list entry, is kept as an absent record, so code that reads a
    // slot has to check its item.
    EXPECT_FALSE(characters.Result[0]->PCEquipSlotList[0]->EquippedItemInfo);
    // The list itself is present here; its single null entry was dropped.
    EXPECT_TRUE(ReadReply<C2W_LOGIN>(R"({"PresetInfoList":[null]})").PresetInfoList->empty());

    // A null bundle must never be applied as an empty one, which would zero every currency.
    EXPECT_FALSE(ReadReply<C2W_QUEST_REWARD>(R"({"RewardInfo":null})").RewardInfo);
    // With the key missing, the bundle is there with its defaults. Only an explicit null makes it
    // absent, so the two cases must not be merged.
    EXPECT_TRUE(ReadReply<C2W_QUEST_REWARD>("{}").RewardInfo);
    EXPECT_FALSE(ReadReply<C2W_SHOP_BUY_CASH>(R"({"ShopAddInfo":null})").ShopAddInfo);
}

TEST(WorldReplyRules, TheNullsThatMeanSomethingStayApartFromEmpty) {
    EXPECT_FALSE(ReadReply<C2W_FRIEND_SEARCH>(R"({"Info":null})").Info);  // Nobody was found.
    // An empty object still counts as somebody found, with default values.
    EXPECT_TRUE(ReadReply<C2W_FRIEND_SEARCH>(R"({"Info":{}})").Info);

    struct Lists {
        const char* text;
        bool presetsPresent;
        bool backgroundsPresent;
    };
    // A missing key and an empty list both give a present list, and only null gives an absent one.
    // The last two rows set one key to null at a time, so a flag shared by both lists would be
    // noticed.
    for (const Lists& lists : {Lists{R"({})", true, true}, Lists{R"({"PresetInfoList":[],"BGKeyList":[]})", true, true},
                               Lists{R"({"PresetInfoList":null,"BGKeyList":[]})", false, true},
                               Lists{R"({"PresetInfoList":[],"BGKeyList":null})", true, false}}) {
        const LoginResult login = ReadReply<C2W_LOGIN>(lists.text);
        EXPECT_EQ(login.PresetInfoList.has_value(), lists.presetsPresent) << lists.text;
        EXPECT_EQ(login.BGKeyList.has_value(), lists.backgroundsPresent) << lists.text;
    }
}

}  // namespace
}  // namespace corvane
