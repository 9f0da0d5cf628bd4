/*
 * Checks the text helpers: splitting and replacing, conversion between UTF-8 and UTF-16 or UTF-32,
 * ordering for readers, and the SHA-256 and Base64 functions.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>

#include "platform/base/collation.h"
#include "platform/base/digest.h"
#include "platform/base/utf.h"

namespace corvane {
namespace {

using testing::ElementsAre;

TEST(Text, SplitsTrimsAndReplaces) {
    EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Split("::a::", "::", EmptyPieces::Skip), ElementsAre("a"));
    EXPECT_THAT(SplitWords(" one \t two\n"), ElementsAre("one", "two"));
    EXPECT_EQ(Trim(" \t\n"), "");
    // The inserted text is not searched again; otherwise replacing a by aa would never end.
    EXPECT_EQ(Replace("aXa", "a", "aa"), "aaXaa");
}

TEST(Utf, ConvertsEveryLengthOfCharacter) {
    const std::string text = "aé한😀";
    EXPECT_EQ(ToUtf16(text), u"aé한😀");
    EXPECT_EQ(ToUtf8(u"aé한😀"), text);
    EXPECT_EQ(Utf16Length(text), 5u);
    // The emoji takes two UTF-16 units, which makes 5 in all; a prefix of 4 would cut it in half,
    // so it is left out whole.
    EXPECT_EQ(Utf16Prefix(text, 4), "aé한");
}

TEST(Utf, ReplacesMalformedInputAndKeepsWhatFollows) {
    // In turn a stray continuation byte, a character cut short, an overlong form, an encoded
    // surrogate and a value above U+10FFFF. Each gives one replacement character, however many
    // bytes it has.
    for (const std::string bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_EQ(ToUtf32(bad + "x"), U"\uFFFDx");
    }
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'x', 0xDC00}), "\uFFFDx\uFFFD");
}

TEST(Collation, OrdersByLetterBeforeCase) {
    // By byte value a capital B would come before a small a.
    EXPECT_EQ(CompareText("apple", "Banana"), -1);
    EXPECT_EQ(CompareText("나", "가"), 1);
    EXPECT_EQ(CompareText({}, ""), 0);
}

TEST(Digest, MatchesPublishedVectors) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // The padding is missing, too long or followed by a letter, or a character is outside the
    // alphabet.
    for (const char* bad : {"Zg", "Z===", "Zg=a", "Z!==", "    "}) EXPECT_FALSE(FromBase64(bad)) << bad;
}

}  // namespace
}  // namespace corvane
