// The limits, speeds and names that are built into the game rather than loaded with the tables.
#pragma once

#include <cstdint>

namespace corvane::Const {

// Battle
inline constexpr int ACTIVE_ROUND = 10;         // action points a creature needs to act
inline constexpr int MOVE_POINT = 2;            // action points that a move or a stand costs
inline constexpr float DELAY_SPOT_MOVE = 0.3f;  // seconds between two members setting off
inline constexpr int SPOT_MOVE_SPEED = 10;
inline constexpr int SPOT_MONSTERMOVE_SPEED = 50;
inline constexpr int SPOT_CAM_MOVE_SPEED = 10;
inline constexpr int SKILL_ATTACK_MOVE = 100;     // speed of a melee dash
inline constexpr int ROUND_ATTACK_COUNT_MAX = 2;  // actions one character may queue in a round
inline constexpr int ACTIONBUBBLE_MOVEX = 24;
inline constexpr float MapCameraControlOneTargetScreenEdgeBuffer = 6.0f;
inline constexpr int SKILLSLOTMAX = 5;
inline constexpr int MAX_SKILL_DISTANCE = 6;
inline constexpr int MIN_SKILL_DISTANCE = 0;

// Squads and the account
inline constexpr int MAX_SQUAD_LIST = 8;
inline constexpr int MAX_SQUAD_ENTER_UNIT_COUNT = 5;
inline constexpr int MAX_ANDROID_COUNT = 60;
inline constexpr int MAX_EXPLORATION_COUNT = 4;
inline constexpr int FRIEND_MAX = 50;

// Characters
inline constexpr int CHARACTER_B_RANK = 2;
inline constexpr int CHARACTER_A_RANK = 3;
inline constexpr int CHARACTER_S_RANK = 4;
inline constexpr int CHARACTER_SS_RANK = 5;
inline constexpr int MAX_FAVOR_POINT = 10000;
inline constexpr int MAX_FAVOR_VIEW_POINT = 100;  // favour is shown in hundreds
inline constexpr int MAX_PC_ENCHANT_ATK = 1200;
inline constexpr int MAX_PC_ENCHANT_DEF = 400;
inline constexpr int MAX_PC_ENCHANT_HP = 2800;
inline constexpr int MAX_PC_ENCHANT_HITRATE = 300;
inline constexpr int MAX_PC_ENCHANT_EVADERATE = 100;
inline constexpr int MAX_PC_ENCHANT_CRIRATE = 100;
inline constexpr float SAME_CHARACTER_CORE_VALUE = 0.2f;
inline constexpr int MAX_CORE_SLOT = 5;
inline constexpr int MAX_TOTAL_CORE_VALUE = 500;  // a full core link

// The workbench. Amounts are of each resource; a _CLIENT limit bounds a selection, the other one request.
inline constexpr int MAKING_SLOT = 8;
inline constexpr uint16_t MIN_EQUIPMAKER = 10;
inline constexpr uint16_t MIN_UNITMAKER = 90;
inline constexpr uint16_t MAX_MAKING_RESOURCE = 990;
inline constexpr uint16_t MAX_SPECIAL_MAKING_RESOURCE = 9900;
inline constexpr uint8_t MAX_PC_DISASSEMBLE = 17;
inline constexpr uint8_t MAX_PC_DISASSEMBLE_CLIENT = 255;
inline constexpr uint8_t MAX_ITEM_DISASSEMBLE = 17;
inline constexpr uint8_t MAX_ITEM_DISASSEMBLE_CLIENT = 255;
inline constexpr uint8_t MAX_ITEM_ENCHANT_MAT_COUNT = 17;
inline constexpr uint8_t MAX_ITEM_ENCHANT_MAT_COUNT_CLIENT = 255;
inline constexpr uint8_t MAX_ITEM_ENCHANT_LEVEL = 10;
inline constexpr uint8_t MAX_GIFT_COUNT = 20;
inline constexpr uint8_t MAX_EXSHOP_MAT_COUNT = 20;

// Sprites of resources and rewards
inline constexpr char METAL_RESOURCE_NAME[] = "UI_Icon_Currency_Metal";
inline constexpr char POWER_RESOURCE_NAME[] = "UI_Icon_Currency_Power";
inline constexpr char NUTRIENT_RESOURCE_NAME[] = "UI_Icon_Currency_Nutrient";
inline constexpr char ACCOUNT_EXP_IMG_NAME[] = "icon_expchip";
inline constexpr char TIME_RESOURCE_NAME[] = "Rapid_Completion";
inline constexpr char CASH_REWARD_ICON_NAME[] = "UI_Icon_Cash_T1";
inline constexpr char CASH_REWARD_ICON_NAME_WORLD[] = "UI_Icon_Item_World_Cash";
inline constexpr char MODULE_RESOURCE_NAME[] = "Normal_Module";
inline constexpr char TICKET_RESOURCE_NAME[] = "Making_Ticket";

// Reward lists
inline constexpr char METAL_REWARD_NAME[] = "부품";
inline constexpr char NUTRIENT_REWARD_NAME[] = "영양";
inline constexpr char POWER_REWARD_NAME[] = "전력";
inline constexpr char CASH_REWARD_NAME[] = "캐시";
inline constexpr char ACCOUNT_EXP_REWARD_NAME[] = "사령관 경험치";
inline constexpr int STAGE_REWARD_COUNT = 6;
inline constexpr char BUYSTOREOPEN_STRING[] = "";

// The characters that the tutorial's squad step moves
inline constexpr char KEY_TUTORIAL_LEADER[] = "Char_TU_Leader_N";
inline constexpr char KEY_TUTORIAL_WINGMATE[] = "Char_TU_Wingmate_N";
inline constexpr char KEY_TUTORIAL_GUEST[] = "Char_TU_Guest_N";

// Screens
inline constexpr float FADE_TIME = 0.06f;  // seconds

}  // namespace corvane::Const
