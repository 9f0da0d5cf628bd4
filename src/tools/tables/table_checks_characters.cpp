// Characters, monsters and summons, with their growth, repair, squad-cost and collection tables.
#include <cmath>
#include <set>

#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "tools/tables/check_helpers.h"

namespace corvane {
namespace {

// Both ends are included wherever these bounds are used, in the range checks as well as in the
// loops below, which count up from the lowest to the highest grade one by one.
constexpr int kLowestGrade = Const::CHARACTER_B_RANK;
constexpr int kHighestGrade = Const::CHARACTER_SS_RANK;

// The end values are left out on both sides, so no pair stands for "any". With three classes and
// three roles this would give nine pairs, from 0/0 to 2/2, ordered by class first.
std::vector<std::pair<int, int>> ClassesAndRoles() {
    std::vector<std::pair<int, int>> pairs;
    for (int actorClass = 0; actorClass < ToNumber(ACTOR_CLASS::__MAX__); ++actorClass) {
        for (int role = 0; role < ToNumber(ROLE_TYPE::__MAX__); ++role) pairs.emplace_back(actorClass, role);
    }
    return pairs;
}

// The columns come in as member pointers because the tables name them differently: Table_PCRestore
// has ActorClassType where Table_PCEnchant_Proportion has ClassType. The table is scanned once per
// pair, so a missing pair (count 0) and a doubled one (count 2) are reported alike.
template <class Row>
void RequireOnePerClassAndRole(TableProblems& problems, const DataTable<Row>& table, int Row::*classColumn,
                               int Row::*roleColumn) {
    for (const auto& [actorClass, role] : ClassesAndRoles()) {
        const size_t count = std::ranges::count_if(table, [&](const Shared<Row>& row) {
            return (*row).*classColumn == actorClass && (*row).*roleColumn == role;
        });
        if (count != 1) {
            problems.Add(table, "", "", "{} rows for class {} and role {}, where one is needed", count,
                         EnumName(static_cast<ACTOR_CLASS>(actorClass)), EnumName(static_cast<ROLE_TYPE>(role)));
        }
    }
    // Catches rows that belong to no pair, such as one whose class is the end value, since no
    // count above includes them. With nine pairs and ten rows, nine of them correct, only this
    // test reports the tenth.
    if (table.size() > ClassesAndRoles().size()) {
        problems.Add(table, "", "", "{} rows, where one for each class and role makes {}", table.size(),
                     ClassesAndRoles().size());
    }
}

// The lobby finds a character's lines under its skin's script key, or else under one made of its own key.
std::string FallbackLobbyScript(std::string_view pcKey) {
    // Cuts the four letters of "Char" and the last two characters: "CharAbc_N" has nine, so three
    // are kept from position 4 and the result is "LobbyScriptAbc". The subtraction is unsigned and
    // would wrap for a key shorter than six, so callers must test the length first.
    return "LobbyScript" + std::string(pcKey.substr(4, pcKey.size() - 6));
}

void CheckCharacter(const CvTableManager& tables, const Table_PC& pc, TableProblems& problems) {
    const auto& characters = tables._Table_PC;
    const std::string& key = pc.Key;
    // Keys are "Char" + a middle + a two-letter ending; the lobby's fallback script key depends on that form.
    if (!key.starts_with("Char") || key.size() < 7)
        problems.Add(characters, key, "Key", "must be \"Char\", a name and a two-letter ending");
    // A malformed key is only reported, not returned on, so the checks from here on still run for
    // it and must cope with a key of any length.
    if (!tables._Table_PCAbility.Contains(key)) problems.Add(characters, key, "Key", "has no Table_PCAbility row");
    if (!tables._Table_EquipSlot.Contains(key)) problems.Add(characters, key, "Key", "has no Table_EquipSlot row");
    // These bounds are tighter than those in CheckEnumerations: a character needs a real body,
    // class and role, so the end value that is allowed there as "any" is refused here.
    RequireRange(problems, characters, key, "ActorBodyType", pc.ActorBodyType, 0, ToNumber(ACTOR_BODY_TYPE::ROBOT));
    RequireRange(problems, characters, key, "ActorClassType", pc.ActorClassType, 0, ToNumber(ACTOR_CLASS::__MAX__) - 1);
    RequireRange(problems, characters, key, "RoleType", pc.RoleType, 0, ToNumber(ROLE_TYPE::__MAX__) - 1);
    RequireRange(problems, characters, key, "StartGrade", pc.StartGrade, kLowestGrade, kHighestGrade);
    RequireKey(problems, characters, key, "SkillGroupIndex", pc.SkillGroupIndex, tables._Table_SkillGroup);
    // A group that does not exist has already been reported by the line above, so its slots are
    // simply passed over here.
    if (const Shared<Table_SkillGroup> group = tables._Table_SkillGroup.Find(pc.SkillGroupIndex)) {
        // Screens take a character's first two slots as its two active skills.
        const std::array<SkillSlot, 10> slots = group->Slots();
        for (size_t slot = 0; slot < 2; ++slot) {
            const Shared<Table_Skill> skill = tables._Table_Skill.Find(slots[slot].SkillIndex);
            // An empty or unknown skill key and a skill of another type give the same message. The
            // message counts slots from 1, while the loop counts from 0.
            if (!skill || skill->SkillType != SKILL_TYPE::ACTIVE) {
                problems.Add(characters, key, "SkillGroupIndex", "slot {} of '{}' must hold an active skill", slot + 1,
                             pc.SkillGroupIndex);
            }
        }
    }
    // The collection has keys of its own and names the character in Char_Key, so it takes a search
    // through the rows instead of a lookup by key.
    if (!tables._Table_CharCollection.First([&](const Table_CharCollection& entry) { return entry.Char_Key == key; })) {
        problems.Add(characters, key, "Key", "has no Table_CharCollection entry");
    }
    if (pc.Skin_LobbyScript.empty()) {
        // The length is tested again because a short key was reported above without stopping, and
        // FallbackLobbyScript cannot take one.
        if (key.size() >= 7) {
            RequireKey(problems, characters, key, "Skin_LobbyScript", FallbackLobbyScript(key),
                       tables._Table_LobbyScript);
        }
    } else {
        RequireKey(problems, characters, key, "Skin_LobbyScript", pc.Skin_LobbyScript, tables._Table_LobbyScript);
    }
}

// Covers the tables that refer to characters as well as the characters themselves. CheckCharacter
// makes sure that each character has a book entry, and the loop over the book makes sure that each
// entry names an existing character.
void CheckCharacters(const CvTableManager& tables, TableProblems& problems) {
    const auto& characters = tables._Table_PC;
    for (const std::string_view key :
         {Const::KEY_TUTORIAL_LEADER, Const::KEY_TUTORIAL_WINGMATE, Const::KEY_TUTORIAL_GUEST}) {
        if (!characters.Contains(key))
            problems.Add(characters, key, "Key", "the tutorial's squad needs this character");
    }
    for (const auto& pc : characters) CheckCharacter(tables, *pc, problems);

    const auto& skins = tables._Table_CharSkin;
    for (const auto& skin : skins) {
        RequireKey(problems, skins, skin->Key, "Skin_Equip_Char", skin->Skin_Equip_Char, characters);
        // An empty script key on a skin is allowed; only one that is filled in must name a row.
        if (!skin->Skin_LobbyScript.empty()) {
            RequireKey(problems, skins, skin->Key, "Skin_LobbyScript", skin->Skin_LobbyScript,
                       tables._Table_LobbyScript);
        }
        // A skin with a negative Skin_Idx needs no unlocking item, so its SkinUnlockItem is not
        // looked at.
        if (skin->Skin_Idx >= 0) {
            RequireKey(problems, skins, skin->Key, "SkinUnlockItem", skin->SkinUnlockItem,
                       tables._Table_ItemConsumable);
        }
    }
    const auto& book = tables._Table_CharCollection;
    for (const auto& entry : book) {
        RequireKey(problems, book, entry->Key, "Char_Key", entry->Char_Key, characters);
        RequireRange(problems, book, entry->Key, "Char_Grade", entry->Char_Grade, kLowestGrade, kHighestGrade);
        RequireKey(problems, book, entry->Key, "Troop_Category", entry->Troop_Category, tables._Table_TroopCategory);
    }
    const auto& troops = tables._Table_TroopCategory;
    for (const auto& troop : troops)
        RequireKeys(problems, troops, troop->Key, "Squad_Member", troop->Squad_Member, characters);
    const auto& cutIns = tables._Table_BattleCutIn;
    for (const auto& cutIn : cutIns)
        RequireKey(problems, cutIns, cutIn->Key, "CutIn_CharKey", cutIn->CutIn_CharKey, characters);
}

// A creature and its ability row share the same key, so a row renamed in one table must be renamed
// in the other too.
void CheckCreatures(const CvTableManager& tables, TableProblems& problems) {
    const auto& monsters = tables._Table_Monster;
    if (!monsters.Contains("MOB_TrainingDummy_N")) {
        problems.Add(monsters, "MOB_TrainingDummy_N", "Key", "the character screen's training target is missing");
    }
    for (const auto& monster : monsters) {
        if (!tables._Table_MonsterAbility.Contains(monster->Key)) {
            problems.Add(monsters, monster->Key, "Key", "has no Table_MonsterAbility row");
        }
        RequireKey(problems, monsters, monster->Key, "SkillGroupIndex", monster->SkillGroupIndex,
                   tables._Table_SkillGroup);
    }
    const auto& summons = tables._Table_Summon;
    for (const auto& summon : summons) {
        if (!tables._Table_SummonAbility.Contains(summon->Key)) {
            problems.Add(summons, summon->Key, "Key", "has no Table_SummonAbility row");
        }
    }
}

// Most grids here are checked in one way: the wanted combinations are written out as text in
// `expected`, and a lambda writes each row in the same form. Both sides must keep the same order
// of parts and the same separators, or no row would match its combination.
void CheckGrowth(const CvTableManager& tables, TableProblems& problems) {
    RequireOnePerClassAndRole(problems, tables._Table_PCRestore, &Table_PCRestore::ActorClassType,
                              &Table_PCRestore::RoleType);
    const auto& proportions = tables._Table_PCEnchant_Proportion;
    RequireOnePerClassAndRole(problems, proportions, &Table_PCEnchant_Proportion::ClassType,
                              &Table_PCEnchant_Proportion::RoleType);
    for (const auto& row : proportions) {
        // Shares such as 0.1 have no exact binary form, so a correct row can miss 1 by a rounding
        // error; a difference of up to 1e-9 passes. The problem is filed under the first of the
        // six columns but concerns them all.
        const double sum = row->ATKPercentage + row->DEFPercentage + row->HPPercentage + row->APPLYPercentage +
                           row->EVADEPercentage + row->CRIPercentage;
        if (std::abs(sum - 1) > 1e-9)
            problems.Add(proportions, row->Key, "ATKPercentage", "the six shares add up to {}, not 1", sum);
    }

    // Squad costs: every kind of character at every grade with every number of cores.
    const auto& costs = tables._Table_RequireResource;
    std::vector<std::string> expected;
    // ROBOT is the last body type and is included, as is MAX_CORE_SLOT below. Cores start at 0, so
    // each body, class, role and grade needs MAX_CORE_SLOT + 1 rows. A row of body 1, class 0,
    // role 2, grade 3 and 4 cores is written "1/0/2/3/4".
    for (int body = 0; body <= ToNumber(ACTOR_BODY_TYPE::ROBOT); ++body) {
        for (const auto& [actorClass, role] : ClassesAndRoles()) {
            for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade) {
                for (int cores = 0; cores <= Const::MAX_CORE_SLOT; ++cores) {
                    expected.push_back(fmt::format("{}/{}/{}/{}/{}", body, actorClass, role, grade, cores));
                }
            }
        }
    }
    RequireEachOnce(
        problems, costs, expected,
        [](const Table_RequireResource& row) {
            return fmt::format("{}/{}/{}/{}/{}", row.ActorBodyType, row.ActorClassType, row.RoleType, row.Grade,
                               row.CoreLink);
        },
        "body/class/role/grade/cores");
    // A surplus row, say one with a body number past ROBOT, matches none of the expected texts but
    // still makes the totals differ.
    if (costs.size() != expected.size())
        problems.Add(costs, "", "", "{} rows, where {} are needed", costs.size(), expected.size());

    // Experience curves go by the starting grade.
    const std::optional<int> highestLevel = GlobalValue(tables, GLOBAL_VALUE_TYPE::PC_LEVEL_MAX);
    // The set keeps each starting grade once, in rising order. A grade that no character starts
    // from needs no curve.
    std::set<int> grades;
    for (const auto& pc : tables._Table_PC) grades.insert(pc->StartGrade);
    expected.clear();
    for (const int grade : grades) {
        // The top level has no next one to reach and so needs no row: with a highest level of 3,
        // levels 1 and 2 are expected. If the global value is missing, value_or(1) leaves the loop
        // empty and no levels are asked for.
        for (int level = 1; level < highestLevel.value_or(1); ++level)
            expected.push_back(fmt::format("{}/{}", grade, level));
    }
    RequireEachOnce(
        problems, tables._Table_PCExp, expected,
        [](const Table_PCExp& row) { return fmt::format("{}/{}", row.Grade, row.Level); }, "grade/level");
    expected.clear();
    // Account levels follow the same rule, stopping one short of the highest, but have a single
    // curve with the level alone as its text.
    for (int level = 1; level < GlobalValue(tables, GLOBAL_VALUE_TYPE::ACCOUNT_LEVEL_MAX).value_or(1); ++level) {
        expected.push_back(std::to_string(level));
    }
    RequireEachOnce(
        problems, tables._Table_AccountExp, expected,
        [](const Table_AccountExp& row) { return std::to_string(row.Level); }, "level");

    // Tables keyed by a number written as text.
    expected.clear();
    for (int grade = kLowestGrade; grade <= kHighestGrade; ++grade) expected.push_back(std::to_string(grade));
    const auto& materialPoints = tables._Table_PCEnchant_ReinforValue;
    // Only the presence of each grade's key is required here; rows under other keys are not
    // reported by this loop.
    for (const std::string& grade : expected) {
        if (!materialPoints.Contains(grade))
            problems.Add(materialPoints, grade, "Key", "the points of a grade-{} material are missing", grade);
    }
    RequireLevelKeysFromOne(problems, tables._Table_PCEnchant_ReqReinforValue);
    const auto& steps = tables._Table_PCEnchant_StatUpValue;
    for (const auto& row : steps) {
        // The order matters: std::stoi throws on text that holds no number, so IsDecimalInteger
        // has to come first and cut the expression short. The end value itself is refused, so with
        // an end value of 10, "9" passes and "10" does not.
        const bool attribute = IsDecimalInteger(row->Key) && std::stoi(row->Key) >= 0 &&
                               std::stoi(row->Key) < ToNumber(ACTOR_ATTR_TYPE::__MAX__);
        if (!attribute) problems.Add(steps, row->Key, "Key", "must be an attribute number");
    }

    const auto& promotions = tables._Table_PCPromotion;
    for (const auto& row : promotions) {
        RequireKey(problems, promotions, row->Key, "Promotion_CharIdx", row->Promotion_CharIdx, tables._Table_PC);
        RequireRange(problems, promotions, row->Key, "Req_CharGrade", row->Req_CharGrade, kLowestGrade, kHighestGrade);
        // A promotion must raise the grade, hence the lower bound of one above the required grade:
        // from grade 3, the result must be at least 4. If the required grade is already the
        // highest, the range is empty and any PromotionGrade is reported.
        RequireRange(problems, promotions, row->Key, "PromotionGrade", row->PromotionGrade, row->Req_CharGrade + 1,
                     kHighestGrade);
        // Items and quantities are parallel lists, paired by position, so a missing quantity would
        // leave an item without its amount.
        RequireSameLength(problems, promotions, row->Key, "Req_ConsumableItem", row->Req_ConsumableItem,
                          "Req_ConsumableItemQty", row->Req_ConsumableItemQty);
        RequireKeys(problems, promotions, row->Key, "Req_ConsumableItem", row->Req_ConsumableItem,
                    tables._Table_ItemConsumable);
    }
    const auto& bonusesByGrade = tables._Table_PCPromotionBonus;
    for (const auto& row : bonusesByGrade) {
        RequireKey(problems, bonusesByGrade, row->Key, "Promotion_PCKey", row->Promotion_PCKey, tables._Table_PC);
        RequireRange(problems, bonusesByGrade, row->Key, "PC_Grade", row->PC_Grade, kLowestGrade, kHighestGrade);
    }
    const auto& links = tables._Table_CoreLink;
    for (const auto& row : links) {
        RequireKey(problems, links, row->Key, "PC_Key", row->PC_Key, tables._Table_PC);
        RequireKeys(problems, links, row->Key, "Link_Bonus", row->Link_Bonus, tables._Table_CoreLinkBonus);
    }
    const auto& bonuses = tables._Table_CoreLinkBonus;
    for (const auto& row : bonuses) {
        // The doubled braces are an escape, because the message is itself a format string; the
        // reader sees {0}.
        if (!IsFormatText(row->CoreLink_Bonus_String))
            problems.Add(bonuses, row->Key, "CoreLink_Bonus_String", "is no format text with {{0}}");
    }
}

}  // namespace

// The three parts do not depend on one another: each only reads the tables and adds to `problems`,
// so their order decides nothing but the order of the lines.
void CheckCharacterTables(const CorvaneTable& store, TableProblems& problems) {
    const CvTableManager& tables = store._TableManager;
    CheckCharacters(tables, problems);
    CheckCreatures(tables, problems);
    CheckGrowth(tables, problems);
}

}  // namespace corvane
