// The message of every kind of client event, named as its type. Messages are plain records created with their fields
// in the order listed, `Msg::SceneChange{.sceneName = "Scene_World"}`, and delivered by the bus of event_bus.h.
// Battle objects, creatures and screens are named by Ref, records and table rows by Shared.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/app/event_bus.h"
#include "client/net/model/battle_records.h"
#include "client/tables/model/rows_fwd.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/object.h"

namespace corvane {

// Declared only, which is enough for a Ref or Shared member. Code that reaches into the object
// behind one must include the header that defines it.
class Creature;
class Character;
class LineData;
class ProjectileBase;
class UIBattleCreature;
class UIBuffEffect;
class AutoDespawnAfterParticle;
class LodgingCharacter;
struct ClientPcInfo;
struct ChapterInfo;
struct S2C_APPLY_BUFF;
struct S2C_CHANGE_WAVE_BEGIN;
// Their members belong to the battle and story code; the numbers travel here unchanged.
enum class eCreatureType : int32_t;
// An enum declared with its underlying type is complete without its enumerators, so messages can
// hold it by value. The full definition must name the same int32_t or the two declarations
// conflict.
enum class eCreatureSpecialPositionType : int32_t;
enum class EndActionType : int32_t;
enum class Actor_Positions : int32_t;

}  // namespace corvane

namespace corvane::CVEventSystem::Msg {

// clang-format off
struct GotoLoading : Typed<eType::GotoLoading> { std::string message; };
// Flags default to false and numbers to 0 throughout these records, so a sender may name just the
// fields it needs. The default can be the opposite of what the type name suggests:
// `Show_Panel{.panel_name = "X"}` carries show = false, so set the flag explicitly.
struct Show_Panel : Typed<eType::Show_Panel> { bool show = false; std::string panel_name; bool instant = false; };
// A message without fields says everything by its type. Adding a defaulted field later leaves
// existing `ShowBattleResult{}` senders compiling.
struct ShowBattleResult : Typed<eType::ShowBattleResult> {};
// The battle-speed index now in force, or -1 for a passing time scale.
struct ChangedTimeScale : Typed<eType::ChangedTimeScale> { int32_t indexTimeScale = 0; };
struct ChangedNextTimeScale : Typed<eType::ChangedNextTimeScale> {};
struct BattleStarted : Typed<eType::BattleStarted> {};
struct BattleFinished : Typed<eType::BattleFinished> {};
struct RoundStarted : Typed<eType::RoundStarted> {
    // The vector holds Shared handles, so copying the message copies the handles and not the turn
    // records; a listener that alters a record alters it for the other holders too.
    int32_t pRoundNum = 0; std::vector<Shared<TurnInfo>> turnInfo; Callback<> pEndedDelegate; };
struct RoundEnded : Typed<eType::RoundEnded> {};
struct ChargeAttackStarted : Typed<eType::ChargeAttackStarted> {
    Ref<Creature> pCreature; float moveTime = 0; bool moveBack = false; float range = 0; };
struct SummonLineMove : Typed<eType::SummonLineMove> {
    Ref<Creature> pCreature; float moveTime = 0; bool moveBack = false; Ref<LineData> moveLine; };
struct CreatureHpChanged : Typed<eType::CreatureHpChanged> {
    // Despite its name, pPlayerType is the creature itself. The record carries both totals and not
    // the difference: before 500 and after 380 means a loss of 120, and a positive result of after
    // minus before is a gain.
    Ref<Creature> pPlayerType; int32_t pMaxHp = 0; int32_t pBeforeHp = 0; int32_t pAfterHp = 0; };
// Completed by the damage step before it is delivered: `miss` says whether the target took nothing.
struct AttackHited : Typed<eType::AttackHited> {
    Ref<Creature> pTarget; Ref<Creature> pAttacker; eCreatureSpecialPositionType hitPos{}; std::string hitEffectName;
    float hitEffettTime = 0; bool miss = false; float hitScale = 0; };
// Here too pPlayerType refers to a creature, not to a kind of player.
struct AnimSkillEnded : Typed<eType::AnimSkillEnded> { Ref<Creature> pPlayerType; };
struct AnimSkillMove : Typed<eType::AnimSkillMove> { Ref<Creature> creature; float time = 0; float dir = 0; };
struct BattleUIShow : Typed<eType::BattleUIShow> { bool Show = false; };
struct BattleLogLink : Typed<eType::BattleLogLink> { int32_t LogIndex = 0; };
struct BattleLogText : Typed<eType::BattleLogText> { std::string logText; };
struct BattleSelectCreature : Typed<eType::BattleSelectCreature> {
    Ref<Character> selectCreature; Ref<UIBattleCreature> selectUI; };
struct BattleRoundCreature : Typed<eType::BattleRoundCreature> { std::vector<Shared<TurnInfo>> turnInfo; };
struct BattleTurnPosView : Typed<eType::BattleTurnPosView> { std::vector<Shared<TurnInfo>> turnInfo; };
// Shares its turn list type with BattleRoundCreature and BattleTurnPosView; the type tag is what
// tells them apart. CurrentRound is a byte with the range 0 to 255, narrower than the int32_t
// pRoundNum of RoundStarted.
struct ReadyToGame : Typed<eType::ReadyToGame> { std::vector<Shared<TurnInfo>> turnInfo; uint8_t CurrentRound = 0; };
struct NextSpotMove : Typed<eType::NextSpotMove> {
    Ref<Creature> creature; Callback<> pEndedDelegate; float delay = 0; float moveSpeed = 0; bool Pause = false; };
struct NextSpotWaveUIMove : Typed<eType::NextSpotWaveUIMove> { float moveSpeed = 0; };
struct SpecialAction : Typed<eType::SpecialAction> {
    Ref<Creature> targetCreature; std::string skillKeyString; std::string Desc; };
struct SpotMovePause : Typed<eType::SpotMovePause> { bool pause = false; };
struct RoundCreatureMove : Typed<eType::RoundCreatureMove> { bool moveStart = false; };
struct AllCreatureShowSelect : Typed<eType::AllCreatureShowSelect> {};
struct RoundActionEndCreateure : Typed<eType::RoundActionEndCreateure> {
    // IsNotRemoveCreature is a byte and not a bool, so values above 1 are kept as given. The
    // braces set endActionType to numeric 0, whichever enumerator that is.
    Ref<Creature> endCreature; uint8_t IsNotRemoveCreature = 0; EndActionType endActionType{}; };
struct EffectDespawnedAutomatically : Typed<eType::EffectDespawnedAutomatically> {
    Ref<Object> pEffect; Ref<AutoDespawnAfterParticle> pAutoDespawn; };
struct NextRoundTurnCalc : Typed<eType::NextRoundTurnCalc> {};
// Made at a projectile's arrival; every target starts as hit.
struct ProjectileHited : Typed<eType::ProjectileHited> {
    // Declaring the constructor below suppresses the implicit default one, so it is asked for
    // here. It also means this type is no aggregate: unlike the plain records around it, it cannot
    // be created with designated fields.
    ProjectileHited() = default;
    // Leaves callbackDestroy in its default state, so a sender that needs it assigns it
    // afterwards. Filling Target by hand on a default-made message leaves DicMisss empty, since
    // only this constructor adds the entries.
    ProjectileHited(Ref<ProjectileBase> projectile, std::vector<Ref<Creature>> targets, Ref<LineData> targetGrid);
    // DicMisss is keyed by the raw address, which does not keep the creature alive: use it for
    // lookup, not to reach the creature. With targets A, B, A and a null, Target has four elements
    // and the map two. The map runs in address order, so walk Target where the order of hits
    // matters. Indexing the map with an unknown creature would insert it as false.
    Ref<ProjectileBase> pProjectile; std::vector<Ref<Creature>> Target; std::map<const Creature*, bool> DicMisss;
    Callback<> callbackDestroy; Ref<LineData> TargetGrid; };
struct ProjectileDelete : Typed<eType::ProjectileDelete> { Ref<ProjectileBase> pProjectile; };
struct RazerDelete : Typed<eType::RazerDelete> { Ref<Object> Razer; };
// Both Refs start empty, so a listener has to test the one it uses.
struct SKillConfirm : Typed<eType::SKillConfirm> { Ref<Creature> targetCreature; Ref<LineData> targetLine; };
// On and off are separate types here, so a listener that follows the state has to register for
// SKillConfirmOff as well.
struct SKillConfirmOn : Typed<eType::SKillConfirmOn> { bool IsLineTarget = false; };
struct SKillConfirmOff : Typed<eType::SKillConfirmOff> {};
struct CreatureTouch : Typed<eType::CreatureTouch> {
    // The flags sit side by side and convert freely, so a positional initializer with two of them
    // swapped still compiles. Naming the fields avoids that, but the names must follow declaration
    // order, so reordering these members breaks senders.
    Ref<Creature> targetCreature; Ref<LineData> targetLine; bool create = false; bool allRemove = false;
    Callback<> EventSelect; bool gridTarget = false; bool IsAttackeSelect = false; };
struct CreatureGridOn : Typed<eType::CreatureGridOn> {
    // gridIndex holds the line objects here, while in CreatureGridMove and CreatureGridChange the
    // same name holds integers.
    std::vector<Ref<LineData>> gridIndex; bool destroy = false; eCreatureType creatureType{}; Callback<> EventSelect;
    bool hit = false; };
struct CreatureGridOff : Typed<eType::CreatureGridOff> {};
// `slot` is the grid slot number minus one, 0 to 8.
struct CreatureTouchHit : Typed<eType::CreatureTouchHit> { float delayTime = 0; int32_t slot = 0; };
// Carries no slot, so it cannot say which CreatureTouchHit it answers.
struct CreatureTouchHitOff : Typed<eType::CreatureTouchHitOff> {};
struct CreatureTouchHitRangeOn : Typed<eType::CreatureTouchHitRangeOn> {};
struct CreatureGridMove : Typed<eType::CreatureGridMove> { std::vector<int32_t> gridIndex; };
struct CreatureGridMoveCreate : Typed<eType::CreatureGridMoveCreate> {
    int32_t gridIndex = 0; bool create = false; Ref<Character> character; };
// The counterpart of CreatureGridMoveCreate with the same index and flag, but it names a table row
// where that one names a character object.
struct GridSummonCreate : Typed<eType::GridSummonCreate> {
    int32_t gridIndex = 0; bool create = false; Shared<Table_Summon> tSummon; };
struct CreatureGridChange : Typed<eType::CreatureGridChange> { std::vector<int32_t> gridIndex; };
struct UIBattleDel : Typed<eType::UIBattleDel> { Ref<Creature> targetCreature; bool actionfinish = false; };
struct UIChaterInfo : Typed<eType::UIChaterInfo> { Shared<ChapterInfo> chapterInfo; };
// The field runs against the type name: a default message carries hide = false, and true is needed
// to hide.
struct UIShowExploration : Typed<eType::UIShowExploration> { bool hide = false; };
// `isHistory` is set when walking back along the scene history, which then gains nothing; `isAsync` is not read.
struct SceneChange : Typed<eType::SceneChange> { std::string sceneName; bool isHistory = false; bool isAsync = false; };
struct UIDefaultCreature : Typed<eType::UIDefaultCreature> {};
// The data is the server's wave-begin packet, although the message is named for the end. Holding
// it as Shared lets a listener keep the packet after the delivery.
struct WaveEnd : Typed<eType::WaveEnd> { Shared<S2C_CHANGE_WAVE_BEGIN> waveEndData; Callback<> eventEnd; };
// Names the creature by number and not by Ref, so a listener has to find the object itself; an
// unset Aid is 0.
struct DeleteCreature : Typed<eType::DeleteCreature> { uint64_t Aid = 0; };
struct DeleteAllCreature : Typed<eType::DeleteAllCreature> {};
struct ActionDirectingFinish : Typed<eType::ActionDirectingFinish> { Ref<Creature> directingCreature; uint64_t Aid = 0; };
// The member has the same name as its type, and from its declaration on the plain name means the
// member. The `corvane::` prefix keeps the type reachable; without it the declaration changes the
// meaning of the name within the struct and compilers may reject it.
struct PCRecovery : Typed<eType::PCRecovery> { Shared<corvane::ClientPcInfo> ClientPcInfo; };
struct PCRecoveryFinish : Typed<eType::PCRecoveryFinish> {
    Shared<corvane::ClientPcInfo> ClientPcInfo; Shared<corvane::PCRestoreSlotInfo> PCRestoreSlotInfo; bool Inst = false; };
// target and owner have the same type, so exchanging them compiles silently; name the fields when
// creating this message and the other grab messages that carry both.
struct GrabWeaponThrow : Typed<eType::GrabWeaponThrow> { Ref<Creature> target; Ref<Creature> owner; };
// The round-turn state, registered at the front, writes `gridIndex` before the creatures read it.
struct GrabThrow : Typed<eType::GrabThrow> { Ref<Creature> target; float time = 0; int32_t gridIndex = 0; };
struct GrabWeaponMoveThrow : Typed<eType::GrabWeaponMoveThrow> {
    Ref<Creature> target; Ref<Creature> owner; float time = 0; bool onlyX = false; };
struct GrabWeaponMoveThrowBack : Typed<eType::GrabWeaponMoveThrowBack> {
    Ref<Creature> target; Ref<Creature> owner; float time = 0; };
struct GrabWeaponMoveEnd : Typed<eType::GrabWeaponMoveEnd> { Ref<Creature> owner; };
struct CreatureGridViewOn : Typed<eType::CreatureGridViewOn> { eCreatureType creatureType{}; };
struct ChargeIdleChange : Typed<eType::ChargeIdleChange> { Ref<Creature> creature; };
// The flag decides, not the type: `HideAllCreatureInfo{}` carries hide = false.
struct HideAllCreatureInfo : Typed<eType::HideAllCreatureInfo> { bool hide = false; };
struct CreateCreatureInfo : Typed<eType::CreateCreatureInfo> { std::vector<Ref<Creature>> createCreautre; };
struct CreatureInfoUpdate : Typed<eType::CreatureInfoUpdate> { Ref<Creature> creature; };
struct EnemyCreatureInfoShow : Typed<eType::EnemyCreatureInfoShow> { bool show = false; };
// Its flag has the opposite sense to that of EnemyCreatureInfoShow: true hides here and shows
// there.
struct HideCreatureInfo : Typed<eType::HideCreatureInfo> { Ref<Creature> creature; bool hide = false; };
struct ShowCreatureWait : Typed<eType::ShowCreatureWait> { Ref<Creature> creature; };
struct PullBack : Typed<eType::PullBack> {};
struct AddBuff : Typed<eType::AddBuff> { Shared<S2C_APPLY_BUFF> ApplyBuff; };
// Carries the same packet type as AddBuff plus a prefab name; the two are separate messages, so
// sending one does not send the other.
struct AddBuffEffectFx : Typed<eType::AddBuffEffectFx> { Shared<S2C_APPLY_BUFF> ApplyBuff; std::string prefabName; };
// The gift chosen, or none, with its consumable row, or none when the item has none.
struct CharacterGift : Typed<eType::CharacterGift> {
    Shared<ItemInfo> itemInfoGift; Shared<Table_ItemConsumable> TableItemConsumable; };
struct CharacterGiftSelect : Typed<eType::CharacterGiftSelect> {
    Shared<ClientPcInfo> ClientPc; Ref<corvane::LodgingCharacter> LodgingCharacter; };
// ChangeExp is unsigned and cannot express a decrease. CharacterGiftSkillExp has identical fields,
// so only the type says which experience is meant.
struct CharacterGiftExp : Typed<eType::CharacterGiftExp> { Shared<ClientPcInfo> PcInfo; uint32_t ChangeExp = 0; };
struct CharacterGiftSkillExp : Typed<eType::CharacterGiftSkillExp> { Shared<ClientPcInfo> PcInfo; uint32_t ChangeExp = 0; };
struct CharacterGiftFavor : Typed<eType::CharacterGiftFavor> { Shared<ClientPcInfo> PcInfo; uint32_t FavorPoint = 0; };
struct ReduceBuffTurns : Typed<eType::ReduceBuffTurns> {};
// Has the fields of ChargeAttackStarted except range, so code shared between the two must do
// without it.
struct JumpMove : Typed<eType::JumpMove> { Ref<Creature> pCreature; float moveTime = 0; bool moveBack = false; };
struct OriginalPositionEvade : Typed<eType::OriginalPositionEvade> { Ref<Creature> pCreature; };
struct CreatureToolTip : Typed<eType::CreatureToolTip> { Ref<Creature> creature; };
struct ResourceRefresh : Typed<eType::ResourceRefresh> {};
struct SetPlay : Typed<eType::SetPlay> { bool setPlay = false; };
// A question: the battle writes `miss`, and the projectile reads it when the broadcast returns.
struct ProjectileMissCheck : Typed<eType::ProjectileMissCheck> {
    // miss starts as false, so a question that no listener answers reads as a hit. The answer has
    // to be written into the delivered message itself, since a change to a copy would not reach
    // the projectile. Target is a single creature here, not the list that ProjectileHited holds.
    Ref<ProjectileBase> pProjectile; Ref<Creature> Target; Ref<Creature> Attacker; bool miss = false;
    Callback<> callbackDestroy; };
struct SendPacketSetSquad : Typed<eType::SendPacketSetSquad> {};
struct ClickPress : Typed<eType::ClickPress> {};
struct ShowMessageBox : Typed<eType::ShowMessageBox> { bool show = false; };
struct RemoveUIBuff : Typed<eType::RemoveUIBuff> { Ref<UIBuffEffect> uiBuffEffect; };
struct BattleMapCameraInit : Typed<eType::BattleMapCameraInit> { float DampTime = 0; };
struct BattleMapCameraAddCreature : Typed<eType::BattleMapCameraAddCreature> { Ref<Creature> CamcontrolCreature; };
struct BattleCreatureInfo : Typed<eType::BattleCreatureInfo> { bool IsShow = false; Ref<Creature> creature; };
struct BattleMapCameraStart : Typed<eType::BattleMapCameraStart> { bool battleMapCamStart = false; };
struct AttackingDamageEnd : Typed<eType::AttackingDamageEnd> {};
struct JumpMoveEnd : Typed<eType::JumpMoveEnd> {};
// The field is called creature but is typed as Character, as in TransformationChr.
struct BattleSquadChange : Typed<eType::BattleSquadChange> { Ref<Character> creature; };
struct TransformationChr : Typed<eType::TransformationChr> { Ref<Character> creature; };
struct AccountLevelUp : Typed<eType::AccountLevelUp> { int32_t AccountLevel = 0; };
struct GameMainUIShow : Typed<eType::GameMainUIShow> { bool show = false; };
struct DestoryIndicator : Typed<eType::DestoryIndicator> {};
struct UIBattleCreatureSelect : Typed<eType::UIBattleCreatureSelect> { bool IsSelect = false; };
struct BattleCutin : Typed<eType::BattleCutin> { Shared<Table_BattleCutIn> tBattleCutIn; Shared<Table_CharSkin> tCurrentSkin; };
struct BattleCutinDestroy : Typed<eType::BattleCutinDestroy> { std::vector<Ref<Character>> Characters; };
struct BattleCutinHide : Typed<eType::BattleCutinHide> {};
struct NotiReddot : Typed<eType::NotiReddot> {};
// Amount is separate from the item record and defaults to 0, so a sender has to set it even when
// the record is filled in.
struct RewardItemInfo : Typed<eType::RewardItemInfo> { Shared<ItemInfo> item; int32_t Amount = 0; };
struct GoogleBindSuccess : Typed<eType::GoogleBindSuccess> {};
struct SilhouetteMode : Typed<eType::SilhouetteMode> {};
struct GameSpeed : Typed<eType::GameSpeed> { int32_t gameSpeedIndex = 0; };
struct DutaionUiUpdate : Typed<eType::DutaionUiUpdate> {};
struct BattleRepeatAutoOff : Typed<eType::BattleRepeatAutoOff> {};
struct GrabEvade : Typed<eType::GrabEvade> { Ref<Creature> creature; };
struct ExploringMsg : Typed<eType::ExploringMsg> {};
struct DisassemblePC : Typed<eType::DisassemblePC> { std::vector<int32_t> listGet; };
struct PresetUpdate : Typed<eType::PresetUpdate> { bool isUpdate = false; };
struct LobbyBgType : Typed<eType::LobbyBgType> { int32_t index = 0; };
struct Lobby2dCameraInit : Typed<eType::Lobby2dCameraInit> {};
struct LobbyModelPartsView : Typed<eType::LobbyModelPartsView> { bool isPartsView = false; };
// Two independent flags, giving four combinations; neither is derived from the other.
struct LobbyModelPartsToggle : Typed<eType::LobbyModelPartsToggle> { bool isToggleActive = false; bool isToggleState = false; };
struct LobbyModelSkinBgMsg : Typed<eType::LobbyModelSkinBgMsg> { bool isActive = false; };
struct LobbyBgChangeBtn : Typed<eType::LobbyBgChangeBtn> {};
struct FormationIconRefresh : Typed<eType::FormationIconRefresh> {};
// One type with a flag, unlike BattleBottomOff and BattleBottomOn below, where each state is a
// type of its own and needs its own registration.
struct BattleBackKey : Typed<eType::BattleBackKey> { bool IsActive = false; };
struct NovelTalk : Typed<eType::NovelTalk> {
    // Spelled callBack here and callback in the other novel messages; a designated field must
    // match exactly.
    std::string talk; std::string speakerName; Actor_Positions position{}; Callback<> callBack; };
struct NovelTalkFinish : Typed<eType::NovelTalkFinish> {};
struct NovelBgName : Typed<eType::NovelBgName> { std::string bgName; std::string bgDesc; Callback<> callback; };
struct NovelChocie : Typed<eType::NovelChocie> {
    // Nothing in the record ties the lengths of the three lists together, so check each one before
    // using an index taken from another.
    std::vector<std::string> name; std::vector<std::string> dest; std::vector<int32_t> endAction; Callback<> callback; };
// `fadeInOut` 0 shows a still image at once, 1 fades it in as it is made, 2 fades it out as it is removed.
struct NovelStaticFadeInOut : Typed<eType::NovelStaticFadeInOut> {
    // The default mode is 0, so a message that sets only fadeInOutTime asks for no fade; the mode
    // must be 1 or 2 as well.
    uint8_t fadeInOut = 0; float fadeInOutTime = 0; Callback<> callback; };
struct LodginZoomOut : Typed<eType::LodginZoomOut> {};
struct BattleBottomOff : Typed<eType::BattleBottomOff> {};
struct BattleBottomOn : Typed<eType::BattleBottomOn> {};
struct MissionStart : Typed<eType::MissionStart> {};
struct BattleFree : Typed<eType::BattleFree> {};
struct TutorialDialogStop : Typed<eType::TutorialDialogStop> {};
// An unset index is 0 and cannot be told from a deliberate 0.
struct TutorialGuideUiShow : Typed<eType::TutorialGuideUiShow> { int32_t index = 0; };
struct LobbyActorShow : Typed<eType::LobbyActorShow> {};
// clang-format on

}  // namespace corvane::CVEventSystem::Msg
