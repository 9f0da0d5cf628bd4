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
#include "platform/base/named_enum.h"

namespace corvane {

NAMED_ENUM(ToggleSaveKey, int32_t, Char_Master_Key, Char_SquadEdit_Key, Char_EnchantMat_Key, Char_Diassemble_Key,
           Char_Preset_Key, Item_Equip_Key, Item_EnchantMat_Key, Item_Diassemble_Key);

// A character list's setting. `Sort` indexes the list's sort switches; `SortOrder` is 1 or -1.
struct CharToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    std::array<bool, 3> Role{true, true, true};
    bool Mat = true;
    int32_t Sort = 1;
    int32_t SortOrder = 1;

    bool operator==(const CharToggleInfo&) const = default;
};

// An item list's setting; `PCLimit` shows the items limited to one character.
struct ItemToggleInfo {
    std::array<bool, 4> Grade{true, true, true, true};
    std::array<bool, 3> Type{true, true, true};
    bool Mat = true;
    bool PCLimit = true;
    int32_t Sort = 0;
    int32_t SortOrder = 1;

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
