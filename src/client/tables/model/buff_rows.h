// The rows of buffs and debuffs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/model/enums.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// One of a buff's five effects.
struct BuffEffectSlot {
    // A slot brings together what the row spreads over numbered columns, such as BuffEffectType2,
    // BuffEffectRate2 and BuffIcon2 for the second effect, so that code can loop over effects.
    int32_t Type = 0;  // BUFFEFFECT_TYPE
    // The texts in a slot are views and own nothing: the strings they look at must outlive the
    // slot, so do not keep slots after their row is gone or changed.
    std::string_view Rate;
    std::string_view Value;       // at level 1
    // A Value of 10 with a LevelValue of 2 comes to 14 at level 3: the 10 of level 1 and two gains
    // of 2.
    std::string_view LevelValue;  // gained per level
    int32_t OverlapType = 0;      // BUFF_OVERLAP_TYPE
    int32_t LeftCount = 0;
    std::string_view Icon;
    std::string_view Desc;   // {0} is the value; "0" for none
    int32_t DescOutput = 0;  // NUM_OUTPUTTYPE
};

// A buff. It lands only on creatures whose body, class and role are each in the matching list.
struct Table_BuffEffect {
    std::string Key;
    std::string Name;
    int32_t BuffEffectTargetType = 0;  // TARGET_TYPE
    // The three lists must all agree. With bodies 1 and 2, class 3 and role 4 listed, a creature
    // of body 2, class 3 and role 5 is turned away by its role alone.
    std::vector<int32_t> ApplyActorBodyType;
    std::vector<int32_t> ApplyActorClassType;
    std::vector<int32_t> ApplyActorRoleType;
    // Columns of this kind hold the plain number, with its enum named beside it. The compiler does
    // not check that the number is one of the enumerators.
    int32_t BuffUseType = 0;            // BUFF_USE_TYPE
    int32_t BuffAttrType = 0;           // BUFF_ATTR_TYPE
    int32_t BuffEffectTriggerType = 0;  // BUFFEFFECT_TRIGGER_TYPE
    std::string BuffEffectTriggerValue;
    int32_t BuffEffectEraseType = 0;  // BUFFEFFECT_ERASE_TYPE
    int32_t BuffEffectEraseTriggerType = 0;
    std::string BuffEffectEraseTriggerValue;
    // The columns of one effect stand in three places: six here, its icon among BuffIcon1 to
    // BuffIcon5, and its description pair further down. Another effect would need all of these,
    // their names in FIELDS, and wider arrays in Effects and _entries.
    int32_t BuffEffectType1 = 0;
    std::string BuffEffectRate1;
    std::string BuffEffectValue1;
    std::string BuffEffectLevelValue1;
    int32_t BuffEffectOverlapType1 = 0;
    int32_t BuffEffectLeftCount1 = 0;
    int32_t BuffEffectType2 = 0;
    std::string BuffEffectRate2;
    std::string BuffEffectValue2;
    std::string BuffEffectLevelValue2;
    int32_t BuffEffectOverlapType2 = 0;
    int32_t BuffEffectLeftCount2 = 0;
    int32_t BuffEffectType3 = 0;
    std::string BuffEffectRate3;
    std::string BuffEffectValue3;
    std::string BuffEffectLevelValue3;
    int32_t BuffEffectOverlapType3 = 0;
    int32_t BuffEffectLeftCount3 = 0;
    int32_t BuffEffectType4 = 0;
    std::string BuffEffectRate4;
    std::string BuffEffectValue4;
    std::string BuffEffectLevelValue4;
    int32_t BuffEffectOverlapType4 = 0;
    int32_t BuffEffectLeftCount4 = 0;
    int32_t BuffEffectType5 = 0;
    std::string BuffEffectRate5;
    std::string BuffEffectValue5;
    std::string BuffEffectLevelValue5;
    int32_t BuffEffectOverlapType5 = 0;
    int32_t BuffEffectLeftCount5 = 0;
    std::string BuffIcon1;
    std::string BuffIcon2;
    int32_t BuffAnnounceType = 0;  // Buff_Announce_Type
    // Each description goes with the output type after it, which tells how the value in its {0} is
    // written, so the two have to be changed together.
    std::string BuffEffectType1_Desc;
    int32_t BuffEffectType1_DescOutput = 0;
    std::string BuffEffectType2_Desc;
    int32_t BuffEffectType2_DescOutput = 0;
    std::string BuffEffectType3_Desc;
    int32_t BuffEffectType3_DescOutput = 0;
    std::string BuffEffectType4_Desc;
    int32_t BuffEffectType4_DescOutput = 0;
    std::string BuffEffectType5_Desc;
    int32_t BuffEffectType5_DescOutput = 0;
    // The last three icons stand apart from the first two, both here and in FIELDS, so take care
    // not to treat the five as neighbours.
    std::string BuffIcon3;
    std::string BuffIcon4;
    std::string BuffIcon5;
    int32_t SkillCallDelay = 0;
    int32_t BuffEffectTriggerApplyCondition = 0;
    std::vector<std::string> BuffEffectTriggerApplyConditionValue;
    std::vector<std::string> BuffEffectTriggerValue_Sub;
    int32_t BuffEffectTriggerBuffAttrType = 0;
    int32_t BuffEffectOverlapMax = 0;
    // Names the columns in the order they are declared. A new column has to be added here as well,
    // since the compiler does not notice one that is left out.
    FIELDS(Key, Name, BuffEffectTargetType, ApplyActorBodyType, ApplyActorClassType, ApplyActorRoleType, BuffUseType,
           BuffAttrType, BuffEffectTriggerType, BuffEffectTriggerValue, BuffEffectEraseType, BuffEffectEraseTriggerType,
           BuffEffectEraseTriggerValue, BuffEffectType1, BuffEffectRate1, BuffEffectValue1, BuffEffectLevelValue1,
           BuffEffectOverlapType1, BuffEffectLeftCount1, BuffEffectType2, BuffEffectRate2, BuffEffectValue2,
           BuffEffectLevelValue2, BuffEffectOverlapType2, BuffEffectLeftCount2, BuffEffectType3, BuffEffectRate3,
           BuffEffectValue3, BuffEffectLevelValue3, BuffEffectOverlapType3, BuffEffectLeftCount3, BuffEffectType4,
           BuffEffectRate4, BuffEffectValue4, BuffEffectLevelValue4, BuffEffectOverlapType4, BuffEffectLeftCount4,
           BuffEffectType5, BuffEffectRate5, BuffEffectValue5, BuffEffectLevelValue5, BuffEffectOverlapType5,
           BuffEffectLeftCount5, BuffIcon1, BuffIcon2, BuffAnnounceType, BuffEffectType1_Desc,
           BuffEffectType1_DescOutput, BuffEffectType2_Desc, BuffEffectType2_DescOutput, BuffEffectType3_Desc,
           BuffEffectType3_DescOutput, BuffEffectType4_Desc, BuffEffectType4_DescOutput, BuffEffectType5_Desc,
           BuffEffectType5_DescOutput, BuffIcon3, BuffIcon4, BuffIcon5, SkillCallDelay, BuffEffectTriggerApplyCondition,
           BuffEffectTriggerApplyConditionValue, BuffEffectTriggerValue_Sub, BuffEffectTriggerBuffAttrType,
           BuffEffectOverlapMax)

    std::array<BuffEffectSlot, 5> Effects() const;
    // Whether a creature of this body, class and role may carry the buff.
    bool LandsOn(int32_t body, int32_t actorClass, int32_t role) const;
};

// A buff as the client reads it: with an entry for each effect that has a description.
struct Table_BuffEffect_Client : Table_BuffEffect {
    // Unlike a slot, an entry owns its texts, so it can be held without the row. It carries no
    // rate and no overlap type; those are read from the row.
    struct BuffDesc {
        std::string BuffEffectValue;
        std::string BuffEffectLevelValue;
        std::string BuffIcon;
        std::string BuffEffectType_Desc;
        int32_t BuffEffectLeftCount = 0;
        int32_t BuffEffectType = 0;
        // The 1 in the name does not tie it to the first effect: every entry has this field, for
        // whichever effect it describes.
        NUM_OUTPUTTYPE BuffEffectType1_DescOutput = NUM_OUTPUTTYPE::INTEGER;
    };

    // Makes the entries from the row's own columns, once.
    void InitBuffDesc();
    // The entry of effect 1 to 5, or none.
    Shared<BuffDesc> GetBuffDesc(uint8_t sortIndex) const;
    // Searches by what the effect does, not by its number from 1 to 5.
    Shared<BuffDesc> GetBuff(BUFFEFFECT_TYPE type) const;
    Records<BuffDesc> GetListBuffDesc() const;

private:
    // The places start empty, so InitBuffDesc has to run before the getters can find an entry.
    // Effects without a description get none, so fewer than five may be filled. FIELDS does not
    // name this array because it is derived from the columns.
    std::array<Shared<BuffDesc>, 5> _entries;
};

}  // namespace corvane
