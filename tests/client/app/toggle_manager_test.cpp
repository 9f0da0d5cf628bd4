/*
 * Checks that toggle records survive encoding, keep their stored byte layout and are refused when
 * damaged, and that the manager falls back to defaults. The damage tests decode a good record to
 * bytes, change one spot and encode it again, so each refusal has a single cause. The last tests
 * go through the shared preferences, which the fixture empties after each of them.
 */
#include "client/app/toggle_manager.h"

#include <gmock/gmock.h>

#include "platform/base/digest.h"
#include "platform/engine/preferences/preferences.h"

namespace corvane {
namespace {

using namespace std::string_literals;

// The stored bytes of a record, so that a test can damage them.
std::string BytesOf(const CharToggleInfo& info) {
    // The dereference relies on EncodeToggle giving valid Base64.
    return *FromBase64(EncodeToggle(info));
}

// Changes the first match only, on its own copy of the bytes. If the pattern is absent the
// expectation fails and replace then throws std::out_of_range, so a case cannot go on with
// undamaged bytes.
std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    return bytes.replace(at, from.size(), to);
}

TEST(ToggleRecords, ReadBackWhatWasWritten) {
    const CharToggleInfo character{{true, false, true, false}, {false, true, false}, {true, true, false}, false, 2, -1};
    EXPECT_EQ(DecodeCharToggle(EncodeToggle(character)), character);
    const ItemToggleInfo item{{false, false, true, true}, {true, false, true}, false, true, 3, 1};
    EXPECT_EQ(DecodeItemToggle(EncodeToggle(item)), item);
}

TEST(ToggleRecords, WriteTheRecordInTheStoredLayout) {
    const std::string bytes = BytesOf({});
    // The s suffix keeps the zero bytes; as a plain C string this literal would end at its first
    // character.
    EXPECT_EQ(bytes.substr(0, 17), "\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0\0"s);
    // The literal is split before CharToggleInfo because C is a hex digit and would otherwise be
    // read as part of the escape in front of it.
    EXPECT_THAT(bytes, testing::HasSubstr("\x05\x01\0\0\0\x0e"s
                                          "CharToggleInfo\x06\0\0\0\x05Grade"s));
    // Grade's array: id 3, four flags.
    EXPECT_THAT(bytes, testing::HasSubstr("\x0f\x03\0\0\0\x04\0\0\0\x01\x01\x01\x01\x01"s));
    EXPECT_EQ(bytes.back(), '\x0b');
}

TEST(ToggleRecords, RefuseAnythingButTheirOwnShape) {
    const std::string good = BytesOf({});
    // Ends after the first of the four flags. The case of five puts in a count of 5 and two flags,
    // and the three left behind make five, so count and content agree and only the length is
    // wrong. The case of three works the same way: one flag put in, two left behind.
    const std::string gradeArray = "\x0f\x03\0\0\0\x04\0\0\0\x01"s;
    struct Case {
        std::string_view what;
        std::string text;
    };
    const Case cases[] = {
        {"not Base64", "not base64!"},
        {"empty", ""},
        {"cut short", ToBase64(good.substr(0, good.size() - 3))},
        {"followed by more", ToBase64(good + "\x0b")},
        {"a grade array of five", ToBase64(Replaced(good, gradeArray, "\x0f\x03\0\0\0\x05\0\0\0\x01\x01"s))},
        {"a grade array of three",
         ToBase64(Replaced(good, "\x0f\x03\0\0\0\x04\0\0\0\x01\x01"s, "\x0f\x03\0\0\0\x03\0\0\0\x01"s))},
        {"a flag that is no boolean", ToBase64(Replaced(good, gradeArray, "\x0f\x03\0\0\0\x04\0\0\0\x07"s))},
        {"a negative sort", EncodeToggle(CharToggleInfo{.Sort = -1})},
        {"the other record", EncodeToggle(ItemToggleInfo{})},
        {"a name longer than any member's", ToBase64(Replaced(good, "\x05Grade"s, "\xff\xff\xff\xff\x0f"s))},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeCharToggle(c.text), std::nullopt) << c.what;
    EXPECT_EQ(DecodeItemToggle(EncodeToggle(CharToggleInfo{})), std::nullopt);
}

class StoredToggles : public testing::Test {
protected:
    // The preferences are shared by the whole process, so records left here would be read by later
    // tests.
    ~StoredToggles() override { Preferences::Get().DeleteAll(); }
};

TEST_F(StoredToggles, ABadRecordIsRemovedAndGivesTheDefaults) {
    Preferences& store = Preferences::Get();
    // A well-formed record of the other type, so the refusal comes from its shape and not from
    // unreadable text.
    store.SetText("Item_Equip_Key", EncodeToggle(CharToggleInfo{}));
    EXPECT_EQ(ToggleManager::LoadItemToggle(ToggleSaveKey::Item_Equip_Key), ItemToggleInfo{});
    EXPECT_FALSE(store.Has("Item_Equip_Key"));
    // Nothing was stored under this key: a missing record gives the defaults as well, and loading
    // does not write them back.
    EXPECT_EQ(ToggleManager::LoadCharToggle(ToggleSaveKey::Char_Preset_Key), CharToggleInfo{});
    EXPECT_FALSE(store.Has("Char_Preset_Key"));
}

TEST_F(StoredToggles, ASavedSettingIsReadInTheNextRunAndDeletingKeepsItInMemory) {
    ToggleManager& toggles = ToggleManager::Instance();
    toggles.Char_SquadEdit = {{false, true, true, true}, {true, false, true}, {true, true, false}, false, 3, -1};
    toggles.Char_Lobby.Mat = false;
    toggles.SaveToggle();
    // Loading is static and reads the store, so this compares what was saved with what the manager
    // holds.
    EXPECT_EQ(ToggleManager::LoadCharToggle(ToggleSaveKey::Char_SquadEdit_Key), toggles.Char_SquadEdit);

    toggles.DeleteAllToggle();
    EXPECT_FALSE(Preferences::Get().Has("Char_SquadEdit_Key"));
    EXPECT_EQ(toggles.Char_Lobby, CharToggleInfo{});
    // Only the stored record of the squad editor is gone; the value in memory stays as set, while
    // Char_Lobby went back to its defaults.
    EXPECT_EQ(toggles.Char_SquadEdit.Sort, 3);
}

}  // namespace
}  // namespace corvane
