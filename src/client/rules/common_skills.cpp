/*
 * Works out the numbers shown for skills and buffs, and puts them into their table texts. Skill
 * damage for characters and monsters meets in SkillDamage, and GetSkillDescText writes the result
 * into the description. Characters add their link and full link bonuses to the skill's rate, while
 * monsters use the rate alone. Buff texts come by two routes: BuffDescText for one described
 * effect, and ShownEffect for a whole buff row. The skill level lookups and the preview of added
 * skill experience stand beside these.
 */
#include <cmath>

#include "client/battle/creatures/creature.h"
#include "client/character/model/gift_rules.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_play_messages.h"
#include "client/rules/common.h"
#include "client/rules/model/table_numbers.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace corvane {
namespace {

// The effect's value at the level, in hundredths for the ratio kinds; none when both its numbers are 0.
std::optional<float> EffectValue(int skillLevel, int type, std::string_view value, std::string_view levelValue) {
    const float v = TableReal(value);
    const float perLevel = TableReal(levelValue);
    if (v == 0.0f && perLevel == 0.0f) return std::nullopt;
    // Level 1 has the plain value and each further level adds one step: 0.1 with 0.02 per level
    // gives 0.14 at level 3, and a RATIO kind turns that into 14.
    float result = v + static_cast<float>(skillLevel - 1) * perLevel;
    if (Contains(EnumName(static_cast<BUFFEFFECT_TYPE>(type)), "RATIO")) result *= 100.0f;
    return result;
}

// The second effect hides the first.
std::optional<float> ShownEffect(int skillLevel, const Table_BuffEffect& buff) {
    // A name of "0" marks a buff with nothing to show, so its effects are not read at all.
    if (buff.Name == "0") return std::nullopt;
    const std::optional<float> second =
        EffectValue(skillLevel, buff.BuffEffectType2, buff.BuffEffectValue2, buff.BuffEffectLevelValue2);
    if (second) return second;
    return EffectValue(skillLevel, buff.BuffEffectType1, buff.BuffEffectValue1, buff.BuffEffectLevelValue1);
}

}  // namespace

// Damage is cut down to a whole number: an attack of 101 at a ratio of 1.5 gives 151, not 151.5.
float Common::SkillDamage(float attack, float ratio) {
    return std::floor(attack * ratio);
}

// A description of "0" means there is none, and this is tested on the full text even when the
// simple one is wanted. The figure is wrapped in colour marks before it goes into the text.
std::string Common::GetSkillDescText(const Table_Skill& skill, float damage, bool simple) {
    if (skill.SkillDescription == "0") return {};
    const std::string figure = COLOR_VALUE + std::to_string(static_cast<int64_t>(damage)) + COLOR_END;
    return Format(simple ? skill.SkillDescriptionSimple : skill.SkillDescription, figure);
}

float Common::GetPlayerSkillDamage(const Table_SkillLevel& level, float attack, const PCInfo& character,
                                   std::string_view fullLinkKey) {
    const float fullLink = GetFullLinkBonusValue(fullLinkKey, CORE_LINK_BONUS::STAGE_SKILLRATIO_UP);
    const float link = GetLinkBonusValue(&character, CORE_LINK_BONUS::STAGE_SKILLRATIO_UP);
    return SkillDamage(attack, fullLink + link + TableReal(level.SkillAttackRate));
}

std::string Common::GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level, const AttrGrid& grid,
                                 std::string_view fullLinkKey, const ClientPcInfo& character) {
    const float attack = TableReal(DataManager::GetAttrPcAttack(grid));
    return GetSkillDescText(skill, GetPlayerSkillDamage(level, attack, character, fullLinkKey));
}

std::string Common::GetSkillDescSimple(const Table_Skill& skill, const Table_SkillLevel& level, const AttrGrid& grid,
                                       std::string_view fullLinkKey, const ClientPcInfo& character) {
    const float attack = TableReal(DataManager::GetAttrPcAttack(grid));
    return GetSkillDescText(skill, GetPlayerSkillDamage(level, attack, character, fullLinkKey), true);
}

// The character must be one the player owns, since the lookup is used untested. With nextPromotion
// the attack comes from the grid for the next promotion, while the link bonus is still asked for
// the character as it is now.
float Common::GetSkillDescDamage(const Table_SkillLevel& level, uint64_t pcId, bool nextPromotion,
                                 std::string_view fullLinkKey) {
    const ClientPcInfo& character = *Store().GetMyPCClient(pcId);
    const AttrGrid& grid = nextPromotion ? character.attrValueNextPromotion : character.attrValue;
    return GetPlayerSkillDamage(level, TableReal(DataManager::GetAttrPcAttack(grid)), character, fullLinkKey);
}

int Common::GetItemSkillDistance(const ClientPcInfo& character) {
    int distance = 0;
    for (const Shared<Table_BuffEffect_Client::BuffDesc>& desc :
         character.GetItemBuffDesc(BUFFEFFECT_TYPE::STAT_RANGE_VALUE)) {
        // A value that does not parse as a whole number adds 0 instead of stopping the sum.
        distance += TryParse<int>(desc->BuffEffectValue).value_or(0);
    }
    return distance;
}

// The attack is worked out in a fresh grid from the monster's start grade and the given level, so
// no live monster is needed.
float Common::GetMonsterSkillDamage(const Table_SkillLevel& level, const Table_MonsterAbility& ability,
                                    const Table_Monster& monster, int monsterLevel) {
    AttrGrid grid{};
    AttrHandler::Instance().UpdateAttrMonster(grid, ability, monster.StartGrade, monsterLevel);
    return SkillDamage(Cell(grid, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), TableReal(level.SkillAttackRate));
}

std::string Common::GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level,
                                 const Table_MonsterAbility& ability, const Table_Monster& monster,
                                 const MonsterEnterInfo& entry) {
    return GetSkillDescText(skill, GetMonsterSkillDamage(level, ability, monster, entry.Level));
}

std::string Common::GetSkillDesc(const Table_Skill& skill, const Table_SkillLevel& level, const Enemy& monster) {
    return GetSkillDesc(skill, level, *monster.TableMonsterAblity(), *monster.TableMonster(),
                        *monster.NetMonsterInfo());
}

// Each bonus is truncated by itself, so 0.6 and 0.6 add nothing, while 1.9 and 0.9 add 1. A table
// distance of 0 takes no bonus, but it still goes through the clamp like the others.
int Common::SkillDistance(const Table_SkillLevel& level, float linkBonus, float fullLinkBonus) {
    int distance = level.Distance;
    if (distance != 0) distance += TruncateToInt(linkBonus) + TruncateToInt(fullLinkBonus);
    return std::clamp(distance, Const::MIN_SKILL_DISTANCE, Const::MAX_SKILL_DISTANCE);
}

int Common::GetSkillDistance(const Table_SkillLevel& level, const PCInfo& character, std::string_view fullLinkKey) {
    const std::string_view key =
        fullLinkKey.empty() ? std::string_view(character.CoreLinkBonus_KeyString) : fullLinkKey;
    return SkillDistance(level, GetLinkBonusValue(&character, CORE_LINK_BONUS::STAGE_RANGE_UP),
                         GetFullLinkBonusValue(key, CORE_LINK_BONUS::STAGE_RANGE_UP));
}

// Both bonuses count as whole extra levels and are truncated separately before they are added.
std::string Common::GetBuffDesc(const PCInfo& character, const Table_SkillLevel& level,
                                const Table_BuffEffect_Client::BuffDesc& desc, std::string_view fullLinkKey) {
    const std::string_view key =
        fullLinkKey.empty() ? std::string_view(character.CoreLinkBonus_KeyString) : fullLinkKey;
    const int bonusLevels = TruncateToInt(GetFullLinkBonusValue(key, CORE_LINK_BONUS::STAGE_BUFFLEVEL_UP)) +
                            TruncateToInt(GetLinkBonusValue(&character, CORE_LINK_BONUS::STAGE_BUFFLEVEL_UP));
    return BuffDescText(desc, level.SkillLevel, bonusLevels);
}

std::string Common::BuffDescText(const Table_BuffEffect_Client::BuffDesc& desc, int skillLevel, int bonusLevels) {
    // The base value belongs to level 1, hence the minus one. Skill level 3 with 2 bonus levels
    // makes 4 steps: 0.1 + 0.05 * 4 = 0.3, shown as 30 for a percent output.
    const int level = bonusLevels + skillLevel - 1;
    float x = TableReal(desc.BuffEffectValue) + TableReal(desc.BuffEffectLevelValue) * static_cast<float>(level);
    if (desc.BuffEffectType1_DescOutput == NUM_OUTPUTTYPE::PERCENT) x *= 100.0f;
    return Format(desc.BuffEffectType_Desc, Demical2Point(x));
}

// Gives an empty text where GetSkillBuffEffectValue gives 0, so both treat a buff without a shown
// effect as nothing.
std::string Common::GetSkillBuffEffectString(int skillLevel, const Table_BuffEffect& buff) {
    const std::optional<float> value = ShownEffect(skillLevel, buff);
    return value ? Format(buff.Name, *value) : std::string();
}

float Common::GetSkillBuffEffectValue(int skillLevel, const Table_BuffEffect& buff) {
    return ShownEffect(skillLevel, buff).value_or(0.0f);
}

// A key outside the group gives 0, unlike GetSkillLevel, which falls back to 1.
int Common::GetSkillGroupLevel(const Table_SkillGroup& group, std::string_view skillKey) {
    for (const SkillSlot& slot : group.Slots()) {
        if (slot.SkillIndex == skillKey) return slot.DefaultLevel;
    }
    return 0;
}

// Without a character, or for a skill it does not have, the level is 1, so the result can go
// straight into the level formulas above.
int Common::GetSkillLevel(const PCInfo* character, std::string_view skillKey) {
    if (!character) return 1;
    for (const Shared<SkillInfo>& skill : character->HaveSkillList) {
        if (skill->SkillKeyString == skillKey) return skill->SkillLevel;
    }
    return 1;
}

PreviewGiftInfo Common::GetPreviewInfoByAddSkillExp(const SkillInfo& skill, int32_t addExp) {
    return PreviewByAddSkillExp(Tables(), skill, addExp);
}

// Only the ApplyBuffInfo part of the record is overwritten; what S2C_APPLY_BUFF adds to it keeps
// its value.
void Common::ApplyBuffCopy(S2C_APPLY_BUFF& record, const ApplyBuffInfo& entry) {
    static_cast<ApplyBuffInfo&>(record) = entry;
}

void Common::RemoveBuffCopy(S2C_REMOVE_BUFF& record, const RemoveBuffInfo& entry) {
    static_cast<RemoveBuffInfo&>(record) = entry;
}

}  // namespace corvane
