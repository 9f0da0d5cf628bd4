// Levels and skills from the battle, favour and gifts from the world, and the texts of a character's attributes.
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Feeds battle packets and world replies into the store, then reads the outcome back from the held
// characters, the inventory and the recorded voice lines. GrowthTest starts with two copies of
// CharAA01, 1 at level 9 and 2 at level 1, so a reply can change or spend one copy while the other
// is watched. AttrTextTest builds on the same roster but writes the attribute grids directly.
// LinkTextTest has its own roster and tables and puts in a calculator with fixed link answers. The
// roster has to be loaded before Pc() is of use, since it looks character 1 up in the store.
class GrowthTest : public StoreTest {
protected:
    GrowthTest() {
        AddPcRow("CharAA01");
        Login();
        LoadRoster(
            {PcJson(1, "CharAA01", 9,
                    R"(,"MaxEnchantCount":30,"PCEnchantAttrInfoList":[{"EnchantAfterCount":12},)"
                    R"({"EnchantAfterCount":7}],"HaveSkillList":[{"SkillKeyString":"Skill_Bolt","SkillLevel":1}])"),
             PcJson(2, "CharAA01", 1)});
    }
    // Looks the character up afresh on each call, so a check made after a reply reads the record
    // that the store holds by then.
    Shared<ClientPcInfo> Pc() { return Store().GetMyPCClient(1); }
    // The level must fit in eight bits. The packet also raises MaxEnchantCount from the roster's
    // 30 to 31.
    void Level(int level) {
        Battle(S2C_PC_LEVEL{.PCID = 1, .CurrentLevel = static_cast<uint8_t>(level), .MaxEnchantCount = 31});
    }
};

// The cases climb on one character: level 9 opens nothing, 11 brings the core notice and 21 adds
// the equipment slot.
TEST_F(GrowthTest, LevelNoticesFollowTheSlotThresholdsOfTheNewLevel) {
    struct Case {
        int level;
        bool core, equip;
    };
    for (const Case& c : {Case{9, false, false}, Case{11, true, false}, Case{21, true, true}, Case{22, true, true}}) {
        SCOPED_TRACE(c.level);
        // Cleared before each level, so a notice can only come from this case's packet. Level 22
        // has to raise both again, although 21 had already raised them.
        Store().AlramNotice = {};
        Pc()->RedDotCoreLink = Pc()->RedDotEquipSlotOpen = false;
        Level(c.level);
        EXPECT_EQ(Store().IsAlram(REDDOT::PC_CORELINK), c.core);
        EXPECT_EQ(Pc()->RedDotEquipSlotOpen, c.equip);
    }
    // 30 earned and 19 spent leaves 11: more than ten.
    EXPECT_TRUE(Pc()->RedDotEnchant10Over);
    EXPECT_EQ(Pc()->MaxEnchantCount, 31);
    // The last case left the character at level 22, and the test attributes give 1000 HP a level.
    EXPECT_EQ(Pc()->MaxHP, 22000);
}

TEST_F(GrowthTest, ALevelGainedInBattleKeepsTheCurrentHp) {
    Battle(S2C_HP{});
    // The HP packet names Aid 5 and not a character; the host's pair of values leads it to
    // character 1.
    host_.battleAid = 5;
    host_.battlePcId = 1;
    Battle(S2C_HP{.Aid = 5, .HP = 300});
    // The new level lifts the ceiling to 10 x 1000 but must not refill the 300 HP left from the
    // battle.
    Level(10);
    EXPECT_EQ(Pc()->HP, 300);
    EXPECT_EQ(Pc()->MaxHP, 10000);
}

// Level 70 gives 70 x 1000 = 70000 HP, while sixteen unsigned bits end at 65535 and would wrap it
// to 4464.
TEST_F(GrowthTest, HpAboveTheOldSixteenBitLimitIsKept) {
    Level(70);
    EXPECT_EQ(Pc()->MaxHP, 70000);
}

TEST_F(GrowthTest, SkillLevelUpsAreMarkedUntilLookedAt) {
    const auto levelUp = [&] {
        Battle(S2C_SKILL_LEVELUP{.PCID = 1, .UpdateSkillInfo = MakeShared<SkillInfo>(SkillInfo{"Skill_Bolt", 2, 40})});
    };
    // The same level-up arrives twice, yet a single removal below clears the mark, so marks must
    // not pile up for one skill.
    levelUp();
    levelUp();
    const SkillInfo& skill = *Pc()->HaveSkillList[0];
    EXPECT_EQ(skill.SkillLevel, 2);
    EXPECT_TRUE(Store().IsSkillLevelUP(skill));
    Store().RemoveSkillLevelUP(skill);
    EXPECT_FALSE(Store().IsSkillLevelUP(skill));
}

// The list names character 1 twice. One touch takes out one entry and leaves the other, so
// removing by value throughout would break this.
TEST_F(GrowthTest, AFavourTouchLeavesTheTouchListOnce) {
    Reply<W2C_PCLIST>(R"({"ErrorCode":0,"FavorPCList":[1,1],"Result":[)" + PcJson(3, "CharAA01") + "]}");
    clock_.Advance(TimeSpan::FromSeconds(30));
    Reply<W2C_GIVE_FAVORPOINT>(R"({"ErrorCode":0,"TargetPCID":1,"CurrentFavorPoint":450})");
    EXPECT_EQ(Pc()->FavorPoint, 450u);
    // The shown favour is in whole hundreds: 450 points show as 4.
    EXPECT_EQ(Pc()->ViewFavorPoint(), 4u);
    // The time comes from the store's clock and not from the reply: the test clock starts at
    // 1,000,000 and was moved on by 30 seconds.
    EXPECT_EQ(Pc()->LastGiveFavorPointTime, 1'000'030u);
    EXPECT_EQ(Store().GetFavorPCList(), std::vector<uint64_t>{1});
}

// The reply targets character 2 only, but skins belong to the character key, so copy 1, which
// shares CharAA01, gets both as well.
TEST_F(GrowthTest, AGiftedSkinIsOwnedByEveryCopy) {
    Reply<W2C_GIFT>(R"({"ErrorCode":0,"TargetPCID":2,"RewardInfo":{"PCSkinKeyList":["Skin_Dusk","Skin_Dawn"]}})");
    EXPECT_EQ(Store().GetMyPCClient(1)->HaveSkinList.size(), 2u);
    EXPECT_EQ(Store().GetMyPCClient(2)->HaveSkinList.size(), 2u);
    EXPECT_EQ(host_.voices.back(), "CharAA01:18");
}

TEST_F(GrowthTest, EnchantsReplaceTheCharacterSpendTheMaterialsAndSpeak) {
    Reply<W2C_PC_ENCHANT>(R"({"ErrorCode":0,"Info":)" + PcJson(1, "CharAA01", 12) + "}");
    EXPECT_EQ(Pc()->Level, 12);
    // The test attributes give 100 attack a level, so 1200 shows that they were worked out again
    // for level 12.
    EXPECT_FLOAT_EQ(Pc()->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 1200.0f);
    EXPECT_EQ(host_.voices.back(), "CharAA01:9");

    // A different reply type from the one above, though the names differ by one underscore; this
    // one also lists the characters used up as material.
    Reply<W2C_PCENCHANT>(R"({"ErrorCode":0,"Info":)" + PcJson(1, "CharAA01", 13) + R"(,"RemovePCIDList":[2]})");
    EXPECT_EQ(Pc()->Level, 13);
    EXPECT_EQ(Store().GetMyPCClient(2), nullptr);

    // Character 2 has been spent, so another list brings character 3 as the next material. It adds
    // to the roster: character 1 is still there afterwards.
    Reply<W2C_PCLIST>(R"({"ErrorCode":0,"Result":[)" + PcJson(3, "CharAA01") + "]}");
    Reply<W2C_PC_MAXENCHANT>(R"({"ErrorCode":0,"TargetPCID":1,"MaxEnchantAttrInfo":{"MaxAtkValue":40,)"
                             R"("MaxAtkExp":0.5,"MaxCriValue":6},"RemovePCIDList":[3]})");
    EXPECT_EQ(Pc()->GetMaxStatAttr(ACTOR_ATTR_TYPE::ATK), 40);
    EXPECT_EQ(Pc()->GetMaxStatAttr(ACTOR_ATTR_TYPE::CRI), 6);
    EXPECT_DOUBLE_EQ(Pc()->GetMaxStatExpAttr(ACTOR_ATTR_TYPE::ATK), 0.5);
    EXPECT_EQ(Store().GetMyPCClient(3), nullptr);
    // One line for each of the three replies so far; the character list in between says nothing.
    EXPECT_EQ(host_.voices.size(), 3u);

    // Ceilings said to be null are not erased.
    Reply<W2C_PC_MAXENCHANT>(R"({"ErrorCode":0,"TargetPCID":1,"MaxEnchantAttrInfo":null})");
    EXPECT_EQ(Pc()->GetMaxStatAttr(ACTOR_ATTR_TYPE::ATK), 40);
}

TEST_F(GrowthTest, AResetSpendsItsItemQuietlyAndAPromotionPaysFromAWholeBundle) {
    // A stack of 2: the reset sets it to 1, then the promotion takes the item away altogether.
    Reply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"Result":[)" + ItemJson(20, "Consumable_Reset", 4, 2) + "]}");
    Reply<W2C_PCENCHANT_RESET>(R"({"ErrorCode":0,"Info":)" + PcJson(1, "CharAA01", 8) +
                               R"(,"ItemInfo":{"UpdateType":1,"Info":)" + ItemJson(20, "Consumable_Reset", 4, 1) +
                               "}}");
    EXPECT_EQ(Pc()->Level, 8);
    EXPECT_FLOAT_EQ(Pc()->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK), 800.0f);
    EXPECT_EQ(Store().GetItem(20)->StackCount, 1);
    // Unlike the enchants, a reset plays no voice line.
    EXPECT_TRUE(host_.voices.empty());

    // The promotion's "UpdateItemInfo" is a reward bundle, currencies and all.
    Reply<W2C_PC_PROMOTION>(R"({"ErrorCode":0,"PromotionPCInfo":)" + PcJson(1, "CharAA01", 15) +
                            R"(,"UpdateItemInfo":{"CurrMetal":70,"CurrCash":3,"ItemRewardList":[{"UpdateType":2,)"
                            R"("Info":)" +
                            ItemJson(20, "Consumable_Reset", 4, 0) + "}]}}");
    EXPECT_EQ(Pc()->Level, 15);
    EXPECT_EQ(Store().Metal, 70u);
    EXPECT_EQ(Store().Cash, 3u);
    EXPECT_EQ(Store().GetItem(20), nullptr);
}

TEST_F(GrowthTest, ExperienceGainedAcrossLevelsSumsTheCurve) {
    // A row is needed for each level left behind. Level 11 needs none, because only the experience
    // already gained in it counts.
    for (int level : {9, 10}) {
        Shared<Table_PCExp> row = MakeShared<Table_PCExp>();
        row->Key = Format("Exp_{0}", level);
        row->Level = level;
        row->Grade = 2;
        row->NeedExp = 100 * level;
        Tables()._Table_PCExp.Add(row);
    }
    // A copy, so the held character stays at level 9 as the starting point while the copy plays
    // the later state.
    PCInfo later = *Pc();
    later.Level = 11;
    later.CurrentExp = 5;
    Pc()->CurrentExp = 300;
    // The rest of level 9 (900 - 300), all of level 10 (1000) and the 5 of level 11.
    EXPECT_EQ(Pc()->GetChangeExp(later), 1605u);
}

class AttrTextTest : public GrowthTest {
protected:
    void Set(ACTOR_ATTR_TYPE type, float current, float base) {
        // Critical and evasion are rates and live in row 1 of the grid, the other attributes used
        // here in row 0; a value put in the wrong row would not reach its text.
        const size_t row = type == ACTOR_ATTR_TYPE::CRI || type == ACTOR_ATTR_TYPE::EVADE ? 1 : 0;
        Pc()->attrValue[row][static_cast<size_t>(type)] = current;
        Pc()->attrValueBase[row][static_cast<size_t>(type)] = base;
    }
};

TEST_F(AttrTextTest, TextsShowTheGainInGreenAndTheLossInRed) {
    Set(ACTOR_ATTR_TYPE::CRI, 0.15f, 0.10f);
    // Rates are shown as whole percentages: 0.15 against a base of 0.10 reads 15 with a gain of 5.
    EXPECT_EQ(Pc()->GetAttrPcCri(false), "15[c][42ff62](+5)[-][/c]%");
    EXPECT_EQ(Pc()->GetAttrPcCriOneValue(), "[c][42ff62]15%[-][/c]");
    Set(ACTOR_ATTR_TYPE::ATK, 1234.9f, 1000.2f);
    // Fractions are cut and not rounded: 1234.9 shows 1234, and the gain of 234.7 shows 234.
    // Passing true leaves the gain out.
    EXPECT_EQ(Pc()->GetAttrPcAttack(false), "1234[c][42ff62](+234)[-][/c]");
    EXPECT_EQ(Pc()->GetAttrPcAttack(true), "1234");
    Set(ACTOR_ATTR_TYPE::EVADE, 0.2f, 0.25f);
    EXPECT_EQ(Pc()->GetAttrPcAvoid(false), "20[c][f10916](-5)[-][/c]%");
    // Equal values show neither colour nor brackets. The 29 also guards the exact decimal, since
    // plain float arithmetic could floor it to 28.
    Set(ACTOR_ATTR_TYPE::CRI, 0.29f, 0.29f);
    EXPECT_EQ(Pc()->GetAttrPcCriOneValue(), "29%");
    EXPECT_EQ(Pc()->GetAttrPcCri(false), "29%");
}

TEST_F(AttrTextTest, GridTextsAndPower) {
    AttrGrid grid{};
    grid[1][static_cast<size_t>(ACTOR_ATTR_TYPE::EVADE)] = 0.125f;
    // A bare grid keeps its fraction here, 12.5%, where the character's own texts cut to whole
    // percentages.
    EXPECT_EQ(DataManager::GetAttrPcAvoid(grid), "12.5%");
    Pc()->attrValueWithOutEnchant[0][static_cast<size_t>(ACTOR_ATTR_TYPE::ATK)] = 1234.9f;
    EXPECT_EQ(Store().GetAttrWithOutEnchant(1, ACTOR_ATTR_TYPE::ATK), "1234");
    // Wipes the attributes loaded with the roster, so that only the three values set below enter
    // the power.
    Pc()->attrValue = {};
    Pc()->attrValue[0][static_cast<size_t>(ACTOR_ATTR_TYPE::ATK)] = 100;
    Pc()->attrValue[0][static_cast<size_t>(ACTOR_ATTR_TYPE::TURNSPEED)] = 4;
    Pc()->attrValue[0][static_cast<size_t>(ACTOR_ATTR_TYPE::DEF)] = 20;
    // Offence (4 x 0.25) x (100 x 0.625) = 62.5, defence 20 x 0.75 = 15; doubled.
    EXPECT_FLOAT_EQ(Pc()->GetPower(), 155.0f);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// A full core link, whose chosen bonus adds a tenth.
class FullLinkAttr : public SimpleAttr {
public:
    // Stands for five times the table's bonus: the 0.2 of Bonus_Atk becomes 0.2 x 5 = 1.0.
    int32_t GetTotalCoreValue(const ClientPcInfo&) const override { return 500; }
    float GetFullLinkBonusValue(std::string_view, CORE_LINK_BONUS) const override { return 0.1f; }
};

class LinkTextTest : public StoreTest {
protected:
    LinkTextTest() {
        AddPcRow("CharAA01");
        Shared<Table_CoreLink> link = MakeShared<Table_CoreLink>();
        link->Key = "Link_AA01";
        link->PC_Key = "CharAA01";
        // Bonus_Missing gets no row on purpose. It also comes first among the full-link bonuses,
        // so a lookup has to pass over it and still find Bonus_Atk.
        link->Link_Bonus = {"Bonus_Atk", "Bonus_Missing"};
        link->FullLink_Bonus_Type1 = "Bonus_Missing";
        link->FullLink_Bonus_Type2 = "Bonus_Atk";
        Tables()._Table_CoreLink.Add(link);
        Shared<Table_CoreLinkBonus> bonus = MakeShared<Table_CoreLinkBonus>();
        bonus->Key = "Bonus_Atk";
        bonus->CoreLink_Bonus = ToNumber(CORE_LINK_BONUS::STAT_ATK_RATIO);
        bonus->CoreLink_Bonus_Value = "0.2";
        Tables()._Table_CoreLinkBonus.Add(bonus);
        Store().SetAttrCalculator(std::make_shared<FullLinkAttr>());
        host_.texts = {{"992", "+{0}"}};
        LoadRoster({PcJson(1, "CharAA01", 9,
                           R"(,"HaveSkillList":[{"SkillKeyString":"Skill_Bolt","SkillLevel":1,"SkillExp":30}])")});
    }
    Shared<ClientPcInfo> Pc() { return Store().GetMyPCClient(1); }
};

TEST_F(LinkTextTest, LinkBonusesScaleWithTheCoreValue) {
    EXPECT_FLOAT_EQ(Pc()->GetLinkBonusValue(CORE_LINK_BONUS::STAT_ATK_RATIO), 1.0f);
    // Level 9 has 900 attack, and a bonus of 1.0 adds all of it again; text 992 supplies the plus
    // sign.
    EXPECT_EQ(Pc()->GetAttrLinkMsg("Bonus_Atk"), "+900");
    EXPECT_EQ(Pc()->GetAttrLinkMsg("Bonus_Missing"), "");
    // The full-link preview uses the calculator's 0.1 and not the table's 0.2: 900 x 0.1 = 90,
    // shown on top of the 900.
    EXPECT_EQ(Pc()->GetAttrFullLinkPreView(ACTOR_ATTR_TYPE::ATK, "Bonus_Atk"), "990[c][42ff62](+90)[-][/c]");
    EXPECT_EQ(Store().GetFullLinkBonusKey("CharAA01"), std::vector<std::string>{"Bonus_Atk"});
    EXPECT_TRUE(Store().GetFullLinkBonusKey("CharZZ99").empty());
}

TEST_F(LinkTextTest, SkillExperienceAcrossLevelsSumsTheRequirements) {
    for (int level : {1, 2}) {
        Shared<Table_SkillLevelExp> row = MakeShared<Table_SkillLevelExp>();
        row->Key = std::to_string(level);
        row->RequireSkillExp = 100 * level;
        Tables()._Table_SkillLevelExp.Add(row);
    }
    UpdatePCSkillInfo later;
    later.PCId = 1;
    later.HaveSkillList.push_back(MakeShared<SkillInfo>(SkillInfo{"Skill_Bolt", 3, 5}));
    // The rest of level 1 (100 - 30), all of level 2 (200) and the 5 of level 3.
    EXPECT_EQ(Pc()->GetChangeSkillExp(later), 275u);
    // A skill the character does not hold has no starting point and counts as no gain.
    later.HaveSkillList[0]->SkillKeyString = "Skill_Other";
    EXPECT_EQ(Pc()->GetChangeSkillExp(later), 0u);
}

}  // namespace
}  // namespace corvane::testing
