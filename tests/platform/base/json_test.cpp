/*
 * Reads JSON into a Purse, whose members cover the supported kinds, and writes it back. The
 * defaults of Purse differ from empty values where a test must tell a missing member from one that
 * was null. ComplaintAbout turns a refusal into its message, so that a table can pair texts with
 * the exact complaint.
 */
#include "platform/base/json.h"

#include <gmock/gmock.h>

#include "platform/base/ordered_map.h"

namespace corvane {
namespace {

NAMED_ENUM(Metal, uint8_t, Iron, Gold = 4);

struct Coin {
    uint8_t Worth = 7;
    FIELDS(Worth)
};

struct Purse {
    uint64_t Id = 0;
    int32_t Debt = 0;
    float Weight = 0;
    bool Open = false;
    Metal Clasp = Metal::Iron;
    std::string Owner = "nobody";
    Shared<Coin> Lucky = MakeShared<Coin>();
    Records<Coin> Coins;
    // The default is a present but empty list, so a missing member leaves it present and only a
    // null removes it.
    std::optional<std::vector<int32_t>> Notes = std::vector<int32_t>{};
    OrderedMap<std::string, Coin> Pockets;
    FIELDS(Id, Debt, Weight, Open, Clasp, Owner, Lucky, Coins, Notes, Pockets)
};

// Catches JsonError alone, so an error of another type fails the test instead of passing as a
// complaint.
std::string ComplaintAbout(std::string_view text) {
    try {
        FromJson<Purse>(text);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(Json, ReadsAndWritesEveryKindOfMember) {
    // The members stand in the order of FIELDS and without blanks, because the written text must
    // equal this one to the byte. The Id is the largest 64-bit value, which a detour through a
    // double would change, and the null coin must stay a null item.
    const std::string text =
        R"({"Id":18446744073709551615,"Debt":-2147483648,"Weight":0.1,"Open":true,"Clasp":4,"Owner":"[a\"\\\n한:",)"
        R"("Lucky":{"Worth":255},"Coins":[{"Worth":1},null],"Notes":[1,-2],"Pockets":{"z":{"Worth":2},"a":{"Worth":3}}})";
    const Purse purse = FromJson<Purse>(text);
    EXPECT_EQ(purse.Id, UINT64_MAX);
    EXPECT_EQ(purse.Weight, 0.1f);
    EXPECT_EQ(purse.Owner, "[a\"\\\n한:");
    EXPECT_EQ(ToJson(purse), text);
}

TEST(Json, SkipsUnknownMembersAndKeepsMissingOnes) {
    // Names match by case, so owner is an unknown member and is skipped, as is More with the Id
    // nested in it. An empty object for Lucky keeps the default Worth of 7, and an enumerator may
    // be given by name as well as by number.
    const Purse purse = FromJson<Purse>(R"( {"owner":"x","More":{"Id":[1,{}]},"Lucky":{},"Clasp":"Gold","Weight":3} )");
    EXPECT_EQ(purse.Owner, "nobody");
    EXPECT_EQ(purse.Id, 0u);
    EXPECT_EQ(purse.Lucky->Worth, 7);
    EXPECT_EQ(purse.Clasp, Metal::Gold);
    EXPECT_EQ(purse.Weight, 3);
    EXPECT_TRUE(purse.Notes);
}

TEST(Json, NullEmptiesTextsAndListsAndRemovesWhatMayBeAbsent) {
    const Purse purse = FromJson<Purse>(R"({"Owner":null,"Lucky":null,"Coins":null,"Notes":null,"Pockets":null})");
    EXPECT_THAT(ToJson(purse), testing::EndsWith(R"("Owner":"","Lucky":null,"Coins":[],"Notes":null,"Pockets":{}})"));
}

TEST(Json, RefusesWhatDoesNotFitAndSaysWhereWithoutQuotingIt) {
    // Bytes count from 1, so a text that ends too early is reported one past its last byte: 16
    // bytes give byte 17. Items count from 0, so item 1 is the second coin. An Id one above the
    // 64-bit limit is no integer at all here, while a value that fits 64 bits but not the member
    // is out of range. No complaint repeats the word secret.
    const std::pair<std::string, std::string> cases[] = {
        {" ", "the text is not JSON at byte 2"},
        {"<html>", "the text is not JSON at byte 1"},
        {"{}{}", "the text is not JSON at byte 3"},
        {R"({"Owner":"secret)", "the text is not JSON at byte 17"},
        {"null", "the text holds only null"},
        {"[]", "expected an object"},
        {std::string(100'000, '['), "the text is nested too deeply"},
        {R"({"Id":"secret"})", "Id: expected an integer"},
        {R"({"Id":1.0})", "Id: expected an integer"},
        {R"({"Id":null})", "Id: expected an integer"},
        {R"({"Id":18446744073709551616})", "Id: expected an integer"},
        {R"({"Id":-1})", "Id: an integer is out of range"},
        {R"({"Debt":2147483648})", "Debt: an integer is out of range"},
        {R"({"Debt":-2147483649})", "Debt: an integer is out of range"},
        {R"({"Debt":18446744073709551615})", "Debt: an integer is out of range"},
        {R"({"Weight":1e39})", "Weight: a number is out of range"},
        {R"({"Open":1})", "Open: expected true or false"},
        {R"({"Clasp":"gold"})", "Clasp: no enumerator has that name"},
        {R"({"Owner":5})", "Owner: expected a text"},
        {R"({"Coins":{}})", "Coins: expected an array"},
        {R"({"Coins":[{},{"Worth":256}]})", "Coins: item 1: Worth: an integer is out of range"},
    };
    for (const auto& [text, complaint] : cases) EXPECT_EQ(ComplaintAbout(text), complaint);
}

TEST(Json, NeverWritesAnInvalidText) {
    // The byte 0xFF cannot occur in UTF-8 and becomes the replacement character; the control
    // character is escaped.
    EXPECT_EQ(ToJson(std::string("a\xff\x01")), "\"a\uFFFD\\u0001\"");
    // JSON has no notation for infinity.
    EXPECT_THROW(ToJson(std::numeric_limits<double>::infinity()), CheckedError);
}

}  // namespace
}  // namespace corvane
