// The player's options, held in memory for every screen to read and kept in the preference store between runs under
// the names of OPTION_TYPE (and "WeekDay"; the notice counters under REDDOT_SAVETYPE). A screen that changes an option
// sets it and calls SaveSetting at once.
#pragma once

#include <cstdint>

#include "client/app/singleton.h"
#include "client/tables/model/enums.h"
#include "platform/base/named_enum.h"

namespace corvane {

NAMED_ENUM(OPTION_TYPE, uint8_t, OPTION_BATTLESPEED, OPTION_TEXTSPEED, OPTION_STORYREVIEW, OPTION_MISSIONCOMPLETE,
           OPTION_CUTINEFFECT, OPTION_WOUNDEFFECT, OPTION_BGM, OPTION_SFX, OPTION_VOICE, OPTION_NOTICEALRAM,
           OPTION_EXPLORATIONALRAM, OPTION_RESTOREALRAM, OPTION_RESEARCHALRAM, OPTION_AUTH_DEVICE, OPTION_AUTH_GOOGLE,
           OPTION_AUTH_TYPE_LAST, OPTION_AUTH_GAMECENTER, OPTION_BATTLEAUTO, OPTION_BATTLECONFIRM,
           OPTION_NOTICEAUTOOPEN, OPTION_BATTLEREPEATAUTO, OPTION_SILHOUETTEMODE, OPTION_CORELINKVIEW,
           OPTION_MAX_ENCHANT_PC_HIDE, OPTION_EQUIPPEDHIDE, OPTION_MASTERWOUND, OPTION_MASTER_VIEWTYPE,
           OPTION_PRESET_RANDOM, OPTION_TEXTURE_QUALITY, OPTION_FORMATION_2DMODE, OPTION_LOBBY_BG_TYPE, OPTION_MAX);
NAMED_ENUM(REDDOT_SAVETYPE, uint8_t, REDDOT_SYSTEMMAILCOUNT, REDDOT_NORMALMAILCOUNT, REDDOT_FRIENDCOUNT, __MAX__);

class GameOption : public NativeSingleton<GameOption> {
public:
    // The battle speeds ("x0.5" to "x3") and text speeds that the indices choose from.
    static constexpr int kBattleSpeedCount = 4;
    static constexpr int kTextSpeedCount = 3;
    static constexpr int kTextureQualityLowest = 1;
    static constexpr int kTextureQualityHighest = 3;

    static inline int32_t BattleSpeed = 0;
    static inline int32_t TextSpeed = 0;
    static inline bool StoryReview = false;
    static inline bool MissionComplete = false;
    static inline bool CutinEffect = false;
    static inline bool WoundEffect = false;
    static inline float BgmVolume = 0;
    static inline float SfxVolume = 0;
    static inline float VoiceVolume = 0;
    static inline bool NoticeAlram = false;
    static inline bool ExplorationAlram = false;
    static inline bool RestoreAlram = false;
    static inline bool ResearchAlram = false;
    // Higher is coarser.
    static inline int32_t TextureQuality = 0;
    static inline bool BattleAuto = false;
    // Saved, but every run starts with it off.
    static inline bool BattleRepeatAuto = false;
    static inline bool BattleConfirm = false;
    static inline bool NoticeAutoOpen = false;
    static inline WEEKDAY WeekDay = WEEKDAY::ALWAYS;
    static inline int32_t SystemMailCount = 0;
    static inline int32_t NormalMailCount = 0;
    static inline int32_t FriendCount = 0;
    static inline bool SilhouetteMode = false;
    static inline bool Formation2DMode = false;
    static inline bool CoreLinkView = false;
    static inline bool MaxEnchantPcHide = false;
    static inline bool EquippedHide = false;
    // Never stored: set when the player comes back to the title, so that the waiting queue lets him through.
    static inline bool WaitingFast = false;
    static inline bool MasterWound = false;
    static inline int32_t MasterViewType = 0;
    static inline int32_t LobbyBgType = 0;
    static inline bool PresetRandom = false;

    // Loads every stored option; absent names, and texts that are no boolean, give the defaults, and the speed and
    // quality indices are kept within their choices. Applies the texture quality.
    static void RefreshSetting();
    // Writes every stored option, then the store's file.
    static void SaveSetting();
    static void SaveReddot();

    // Hands the texture quality to whatever draws the textures; the bundle layer sets it when it starts.
    static inline void (*ApplyTextureQuality)(int32_t quality) = nullptr;

private:
    friend class NativeSingleton<GameOption>;
    GameOption() = default;
};

// Reads a boolean stored as "True" or "False", in any case; anything else gives the fallback.
bool ReadStoredBool(std::string_view name, bool fallback);
void WriteStoredBool(std::string_view name, bool value);

}  // namespace corvane
