// The rows of skills, their levels and their areas.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"

namespace corvane {

struct TargetGridData;

// A slot of a squad's 3 by 3 grid.
struct GridSlot {
    int Row = 0;     // 0 to 2
    int Column = 0;  // 0 to 2
    bool operator==(const GridSlot&) const = default;
};

// A skill. In its descriptions {0} is the damage, and "0" is no text.
struct Table_Skill {
    std::string Key;
    std::string SkillName;
    int32_t IsDefaultSkill = 0;
    int32_t MaxSkillLevel = 0;
    int32_t TargetType = 0;      // TARGET_TYPE
    int32_t TargetSubType = 0;   // TARGET_SUB_TYPE
    int32_t SkillLevelType = 0;  // SKILL_LEVEL_TYPE
    int32_t SkillType = 0;       // SKILL_TYPE
    int32_t SkillSubType = 0;
    int32_t SkillSlotType = 0;  // SKILL_SLOT_TYPE
    std::string SkillIconIDGrid;
    std::string SkillIconIDCircle;
    int32_t SkillActionRange = 0;  // SKILL_ACTIONRANGE
    std::string SkillDescription;
    int32_t AcquireSkillExp = 0;
    double SkillExpRatio = 0;
    int32_t MultiAttackType = 0;  // Multi_Attack_Type
    int32_t IsDelaySkill = 0;
    int32_t DelaySkillType = 0;
    std::string DelaySkillKeyString;
    int32_t DelaySkillRound = 0;
    std::string SkillDescriptionSimple;
    std::string IconChange_Wait;  // other than "0" marks the standby skill
    std::string SimpleDescChange_Wait;
    std::string DescChange_Wait;  // likewise
    std::string Matching_Skill_FormChange;
    FIELDS(Key, SkillName, IsDefaultSkill, MaxSkillLevel, TargetType, TargetSubType, SkillLevelType, SkillType,
           SkillSubType, SkillSlotType, SkillIconIDGrid, SkillIconIDCircle, SkillActionRange, SkillDescription,
           AcquireSkillExp, SkillExpRatio, MultiAttackType, IsDelaySkill, DelaySkillType, DelaySkillKeyString,
           DelaySkillRound, SkillDescriptionSimple, IconChange_Wait, SimpleDescChange_Wait, DescChange_Wait,
           Matching_Skill_FormChange)
};

// A skill at one level.
struct Table_SkillLevel {
    std::string Key;
    std::string SkillIndex;
    int32_t SkillLevel = 0;
    int32_t NeedActionPoint = 0;
    int32_t TurnDelay = 0;
    std::string SkillAttackRate;
    std::vector<std::string> BuffEffectIndex;
    int32_t BuffEffectLV = 0;
    int32_t BuffEffectUseAvailable = 0;
    std::string BuffEffectRate;
    std::string GridIndex;
    std::string GridRate;
    int32_t Distance = 0;            // reach in columns
    int32_t MagicSkillAttrType = 0;  // SKILL_ATTR
    int32_t IsSummonSkill = 0;
    std::string SummonKeyString;
    int32_t SummonLevel = 0;
    int32_t Is_Massive_Summon = 0;
    double Accuracy = 0;  // added to the hit rate
    int32_t GuardPierce = 0;
    std::string Use_BuffStack;
    int32_t Stack_Consume = 0;
    FIELDS(Key, SkillIndex, SkillLevel, NeedActionPoint, TurnDelay, SkillAttackRate, BuffEffectIndex, BuffEffectLV,
           BuffEffectUseAvailable, BuffEffectRate, GridIndex, GridRate, Distance, MagicSkillAttrType, IsSummonSkill,
           SummonKeyString, SummonLevel, Is_Massive_Summon, Accuracy, GuardPierce, Use_BuffStack, Stack_Consume)
};

// One slot of a skill group.
struct SkillSlot {
    std::string_view SkillIndex;  // empty or "0" for an empty slot
    int32_t ActiveType = 0;       // SKILL_ACTIVE_TYPE
    int32_t ActiveValue = 0;      // the grade that opens it
    int32_t DefaultLevel = 0;
};

// The skills of a character or monster.
struct Table_SkillGroup {
    std::string Key;
    std::string SkillGroupDesc;
    std::string SkillIndex1;
    int32_t SkillActiveType1 = 0;
    int32_t SkillActiveValue1 = 0;
    int32_t SkillDefaultLevel1 = 0;
    std::string SkillIndex2;
    int32_t SkillActiveType2 = 0;
    int32_t SkillActiveValue2 = 0;
    int32_t SkillDefaultLevel2 = 0;
    std::string SkillIndex3;
    int32_t SkillActiveType3 = 0;
    int32_t SkillActiveValue3 = 0;
    int32_t SkillDefaultLevel3 = 0;
    std::string SkillIndex4;
    int32_t SkillActiveType4 = 0;
    int32_t SkillActiveValue4 = 0;
    int32_t SkillDefaultLevel4 = 0;
    std::string SkillIndex5;
    int32_t SkillActiveType5 = 0;
    int32_t SkillActiveValue5 = 0;
    int32_t SkillDefaultLevel5 = 0;
    std::string SkillIndex6;
    int32_t SkillActiveType6 = 0;
    int32_t SkillActiveValue6 = 0;
    int32_t SkillDefaultLevel6 = 0;
    std::string SkillIndex7;
    int32_t SkillActiveType7 = 0;
    int32_t SkillActiveValue7 = 0;
    int32_t SkillDefaultLevel7 = 0;
    std::string SkillIndex8;
    int32_t SkillActiveType8 = 0;
    int32_t SkillActiveValue8 = 0;
    int32_t SkillDefaultLevel8 = 0;
    std::string SkillIndex9;
    int32_t SkillActiveType9 = 0;
    int32_t SkillActiveValue9 = 0;
    int32_t SkillDefaultLevel9 = 0;
    std::string SkillIndex10;
    int32_t SkillActiveType10 = 0;
    int32_t SkillActiveValue10 = 0;
    int32_t SkillDefaultLevel10 = 0;
    FIELDS(Key, SkillGroupDesc, SkillIndex1, SkillActiveType1, SkillActiveValue1, SkillDefaultLevel1, SkillIndex2,
           SkillActiveType2, SkillActiveValue2, SkillDefaultLevel2, SkillIndex3, SkillActiveType3, SkillActiveValue3,
           SkillDefaultLevel3, SkillIndex4, SkillActiveType4, SkillActiveValue4, SkillDefaultLevel4, SkillIndex5,
           SkillActiveType5, SkillActiveValue5, SkillDefaultLevel5, SkillIndex6, SkillActiveType6, SkillActiveValue6,
           SkillDefaultLevel6, SkillIndex7, SkillActiveType7, SkillActiveValue7, SkillDefaultLevel7, SkillIndex8,
           SkillActiveType8, SkillActiveValue8, SkillDefaultLevel8, SkillIndex9, SkillActiveType9, SkillActiveValue9,
           SkillDefaultLevel9, SkillIndex10, SkillActiveType10, SkillActiveValue10, SkillDefaultLevel10)

    std::array<SkillSlot, 10> Slots() const;
};

// The skill experience that fills the level that is the key.
struct Table_SkillLevelExp {
    std::string Key;
    int32_t RequireSkillExp = 0;
    FIELDS(Key, RequireSkillExp)
};

// The 3 by 3 area of a skill. A cell is its share of the damage, or "0" when it is left out.
struct Table_Grid {
    std::string Key;
    std::string GridName;
    int32_t UsePoint = 0;  // 1: laid on a chosen target
    std::string Pos1;
    std::string Pos2;
    std::string Pos3;
    std::string Pos4;
    std::string Pos5;
    std::string Pos6;
    std::string Pos7;
    std::string Pos8;
    std::string Pos9;
    int32_t StandardPoint = 0;  // the cell on the target, counted from 0
    FIELDS(Key, GridName, UsePoint, Pos1, Pos2, Pos3, Pos4, Pos5, Pos6, Pos7, Pos8, Pos9, StandardPoint)

    std::array<std::string_view, 9> Cells() const;
    // The slot that an area cell covers when the area is laid on the target's slot; none when it falls off the grid.
    std::optional<GridSlot> CoveredSlot(const TargetGridData& cell, GridSlot target) const;
};

// One cell of an area.
struct TargetGridData {
    int32_t pos = 0;     // 1 to 9
    double persent = 0;  // its share of the damage
};

}  // namespace corvane
