// One stage battle as a value: its units, its waves and its rounds, decided from the game tables and a seeded random
// source. The battle server's sessions turn its reports into packets, and tests step it without any socket.
//
// A round goes: StartRound gives each unit its action points; the player's orders are checked and played with
// PlayRound, which orders the monsters and, on auto, the player's characters too; then the report says what
// happened and whether the wave, the stage or the squad has fallen. After a cleared wave BeginNextWave brings on
// the next one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/battle/model/field_repair.h"
#include "client/tables/model/game_tables.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/random.h"
#include "server/battle/battle_report.h"
#include "server/battle/battle_unit.h"

namespace corvane {

// A character of the player's squads as it enters.
// What a crew member wears and carries into battle, for the attribute calculator: its slots (equipment and cores),
// its stat enchantments and its chosen full-link bonus.
struct CharacterGear {
    Records<PCEquipSlotInfo> slots;
    Records<PCEnchantAttrInfo> enchants;
    std::string fullLinkBonus;
};

struct SquadMember {
    uint64_t pcId = 0;
    std::string key;
    uint8_t grade = 1;
    uint8_t level = 1;
    uint32_t exp = 0;
    int cell = 0;
    int hp = 0;        // 0 takes the full HP of its level; below 0 it is wrecked
    uint64_t aid = 0;  // given when the battle begins
    std::vector<UnitSkill> skills;
    Shared<const CharacterGear> gear;  // without it the member fights by its level and promotion alone
    uint32_t favour = 0;               // as the account holds it at the sortie
};

// The squad number of a friend's lent squad, which joins the sortie last.
inline constexpr int kLentSquadNo = 255;

struct SortieSquad {
    int squadNo = 0;
    std::vector<SquadMember> members;
};

// The finished lab researches that raise what a battle teaches: a share more experience for each crew member and
// for each of their skills ("0.1" is ten per cent).
struct ExpBoost {
    float crew = 0;
    float skill = 0;
};

struct BattleSetup {
    std::string stageKey;
    std::vector<SortieSquad> squads;  // the first one fights first
    ExpBoost boost;
};

// A refused order or request; the code goes to the client as it stands.
struct BattleRefusal {
    int code = 0;
    uint64_t aid = 0;
    std::string reason;
};

// A summon that a side's choice of orders has already given a cell this round.
struct PlannedSummon {
    int cell = -1;
    std::string key;  // the summon's row
};

// The error codes of refused orders and requests.
namespace BattleError {
inline constexpr int kWrongVersion = 950;
inline constexpr int kBadKey = 951;
inline constexpr int kNoBattleToResume = 959;
inline constexpr int kUnknownStage = 901;
inline constexpr int kNoSquad = 902;
inline constexpr int kNoTickets = 955;
inline constexpr int kStageLocked = 957;
inline constexpr int kUnknownUnit = 911;
inline constexpr int kTooManyOrders = 912;
inline constexpr int kUnknownSkill = 913;
inline constexpr int kNoPoints = 914;
inline constexpr int kOutOfReach = 915;
inline constexpr int kCellTaken = 916;
inline constexpr int kNotNow = 917;
inline constexpr int kNoChangesLeft = 918;
inline constexpr int kCannotPay = 102;  // the server's common text for a cost the account cannot meet
}  // namespace BattleError

class Battle {
public:
    static constexpr double kStartPoints = 10;
    static constexpr double kMaxPoints = 20;
    static constexpr double kMovePoints = 2;       // a move or a stand
    static constexpr double kFollowUpPoints = 10;  // left after a first order, to give a second
    static constexpr int kOrdersPerRound = 2;

    // Refuses an unknown stage, a stage without waves and an empty first squad.
    static std::variant<Battle, BattleRefusal> Create(const GameTables& tables, BattleSetup setup, uint64_t seed);

    const std::string& StageKey() const { return _setup.stageKey; }
    const Table_MapStage& Stage() const { return *_stage; }
    int WaveCount() const { return static_cast<int>(_waveGroups.size()); }
    int Wave() const { return _wave; }
    int Round() const { return _round; }  // in the current wave, from 1
    int TotalRounds() const { return _totalRounds; }
    int SquadNo() const { return _setup.squads.at(_squadIndex).squadNo; }
    int SquadChangesLeft() const { return _squadChangesLeft; }
    bool IsAuto() const { return _auto; }
    void SetAuto(bool on) { _auto = on; }
    BattleOutcome Outcome() const { return _outcome; }

    const std::vector<BattleUnit>& Units() const { return _units; }
    const BattleUnit* Find(uint64_t aid) const;
    // The characters of the squad in play, the monsters of the current wave and the summons, alive or not.
    std::vector<const BattleUnit*> UnitsOf(BattleSide side) const;
    // The monsters of every wave as they enter, in wave order.
    const std::vector<BattleUnit>& Roster() const { return _roster; }
    // Every character of every squad of the sortie as it enters, squad by squad: each keeps its actor id for the
    // whole battle, so that the client knows a squad that comes on later.
    const std::vector<BattleUnit>& SortieRoster() const { return _sortieRoster; }
    // The passive buffs put on at the start of the current wave.
    const std::vector<BuffChange>& WaveBuffs() const { return _waveBuffs; }

    // Gives every living unit its action points for a new round and returns the order in which they act.
    std::vector<TurnEntry> StartRound();
    // The acting order of the current round, without changing anything. A delayed strike still to come follows:
    // one due this round just before its user's turn, as it strikes before his orders, and later ones after the
    // round's turns, by the round they come in.
    std::vector<TurnEntry> TurnOrder() const;

    // Checks the player's orders against points, reach and the grid; nothing when they may all be played.
    std::optional<BattleRefusal> CheckOrders(const std::vector<UnitOrder>& orders) const;
    // Plays a round from the checked orders (on auto the player's are chosen here instead).
    RoundReport PlayRound(const std::vector<UnitOrder>& orders);
    bool IsEndlessWar() const;
    // A level of the daily training, whose result screen reads the stage result's character list as its rewards.
    bool IsDailyTraining() const;

    // The orders that auto battle and the monsters give.
    std::vector<UnitOrder> ChooseOrders(BattleSide side) const;

    // After a cleared wave: the next one's monsters stand, the player's units keep their HP and cells.
    void BeginNextWave();
    // Between waves: another of the sortie's squads takes the field.
    std::optional<BattleRefusal> ChangeSquad(int squadNo);
    // The endless war goes on when the squad in play falls: the other squads of the sortie that still have someone
    // standing, in sortie order.
    std::vector<int32_t> SquadsLeft() const;
    // After the squad in play has fallen in the endless war: one of those left takes up the wave where it stands,
    // without using up a squad change.
    std::optional<BattleRefusal> ReplaceFallenSquad(int squadNo);
    // Between waves: own characters trade or take cells.
    std::optional<BattleRefusal> MoveCharacters(const std::vector<std::pair<uint64_t, int>>& moves);
    // Between waves: a hurt character of the squad on the field is the character to mend, whose missing HP the
    // repair pays for; refused for anyone else.
    std::optional<BattleRefusal> CheckFieldRepair(uint64_t pcId) const;
    // What his repair costs.
    FieldRepairCost FieldRepairCostOf(uint64_t pcId) const;
    // Mends him to his full HP, once it is paid.
    const BattleUnit& MendCharacter(uint64_t pcId);

    // What the squad earns for a cleared wave: experience for the living members. Drawn once per wave.
    WaveSpoils ClaimWaveSpoils();
    // What a cleared stage gives: the reward rows' draws, the missions and the fallen. Drawn once.
    StageSpoils ClaimStageSpoils();

    // The player's characters that have fallen so far, in every squad of the sortie.
    std::vector<uint64_t> FallenCharacters() const;

    // The experience curve of characters of a starting grade: how much fills a level.
    static std::optional<int> NeedExp(const GameTables& tables, int startGrade, int level);

private:
    Battle(const GameTables& tables, BattleSetup setup, uint64_t seed);

    BattleUnit* FindUnit(uint64_t aid);
    const BattleUnit* FindCharacter(uint64_t pcId) const;
    BattleUnit* UnitOn(BattleSide side, int cell);
    const BattleUnit* UnitOn(BattleSide side, int cell) const;
    bool IsCellFree(BattleSide side, int cell) const;
    // Whether a summon of `row` may be set down on a cell of `side` by a skill level whose buff its holder must take.
    bool CanPlaceSummon(BattleSide side, int cell, const Table_Summon& row, const Table_SkillLevel& level) const;
    void EnterSquad(int index);
    // The squad in play leaves, keeping its wounds for a later return, and the one at `index` takes the field.
    void SwapSquad(int index);
    BattleUnit MakeCharacter(const SortieSquad& squad, const SquadMember& member);
    void EnterWave(int wave);
    void BeginWave(int wave);
    void PutOnPassives();
    // A grade of 0 takes the row's starting grade.
    BattleUnit MakeUnit(UnitKind kind, std::string key, int level, int grade = 0);
    // A character's numbers at a level and grade, from the attribute calculator.
    // By the whole calculator with the gear, by level and promotion alone without it.
    UnitStats CharacterStats(const std::string& key, int level, int grade, int& maxHp,
                             const Shared<const CharacterGear>& gear = nullptr) const;
    std::vector<UnitSkill> SkillsOfGroup(std::string_view groupKey, int grade) const;

    // Orders
    // The round's orders in the order they are played: each ranks by the points its unit acts it with, as the
    // turn-order bar ranks its entries.
    std::vector<const UnitOrder*> ActingOrder(const std::vector<UnitOrder>& orders) const;
    double CostOf(const BattleUnit& unit, const UnitOrder& order) const;
    std::optional<BattleRefusal> CheckOrder(const BattleUnit& unit, const UnitOrder& order, double& points,
                                            std::vector<int>& claimed) const;
    std::optional<UnitOrder> ChooseSkill(const BattleUnit& unit) const;
    // A monster's summon onto the free cell nearest its front, when one of its summoning skills is affordable and its
    // kind may have another out; `planned` holds the summons already chosen this round and takes this one.
    std::optional<UnitOrder> ChooseSummon(const BattleUnit& unit, std::vector<PlannedSummon>& planned) const;
    UnitOrder ChooseOrder(const BattleUnit& unit, std::vector<PlannedSummon>& planned) const;
    // The orders of the summons of a side that act on their own.
    std::vector<UnitOrder> SummonOrders(BattleSide side) const;
    std::vector<const BattleUnit*> TargetsInReach(const BattleUnit& unit, const Table_Skill& skill,
                                                  const Table_SkillLevel& level) const;
    std::optional<int> StepForward(const BattleUnit& unit) const;
    bool IsAimedAtEnemy(const Table_Skill& skill) const;

    // Actions
    void PlayOrder(BattleUnit& unit, const UnitOrder& order, RoundReport& report);
    void PlayMove(BattleUnit& unit, int cell, RoundReport& report);
    void PlaySkill(BattleUnit& unit, const UnitOrder& order, RoundReport& report);
    // A delayed skill only gathers itself when ordered: it strikes when it comes due, as an action of its own.
    void ChargeSkill(BattleUnit& unit, const UnitOrder& order, const Table_Skill& skill, const Table_SkillLevel& level,
                     RoundReport& report);
    // The entry of a delayed strike, marked as one.
    static ActionEntry DelayedEntry(const BattleUnit& unit, const Table_Skill& skill);
    std::vector<UnitOrder> TakeDueStrikes();
    // The entries of the delayed strikes to come, for the turn lists.
    std::vector<TurnEntry> StrikesToCome() const;
    // The target of a delayed strike whose aim has fallen meanwhile: the weakest still in reach, or nobody.
    std::optional<UnitOrder> Retarget(const BattleUnit& unit, const UnitOrder& order) const;
    void Strike(BattleUnit& user, const Table_Skill& skill, const Table_SkillLevel& level, int anchor,
                BattleSide targetSide, UnitAction& action);
    void HitUnit(BattleUnit& user, BattleUnit& target, const Table_SkillLevel& level, double share, bool critical,
                 ActionEntry& entry);
    void Summon(BattleUnit& user, const Table_SkillLevel& level, int cell, UnitAction& action);
    BattleUnit* GuardOf(const BattleUnit& target);
    static std::string GuardSkillOf(const BattleUnit& guard);
    void CounterAttack(BattleUnit& defender, BattleUnit& attacker, UnitAction& action);
    void PutOnBuffs(const BattleUnit& user, const Table_Skill& skill, const Table_SkillLevel& level,
                    const std::vector<uint64_t>& struck, std::vector<BuffChange>& changes);
    std::optional<BuffChange> PutOnBuff(const BattleUnit& user, std::string_view skillKey, const Table_BuffEffect& buff,
                                        int level, BattleUnit& carrier);
    void EndRound(RoundReport& report);
    void Judge(RoundReport& report);

    // Spoils
    void GainExp(BattleUnit& unit, int exp);
    // A wave's skill experience for each skill on the unit's skill bar; a filled level is spent, up to the skill's
    // highest level.
    void GainSkillExp(BattleUnit& unit, int exp, std::vector<SkillGain>& gains);
    bool MissionAchieved(const Table_MissionObject& mission) const;

    const GameTables* _tables;
    BattleSetup _setup;
    Shared<Table_MapStage> _stage;
    std::vector<std::vector<std::string>> _waveGroups;
    Random _random;
    std::vector<BattleUnit> _units;
    std::vector<BattleUnit> _roster;
    std::vector<BattleUnit> _sortieRoster;
    std::vector<BuffChange> _waveBuffs;
    uint64_t _lastAid = 0;
    uint64_t _lastBuffId = 0;
    int _squadIndex = 0;
    int _squadChangesLeft = 0;
    int _wave = 0;
    int _round = 0;
    int _totalRounds = 0;
    bool _auto = false;
    BattleOutcome _outcome = BattleOutcome::Fighting;
    BattleTally _tally;
    bool _waveSpoilsClaimed = false;
    bool _stageSpoilsClaimed = false;
    std::vector<ExpGain> _gains;
    std::vector<SkillGain> _skillGains;
    struct DelayedStrike {
        UnitOrder order;
        int dueRound = 0;  // of the battle's total
    };
    std::vector<DelayedStrike> _delayed;
    // The strikes that came due this round and have not struck yet.
    std::vector<UnitOrder> _striking;
};

}  // namespace corvane
