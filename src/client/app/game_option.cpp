/*
 * Moves the player's options between the static fields of GameOption and the preference store.
 * Tables pair a stored name with the address of its field, and loading and saving walk the same
 * rows, so a new option of a tabled kind needs just a row. Loading brings volumes, speeds and
 * quality into range and then hands the texture quality on; saving writes the fields as they stand
 * and flushes the store at the end. The notice counters are loaded with the options but saved
 * apart from them.
 */
#include "client/app/game_option.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/engine/preferences/preferences.h"

namespace corvane {
namespace {

// The pointer aims at a static field, so the table can be constant while the value behind it
// changes.
struct StoredBool {
    OPTION_TYPE name;
    bool* option;
    bool fallback;
};

// The options kept as boolean texts, with their first-run values. BattleRepeatAuto is written but never read.
const StoredBool kLoadedBools[] = {
    {OPTION_TYPE::OPTION_STORYREVIEW, &GameOption::StoryReview, false},
    {OPTION_TYPE::OPTION_MISSIONCOMPLETE, &GameOption::MissionComplete, true},
    {OPTION_TYPE::OPTION_CUTINEFFECT, &GameOption::CutinEffect, true},
    {OPTION_TYPE::OPTION_WOUNDEFFECT, &GameOption::WoundEffect, true},
    {OPTION_TYPE::OPTION_NOTICEALRAM, &GameOption::NoticeAlram, true},
    {OPTION_TYPE::OPTION_EXPLORATIONALRAM, &GameOption::ExplorationAlram, true},
    {OPTION_TYPE::OPTION_RESTOREALRAM, &GameOption::RestoreAlram, false},
    {OPTION_TYPE::OPTION_RESEARCHALRAM, &GameOption::ResearchAlram, true},
    {OPTION_TYPE::OPTION_BATTLEAUTO, &GameOption::BattleAuto, false},
    {OPTION_TYPE::OPTION_BATTLECONFIRM, &GameOption::BattleConfirm, false},
    {OPTION_TYPE::OPTION_NOTICEAUTOOPEN, &GameOption::NoticeAutoOpen, true},
    {OPTION_TYPE::OPTION_SILHOUETTEMODE, &GameOption::SilhouetteMode, false},
    {OPTION_TYPE::OPTION_FORMATION_2DMODE, &GameOption::Formation2DMode, false},
    {OPTION_TYPE::OPTION_CORELINKVIEW, &GameOption::CoreLinkView, false},
    {OPTION_TYPE::OPTION_MAX_ENCHANT_PC_HIDE, &GameOption::MaxEnchantPcHide, true},
    {OPTION_TYPE::OPTION_EQUIPPEDHIDE, &GameOption::EquippedHide, false},
    {OPTION_TYPE::OPTION_MASTERWOUND, &GameOption::MasterWound, false},
    {OPTION_TYPE::OPTION_PRESET_RANDOM, &GameOption::PresetRandom, false},
};

struct StoredNumber {
    OPTION_TYPE name;
    int32_t* option;
    int32_t fallback;
};

const StoredNumber kIntegers[] = {
    {OPTION_TYPE::OPTION_BATTLESPEED, &GameOption::BattleSpeed, 1},
    {OPTION_TYPE::OPTION_TEXTSPEED, &GameOption::TextSpeed, 0},
    {OPTION_TYPE::OPTION_MASTER_VIEWTYPE, &GameOption::MasterViewType, 0},
    {OPTION_TYPE::OPTION_LOBBY_BG_TYPE, &GameOption::LobbyBgType, 0},
    {OPTION_TYPE::OPTION_TEXTURE_QUALITY, &GameOption::TextureQuality, 1},
};

// No fallback column: a volume that was not stored starts at 1, full loudness.
struct StoredVolume {
    OPTION_TYPE name;
    float* option;
};

const StoredVolume kVolumes[] = {
    {OPTION_TYPE::OPTION_BGM, &GameOption::BgmVolume},
    {OPTION_TYPE::OPTION_SFX, &GameOption::SfxVolume},
    {OPTION_TYPE::OPTION_VOICE, &GameOption::VoiceVolume},
};

struct StoredCounter {
    REDDOT_SAVETYPE name;
    int32_t* count;
};

const StoredCounter kCounters[] = {
    {REDDOT_SAVETYPE::REDDOT_SYSTEMMAILCOUNT, &GameOption::SystemMailCount},
    {REDDOT_SAVETYPE::REDDOT_NORMALMAILCOUNT, &GameOption::NormalMailCount},
    {REDDOT_SAVETYPE::REDDOT_FRIENDCOUNT, &GameOption::FriendCount},
};

// This key has no entry in OPTION_TYPE, so loading and saving must share this text; changing it
// would lose the stored day.
constexpr std::string_view kWeekDay = "WeekDay";

Preferences& Store() {
    return Preferences::Get();
}

}  // namespace

// Lowering the case first lets "TRUE" and "True" count alike. A text such as "1" matches neither
// word, so with a fallback of true it reads as true.
bool ReadStoredBool(std::string_view name, bool fallback) {
    const std::string text = ToLower(Store().GetText(name));
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

void WriteStoredBool(std::string_view name, bool value) {
    Store().SetText(name, value ? "True" : "False");
}

void GameOption::RefreshSetting() {
    for (const StoredNumber& stored : kIntegers) {
        *stored.option = Store().GetInt(EnumName(stored.name), stored.fallback);
    }
    // The indices choose from lists, so a stored number outside them is pulled to the nearest end:
    // with four battle speeds, 7 becomes 3 and -2 becomes 0.
    BattleSpeed = std::clamp(BattleSpeed, 0, kBattleSpeedCount - 1);
    TextSpeed = std::clamp(TextSpeed, 0, kTextSpeedCount - 1);
    TextureQuality = std::clamp(TextureQuality, kTextureQualityLowest, kTextureQualityHighest);
    for (const StoredBool& stored : kLoadedBools)
        *stored.option = ReadStoredBool(EnumName(stored.name), stored.fallback);
    // A stored 1.5 loads as 1 and a negative volume as 0.
    for (const StoredVolume& stored : kVolumes) {
        *stored.option = std::clamp(Store().GetReal(EnumName(stored.name), 1.0f), 0.0f, 1.0f);
    }
    for (const StoredCounter& stored : kCounters) *stored.count = Store().GetInt(EnumName(stored.name), 0);
    const int32_t weekDay = Store().GetInt(kWeekDay, static_cast<int32_t>(WEEKDAY::__MAX__));
    // The number is checked before the cast, so a stray value never becomes a WEEKDAY. The upper
    // bound is included because __MAX__ stands for no stored day and SaveSetting may have written
    // it.
    WeekDay = weekDay >= 0 && weekDay <= static_cast<int32_t>(WEEKDAY::__MAX__) ? static_cast<WEEKDAY>(weekDay)
                                                                                : WEEKDAY::__MAX__;
    // Runs after the clamp, so the hook receives a quality from 1 to 3. While the hook is null the
    // value is loaded but not applied.
    if (ApplyTextureQuality) ApplyTextureQuality(TextureQuality);
}

// Call it after RefreshSetting: the fields start at 0 and false, and saving them unloaded would
// overwrite the player's stored choices.
void GameOption::SaveSetting() {
    for (const StoredNumber& stored : kIntegers) Store().SetInt(EnumName(stored.name), *stored.option);
    for (const StoredBool& stored : kLoadedBools) WriteStoredBool(EnumName(stored.name), *stored.option);
    // Written by hand because a row in kLoadedBools would also make RefreshSetting restore it.
    WriteStoredBool(EnumName(OPTION_TYPE::OPTION_BATTLEREPEATAUTO), BattleRepeatAuto);
    for (const StoredVolume& stored : kVolumes) Store().SetReal(EnumName(stored.name), *stored.option);
    Store().SetInt(kWeekDay, static_cast<int32_t>(WeekDay));
    Store().Save();
}

// Leaves the options alone, so a changed counter can be kept without storing option fields that
// are still being edited.
void GameOption::SaveReddot() {
    for (const StoredCounter& stored : kCounters) Store().SetInt(EnumName(stored.name), *stored.count);
    Store().Save();
}

}  // namespace corvane
