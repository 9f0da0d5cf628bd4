/*
 * Answers questions about squads, their members and the lists that screens offer for choosing a
 * character. The squad totals start from Members, which turns filled cells into owned records, and
 * the leader questions start from LeaderCell. The lobby lists share one rule on who may appear,
 * and two of them also cut the owned characters to one per template. The log filters turn a popup
 * choice into table values, and write those to their out argument whether or not the row passes.
 */
#include <algorithm>
#include <optional>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/character/model/gift_rules.h"
#include "client/character/model/lobby_character.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/exploration_entry.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "client/webapi/model/character_records.h"
#include "client/webapi/model/squad_records.h"
#include "platform/base/numbers.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// A popup choice of 1 to 4 is a grade from SS down to B; anything else is every grade.
int ChosenGrade(int choice) {
    // The choices run against the grades: 1 gives grade 5 and 4 gives grade 2. The 0 stands for no
    // filter.
    return choice >= 1 && choice <= 4 ? 6 - choice : 0;
}

// `rowGrade` is absent without a template.
bool PassesGrade(std::optional<int> rowGrade, int choice, int& grade) {
    grade = ChosenGrade(choice);
    if (grade == 0) return true;
    // An absent grade never equals a number, so a row without a template passes only when every
    // grade is wanted.
    return rowGrade == grade;
}

}  // namespace

int Common::GetSquadPersonCount(const SquadInfo& squad) {
    int count = 0;
    for (const Shared<SquadSlotInfo>& slot : squad.SquadSlotList) count += slot->PCId != 0 ? 1 : 0;
    return count;
}

// The result is a position counted from 0, or -1 when the character is not in the squad. Empty
// cells hold id 0, so asking for 0 finds the first empty one.
int Common::GetSquadSlotNumber(const SquadInfo& squad, uint64_t pcId) {
    for (size_t i = 0; i < squad.SquadSlotList.size(); ++i) {
        if (squad.SquadSlotList[i]->PCId == pcId) return static_cast<int>(i);
    }
    return -1;
}

std::string Common::GetClassRoleType(int actorClass, int role) {
    const auto text = [](int index, int firstKey) {
        // Class 1 and role 2 read texts 202 and 206. A number outside 0 to 2 gives an empty text,
        // though the space between the two parts stays.
        return index >= 0 && index <= 2 ? Localization::Get(firstKey + index) : std::string();
    };
    // Classes are numbered trooper, armored, mobility, as their texts are.
    return text(actorClass, 201) + " " + text(role, 204);
}

std::string Common::GetStageNumberName(const Table_MapStage& stage) {
    return stage.StageIdxString + " " + stage.StageName;
}

// The cast keeps eight bits, so the index has to stay below 256; GetChapterIndexfromChapter
// returns it whole.
uint8_t Common::GetMapChapter(const Table_MapChapter& chapter) {
    return static_cast<uint8_t>(chapter.Chapter_IDX);
}

int Common::GetChapterIndexfromChapter(const Table_MapChapter& chapter) {
    return chapter.Chapter_IDX;
}

uint8_t Common::GetChapterIndexfromStage(const Table_MapStage& stage) {
    return GetMapChapter(*Tables().GetTableMapChapter(stage.ChapterIndex));
}

// The template flag alone is not enough: the record must also be marked as the first one gained.
bool Common::IsStarterSquad(const PCInfo& character) {
    const Shared<Table_PC> pc = Tables().GetTablePC(character.Index);
    return pc && pc->IsStarterSquad == 1 && character.IsFirstGainPC == 1;
}

bool Common::IsLogFilterUnitGrade(const Table_PC* pc, int choice, int& grade) {
    return PassesGrade(pc ? std::optional(pc->StartGrade) : std::nullopt, choice, grade);
}

bool Common::IsLogFilterUnitType(const Table_PC* pc, int choice, int& actorClass, int& role) {
    struct Kind {
        ACTOR_CLASS actorClass;
        ROLE_TYPE role;
    };
    // The rows follow the popup's order, so choice 5 is the mobility tanker. Mobility stands
    // before armored here, unlike in the class numbers, so the class cannot be computed from the
    // choice.
    static constexpr Kind kKinds[] = {
        {ACTOR_CLASS::TROOPER, ROLE_TYPE::NUKER},     {ACTOR_CLASS::TROOPER, ROLE_TYPE::TANKER},
        {ACTOR_CLASS::TROOPER, ROLE_TYPE::SUPPORTER}, {ACTOR_CLASS::MOBILITY, ROLE_TYPE::NUKER},
        {ACTOR_CLASS::MOBILITY, ROLE_TYPE::TANKER},   {ACTOR_CLASS::MOBILITY, ROLE_TYPE::SUPPORTER},
        {ACTOR_CLASS::ARMORED, ROLE_TYPE::NUKER},     {ACTOR_CLASS::ARMORED, ROLE_TYPE::TANKER},
        {ACTOR_CLASS::ARMORED, ROLE_TYPE::SUPPORTER},
    };
    // With no kind chosen every row passes, even one without a template. The 3s lie just past the
    // numbers 0 to 2 that GetClassRoleType has texts for.
    if (choice < 1 || choice > 9) {
        actorClass = 3;
        role = 3;
        return true;
    }
    const Kind& kind = kKinds[choice - 1];
    actorClass = ToNumber(kind.actorClass);
    role = ToNumber(kind.role);
    return pc && pc->ActorClassType == actorClass && pc->RoleType == role;
}

bool Common::IsLogFilterEquipGrade(const Table_ItemEquip* equip, int choice, int& grade) {
    return PassesGrade(equip ? std::optional(equip->ItemGrade) : std::nullopt, choice, grade);
}

// Choices 1 to 3 become item types 0 to 2. Any other choice sets 6 and lets every row through, a
// missing one included.
bool Common::IsLogFilterEquipType(const Table_ItemEquip* equip, int choice, int& itemType) {
    if (choice < 1 || choice > 3) {
        itemType = 6;
        return true;
    }
    itemType = choice - 1;  // chip, special chip, sub-equipment
    return equip && equip->ItemType == itemType;
}

PreviewGiftInfo Common::GetPreviewInfoByAddExp(const PCInfo& character, int32_t addExp) {
    return PreviewByAddExp(Tables(), character, addExp);
}

}  // namespace corvane

namespace corvane {
namespace {

// The owned characters of the filled cells, in cell order; absent for one that is not owned.
Records<ClientPcInfo> Members(const SquadInfo& squad) {
    // Empty cells are skipped, so a place in this list is not a cell number. Members that are not
    // owned stay as null entries, and callers must test for them.
    Records<ClientPcInfo> members;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId != 0) members.push_back(Common::Store().GetMyPCClient(cell->PCId));
    }
    return members;
}

const SquadSlotInfo* LeaderCell(const SquadInfo& squad) {
    // Empty cells also hold id 0, so without this test a squad with no leader would get its first
    // empty cell as one.
    if (squad.LeaderPCID == 0) return nullptr;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == squad.LeaderPCID) return cell.get();
    }
    return nullptr;
}

// Enchant-only characters and core units are never shown as the master or a lobby model.
bool CanStandInTheLobby(const ClientPcInfo& pc) {
    // The qualified name reaches the rule for templates in corvane instead of this function of the
    // same name.
    return corvane::CanStandInTheLobby(*pc.PCTable());
}

// One record per character template: the best by grade, then level, then the smaller id.
Records<ClientPcInfo> BestOfEachKind() {
    Records<ClientPcInfo> sorted = Common::Store().GetAllPc();
    // Sorting comes first because the loop below keeps the first record it meets of each Index.
    // Grade outweighs level, so grade 5 at level 10 is kept over grade 4 at level 90.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Shared<ClientPcInfo>& a, const Shared<ClientPcInfo>& b) {
        if (a->Grade != b->Grade) return a->Grade > b->Grade;
        if (a->Level != b->Level) return a->Level > b->Level;
        return a->PCId < b->PCId;
    });
    Records<ClientPcInfo> kept;
    for (const Shared<ClientPcInfo>& pc : sorted) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const Shared<ClientPcInfo>& other) { return other->Index == pc->Index; });
        if (!seen) kept.push_back(pc);
    }
    std::erase_if(kept, [](const Shared<ClientPcInfo>& pc) { return !CanStandInTheLobby(*pc); });
    return kept;
}

}  // namespace

// A member that is not owned counts as level 0 and still takes a place in the list that
// GetLevelAverageLevel averages.
std::vector<int> Common::GetSquadLevels(const SquadInfo& squad) {
    std::vector<int> levels;
    for (const Shared<ClientPcInfo>& pc : Members(squad)) levels.push_back(pc ? pc->Level : 0);
    return levels;
}

int Common::GetLevelAverageLevel(const SquadInfo& squad) {
    return ExplorationEntry::AverageLevel(GetSquadLevels(squad));
}

int Common::GetSquadPower(const SquadInfo& squad) {
    float power = 0.0f;
    for (const Shared<ClientPcInfo>& pc : Members(squad)) power += pc ? pc->GetPower() : 0.0f;
    // The fraction is dropped once, from the sum: 10.6 and 10.6 make 21, where cutting each first
    // would make 20.
    return TruncateToInt(power);
}

Records<ClientPcInfo> Common::GetSquadClientPcsInfo(const SquadInfo& squad) {
    return Members(squad);
}

Shared<ClientPcInfo> Common::GetPcInfo(const SquadSlotInfo& cell) {
    return Store().GetMyPCClient(cell.PCId);
}

// Null when no cell holds the leader, and also when the leader's record is not among the owned
// ones.
Shared<ClientPcInfo> Common::GetLeaderPcInfo(const SquadInfo& squad) {
    const SquadSlotInfo* leader = LeaderCell(squad);
    return leader ? GetPcInfo(*leader) : nullptr;
}

// Finds the leader's figure in the running battle, so it is null outside a battle as well as
// without a leader.
Ref<Character> Common::GetLeaderCreature(const SquadInfo& squad) {
    const SquadSlotInfo* leader = LeaderCell(squad);
    const Ref<BattleManager> battle = leader ? BattleManager::GetInstance() : nullptr;
    return battle ? battle->GetCharacter(leader->PCId) : nullptr;
}

std::string Common::GetSquadLeaderSpriteName(const SquadInfo& squad) {
    const Shared<ClientPcInfo> leader = GetLeaderPcInfo(squad);
    return leader ? leader->CurrentSkin()->PCInvenIconID : std::string();
}

Records<SquadInfo> Common::GetSquadListForSquadSelect() {
    Records<SquadInfo> squads = Store().GetAllSquadInfo();
    // Squads away on exploration go last, and each half is ordered by index: if squad 1 of three
    // is away, the order is 2, 3, 1.
    std::sort(squads.begin(), squads.end(), [](const Shared<SquadInfo>& a, const Shared<SquadInfo>& b) {
        const bool awayA = Store().IsExplorationSquad(a->SquadIndex);
        const bool awayB = Store().IsExplorationSquad(b->SquadIndex);
        if (awayA != awayB) return !awayA;
        return a->SquadIndex < b->SquadIndex;
    });
    return squads;
}

Records<ClientPcInfo> Common::GetMasterEnablePcList() {
    Records<ClientPcInfo> list = BestOfEachKind();
    const Shared<ClientPcInfo> master = Store().GetMater();
    // This compares records, not templates: only the master's own record is left out.
    std::erase_if(list, [&](const Shared<ClientPcInfo>& pc) { return pc == master; });
    return list;
}

Records<ClientPcInfo> Common::GetLobbyModelEnablePcList() {
    return BestOfEachKind();
}

// Unlike the two lists above, this keeps every owned copy of a template, in the order the store
// gives them.
Records<ClientPcInfo> Common::GetPresetEnablePcList() {
    Records<ClientPcInfo> list;
    for (const Shared<ClientPcInfo>& pc : Store().GetAllPc()) {
        if (CanStandInTheLobby(*pc)) list.push_back(pc);
    }
    return list;
}

std::string Common::GetPCCharacter2d(const ClientPcInfo& character) {
    return character.CurrentSkin()->PC2DModelID;
}

std::string Common::GetPCName(const PCInfo& character) {
    return GetTablePC(character)->Name;
}

Shared<Table_PC> Common::GetTablePC(const PCInfo& character) {
    return Tables().GetTablePC(character.Index);
}

int Common::GetPCSquadNumber(const PCInfo& character) {
    return Store().GetSquadNumber(character.PCId);
}

// A squad number of -1 means the character is in no squad, and shows as a dash.
std::string Common::GetPCSquadNumberString(const PCInfo& character) {
    const int number = GetPCSquadNumber(character);
    return number == -1 ? "-" : std::to_string(number);
}

}  // namespace corvane
