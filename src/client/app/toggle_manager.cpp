/*
 * Fills the stored list settings from the preference store when the manager is built and writes
 * them back on request. The enumerator's own name is the key in the store, so renaming one loses
 * the settings kept under it. Records pass through the codec in both directions, and SaveToggle()
 * without arguments also writes the store out.
 */
#include "client/app/toggle_manager.h"

#include "platform/engine/preferences/preferences.h"

namespace corvane {
namespace {

template <class Info, class Decoder>
Info LoadToggle(ToggleSaveKey key, Decoder decode) {
    Preferences& store = Preferences::Get();
    const std::string_view name = EnumName(key);
    // A name that is not stored gives the record's member defaults, and the store is left
    // untouched.
    if (!store.Has(name)) return {};
    if (std::optional<Info> info = decode(store.GetText(name))) return *info;
    // Nothing the game wrote: forget it, so that the list starts from its defaults from now on.
    store.Delete(name);
    return {};
}

}  // namespace

// The run-only records are not listed and so begin with their member defaults. A new stored record
// needs a line here, one in SaveToggle() and a key.
ToggleManager::ToggleManager()
    : Char_Master(LoadCharToggle(ToggleSaveKey::Char_Master_Key)),
      Char_SquadEdit(LoadCharToggle(ToggleSaveKey::Char_SquadEdit_Key)),
      Char_EnchantMat(LoadCharToggle(ToggleSaveKey::Char_EnchantMat_Key)),
      Char_Diassemble(LoadCharToggle(ToggleSaveKey::Char_Diassemble_Key)),
      Char_Preset(LoadCharToggle(ToggleSaveKey::Char_Preset_Key)),
      Item_Equip(LoadItemToggle(ToggleSaveKey::Item_Equip_Key)),
      Item_EnchantMat(LoadItemToggle(ToggleSaveKey::Item_EnchantMat_Key)),
      Item_Diassemble(LoadItemToggle(ToggleSaveKey::Item_Diassemble_Key)) {}

CharToggleInfo ToggleManager::LoadCharToggle(ToggleSaveKey key) {
    return LoadToggle<CharToggleInfo>(key, DecodeCharToggle);
}

ItemToggleInfo ToggleManager::LoadItemToggle(ToggleSaveKey key) {
    return LoadToggle<ItemToggleInfo>(key, DecodeItemToggle);
}

void ToggleManager::StoreText(ToggleSaveKey key, const std::string& text) {
    Preferences::Get().SetText(EnumName(key), text);
}

void ToggleManager::SaveToggle() const {
    SaveToggle(ToggleSaveKey::Char_Master_Key, Char_Master);
    SaveToggle(ToggleSaveKey::Char_SquadEdit_Key, Char_SquadEdit);
    SaveToggle(ToggleSaveKey::Char_EnchantMat_Key, Char_EnchantMat);
    SaveToggle(ToggleSaveKey::Char_Diassemble_Key, Char_Diassemble);
    SaveToggle(ToggleSaveKey::Char_Preset_Key, Char_Preset);
    SaveToggle(ToggleSaveKey::Item_Equip_Key, Item_Equip);
    SaveToggle(ToggleSaveKey::Item_EnchantMat_Key, Item_EnchantMat);
    SaveToggle(ToggleSaveKey::Item_Diassemble_Key, Item_Diassemble);
    Preferences::Get().Save();
}

void ToggleManager::DeleteAllToggle() {
    Char_Lobby = {};
    Char_RoomCaptain = {};
    Char_EnchantTarget = {};
    Item_Lobby = {};
    Item_EnchantTarget = {};
    // Walks the enum, so a new key is removed without a change here.
    for (const Enumerator& key : Enumerators<ToggleSaveKey>()) Preferences::Get().Delete(key.name);
}

}  // namespace corvane
