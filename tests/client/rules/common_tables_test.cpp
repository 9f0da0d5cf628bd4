/*
 * Checks the answers that Common works out from the game tables and the account: core values,
 * costs, skill and equipment texts, experience previews, squads and stage lists. A test first puts
 * rows into the fixture's tables, or gives the account characters and squads through Own, Squad
 * and Reply, and then compares Common's exact number or text. Two tests also depend on the app
 * state; they create the GameManager themselves and destroy it before they end.
 */
#include <gtest/gtest.h>

#include "client/app/game_manager.h"
#include "client/net/model/battle_play_messages.h"
#include "client/net/model/battle_records.h"
#include "client/rules/account_fixture.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/stage_rows.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

using testing_rules::CoreSlot;

// Adds the rows that several tests share to the account fixture. The helpers write into the
// fixture's tables, so they must run before the call that reads those rows.
class CommonTablesTest : public testing_rules::AccountFixture {
protected:
    void AddGlobal(GLOBAL_VALUE_TYPE type, double value) {
        auto row = MakeShared<Table_GlobalValue>();
        row->Key = std::string(EnumName(type));
        row->Type = ToNumber(type);
        row->Value = value;
        fixture.rows._Table_GlobalValue.Add(row);
    }

    // Five owned cores worth 100 + 100 + 75 + 45 + 25 = 345.
    void FitFiveCores() {
        const Shared<Table_PC> scout =
            testing_rules::Character("CharAxScout", 3, ROLE_TYPE::NUKER, ACTOR_CLASS::TROOPER);
        fixture.rows._Table_PC.Add(scout);
        // The scout gets copies of the ability row and of the Ranger's slot layout, because
        // setting Key on the originals would rename them. The layout lookup is dereferenced at
        // once, so the Ranger's layout must already be in the tables.
        auto ability = MakeShared<Table_PCAbility>(*fixture.ability);
        ability->Key = scout->Key;
        fixture.rows._Table_PCAbility.Add(ability);
        auto layout = MakeShared<Table_EquipSlot>(*fixture.rows._Table_EquipSlot.Find(testing_rules::kRanger));
        layout->Key = scout->Key;
        fixture.rows._Table_EquipSlot.Add(layout);
        const char* keys[] = {testing_rules::kRanger, testing_rules::kRelay, testing_rules::kWarden, "CharAxScout",
                              testing_rules::kBulwark};
        // Cores sit at the even positions 0 to 8 and carry the ids 11 to 15. Each id must name an
        // owned character: without Own, the core would show the notice for a missing character
        // instead of its value.
        for (uint8_t i = 0; i < 5; ++i) {
            Own(11 + i, keys[i]);
            ranger.PCEquipSlotList.push_back(CoreSlot(2 * i, keys[i], 11 + i));
        }
    }

    // Builds a buff with one described effect that grows by levelValue a level, and returns the
    // same row that it puts in the store. The values are fractions: the percent output shows 0.1
    // as 10.
    Shared<Table_BuffEffect_Client> AddDescribedBuff(std::string key, std::string value, std::string levelValue) {
        auto buff = MakeShared<Table_BuffEffect_Client>();
        buff->Key = std::move(key);
        buff->Name = "Guard {0}";
        buff->BuffEffectType1 = ToNumber(BUFFEFFECT_TYPE::STAT_DEF_RATIO);
        buff->BuffEffectValue1 = std::move(value);
        buff->BuffEffectLevelValue1 = std::move(levelValue);
        buff->BuffEffectType1_Desc = "Defence +{0}%";
        buff->BuffEffectType1_DescOutput = ToNumber(NUM_OUTPUTTYPE::PERCENT);
        // A description of "0" counts as no text, so the buff yields one line for its first effect
        // and none for the other four.
        for (std::string* desc : {&buff->BuffEffectType2_Desc, &buff->BuffEffectType3_Desc, &buff->BuffEffectType4_Desc,
                                  &buff->BuffEffectType5_Desc}) {
            *desc = "0";
        }
        fixture.store->AddBuff(buff);
        return buff;
    }
};

TEST_F(CommonTablesTest, CoreValuesTotalsAndTheirTexts) {
    FitFiveCores();
    EXPECT_EQ(Common::GetTotalCoreValue(ranger), 345.0f);
    // The indexes count list entries, not slot positions: entry 2 is the Warden at position 4.
    // Green, yellow and red follow the value, with 75 and 45 both yellow.
    EXPECT_EQ(Common::GetCoreValueString(ranger, *ranger.PCEquipSlotList[0]), Common::COLOR_GREEN + "100");
    EXPECT_EQ(Common::GetCoreValueString(ranger, *ranger.PCEquipSlotList[2]), Common::COLOR_YELLOW + "75");
    EXPECT_EQ(Common::GetCoreValueString(ranger, *ranger.PCEquipSlotList[3]), Common::COLOR_YELLOW + "45");
    EXPECT_EQ(Common::GetCoreValueString(ranger, *ranger.PCEquipSlotList[4]), Common::COLOR_RED + "25");
    EXPECT_EQ(Common::GetCoreValueString(ranger, *testing_rules::EquipmentSlot(1, "Equip_Rifle")), "");
    // A core whose character cannot be found gives a notice, while an equipment slot gives an
    // empty text.
    EXPECT_NE(Common::GetCoreValueString(ranger, *CoreSlot(0, "CharGone")), "");
    // A fitted core read through its owned character: one that has left the roster shows the notice too.
    EXPECT_EQ(Common::GetCoreValueString(ranger, *CoreSlot(0, testing_rules::kWarden, 999)),
              Common::GetCoreValueString(ranger, *CoreSlot(0, "CharGone")));
    // Level 30 opens positions 0 and 2 only.
    EXPECT_EQ(Common::GetCoreValueState(ranger), (std::vector{1, 1, 3, 3, 3}));

    // 0.02 at 345: shown in hundredths, 2 × 3.45 = 6.9.
    EXPECT_EQ(Common::GetLinkBonusMsg(ranger, "LB_Cost"), "Cost -6.9%");
    EXPECT_EQ(Common::GetLinkBonusMsg(ranger, "NoSuchBonus"), "");
    EXPECT_EQ(Common::GetFullLinkBonusMsg("FL_Cost"), "Full -10%");
    EXPECT_EQ(Common::GetFullLinkBonusMsg("FL_Broken"), "");
    EXPECT_EQ(Common::GetFullLinkBonusMsg(""), "");
    EXPECT_EQ(Common::GetLinkBonusValue(nullptr, CORE_LINK_BONUS::COST_DOWN), 0.0f);
}

// Adds two cost rows that differ in grade and in metal, 300 for grade 3 and 1 for grade 4, so a
// lookup that picks the wrong grade shows in the metal figure.
class CommonCostTest : public CommonTablesTest {
protected:
    CommonCostTest() {
        auto row = MakeShared<Table_RequireResource>();
        row->Key = "Req_Ranger_A0";
        row->ActorClassType = ToNumber(ACTOR_CLASS::TROOPER);
        row->RoleType = ToNumber(ROLE_TYPE::NUKER);
        row->Grade = 3;
        row->ReqMetal = 300;
        row->ReqNutrient = 200;
        row->ReqPower = 100;
        fixture.rows._Table_RequireResource.Add(row);
        auto higher = MakeShared<Table_RequireResource>(*row);
        higher->Key = "Req_Ranger_S0";
        higher->Grade = 4;
        higher->ReqMetal = 1;
        fixture.rows._Table_RequireResource.Add(higher);
    }
    // The cost functions subtract from these amounts instead of assigning them. They must be set
    // back to zero before a call whose cost is to be read on its own.
    int32_t metal = 0, nutrient = 0, power = 0;
    std::vector<int32_t> Cost() const { return {metal, nutrient, power}; }
};

// Research 0.15: 300, 200 and 100 × 0.85 are 255, 170 and 85 in single precision. With the full-link discount of
// 0.1 as well, 0.25: 225, 150 and 75.
TEST_F(CommonCostTest, CostsAccumulateAsNegativeAmounts) {
    SetResearch("0.15");
    Common::GetRequireResource(ranger, metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-255, -170, -85}));
    Common::GetRequireResource(ranger, metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-510, -340, -170}));

    metal = nutrient = power = 0;
    Common::GetRequireResourceByBonusKey(ranger, metal, nutrient, power, "FL_Cost");
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-225, -150, -75}));

    metal = nutrient = power = 0;
    ranger.CoreLinkBonus_KeyString = "FL_Cost";
    // With an empty key the character's own full-link key applies, so the result equals the call
    // that names FL_Cost.
    Common::GetRequireResourceByBonusKey(ranger, metal, nutrient, power, "");
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-225, -150, -75}));

    metal = nutrient = power = 0;
    // Research of 0.15 and the character's FL_Cost are both still set; the default cost ignores
    // them and gives the row's full amounts.
    Common::GetRequireResourceDefault(ranger, metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-300, -200, -100}));

    metal = nutrient = power = 0;
    SetResearch("0.5");
    // The argument 4 picks the row, not the character's own grade. Its 1 metal × 0.4 is 0.4, which
    // still costs 1 rather than nothing.
    Common::GetRequireResourceByGrade(ranger, metal, nutrient, power, 4);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-1, -80, -40}));  // 200 × 0.4 and 100 × 0.4 with the 0.1 full link

    metal = nutrient = power = 0;
    // A research discount of 1.2 exceeds the whole price. The cost stops at 0 instead of turning
    // into a gain.
    SetResearch("1.2");
    Common::GetRequireResource(ranger, metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{0, 0, 0}));
}

// Without research the squad costs its owned members' rows: two of them, the third cell not owned, the rest empty.
TEST_F(CommonCostTest, ASquadCostsWhatItsOwnedMembersCost) {
    Own(21, testing_rules::kRanger);
    Own(22, testing_rules::kRanger);
    Common::GetRequireResource(*Squad(1, {21, 0, 22, 99}), metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-600, -400, -200}));
    // The amounts are not reset before this call: an empty squad must add nothing and must not
    // clear what is already there.
    Common::GetRequireResource(*Squad(2, {}), metal, nutrient, power);
    EXPECT_EQ(Cost(), (std::vector<int32_t>{-600, -400, -200}));
}

TEST_F(CommonTablesTest, SkillFiguresRangesAndBuffTexts) {
    fixture.rows._Table_CoreLinkBonus.Add(
        testing_rules::Bonus("FL_Ratio", CORE_LINK_BONUS::STAGE_SKILLRATIO_UP, "0.1"));
    fixture.rows._Table_CoreLinkBonus.Add(testing_rules::Bonus("FL_Range", CORE_LINK_BONUS::STAGE_RANGE_UP, "2.0"));
    fixture.rows._Table_CoreLinkBonus.Add(testing_rules::Bonus("FL_Buff", CORE_LINK_BONUS::STAGE_BUFFLEVEL_UP, "1"));
    Table_SkillLevel level;
    level.SkillAttackRate = "1.5";
    level.SkillLevel = 3;

    // 1234 × 1.5 = 1851; with the skill-ratio bonus, 1234 × 1.6 = 1974.4.
    EXPECT_EQ(Common::GetPlayerSkillDamage(level, 1234.0f, ranger, ""), 1851.0f);
    // The bonus adds to the rate, 1.5 + 0.1 = 1.6. Multiplied in, 1.5 × 1.1 = 1.65 would give
    // 2036.
    EXPECT_EQ(Common::GetPlayerSkillDamage(level, 1234.0f, ranger, "FL_Ratio"), 1974.0f);

    Table_Skill skill;
    skill.SkillDescription = "Deals {0} damage.";
    skill.SkillDescriptionSimple = "{0}";
    EXPECT_EQ(Common::GetSkillDescText(skill, 1851.0f),
              "Deals " + Common::COLOR_VALUE + "1851" + Common::COLOR_END + " damage.");
    skill.SkillDescription = "0";
    EXPECT_EQ(Common::GetSkillDescText(skill, 1851.0f, true), "");

    // A bonus of 2 turns 3 into 5, but 5 into 6 and not 7, because the distance is capped.
    // Distance 0 gets no bonus. The last pass leaves level.Distance at 3, which the check after
    // the loop relies on.
    for (const auto& [distance, key, expected] : {std::tuple{0, "FL_Range", 0}, std::tuple{5, "FL_Range", 6},
                                                  std::tuple{3, "", 3}, std::tuple{3, "FL_Range", 5}}) {
        level.Distance = distance;
        EXPECT_EQ(Common::GetSkillDistance(level, ranger, key), expected) << distance << key;
    }
    // Two bonuses of 0.9 leave 3 as it is, since each fraction is dropped by itself. Added
    // together first, 1.8 would give a whole step and a distance of 4.
    EXPECT_EQ(Common::SkillDistance(level, 0.9f, 0.9f), 3);

    // 0.1 + 0.02 × (3 - 1) = 0.14, shown as 14; one bonus level more gives 0.16.
    const auto buff = AddDescribedBuff("Buff_Guard", "0.1", "0.02");
    const auto& desc = *buff->GetBuffDesc(1);
    EXPECT_EQ(Common::GetBuffDesc(ranger, level, desc, ""), "Defence +14%");
    EXPECT_EQ(Common::GetBuffDesc(ranger, level, desc, "FL_Buff"), "Defence +16%");
}

TEST_F(CommonTablesTest, BuffEffectsShowTheSecondEffectWhenItCounts) {
    Table_BuffEffect buff;
    buff.Name = "Guard {0}";
    buff.BuffEffectType1 = ToNumber(BUFFEFFECT_TYPE::STAT_ATK_RATIO);
    buff.BuffEffectValue1 = "0.1";
    buff.BuffEffectLevelValue1 = "0.05";
    // Level 3: (0.1 + 2 × 0.05) × 100 = 20.
    EXPECT_EQ(Common::GetSkillBuffEffectString(3, buff), "Guard 20");
    EXPECT_EQ(Common::GetSkillBuffEffectValue(3, buff), 20.0f);
    // Once the second effect has a type, its figure replaces the first in the text: 5 + 2 × 1 = 7.
    // It is a plain value, so it is not multiplied by 100 as the ratio was.
    buff.BuffEffectType2 = ToNumber(BUFFEFFECT_TYPE::STAT_DEF_VALUE);
    buff.BuffEffectValue2 = "5";
    buff.BuffEffectLevelValue2 = "1";
    EXPECT_EQ(Common::GetSkillBuffEffectString(3, buff), "Guard 7");
    // A name of "0" silences the figure as well as the text, although both effects are still
    // filled in.
    buff.Name = "0";
    EXPECT_EQ(Common::GetSkillBuffEffectString(3, buff), "");
    EXPECT_EQ(Common::GetSkillBuffEffectValue(3, buff), 0.0f);
}

TEST_F(CommonTablesTest, SkillLevelsAndTheirExperience) {
    AddGlobal(GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX, 4);
    // Row n holds the need for leaving level n, 100 × n. Level 4 has a row too, but the maximum of
    // 4 ends the climb before its need is spent.
    for (int level = 1; level <= 4; ++level) {
        auto row = MakeShared<Table_SkillLevelExp>();
        row->Key = std::to_string(level);
        row->RequireSkillExp = 100 * level;
        fixture.rows._Table_SkillLevelExp.Add(row);
    }
    SkillInfo skill{"Skill_Volley", 1, 0};
    EXPECT_EQ(Common::GetPreviewInfoByAddSkillExp(skill, 100).Lv, 1);  // exactly the need: no level
    // 1000: 100 to level 2, 200 to level 3, 300 to level 4, the top, keeping 400.
    const PreviewGiftInfo top = Common::GetPreviewInfoByAddSkillExp(skill, 1000);
    EXPECT_EQ(top.Lv, 4);
    EXPECT_TRUE(top.IsMaxLv);
    EXPECT_EQ(top.Exp, 400);

    ranger.HaveSkillList = {MakeShared<SkillInfo>(skill)};
    ranger.HaveSkillList[0]->SkillLevel = 6;
    EXPECT_EQ(Common::GetSkillLevel(&ranger, "Skill_Volley"), 6);
    // A skill that the character lacks, or no character at all, counts as level 1. The group
    // lookup below answers 0 for a skill it does not hold, so the two defaults are not
    // interchangeable.
    EXPECT_EQ(Common::GetSkillLevel(&ranger, "Skill_Other"), 1);
    EXPECT_EQ(Common::GetSkillLevel(nullptr, "Skill_Volley"), 1);

    Table_SkillGroup group;
    group.SkillIndex3 = "Skill_Volley";
    group.SkillDefaultLevel3 = 2;
    EXPECT_EQ(Common::GetSkillGroupLevel(group, "Skill_Volley"), 2);
    EXPECT_EQ(Common::GetSkillGroupLevel(group, "Skill_Other"), 0);
}

TEST_F(CommonTablesTest, CharacterExperiencePreviewStopsAtTheTop) {
    AddGlobal(GLOBAL_VALUE_TYPE::PC_LEVEL_MAX, 3);
    for (int level = 1; level <= 3; ++level) {
        auto row = MakeShared<Table_PCExp>();
        row->Key = "Exp_A" + std::to_string(level);
        row->Grade = 3;
        row->Level = level;
        row->NeedExp = 50;
        row->Exp = 50;
        fixture.rows._Table_PCExp.Add(row);
    }
    ranger.Level = 1;
    ranger.CurrentExp = 20;
    // The need is read back from the tables, so the checks follow what the rows give. The rows for
    // levels 1 and 2 hold the same figures, which is why the two steps to level 3 cost 2 * need.
    const int need = fixture.tables.GetMaxExp(1, 3);
    // Together with the 20 already held this meets the need exactly, and, as with skills, that is
    // not yet a level.
    EXPECT_EQ(Common::GetPreviewInfoByAddExp(ranger, need - 20).Lv, 1);
    const PreviewGiftInfo top = Common::GetPreviewInfoByAddExp(ranger, 1000);
    EXPECT_EQ(top.Lv, 3);
    EXPECT_TRUE(top.IsMaxLv);
    EXPECT_EQ(top.Exp, 1020 - 2 * need);
}

TEST_F(CommonTablesTest, EquipmentDescriptionsFillTheirValues) {
    // fixture.rifle is the very row that a lookup by key finds: the texts set here also show up in
    // GetEquipDetailDesc(item, 0), where the item carries only the key.
    fixture.rifle->ItemDesc = "Attack {0}, critical {1}";
    fixture.rifle->ItemDesc_Detail = "{0}/{1}";
    EXPECT_EQ(Common::GetEquipDesc(*fixture.rifle, 3), "Attack 120, critical 5%");
    EXPECT_EQ(Common::GetItemDesc(*fixture.rifle), "Attack 100, critical 3%");
    // Values go in only when their number matches the placeholders; otherwise the whole text comes
    // back unfilled rather than half filled.
    EXPECT_EQ(Common::GetEquipDesc(*fixture.rifle, 4), "Attack {0}, critical {1}");  // three values for two
    EXPECT_EQ(Common::GetEquipDesc(*fixture.rifle, 11), "Attack {0}, critical {1}");
    EXPECT_EQ(Common::GetEquippedItemAttrValue(*fixture.rifle, 3, 1), 5.0);
    EXPECT_EQ(Common::GetEquippedItemAttrValue(*fixture.rifle, 3, 0), 120.0);

    // A buff of 0.1 a level with no growth shows 10 everywhere; with 0.02 of growth at level 0, 0.1 - 0.02 = 0.08.
    AddDescribedBuff("Buff_Rifle", "0.1", "0");
    ItemInfo item;
    item.ItemKeyString = fixture.rifle->Key;
    item.EnchantLevel = 3;
    EXPECT_EQ(Common::GetEquipDetailDesc(item, 0), "120/5%\nDefence +10%");
    // This form starts with a newline so that it can follow the figures directly;
    // GetEquipBuffLines gives the same line without it.
    EXPECT_EQ(Common::GetEquipOnlyDetailDesc(*fixture.rifle, 3), "\nDefence +10%");
    EXPECT_EQ(Common::GetEquipOnlyDetailDesc(*fixture.rifle, 2), "");
    // For level 11 the detail text falls back to 100 and 3%, the figures of the text without a
    // level, whereas GetEquipDesc leaves its placeholders in place.
    EXPECT_EQ(Common::GetEquipDetailDesc(*fixture.rifle, 11), "100/3%");
    fixture.rifle->Lv0_BuffIndex = "Buff_Grow";
    AddDescribedBuff("Buff_Grow", "0.1", "0.02");
    EXPECT_EQ(Common::GetEquipOnlyDetailDesc(*fixture.rifle, 0), "\nDefence +8%");
    EXPECT_EQ(Common::GetEquipBuffLines(*fixture.rifle, 3), "Defence +10%");
    EXPECT_EQ(Common::GetItemGrade(item), 3);
}

TEST_F(CommonTablesTest, SkinsSlotsAndFunctions) {
    Table_CharSkin base;
    base.SkinName = "default";
    Table_CharSkin dusk;
    dusk.Key = "Skin_Dusk";
    dusk.Req_Grade = 4;
    // A skin named "default" can be worn without owning it. Dusk needs both an entry in
    // HaveSkinList and a grade of at least 4, so the checks below add one condition at a time.
    EXPECT_TRUE(Common::IsEnableEquipSkin(ranger, base));
    EXPECT_FALSE(Common::IsEnableEquipSkin(ranger, dusk));
    ranger.HaveSkinList = {MakeShared<SkinInfo>(SkinInfo{"Skin_Dusk"})};
    EXPECT_FALSE(Common::IsEnableEquipSkin(ranger, dusk));  // grade 3 below 4
    ranger.Grade = 4;
    EXPECT_TRUE(Common::IsEnableEquipSkin(ranger, dusk));

    EXPECT_TRUE(Common::IsEquipItemEmpty(ranger));
    ranger.PCEquipSlotList = {CoreSlot(0, testing_rules::kWarden)};
    EXPECT_FALSE(Common::IsEquipItemEmpty(ranger));
    EXPECT_EQ(Common::GetPcEquipSlot(*fixture.tables.GetTablePcEquipSlot(testing_rules::kRanger)),
              (std::vector<int32_t>{3, 0, 3, 0, 3, 0, 3, 0, 3}));

    auto function = MakeShared<Table_Function>();
    function->Key = "Func_Kit";
    function->FuncType1 = ToNumber(FUNCTION_TYPE::GIVE_METAL);
    function->FuncParam1 = "500";
    function->FuncType2 = ToNumber(FUNCTION_TYPE::GIVE_POWER);
    // Each type goes with the parameter of the same number. A parameter that is no number, a type
    // the row lacks and an unknown key all give 0, so a caller cannot tell these cases from a real
    // 0.
    function->FuncParam2 = "lots";
    fixture.rows._Table_Function.Add(function);
    EXPECT_EQ(Common::GetFuncValueByType("Func_Kit", FUNCTION_TYPE::GIVE_METAL), 500);
    EXPECT_EQ(Common::GetFuncValueByType("Func_Kit", FUNCTION_TYPE::GIVE_POWER), 0);
    EXPECT_EQ(Common::GetFuncValueByType("Func_Kit", FUNCTION_TYPE::GIVE_CASH), 0);
    EXPECT_EQ(Common::GetFuncValueByType("Func_None", FUNCTION_TYPE::GIVE_METAL), 0);
}

TEST_F(CommonTablesTest, SquadCellsAndBuffCopies) {
    SquadInfo squad;
    for (uint64_t id : {0, 7, 0, 9, 0, 0, 0, 0, 0}) squad.SquadSlotList.push_back(MakeShared<SquadSlotInfo>(id));
    EXPECT_EQ(Common::GetSquadPersonCount(squad), 2);
    // Cells count from 0 and id 0 marks an empty one, so member 9 in the fourth cell is at 3. An
    // absent id answers -1 because 0 is a valid cell.
    EXPECT_EQ(Common::GetSquadSlotNumber(squad, 9), 3);
    EXPECT_EQ(Common::GetSquadSlotNumber(squad, 8), -1);
    EXPECT_EQ(Common::GetSquadPersonCount(SquadInfo{}), 0);

    ApplyBuffInfo entry;
    entry.BuffID = 41;
    entry.BuffTableKeyString = "Buff_Guard";
    entry.AttrValue = 0.5f;
    S2C_APPLY_BUFF record;
    Common::ApplyBuffCopy(record, entry);
    EXPECT_EQ(record.BuffID, 41u);
    EXPECT_EQ(record.BuffTableKeyString, "Buff_Guard");
    EXPECT_EQ(record.TransformPCInfo, entry.TransformPCInfo);

    // This flag is on the table row, while IsFirstGainPC is on the character itself. The row's
    // flag alone is not enough.
    fixture.ranger->IsStarterSquad = 1;
    EXPECT_FALSE(Common::IsStarterSquad(ranger));
    ranger.IsFirstGainPC = 1;
    EXPECT_TRUE(Common::IsStarterSquad(ranger));
}

TEST_F(CommonTablesTest, SquadsAskTheRosterAboutTheirMembers) {
    Own(1, testing_rules::kRanger, 3, 10, 0);
    Own(2, testing_rules::kWarden, 5, 10);
    Own(3, testing_rules::kBulwark, 5, 11);
    Own(4, testing_rules::kRanger, 3, 11);
    Own(5, testing_rules::kRelay, 2, 12);
    // Levels 10, 10, 11, 11 and 12: 54 / 5 is 10.
    const Shared<SquadInfo> five = Squad(2, {1, 2, 3, 4, 5}, 3);
    EXPECT_EQ(Common::GetLevelAverageLevel(*five), 10);
    EXPECT_EQ(Common::GetSquadPersonCount(*five), 5);
    EXPECT_EQ(Common::GetLeaderPcInfo(*five)->PCId, 3u);
    EXPECT_EQ(Common::GetSquadLeaderSpriteName(*five), "icon_Bulwark");
    EXPECT_EQ(Common::GetSquadClientPcsInfo(*five).size(), 5u);
    EXPECT_TRUE(Common::IsCheckSquadDoubleMember(*five));  // two Rangers
    EXPECT_TRUE(Common::IsNeedRecovery(*five));            // character 1 is at 0 HP

    const Shared<SquadInfo> moved = Squad(3, {2, 3}, 1);  // the leader left its cells
    // Character 1 is owned and named as leader, but it is not in the squad's cells. The answer is
    // then null and the sprite name empty, so a caller must check the leader before using it.
    EXPECT_EQ(Common::GetLeaderPcInfo(*moved), nullptr);
    EXPECT_EQ(Common::GetSquadLeaderSpriteName(*moved), "");
    EXPECT_FALSE(Common::IsCheckSquadDoubleMember(*moved));
    EXPECT_FALSE(Common::IsNeedRecovery(*moved));
    EXPECT_FALSE(Common::IsRecoveryIng(*moved));
    const Shared<SquadInfo> empty = Squad(4, {});
    EXPECT_EQ(Common::GetLevelAverageLevel(*empty), 0);
    EXPECT_EQ(Common::GetSquadPower(*empty), 0);
    EXPECT_TRUE(Common::GetSquadClientPcsInfo(*empty).empty());

    Reply<C2W_SQUAD_LIST>([&](MySquadInfoResult& result) { result.Result = {Squad(1, {}), five, moved, empty}; });
    auto away = [](uint32_t squad, std::string stage) {
        auto exploration = MakeShared<ExplorationInfo>();
        exploration->SquadIndex = squad;
        exploration->StageKeyString = std::move(stage);
        return exploration;
    };
    Reply<C2W_EXPLORATION_INGINFO>([&](ExplorationListResult& result) {
        result.ExplorationList = {away(3, "Ch01Stage04"), away(1, "Ch01Stage05")};
    });
    std::vector<int> order;
    for (const Shared<SquadInfo>& squad : Common::GetSquadListForSquadSelect()) order.push_back(squad->SquadIndex);
    // Free squads come first, then those out exploring, each group by index: 2 and 4, then 1 and
    // 3, though the exploration reply named 3 before 1. Squad 4 is listed even without members.
    EXPECT_EQ(order, (std::vector{2, 4, 1, 3}));
    // Character 2 stands in squads 2 and 3, and the answer is 2.
    EXPECT_EQ(Common::GetPCSquadNumber(*account->GetMyPCClient(2)), 2);
    EXPECT_EQ(Common::GetPCSquadNumberString(ranger), "-");

    FriendInfo friendInfo;
    for (const auto& [id, key] : {std::pair{0, "CharA"}, std::pair{0, "CharA"}, std::pair{8, "CharB"}}) {
        friendInfo.SquadInPCList.push_back(MakeShared<PCSimpleInfo>(PCSimpleInfo{uint64_t(id), key, 3, 1}));
    }
    EXPECT_FALSE(Common::IsCheckSquadDoubleMember(friendInfo));  // two empty positions are no pair
}

TEST_F(CommonTablesTest, TheLobbyListsKeepTheBestCopyOfEachCharacter) {
    Own(1, testing_rules::kRanger, 3, 20);
    Own(2, testing_rules::kRanger, 4, 5);
    Own(3, testing_rules::kWarden, 5, 7);
    Own(4, testing_rules::kWarden, 5, 7);
    Own(5, testing_rules::kRelay, 2, 50);  // a core unit is never shown
    const auto ids = [](const Records<ClientPcInfo>& list) {
        std::vector<uint64_t> found;
        for (const Shared<ClientPcInfo>& pc : list) found.push_back(pc->PCId);
        return found;
    };
    // Of the two Rangers, grade 4 at level 5 beats grade 3 at level 20, so grade counts before
    // level. The Wardens tie, and the smaller id 3 stays. The list then runs from the higher grade
    // down.
    EXPECT_EQ(ids(Common::GetLobbyModelEnablePcList()), (std::vector<uint64_t>{3, 2}));
    // Presets offer every copy, in id order, without the core unit.
    EXPECT_EQ(ids(Common::GetPresetEnablePcList()), (std::vector<uint64_t>{1, 2, 3, 4}));
    auto user = MakeShared<UserInfo>();
    user->MasterPCID = 3;
    Reply<C2W_LOGIN>([&](LoginResult& result) { result.Result = user; });
    // The master is Warden 3. Warden 4 is not offered in its place, so the whole character is left
    // out and not just the one copy. The lobby list below still keeps it.
    EXPECT_EQ(ids(Common::GetMasterEnablePcList()), (std::vector<uint64_t>{2}));
    EXPECT_EQ(ids(Common::GetLobbyModelEnablePcList()), (std::vector<uint64_t>{3, 2}));
    EXPECT_EQ(Common::GetPCName(ranger), "Ranger");
    EXPECT_EQ(Common::GetPCCharacter2d(*account->GetMyPCClient(1)), "art_Ranger");
    EXPECT_EQ(Common::GetPcInvenSpriteName(4), "icon_Warden");
}

TEST_F(CommonTablesTest, AnOwnedCharactersSkillFigureComesFromItsGrid) {
    const Shared<ClientPcInfo> pc = Own(1, testing_rules::kRanger);
    // pc is the record the account itself holds, so the figures written here are found again
    // through id 1 below.
    pc->attrValue[0][0] = 1234.0f;
    pc->attrValueNextPromotion[0][0] = 2000.0f;
    Table_SkillLevel level;
    level.SkillAttackRate = "1.5";
    Table_Skill skill;
    skill.SkillDescription = "{0}";
    skill.SkillDescriptionSimple = "~{0}";
    EXPECT_EQ(Common::GetSkillDescDamage(level, 1, false, ""), 1851.0f);
    // The flag switches to the grid of the next promotion: 2000 × 1.5 = 3000.
    EXPECT_EQ(Common::GetSkillDescDamage(level, 1, true, ""), 3000.0f);
    EXPECT_EQ(Common::GetSkillDescSimple(skill, level, pc->attrValue, "", *pc),
              "~" + Common::COLOR_VALUE + "1851" + Common::COLOR_END);
    EXPECT_EQ(Common::GetItemSkillDistance(*pc), 0);
}

TEST_F(CommonTablesTest, CoreIconsAndSkins) {
    const Shared<ClientPcInfo> warden = Own(11, testing_rules::kWarden);
    EXPECT_EQ(Common::GetCoreIcon(ranger, *CoreSlot(0, testing_rules::kWarden, 11)), "icon_Warden");
    EXPECT_EQ(Common::GetCoreIcon(ranger, *CoreSlot(0, testing_rules::kWarden, 99)), "");
    auto permanent = CoreSlot(2, "");
    permanent->IsPermanentCoreSlot = 1;
    permanent->PermanentCore_PCKeyString = testing_rules::kRelay;
    EXPECT_EQ(Common::GetCoreIcon(ranger, *permanent), "icon_Ranger");  // a core unit shows its holder
    // A skin on the slot wins over the holder's icon. Its key is "default_" followed by a
    // character key, and that character's icon is shown.
    permanent->SkinKeyString = "default_" + std::string(testing_rules::kBulwark);
    EXPECT_EQ(Common::GetCoreIcon(ranger, *permanent), "icon_Bulwark");
    EXPECT_EQ(Common::GetCoreIcon(ranger, *testing_rules::EquipmentSlot(1, "Equip_Rifle")), "");

    EXPECT_TRUE(Common::GetTableSkinEnableEquip(*warden).empty());
    ASSERT_EQ(Common::GetTableSkinEnableEquipContainsDefault(*warden).size(), 1u);
    EXPECT_EQ(Common::GetMsgRepeatAutoStop("1012"), Localization::Get(1008) + "\n\n" + Localization::Get(1012));
}

TEST_F(CommonTablesTest, DailyTrainingNeedsTheTicketsOfTheChosenLevel) {
    Table_MapStage stage;
    Table_DailyStage daily;
    daily.TokenCost_1 = 1;
    daily.TokenCost_4 = 4;
    account->TrainingTicket = 3;
    // The level index counts from 0 and the cost fields from 1: index 0 reads TokenCost_1 and
    // index 3 reads TokenCost_4. Three tickets cover a cost of 1 but not 4, and index 4 is
    // refused.
    EXPECT_TRUE(Common::IsCheckDailyTicket(&stage, &daily, 0));
    EXPECT_FALSE(Common::IsCheckDailyTicket(&stage, &daily, 3));
    EXPECT_FALSE(Common::IsCheckDailyTicket(&stage, nullptr, 0));  // no daily stage chosen
    EXPECT_FALSE(Common::IsCheckDailyTicket(&stage, &daily, 4));
    account->TrainingTicket = 4;
    EXPECT_TRUE(Common::IsCheckDailyTicket(&stage, &daily, 3));

    // Through the app state: none chosen until a screen hands the stage on.
    EXPECT_FALSE(Common::IsCheckDailyTicket(&stage));
    const Ref<GameManager> game = GameManager::Instance();
    game->MapDailyStage = std::make_shared<Table_DailyStage>(daily);
    game->MapDailyStageLevelTab = 3;
    EXPECT_TRUE(Common::IsCheckDailyTicket(&stage));
    EXPECT_FALSE(Common::IsCheckDailyTicket(nullptr));
    // The manager would stay alive after this test, and the first check of the chapter test needs
    // there to be none. DestroyNow removes it at once.
    game->GetObject()->DestroyNow();
}

// The one-argument lookup follows the mode the player entered: story stages with the side stages between them, or
// the daily stages alone.
TEST_F(CommonTablesTest, ChapterStagesFollowTheModeOfTheAppState) {
    auto chapter = MakeShared<Table_MapChapter>();
    chapter->Key = "Chapter_01N";
    const auto addStage = [&](std::string key, GAME_MODE mode) {
        auto stage = MakeShared<Table_MapStage>();
        stage->Key = std::move(key);
        stage->ChapterIndex = chapter->Key;
        stage->GameModeType = ToNumber(mode);
        fixture.rows._Table_MapStage.Add(stage);
    };
    addStage("Ch01Stage01", GAME_MODE::STORY);
    addStage("Ch01Side01", GAME_MODE::SIDE);
    addStage("Daily01", GAME_MODE::DAILY);
    const auto keys = [&] {
        std::vector<std::string> result;
        for (const auto& stage : Common::GetTableChapterAllStage(chapter)) result.push_back(stage->Key);
        return result;
    };
    EXPECT_TRUE(keys().empty());  // no app state yet

    const Ref<GameManager> game = GameManager::Instance();
    // A new manager answers as in story mode, without GameMode being set.
    EXPECT_EQ(keys(), (std::vector<std::string>{"Ch01Stage01", "Ch01Side01"}));
    game->GameMode = ToNumber(GAME_MODE::DAILY);
    // The side stage is listed in both modes; changing the mode swaps the story stage for the
    // daily one.
    EXPECT_EQ(keys(), (std::vector<std::string>{"Ch01Side01", "Daily01"}));
    game->GetObject()->DestroyNow();
}

// A level-3 Stray: 100 + 2 × 5.5 = 111 attack, times 1.5 is 166.5, shown as 166; no core link applies.
TEST_F(CommonTablesTest, MonsterSkillsUseTheMonstersOwnAttack) {
    Table_MonsterAbility ability;
    // Copies just the ActorAbility part, which character and monster rows have in common, so the
    // monster starts from the fixture's 100 attack and its growth of 5.5 a level.
    static_cast<ActorAbility&>(ability) = *fixture.ability;
    Table_Monster monster;
    monster.StartGrade = 4;
    MonsterEnterInfo entry;
    entry.Level = 3;
    Table_SkillLevel level;
    level.SkillAttackRate = "1.5";
    Table_Skill skill;
    skill.SkillDescription = "Claws for {0}.";
    EXPECT_EQ(Common::GetSkillDesc(skill, level, ability, monster, entry),
              "Claws for " + Common::COLOR_VALUE + "166" + Common::COLOR_END + ".");
}

}  // namespace
}  // namespace corvane
