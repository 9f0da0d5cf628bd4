// The one battle of a scene: it owns the squad's spot machine, the round manager and the projectiles, holds what the
// whole battle shares (creatures, wave queue, entry lists, the latest turn list, pending damage results and buffs, the
// player's selection, game speed and squad-change limit) and registers the battle-server handlers and bus listeners
// that belong to the battle as a whole. Preview scenes use it too, without the battle-only steps.
//
// One class, one source file per topic: battle_manager.cpp (wake, teardown, bus events, speed-up),
// battle_manager_turns.cpp (turn and round packets), battle_manager_waves.cpp (waves, squads, grid),
// battle_manager_connection.cpp (connection watch, logout), battle_manager_resync.cpp (the field handed over after a
// reconnection), battle_manager_selection.cpp (selection and reach),
// battle_manager_entry.cpp (scene entry, loading). The creatures' folder adds battle_manager_creatures*.cpp (creation,
// removal, lookups, creature packets) and the presentation folder battle_manager_results*.cpp (pending results, hits,
// buffs, effect preloading, favour points); their owners complete the members marked for them here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/app/singleton.h"
#include "client/battle/flow/battle_spot_state.h"
#include "client/battle/flow/fsm.h"
#include "client/battle/flow/line_data.h"
#include "client/net/model/battle_packets.h"
#include "client/tables/model/buff_rows.h"
#include "platform/base/shared.h"

namespace corvane {

class BattleRoundManager;
class Character;
class Creature;
class Enemy;
class Panel_StageBattle;
class Panel_ProgressLoading;
class ProjectileManager;
class UIBattleCreature;
class UIBuffEffect;
class Template;
namespace CVEventSystem::Msg {
struct AttackHited;
struct ProjectileHited;
}  // namespace CVEventSystem::Msg
struct ClientPcInfo;

class BattleManager : public MonoSingleton<BattleManager>, public CVEventSystem::Listener {
public:
    static constexpr float kConnectionCheckSeconds = 15;

    // Construction and the engine's hooks (battle_manager.cpp).
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    // Drops every packet and bus registration of the manager without destroying it.
    void Stop();
    void StartLobbyBattle(const Ref<Object>& battleObj) { _BattleObj = battleObj; }
    // Readies the stage while the transition into the battle holds: its background, its models and the first squad,
    // with the progress bar; once only (battle_manager_entry.cpp).
    void StartPreload();
    // The preload, or a model load, is still running.
    bool IsPreloading() const;
    // Pools one world object of a bundle under its asset name; a stage background that the bundle lacks is the first
    // chapter's.
    Routine LoadGameObject(std::string bundle, std::string asset);
    // The cleared share of the waves, as "66 %".
    std::string GetDailyAchievementRate() const;

    // Set in the scene.
    Ref<Object> _mainRootUI;
    bool formation = false;
    Ref<Creature> testTarget;

    float PullBackSpeed() const { return _pullBackPCSpeed; }
    float PullBackTime() const { return _pullBackTime; }
    float StartMoveSpeed() const { return _startMoveSpeed; }
    float ChrWaveMoveSpeed() const { return _ChrWaveMoveSpeed; }
    float TurnApEffectDelay() const { return _TurnApEffectDelay; }
    bool TestBattle() const { return false; }

    // The spot machine.
    const std::shared_ptr<FSMSystem<eBATTLESPOTSTATE>>& Fsm() const { return _fsm; }
    eBATTLESPOTSTATE CurrentStateID() const { return _fsm->GetCurrentStateID(); }
    const Ref<BattleRoundManager>& RoundManager() const { return _roundManager; }
    const Ref<ProjectileManager>& ProjecTileManager() const { return _projecttileManager; }
    const Ref<Object>& BattleObj() const { return _BattleObj; }
    void SetBattleObj(const Ref<Object>& battleObj) { _BattleObj = battleObj; }

    // Creatures and the turn bar.
    std::vector<Ref<Creature>>& ListCreature() { return _listCreature; }
    std::vector<Ref<Creature>>& ListPcSequence() { return _listPcSequence; }

    // The player's selection. Every assignment of SelectCharacter calls selectEvent, also one to none.
    const Ref<Character>& SelectCharacter() const { return _selectCharacter; }
    void SetSelectCharacter(const Ref<Character>& character);
    Ref<Character> SelectChangeCharacter;
    Ref<UIBattleCreature> SelectUICreature;
    std::function<void()> selectEvent;
    std::deque<Ref<UIBattleCreature>> actionQueue;
    std::vector<Ref<LineData>>& GridTarget() { return _GridTarget; }
    std::vector<Ref<LineData>> SkillSelectEnmey;

    // Waves.
    std::deque<std::vector<std::string>>& WaveMobGroup() { return _waveMobGroup; }
    int MaxWaveCount() const { return _maxWaveCount; }
    int ClearWaveNumber() const { return _clearWaveCount; }
    int CurrentWaveNumber() const { return _currentWave; }

    bool IsBattle = false;
    int Round = 1;
    int TotalRound = 0;
    int GameSpeed = 0;
    int SquadShiftLimit = 0;
    bool IsFailSquadChange = false;
    bool Waveing = false;
    float DefalutTimeScale = 1;

    // Server records the battle keeps.
    std::vector<Shared<S2C_HP>> TargetResult;
    std::vector<Shared<corvane::TurnInfo>> TurnInfo;
    std::vector<Shared<SummonEnterInfo>> SummonEnterInfoList;
    std::vector<Shared<S2C_CURRENT_FAVORPOINT>> FavorPoint;
    std::vector<Shared<S2C_APPLY_BUFF>> ApplyBuff;
    std::vector<Shared<S2C_APPLY_BUFF>> BattleApplyBuff;
    std::vector<Shared<S2C_REMOVE_BUFF>> RemoveBattleApplyBuff;
    std::vector<Shared<S2C_APPLY_BUFF>> ApplyBuffPassive;
    std::map<uint64_t, Shared<PCInfo>> ChangePcInfo;
    std::vector<Shared<MonsterEnterInfo>> _monsterEnterInfo;
    std::vector<Shared<PCEnterInfo>> _pcEnterInfo;
    std::map<uint64_t, Shared<ClientPcInfo>> _dicPcEnterInfo;
    std::vector<Ref<UIBuffEffect>> _applyUIBuff;

    // The action being played and its actor (0: none), cleared when its presentation is over.
    Ref<Creature> ActionDirectingFinishCreature;
    uint64_t ActionDirectingFinishCreatureAid = 0;
    Ref<Panel_StageBattle> PanelStageBattle;
    Ref<Panel_ProgressLoading> _progressLoading;

    // Turn and round packets (battle_manager_turns.cpp).
    void HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet);
    void HandlerPacketChangeRound(const Shared<S2C_CHANGE_ROUND>& packet);
    // Reserve rounds more than two rounds ahead are brought back to two, in place.
    static void CheckOverRoundTurnInfo(const std::vector<Shared<corvane::TurnInfo>>& list, int currentRound);
    // Hands the turn entries to their creatures and removes every non-summon the turn list no longer names.
    void SetTurnInfo(const std::vector<Shared<corvane::TurnInfo>>& turnList,
                     const std::vector<Shared<corvane::TurnInfo>>& displayList);
    void coLineCheck(const std::vector<Shared<corvane::TurnInfo>>& turnList);
    void OnUIShowEnded();
    // In the battle scene, removes the creatures that left the stored turn list.
    void TurnInfoCheck();
    void PlayGame(const std::vector<Ref<UIBattleCreature>>& entries);
    // Something on the field still moves: a projectile, or a creature neither idle nor charging.
    bool IsDirecting() const;
    static bool RealLast(const S2C_HP& result);

    // Wave, squad and grid packets (battle_manager_waves.cpp).
    void HandlerPacketChangeWaveBegin(const Shared<S2C_CHANGE_WAVE_BEGIN>& packet);
    void HandlerPakcetChangeSquad(const S2C_CHANGE_SQUAD& packet);
    // The squad screens show another squad in the field; re-enters the squad change if it is running.
    void SquadChange(int squadIndex);
    void HandlerPakcetChangeGridPos(const S2C_CHANGE_GRIDPOS& packet);
    // Keeps the player's entries on the cells that the action's moves lead to.
    void HandlerPacketAttackTarget(const S2C_ATTACK_TARGET& packet);
    void HandlerPacketEternityStageSquadChange(const S2C_ETERNITY_STAGE_SQUAD_CHANGE& packet);
    // The player's entry of that actor, or none.
    Shared<PCEnterInfo> PcEnterInfoOf(uint64_t aid) const;

    // The resynchronisation after a reconnection (battle_manager_resync.cpp).
    // Shows the field as the server hands it over: what was played while the link was down is not played again.
    void HandlerPakcetActorInfoNtf(const S2C_SYNC_ACTORINFO_NTF& packet);
    void TakeStandingSummons();
    void ShowBuffsLeftWaiting();

    // Connection watch and logout (battle_manager_connection.cpp).
    void OnCheckConnect();
    void InvokeCheckConnect();
    void HandlerPakcetcheckConnection(const S2C_CHECK_CONNECTION& packet);
    void HandlerPakcetSyncEndNtf(const S2C_SYNC_END_NTF& packet);
    void StopCheckConnect();
    void StopInvokeConnect();
    void HandlerPacketBattleLogOut(const S2C_BATTLE_LOGOUT& packet);
    void AddBattleLogOut();
    void RemoveBattleLogOut();
    void LogOutDuringRound();

    // Selection marks and reach (battle_manager_selection.cpp).
    void SetCharacterSelectPossible(const Ref<Character>& character);
    void SetCreatureTargetPossible(const std::vector<Ref<Creature>>& creatures);
    void AllCharacterNonSelect();
    void AllMonsertNonSelect();
    void AllMonsertGridOff();
    // Monsters, then the enemy's autopilot summons, that a caster in that column of its grid reaches.
    std::vector<Ref<Creature>> GetMonsterCellDist(int casterColumn, int reach) const;
    // The characters within `reach` columns and rows of the caster.
    std::vector<Ref<Creature>> GetPcBuffDist(const Creature& caster, int reach) const;

    // Scene entry (battle_manager_entry.cpp).
    // Takes the stage's entries and waves, and enters the first spot state once the transition has gone.
    void StartBattle(const Ref<Object>& battleObj);

    // Creature lookups and creature packets (the creatures' folder, battle_manager_creature_lookups.cpp). Every
    // lookup scans the list from the front, so the creature created first wins.
    Ref<Creature> GetCreature(uint64_t aid) const;
    // One place per id that is not 0; none where no creature has it.
    std::vector<Ref<Creature>> GetCreature(const std::vector<uint64_t>& aids) const;
    // One place per id, 0 included; none where the creature is missing or dead.
    std::vector<Ref<Creature>> GetTarget(const std::vector<uint64_t>& aids) const;
    std::vector<Ref<Creature>> GetCharacter() const;
    Ref<Character> GetCharacter(uint64_t pcid) const;
    Ref<Character> GetCharacter(std::string_view key) const;
    std::vector<Ref<Character>> GetCharacter(const std::vector<uint64_t>& aids) const;
    Ref<Character> GetCharacterAID(uint64_t aid) const;
    Ref<Character> GetCharacterLineSpot(int slot) const;
    std::vector<int> GetCharacterGridIndex() const;
    std::vector<Ref<Creature>> GetCreatureKey(std::string_view key) const;
    int GetCreatureSameIndex(std::string_view key) const;
    std::vector<Ref<Enemy>> GetMonster(const std::vector<uint64_t>& aids) const;
    Ref<Enemy> GetMonsterAid(std::string_view key) const;
    // The monster entries of the wave after the last one created.
    std::vector<Shared<MonsterEnterInfo>> GetCurrentMonsterEnterInfo() const;
    void HanderPacketPcLevelNotiy(const Shared<S2C_PC_LEVEL>& packet);
    void HandlerPakcetSkillLevelUP(const Shared<S2C_SKILL_LEVELUP>& packet);
    void HandlerPacketPcInfo(const Shared<S2C_PCINFO>& packet);

    // Creature creation and removal (the creatures' folder, battle_manager_creatures.cpp).
    void PreLoadMonster();
    void PreLoadCharacter();
    Routine LoadGameObjectAsyncCallbackMonster(std::string bundle, std::string asset);
    // Counts the wave and creates its monsters beside their cells on the current spot, each walking onto its cell.
    void GenerateMonster();
    // A character (from its client record) or a monster (from its entry) on the spawn point of `gridIndex`, the
    // occupant of its slot; the caller adds it to the list.
    Ref<Creature> CreateCreature(const Ref<Object>& parent, const FsmParam& entry, int gridIndex, eCreatureType type,
                                 int ordinal);
    // Creates the squad's characters (255: the support friend's) on their cells and adds them to the battle.
    std::vector<Ref<Creature>> GenerateAllCharacter(int squadIndex, bool broadcast = false);
    // The support friend's characters, each from the record of its own character id.
    std::vector<Ref<Creature>> GenerateAllCharacter(const std::vector<Shared<PCInfo>>& friends);
    // Creates every summon announced since the last call.
    std::vector<Ref<Creature>> GenerateSummon();
    void HandlerPakcetEnterSummonInfo(const Shared<S2C_ENTER_SUMMONINFO>& packet);
    void HandlerPakcetRemoveSummon(const Shared<S2C_REMOVE_SUMMON>& packet);
    // Waits for the camera, then hands the summoner's turn to the round machine.
    Routine coSummonDirect(Shared<S2C_ENTER_SUMMONINFO> packet);
    // Takes the creature off its cell, announces its removal and destroys it; nothing once it has left the list.
    void RemoveCreature(const Ref<Creature>& creature);
    // Removes the summon of that actor id; nothing for any other creature.
    void RemoveCreature(uint64_t aid);
    void AllRemoveEnemy();
    void AllMonsterDie();
    void AllCreatureFadeIn();
    std::vector<RoutineHandle> _listPreload;
    RoutineHandle _preload;
    bool _preloadStarted = false;
    bool _preloadHoldsSounds = false;  // the effect sounds wait for the preload

    // Pending results (the presentation's folder, battle_manager_results.cpp).
    // Keeps the player's character records at the HP the server reports.
    void HandlerPacketHP(const Shared<S2C_HP>& result);
    // A later result with the same Trid replaces the pending one.
    void AddTargetResult(const Shared<S2C_HP>& result);
    Shared<S2C_HP> GetTargetDamage(const Ref<Creature>& creature) const;
    Shared<S2C_HP> GetTargetDamage(uint64_t aid) const;
    // Without an attacker, the target's first result, whoever caused it.
    Shared<S2C_HP> GetTargetDamageFromAttacker(const Ref<Creature>& target, const Ref<Creature>& attacker) const;
    Shared<S2C_HP> GetTargetMissCheckDamage(const Ref<Creature>& target, const Ref<Creature>& attacker) const;
    std::vector<Shared<S2C_HP>> GetTargetFromAidDamage(const Ref<Creature>& doer) const;
    std::vector<Shared<S2C_HP>> GetAidDoerDamage(const Ref<Creature>& doer) const;
    // True when the result brought a creature back and its resurrection was shown.
    bool RemoveTargetResult(const Shared<S2C_HP>& result);
    void RemoveAllTargetResult() { TargetResult.clear(); }
    // Shows every result still pending as a hit, the latest first, and empties the action queue.
    void EndRound();

    // Hits and their effects (battle_manager_hits.cpp).
    void DamageCalcAttackHit(CVEventSystem::Msg::AttackHited& hit);
    void DamageCalcProjectileHit(CVEventSystem::Msg::ProjectileHited& hit);
    Ref<Object> PlayHitEffect_SkillAttack(const Ref<Creature>& attacker, const Ref<Creature>& target,
                                          eCreatureSpecialPositionType hit, const std::string& effectName, float scale,
                                          float removalTime);
    Ref<Object> ExplosionEffect(const Ref<Creature>& attacker, const Ref<Object>& target,
                                eCreatureSpecialPositionType hit, const std::string& effectName, float scale,
                                float removalTime);
    Ref<Object> ExplosionEffectTarget(const Ref<Creature>& attacker, const Ref<Creature>& target,
                                      eCreatureSpecialPositionType hit, const std::string& effectName, float scale,
                                      float removalTime);

    // Buffs (battle_manager_buffs.cpp).
    void HandlerPacketApplyBuff(const Shared<S2C_APPLY_BUFF>& buff);
    void HandlerPacketApplyBuffList(const Shared<S2C_APPLY_BUFFLIST>& buffs);
    void HandlerPacketUpdateBuff(const Shared<S2C_UPDATE_BUFF>& update);
    void HandlerPacketRemoveBuff(const Shared<S2C_REMOVE_BUFF>& removal);
    void HandlerPacketRemoveBuffList(const Shared<S2C_REMOVE_BUFFLIST>& removals);
    // Shows one buff: its log line, its pop-up during play and a transformation.
    void BuffApply(const Shared<S2C_APPLY_BUFF>& buff);
    // Shows the pending buffs on that creature.
    void SpwanBuffect(uint64_t aid);
    // Shows the pending buffs that caster gave.
    void AnimatorSpwanBuffect(uint64_t fromAid);
    // Shows the pending buffs that caster gave itself, up to a transformation.
    void AnimatorMySpwanBuffect(uint64_t aid);
    bool IsChangeMotion(uint64_t aid) const;
    std::vector<Shared<S2C_APPLY_BUFF>> GetCreatureBuff(uint64_t aid) const;
    std::vector<Shared<S2C_APPLY_BUFF>> AnimatorSpwanBuffectFromMe(uint64_t fromAid) const;
    std::vector<Shared<S2C_APPLY_BUFF>> AnimatorSpwanBuffectFromMeToEnmey(uint64_t fromAid, uint64_t aid) const;
    Routine coEffectShow(Ref<UIBuffEffect> popup);

    // Effect preloading, live effects and favour points (battle_manager_effects.cpp).
    void PreloadFx(const std::vector<Shared<Template>>& effects);
    void AddHitEffect(const Ref<Object>& effect);
    void RemoveHitEffect(const Ref<Object>& effect);
    int GetHitEffectCount() const;
    void AddThrowEffect(const Ref<Component>& effect);
    void RemoveThrowEffect(const Ref<Component>& effect);
    int GetThrowEffectCount() const { return static_cast<int>(_throwEffect.size()); }
    const std::vector<Ref<Object>>& HitEffect() const { return _HitEffect; }
    const std::vector<Ref<Component>>& ThrowEffect() const { return _throwEffect; }
    void HandlerPacketCurrentFavorPoint(const Shared<S2C_CURRENT_FAVORPOINT>& favor);

private:
    void RegisterSpotStates();
    // The presentation's packets and its hooks into the flow (battle_manager_results.cpp).
    void RegisterPresentationHandlers();
    // The buff pop-up over a creature, delayed behind the ones it shows already; none for a description that tells
    // no value. A resurrection's value is cut to two decimals where other buffs round to them.
    void ShowBuffPopup(const Ref<Creature>& carrier, const Shared<S2C_APPLY_BUFF>& buff,
                       const Shared<Table_BuffEffect_Client::BuffDesc>& desc, bool resurrection);
    // A hit on one entry of a projectile's targets.
    void ProjectileHitOn(CVEventSystem::Msg::ProjectileHited& hit, const Ref<Creature>& target, bool explosion);
    Ref<Object> SpawnHitEffect(const Ref<Creature>& attacker, const Ref<Creature>& target, Vec3 position, Vec3 angles,
                               eCreatureSpecialPositionType hit, const std::string& name, float scale,
                               float removalTime, bool sortOverTarget);
    void RegisterBattleHandlers();
    void InstallShellHooks();
    void ScheduleCheck();
    void StartHandlingTurns();
    void StopHandlingTurns();
    void RemoveCreaturesMissingFrom(const std::vector<Shared<corvane::TurnInfo>>& turnList);
    void TakeServerState(const Ref<Creature>& creature, int32_t hp, int gridIndex);
    Routine ChangeToNextState();
    Routine coLoadingCheck();
    Routine coStartPreload();
    void ShowProgressLoading();
    void QueueWaves();

    float _pullBackPCSpeed = 10;
    float _pullBackTime = 2;
    float _startMoveSpeed = 10;
    float _ChrWaveMoveSpeed = 10;
    float _TurnApEffectDelay = 0.3f;
    std::shared_ptr<FSMSystem<eBATTLESPOTSTATE>> _fsm = FSMSystem<eBATTLESPOTSTATE>::Create();
    std::vector<Ref<Creature>> _listCreature;
    std::vector<Ref<Creature>> _listPcSequence;
    Ref<BattleRoundManager> _roundManager;
    Ref<ProjectileManager> _projecttileManager;
    Ref<Character> _selectCharacter;
    std::vector<Ref<LineData>> _GridTarget;
    Ref<Object> _BattleObj;
    std::deque<std::vector<std::string>> _waveMobGroup;
    int _maxWaveCount = 0;
    int _clearWaveCount = 0;
    int _currentWave = 0;
    bool _handlingTurns = false;
    // A connection check went out and its answer has not come back: a second one due finds the server silent.
    bool _checkUnanswered = false;
    std::vector<Ref<Object>> _HitEffect;
    std::vector<Ref<Component>> _throwEffect;
};

}  // namespace corvane
