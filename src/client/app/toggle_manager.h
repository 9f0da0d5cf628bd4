// Remembers how the player left the filters and sort of each character and item list: five list uses for the run,
// eight across runs in the preference store, each under its ToggleSaveKey name as Base64 text of one record in the
// remoting binary form that earlier versions of the game wrote.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/app/singleton.h"
#include "platform/base/fields.h"
#include "platform/base/named_enum.h"

namespace corvane {

NAMED_ENUM(ToggleSaveKey, int32_t, Char_Master_Key, Char_SquadEdit_Key, Char_EnchantMat_Key, Char_Diassemble_Key,
           Char_Preset_Key, Item_Equip_Key, Item_EnchantMat_Key, Item_Diassemble_Key);

// One character list: grades B to SS, the three classes and roles, enchant-only characters, and the chosen order
// (0 level, 1 grade, 2 favour, 3 HP, 4 attack, 5 defence, 6 accuracy, 7 evasion, 8 critical, 9 action points,
// 10 time obtained) with its direction, 1 for the largest first.
struct CharToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    std::array<bool, 3> Role{true, true, true};
    bool Mat = true;
    int32_t Sort = 1;
    int32_t SortOrder = 1;
    FIELDS(Grade, Type, Role, Mat, Sort, SortOrder)

    bool operator==(const CharToggleInfo&) const = default;
};

// One item list: grades B to SS, chips, special chips and sub-equipment, enchant-only material, items limited to
// one character, and the order (0 grade, 1 enchant level, 2 time obtained, 3 name) with its direction.
struct ItemToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    bool Mat = true;
    bool PCLimit = true;
    int32_t Sort = 0;
    int32_t SortOrder = 1;
    FIELDS(Grade, Type, Mat, PCLimit, Sort, SortOrder)

    bool operator==(const ItemToggleInfo&) const = default;
};

// The stored text of a record, and the record back from it: none unless the text is well-formed Base64 of exactly
// that record's shape, with arrays of 4 and 3 flags and a `Sort` that is not negative.
std::string EncodeToggle(const CharToggleInfo& info);
std::string EncodeToggle(const ItemToggleInfo& info);
std::optional<CharToggleInfo> DecodeCharToggle(std::string_view text);
std::optional<ItemToggleInfo> DecodeItemToggle(std::string_view text);

class ToggleManager : public NativeSingleton<ToggleManager> {
public:
    // For the run.
    CharToggleInfo Char_Lobby;
    CharToggleInfo Char_RoomCaptain;
    CharToggleInfo Char_EnchantTarget;
    ItemToggleInfo Item_Lobby;
    ItemToggleInfo Item_EnchantTarget;
    // Stored.
    CharToggleInfo Char_Master;
    CharToggleInfo Char_SquadEdit;
    CharToggleInfo Char_EnchantMat;
    CharToggleInfo Char_Diassemble;
    CharToggleInfo Char_Preset;
    ItemToggleInfo Item_Equip;
    ItemToggleInfo Item_EnchantMat;
    ItemToggleInfo Item_Diassemble;

    // The stored record, or the defaults; a stored text that is not such a record is removed.
    static CharToggleInfo LoadCharToggle(ToggleSaveKey key);
    static ItemToggleInfo LoadItemToggle(ToggleSaveKey key);
    // Writes the eight stored records, then the store's file.
    void SaveToggle() const;
    template <class Info>
    static void SaveToggle(ToggleSaveKey key, const Info& info) {
        StoreText(key, EncodeToggle(info));
    }
    // Resets the run's records and removes the eight stored names; the stored records keep their values in memory.
    void DeleteAllToggle();

private:
    friend class NativeSingleton<ToggleManager>;
    ToggleManager();
    static void StoreText(ToggleSaveKey key, const std::string& text);
};

}  // namespace corvane
