// The client event bus: screens, battle objects, scene controllers and managers tell each other of changes without
// holding one another. A listener registers for the event types it cares about; a broadcast calls every listener of
// its message's type, one after another, before it returns. Main thread only, nothing queued.
//
//     CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::SceneChange);
//     CVEventSystem::Msg::SceneChange change{.sceneName = "Scene_World"};
//     CVEventSystem::Handler::Broadcast(change);
//     CVEventSystem::Handler::RemoveListner(this);   // when destroyed
//
// Lists may change while a delivery walks them, and the battle relies on how the two walks then behave: `Broadcast`
// goes first to last, re-reading the length at each step, so a listener appended meanwhile is called, and removing
// the current or an earlier entry skips the one that followed it. `BroadcastLast` goes last to first from the length
// it began with, so an appended listener is not called, and removing an entry not yet called makes the current one
// heard twice. A listener that is a component and has been destroyed is passed over.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/core/ref.h"

namespace corvane::CVEventSystem {

// One value per kind of message; the numbers are fixed, and 0, 12 and 14 have no message.
enum class eType : int32_t {
    None,
    GotoLoading,
    Show_Panel,
    ShowBattleResult,
    ChangedTimeScale,
    ChangedNextTimeScale,
    BattleStarted,
    BattleFinished,
    RoundStarted,
    RoundEnded,
    ChargeAttackStarted,
    SummonLineMove,
    EvasionAttackStarted,
    CreatureHpChanged,
    BuffChanged,
    AttackHited,
    AnimSkillEnded,
    AnimSkillMove,
    BattleUIShow,
    BattleLogLink,
    BattleLogText,
    BattleSelectCreature,
    BattleRoundCreature,
    BattleTurnPosView,
    ReadyToGame,
    NextSpotMove,
    NextSpotWaveUIMove,
    SpecialAction,
    SpotMovePause,
    RoundCreatureMove,
    AllCreatureShowSelect,
    RoundActionEndCreateure,
    EffectDespawnedAutomatically,
    NextRoundTurnCalc,
    ProjectileHited,
    ProjectileDelete,
    RazerDelete,
    SKillConfirm,
    SKillConfirmOn,
    SKillConfirmOff,
    CreatureTouch,
    CreatureGridOn,
    CreatureGridOff,
    CreatureTouchHit,
    CreatureTouchHitOff,
    CreatureTouchHitRangeOn,
    CreatureGridMove,
    CreatureGridMoveCreate,
    GridSummonCreate,
    CreatureGridChange,
    UIBattleDel,
    UIChaterInfo,
    UIShowExploration,
    SceneChange,
    UIDefaultCreature,
    WaveEnd,
    DeleteCreature,
    DeleteAllCreature,
    ActionDirectingFinish,
    PCRecovery,
    PCRecoveryFinish,
    GrabWeaponThrow,
    GrabThrow,
    GrabWeaponMoveThrow,
    GrabWeaponMoveThrowBack,
    GrabWeaponMoveEnd,
    CreatureGridViewOn,
    ChargeIdleChange,
    HideAllCreatureInfo,
    CreateCreatureInfo,
    CreatureInfoUpdate,
    EnemyCreatureInfoShow,
    HideCreatureInfo,
    ShowCreatureWait,
    PullBack,
    AddBuff,
    AddBuffEffectFx,
    CharacterGift,
    CharacterGiftSelect,
    CharacterGiftExp,
    CharacterGiftSkillExp,
    CharacterGiftFavor,
    ReduceBuffTurns,
    JumpMove,
    OriginalPositionEvade,
    CreatureToolTip,
    ResourceRefresh,
    SetPlay,
    ProjectileMissCheck,
    SendPacketSetSquad,
    ClickPress,
    ShowMessageBox,
    RemoveUIBuff,
    BattleMapCameraInit,
    BattleMapCameraAddCreature,
    BattleCreatureInfo,
    BattleMapCameraStart,
    AttackingDamageEnd,
    JumpMoveEnd,
    BattleSquadChange,
    TransformationChr,
    AccountLevelUp,
    GameMainUIShow,
    DestoryIndicator,
    UIBattleCreatureSelect,
    BattleCutin,
    BattleCutinDestroy,
    BattleCutinHide,
    NotiReddot,
    RewardItemInfo,
    GoogleBindSuccess,
    SilhouetteMode,
    GameSpeed,
    DutaionUiUpdate,
    BattleRepeatAutoOff,
    GrabEvade,
    ExploringMsg,
    DisassemblePC,
    PresetUpdate,
    LobbyBgType,
    Lobby2dCameraInit,
    LobbyModelPartsView,
    LobbyModelPartsToggle,
    LobbyModelSkinBgMsg,
    LobbyBgChangeBtn,
    FormationIconRefresh,
    BattleBackKey,
    NovelTalk,
    NovelTalkFinish,
    NovelBgName,
    NovelChocie,
    NovelStaticFadeInOut,
    LodginZoomOut,
    BattleBottomOff,
    BattleBottomOn,
    MissionStart,
    BattleFree,
    TutorialDialogStop,
    TutorialGuideUiShow,
    LobbyActorShow,
};

namespace Msg {

// Every message: a mutable record whose type is fixed by its class. Listeners may write fields that the sender
// reads back after the broadcast.
struct Base {
    explicit Base(eType type) : Type(type) {}
    const eType Type;
};

// The base of the message of one type: `static_cast<const Msg::SceneChange&>(msg)` once `msg.Type` says so.
template <eType kType>
struct Typed : Base {
    static constexpr eType kMessageType = kType;
    Typed() : Base(kType) {}
};

}  // namespace Msg

class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnEvent(Msg::Base& msg) = 0;
};

class Handler {
public:
    // Each adds the listener unless it is already in that type's list, where it keeps its place.
    static void RegListner(Listener* listener, eType type);
    static void FirstRegListner(Listener* listener, eType type);
    // From every type, or from one.
    static void RemoveListner(Listener* listener);
    static void RemoveListner(Listener* listener, eType type);

    static void Broadcast(Msg::Base& msg);
    static void BroadcastLast(Msg::Base& msg);
    template <class Message>
    requires std::derived_from<Message, Msg::Base>
    static void Broadcast(Message&& msg) {
        Msg::Base& base = msg;
        Broadcast(base);
    }
    template <class Message>
    requires std::derived_from<Message, Msg::Base>
    static void BroadcastLast(Message&& msg) {
        Msg::Base& base = msg;
        BroadcastLast(base);
    }

    // The listeners of a type, for tests and diagnostics.
    static size_t ListenerCount(eType type);

private:
    struct Entry {
        Listener* listener;
        // Set when the listener is also a component or object, so that a destroyed one is never called.
        LifeHandle life;
        bool hasLife;
    };
    using List = std::vector<Entry>;

    static List* Find(eType type);
    static void Register(Listener* listener, eType type, bool atFront);
    static void RemoveFirst(List& list, const Listener* listener);
    static void Deliver(const Entry& entry, Msg::Base& msg);

    static std::map<eType, List>& Lists();
};

}  // namespace corvane::CVEventSystem
