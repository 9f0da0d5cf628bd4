// What a gift does to a character, by the kind of item: shared by the gift preview, which shows it, and the server,
// which applies it, so that the preview never promises what the gift does not give.
#pragma once

#include <cstdint>
#include <string_view>

#include "client/character/model/preview_gift_info.h"
#include "client/tables/model/enums.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class GameTables;
struct Table_ItemConsumable;

enum class GiftType : int32_t { Skin = 0, CharExp = 1, SKillExp = 2, Favor = 3 };

// The kind follows the item's sub type; anything that is not a favour item, a tactic record or a training manual
// counts as a skin.
GiftType GiftTypeOf(const Table_ItemConsumable& item);

// The parameter of the first pair of the function row whose type matches, as a whole number; 0 without one.
int FunctionValue(const GameTables& tables, std::string_view functionKey, FUNCTION_TYPE type);

// What one item of the kind is worth: favour (before the character's ratio), experience or skill experience.
int GiftValuePerItem(const GameTables& tables, const Table_ItemConsumable& item, GiftType kind);

// The favour that `count` items bring, in hundredths: the character's ratio times the item's value times the
// count, truncated once.
int32_t GiftFavourGain(double ratio, int value, int count);

// The level and experience a character or a skill reaches with `addExp` more: each requirement passed is spent
// while the level is below the cap; experience equal to a requirement stays in its level.
PreviewGiftInfo PreviewByAddExp(const GameTables& tables, const PCInfo& character, int32_t addExp);
PreviewGiftInfo PreviewByAddSkillExp(const GameTables& tables, const SkillInfo& skill, int32_t addExp);

int CharacterLevelCap(const GameTables& tables);
int SkillLevelCap(const GameTables& tables);

// The character's lowest real skill (by level, then experience; empty slots left out), or null for none.
Shared<SkillInfo> LowestSkill(const PCInfo& character);

// The most items of one kind that a gift may hold: enough to fill what the character can still take, rounded up,
// and no more than the stock or MAX_GIFT_COUNT. 0 for a skin, for a character who can take no more, and for an
// item worth nothing.
int MaxGiftCount(const GameTables& tables, const PCInfo& character, const Table_ItemConsumable& item, int stock);

}  // namespace corvane
