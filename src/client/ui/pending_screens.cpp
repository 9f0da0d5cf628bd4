#include "client/ui/pending_screens.h"

#include <algorithm>
#include <array>

namespace corvane::PendingScreens {
namespace {

constexpr std::array<std::string_view, 23> kPending{
    "Scene_Lodging",
    "Scene_Formation2",
    "Scene_WorkBench",
    "Panel_ResearchLab",
    "Panel_Event",
    "Panel_Profile",
    "Panel_Friend",
    "Panel_Mail",
    "Panel_Quest",
    "Panel_Shop",
    "Panel_ExShop",
    "Panel_Coupon",
    "Panel_Notice",
    "Panel_PresetSetting",
    "Panel_CharacterBook",
    "Panel_PcWarehouse",
    "Panel_ItemInventory",
    "Panel_MaterialWarehouse",
    "Panel_Attendance",
    "Panel_Ranking",
    "Panel_NickName",
    "Panel_PresetInven",
    "Panel_GameNotice",
};

}  // namespace

bool IsPending(std::string_view name) {
    return std::ranges::find(kPending, name) != kPending.end();
}

}  // namespace corvane::PendingScreens
