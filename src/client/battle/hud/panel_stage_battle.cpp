// The battle screen's life cycle, its turn packets and its own buttons.
#include "client/battle/hud/panel_stage_battle.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/scene_base.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/scene_stage_battle.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/ui_battle_auto.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_turn_ap_effect.h"
#include "client/battle/hud/ui_mission_info.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/object_pools.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/mode_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/ui/extend_button.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

// Registers the screen's component, whose fields and button methods Describe binds to the template
// by name.
REGISTER_COMPONENT(Panel_StageBattle);

namespace {

// The cut-in viewports stand apart in the world, so that no camera sees another's model.
constexpr float kCutInSpacing = 200;
// The frames show the close-ups at 520 design pixels, 600 as they burst in: what the screen scales that to at
// 1920x1080 and below, without holding a texture of megabytes for each frame.
constexpr int kCutInTextureSize = 640;

// The broadcast messages this screen listens for. OnCreate registers for each of them in a loop,
// and OnDestroy drops them together, so a new message needs just an entry here besides its
// handling.
constexpr eType kScreenEvents[] = {eType::RoundStarted,
                                   eType::BattleSelectCreature,
                                   eType::BattleRoundCreature,
                                   eType::ReadyToGame,
                                   eType::RoundActionEndCreateure,
                                   eType::SKillConfirm,
                                   eType::UIBattleDel,
                                   eType::UIDefaultCreature,
                                   eType::WaveEnd,
                                   eType::DeleteCreature,
                                   eType::PullBack,
                                   eType::BattleLogLink,
                                   eType::BattleTurnPosView,
                                   eType::AccountLevelUp,
                                   eType::BattleLogText,
                                   eType::BattleBottomOff,
                                   eType::BattleBottomOn,
                                   eType::BattleCutin,
                                   eType::BattleCutinDestroy,
                                   eType::BattleCutinHide};

// The battle's own order buttons; the screen's switches and menus (auto, repeat, log, options) stay usable all
// battle long, since nothing turns them on again.
void DisableButtonsUnder(const Ref<Object>& root) {
    // A missing root is ignored. Plain buttons below the root are passed over and stay enabled;
    // only those that are a UIExtendButton are switched off.
    if (!root) return;
    for (const Ref<Button>& button : root->GetAllInChildren<Button>(Search::All)) {
        if (const Ref<UIExtendButton> extended = button.As<UIExtendButton>()) extended->SetEnabled(false);
    }
}

bool HasAutoBattleResearch() {
    // Without a data store the answer is no, which also keeps callers from reaching for the store
    // too early.
    return Common::HasStore() && Common::Store().GetResourceSearchInfo(RESEARCH_RESULT::AUTO_BATTLE) != nullptr;
}

// Repeat battle is offered for a stage the player has cleared once, outside the tutorial and the character stories,
// once auto battle is researched.
bool MayRepeat() {
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    // The cheap refusals come first, because the lines below use both the stage and the store.
    if (IsTutorialRunning() || !stage || !Common::HasStore()) return false;
    if (stage->GameModeType == static_cast<int32_t>(GAME_MODE::PCSTORY)) return false;
    // Both conditions must hold: a stage cleared before but without the research, or the research
    // on a stage not yet cleared, gives false.
    return Common::Store().GetStageClearInfo(stage->Key) != nullptr && HasAutoBattleResearch();
}

}  // namespace

// Ties template parts and button events to members by name. Parts marked OPTIONAL may be absent
// from a template; OnCreate, Start and TutorialSetting fill in or check those they use.
void Panel_StageBattle::Describe(Binder<Panel_StageBattle>& b) {
    b.FIELD(_goCutInPc).FIELD(_texCutInPc).FIELD(_gobtnHighlightSkill).FIELD(_lblAp).FIELD(_lblRound).FIELD(_btnPlay);
    b.OPTIONAL(_widgetBtnPlay)
        .FIELD(_goHighlightPlay)
        .FIELD(_btnSkill1)
        .FIELD(_btnSkill2)
        .FIELD(_btnMove)
        .FIELD(_btnStand);
    b.FIELD(_tbWrapper).FIELD(_goBattleUI).FIELD(_transLineRound1_2).FIELD(_transLineRound2_3).FIELD(_skillConfirm);
    b.FIELD(_btnSkillConfirm).OPTIONAL(bottomSkill).FIELD(_lblSkill1Ap).FIELD(_lblSkill2Ap).FIELD(_lblSkill1Dst);
    b.FIELD(_lblSkill2Dst).FIELD(_goTop).FIELD(_goBottom).FIELD(_goRight).FIELD(_texSkill1Icon).FIELD(_texSkill2Icon);
    b.FIELD(_texWait).FIELD(_ScrollView).FIELD(_tableBattleLog).FIELD(_goBattleLog).FIELD(_goBtnBattleLog);
    b.FIELD(_toggleBattleAuto)
        .FIELD(_toggleBattleRepeat)
        .FIELD(_toggleBattleConfirm)
        .FIELD(_lblSkillInfo)
        .FIELD(_goSkillSplashRangeTab1);
    b.FIELD(_goSkillSplashRangeTab2).FIELD(_goSkillSplashRangeTab3).FIELD(_goSkillSplashRangeTab4).FIELD(_lblBtnT);
    b.FIELD(_lblCenterDesc).FIELD(_tweenSkill).FIELD(_tableDelaySkill).FIELD(_logDrag).FIELD(_sprSkillAttr);
    b.FIELD(_sprSkillBuff).FIELD(_goSkillBuffWrapper).OPTIONAL(_goTutorialTouchDisable).FIELD(_goAuto).FIELD(_goRepeat);
    b.OPTIONAL(_sprAutoCooltime).OPTIONAL(_boxAutoCooltime);
    b.METHOD(OnBtnOption).METHOD(OnBtnMissionInfo).METHOD(OnBtnEnemyGuiHide).METHOD(OnBtnTest2d).METHOD(OnBtnSkill1);
    b.METHOD(OnBtnSkill2).METHOD(OnBtnMove).METHOD(OnBtnStand).METHOD(OnBtnSkillConfirm).METHOD(SetPlay);
    b.METHOD(OnBtnBattleAutoStart).METHOD(OnBtnBattleAutoStart2).METHOD(OnBtnBattleRepeat).METHOD(OnBtnBattleLogShow);
    b.METHOD(OnBtnSkill1Disabled).METHOD(OnBtnSkill2Disabled).METHOD(OnBtnMoveDisabled).METHOD(LblBtnHide);
    b.METHOD(CenterDescHide).METHOD(SkillConfirmEnd).METHOD(OnBtnHighlightSkill).METHOD(PlayButtonHide);
}

// Sets up what must be in place before the battle speaks to the screen: message listeners, packet
// handlers and a state in which no order can be given. What depends on the switches and the battle
// manager waits for Start.
void Panel_StageBattle::OnCreate() {
    // The auto switch's cool-down shows on the overlay's own pair unless the template names another.
    if (const Ref<UIBattleAuto> cooldown = GetObject()->GetInChildren<UIBattleAuto>(Search::All)) {
        if (!_sprAutoCooltime) _sprAutoCooltime = cooldown->_sprAutoCooltime;
        if (!_boxAutoCooltime) _boxAutoCooltime = cooldown->_boxAutoCooltime;
    }
    for (const eType type : kScreenEvents) Handler::RegListner(this, type);
    // The packet type is taken from each handler's parameter, so the handler's signature decides
    // what it receives.
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPacketSkillSelectFail);
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPacketStartNewTurn);
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPacketStageClear);
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPakcetSkillLevelUP);
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPacketAttackTarget);
    EventManager::BattleStartListening(this, &Panel_StageBattle::HandlerPacketSetAuto);
    // No creature is selected yet, so the order buttons and the play button start disabled.
    DisableButtonsUnder(_goBattleUI);
    _btnPlay->SetInteractable(false);
    _goHighlightPlay->SetActive(false);
    // The opening banner comes from the interface pool and hangs under this screen; without a pool
    // the battle begins without it.
    if (const Ref<ObjectPoolsUI> pool = ObjectPoolsUI::Instance()) pool->SpawnUIObject("UIBattleStart", GetObject());
    // Fills the list that OnBtnTest2d steps through. Without a store it stays empty, and that
    // button then does nothing.
    if (Common::HasStore()) allList = Common::Tables().GetTable2dall();
    _goRepeat->SetActive(MayRepeat());
}

// Brings the switches, icons and cut-in views to their first state and makes the screen known to
// the battle manager.
void Panel_StageBattle::Start() {
    Show(true, false, false);
    // The four order buttons are switched together unless the template names another set.
    if (bottomSkill.empty()) bottomSkill = {_btnSkill1, _btnSkill2, _btnMove, _btnStand};
    // The switches take the saved options, so the choice made in an earlier battle carries over.
    _toggleBattleAuto->Set(GameOption::BattleAuto, true);
    _toggleBattleRepeat->Set(GameOption::BattleRepeatAuto, true);
    _toggleBattleConfirm->Set(GameOption::BattleConfirm, false);
    // Gives the battle manager its way back to this screen; without a manager the rest of the
    // setup still goes on.
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->PanelStageBattle = this;
    const std::vector<Ref<Object>>* tabs[] = {&_goSkillSplashRangeTab1, &_goSkillSplashRangeTab2,
                                              &_goSkillSplashRangeTab3, &_goSkillSplashRangeTab4};
    // Each of the four tabs gets its own list of range cells under the keys 0 to 3, in the
    // template's order.
    for (uint8_t key = 0; key < 4; ++key) {
        std::vector<Common::SkillSplashRange>& cells = _dicSkillSplashRange[key];
        for (const Ref<Object>& cell : *tabs[key]) {
            cells.emplace_back().LoadUI(cell);
        }
    }
    // Hides the auto switch alone. The repeat switch was settled in OnCreate by MayRepeat, which
    // asks for the same research.
    if (!HasAutoBattleResearch()) _goAuto->SetActive(false);
    ShowNoOrder();
    TutorialSetting();
    // Builds one viewport for each pair of frame and picture, so a template with unequal lists
    // gets as many as the shorter one.
    for (size_t i = 0; i < _goCutInPc.size() && i < _texCutInPc.size(); ++i) {
        // The viewport stands in the world, on the world's layer and at its own size: made under the interface it
        // would take the interface's layer and scale, and its camera would film a speck. It ships with the battle
        // screen's templates.
        const Shared<Template> viewport = PrefabLoader::GetBundlePrefab("View CutIn");
        // The template is the same for each frame, so if it is missing once, trying the others
        // would not help.
        if (!viewport) break;
        const Ref<Object> view = viewport->Instantiate(nullptr);
        // The first view is shifted by 200 and the second by 400. Counting from 1 keeps the first
        // one off the template's own position too.
        const float shift = kCutInSpacing * static_cast<float>(i + 1);
        view->SetPosition(view->Position() + Vec3(shift));
        const auto texture = MakeShared<RenderTexture>(kCutInTextureSize, kCutInTextureSize, "CutIn");
        renderTextureCutIn.push_back(texture);
        // A view, its model holder and its texture share one index across the three lists. The
        // holder is pushed even when it was not found, so that the indexes stay in step.
        _goViewParent.push_back(view->FindDescendant("goSpriteModel"));
        _goCutInViews.push_back(view);
        if (const Ref<Object> eye = view->FindDescendant("View Camera")) {
            // Camera and picture share one texture: what the camera films is what the frame shows.
            if (const Ref<Camera> camera = eye->Get<Camera>()) camera->TargetTexture = texture;
        }
        _texCutInPc[i]->Art = texture;
        _texCutInPc[i]->MarkChanged();
        // Views stay off until they are wanted, so their cameras do not film empty sets.
        view->SetActive(false);
    }
    // The play button's own widget, unless the template names another.
    if (!_widgetBtnPlay) _widgetBtnPlay = _btnPlay->GetObject()->Get<Widget>();
    // The button's touch area is decided by HitCheck instead of its plain rectangle. The lambda
    // holds this screen's pointer, so the button must not outlive the screen.
    if (_widgetBtnPlay) _widgetBtnPlay->HitTest = [this](Vec2 local) { return HitCheck(Vec3(local, 0)); };
}

void Panel_StageBattle::OnEnable() {
    // Hidden whenever the screen is enabled, so a confirmation or buff plate left open earlier
    // does not come back with it.
    _skillConfirm->GetObject()->SetActive(false);
    _goSkillBuffWrapper->SetActive(false);
}

void Panel_StageBattle::OnDestroy() {
    Panel_Base::OnDestroy();
    // Both registrations from OnCreate must be undone, or the next broadcast or packet would reach
    // a destroyed screen.
    Handler::RemoveListner(this);
    EventManager::StopListening(this);
    // Drops this screen's hold on the cut-in textures.
    renderTextureCutIn.clear();
}

void Panel_StageBattle::TutorialSetting() {
    // The touch blocker follows the tutorial: on while it runs, off otherwise.
    if (_goTutorialTouchDisable) _goTutorialTouchDisable->SetActive(IsTutorialRunning());
}

// Returns the screen to the start of a stage: cool-down, turn bar, battle log and delayed skills
// are emptied, and the log gets its first line. It expects the cool-down pair, which OnCreate may
// have taken from the overlay.
void Panel_StageBattle::InitStageBattle() {
    _boxAutoCooltime->GetObject()->SetActive(false);
    _sprAutoCooltime->FillAmount = 0;
    _sprAutoCooltime->MarkChanged();
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        // Removed at once instead of at the end of the frame, so that a new bar is not built
        // beside the old entries.
        if (entry) entry->GetObject()->DestroyNow();
    }
    _listRound.clear();
    for (const Ref<Object>& line : _listBattleLog) {
        if (line) line->Destroy();
    }
    _listBattleLog.clear();
    const Ref<GameManager> game = GameManager::Instance();
    if (game->MapStage) {
        const Ref<BattleManager> battle = BattleManager::GetInstance();
        // The first log line names the stage and the wave. Without a battle manager the wave is
        // given as 0.
        AddBattleLog(Format(Localization::Get(632), Common::GetStageNumberName(*game->MapStage),
                            battle ? battle->CurrentWaveNumber() : 0));
    }
    _tableDelaySkill->GetObject()->DestroyChildren();
    _goBottom->SetActive(true);
    _goBtnBattleLog->SetActive(true);
}

// Handles the two kinds of turn packet. A packet for choosing skills just marks the screen as
// choosing; any other starts or continues the play-back. In both cases the wait message goes and
// the delayed strikes are taken from the turn list first.
void Panel_StageBattle::HandlerPacketStartNewTurn(const Shared<S2C_START_NEW_TURN>& packet) {
    ShowWaitMessage(false, false);
    TakeDelayedStrikes(packet->TurnList);
    // A nonzero flag means that the players choose orders now, so the bar and the buttons are left
    // alone.
    if (packet->IsSkillSelectTurn != 0) {
        _choosing = true;
        return;
    }
    _choosing = false;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    Handler::Broadcast(Msg::HideAllCreatureInfo{.hide = true});
    // Cleared before RoundEffect is called, so that a follow-up stored for an earlier effect does
    // not fire in the middle of play-back.
    _RoundEffectEventEnd = nullptr;
    if (_readyGameEffect) {
        RoundEffect(nullptr);
        _readyGameEffect = false;
    }
    // Ends the routines still running on this screen before the bar is read, so that none of them
    // changes the entries meanwhile.
    StopAllRoutines();
    std::vector<Ref<UIBattleCreature>> bar;
    for (const Ref<UIBattleCreature>& entry :
         _tbWrapper->GetObject()->GetAllInChildren<UIBattleCreature>(Search::All)) {
        // The search goes through the whole subtree, but an entry counts as part of the bar only
        // if the wrapper is its direct parent.
        if (entry->GetObject()->Parent() == _tbWrapper->GetObject()) bar.push_back(entry);
    }
    // The manager receives the bar as it stands now, before entries are taken out or rebuilt
    // below.
    battle->PlayGame(bar);
    if (battle->RoundManager()) battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::Battle);
    // Drops empty references and entries without a server index. Of entries with indexes 3, -1 and
    // 5, the middle one is destroyed and the other two stay in order.
    std::erase_if(_listRound, [](const Ref<UIBattleCreature>& entry) {
        if (!entry) return true;
        if (entry->ServerIndex != -1) return false;
        entry->GetObject()->Destroy();
        return true;
    });
    // Entries that survived already stand for the server's turns, so the new list is just stored.
    // With none left the bar is built from the packet, and the character sequence is cleared first
    // so that it does not hold the old order as well.
    if (!_listRound.empty()) {
        TurnList = packet->TurnList;
    } else {
        battle->ListPcSequence().clear();
        BuildBar(packet->TurnList, true);
    }
    // Play-back takes no orders, so entries in the bar and among the delayed skills lose their
    // buttons.
    for (const Ref<UIBattleCreature>& entry : _listRound) entry->RemoveButton();
    for (const Ref<UIBattleCreature>& entry : _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
        entry->RemoveButton();
    }
    _tbWrapper->SetRepositionNow();
    // The steps below open the play-back. IsBattle is set among them, so further turn packets stop
    // here for as long as it stays true.
    if (battle->IsBattle) return;
    // A selection message without a creature, followed by a null buff icon, takes the last
    // selection off the screen.
    Handler::Broadcast(Msg::BattleSelectCreature{});
    SetSkillBuffIcon(nullptr);
    SlideSkillPanel(false);
    AddBattleLog("\n\n" + Format(Localization::Get(650), battle->Round));
    battle->AllCreatureFadeIn();
    battle->IsBattle = true;
    Handler::Broadcast(Msg::SetPlay{.setPlay = true});
    DespawnTurnApEffects();
    FreezeChoice();
    for (const Ref<UIExtendButton>& button : bottomSkill) {
        // The trigger is put back to a plain click before the button is disabled, so that it
        // answers normally when it is enabled again.
        button->triggerType = ButtonTrigger::OnClick;
        button->SetEnabled(false);
    }
    BtnHighlightSkillHide();
    battle->AllMonsertNonSelect();
}

void Panel_StageBattle::SlideSkillPanel(bool in) {
    // From wherever it stands: sent orders slide it out and the round's first play-back turn asks again, and a round
    // played on auto never brought it in.
    for (const Ref<TweenPosition>& tween : _tweenSkill) tween->Play(in);
}

// Takes back everything that invites an order: buttons, move positions, point counts, the
// confirmation and the selection mark. Then it sets the turn bar's entries playing.
void Panel_StageBattle::FreezeChoice() {
    DisableButtonsUnder(_goBattleUI);
    _btnPlay->SetInteractable(false);
    _goHighlightPlay->SetActive(false);
    // The map data may be absent, so it is checked here and again below for the creatures and
    // summons it had previewed.
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->HideMovePos();
    _lblAp->SetText("-");
    ShowNoOrder();
    OnSkillConfirmOff();
    // Only the mark is taken off; _CurrentSelectUI itself keeps pointing at the entry.
    if (_CurrentSelectUI) _CurrentSelectUI->ToggleSelectIcon(false);
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) {
        map->AllMoveCreatureInit();
        map->AllCreateSummonInit();
    }
    for (const Ref<UIBattleCreature>& entry : _listRound) entry->Play();
}

// The neutral look with no creature chosen, shared by Start and FreezeChoice. Both skill icons go
// blank, while the wait button keeps its own picture, since it does not depend on a creature.
void Panel_StageBattle::ShowNoOrder() {
    _lblSkill1Ap->SetText("-");
    _lblSkill2Ap->SetText("-");
    ShowNoSkillChosen();
    BattleIcons::SetSkill(*_texSkill1Icon, BattleIcons::kNone);
    BattleIcons::SetSkill(*_texSkill2Icon, BattleIcons::kNone);
    BattleIcons::SetSkill(*_texWait, BattleIcons::kWait);
}

// Puts the general hint in place of a skill's description and hides the attribute icon, which has
// no meaning without a skill.
void Panel_StageBattle::ShowNoSkillChosen() {
    _lblSkillInfo->SetText(Localization::Get(329));
    _sprSkillAttr->GetObject()->SetActive(false);
}

// The log tells of the new level, and its line opens the skill at that level.
void Panel_StageBattle::HandlerPakcetSkillLevelUP(const Shared<S2C_SKILL_LEVELUP>& packet) {
    _goBtnBattleLog->SetActive(true);
    const Shared<SkillInfo>& skill = packet->UpdateSkillInfo;
    const Shared<ClientPcInfo> owner = Common::HasStore() ? Common::Store().GetMyPCClient(packet->PCID) : nullptr;
    const Shared<Table_Skill> row = skill ? Common::Tables().GetTableSkill(skill->SkillKeyString) : nullptr;
    // The owner, the skill's row and the owner's own row are all needed for the sentence. If one
    // is missing, no line is written and nothing is stored.
    if (!owner || !row || !owner->PCTable()) return;
    // Stored before the line is written, because the link carries the entry's index: the first
    // level-up gets 0, the second 1. Entries must therefore keep their places while their lines
    // can be clicked.
    _listSkillUp.push_back({._skillInfo = skill, ._skillLevel = skill->SkillLevel, ._pcID = packet->PCID});
    const std::string line = Format(Localization::Get(651), owner->PCTable()->Name, row->SkillName, skill->SkillLevel);
    AddBattleLog(Format("[url={0}]{1}[/url]", _listSkillUp.size() - 1, line));
}

// The battle manager keeps the entries on their cells; the screen has nothing to add.
void Panel_StageBattle::HandlerPacketAttackTarget(const S2C_ATTACK_TARGET&) {}

void Panel_StageBattle::OnBtnOption() {
    const Ref<Object> options = AddShellTemplate("Panel_Setting");
    // Raised by 5000 during the tutorial so that the window opens above the tutorial's own layers.
    if (options && IsTutorialRunning()) Panel::RaiseDepths(options, 5000);
}

// Opens the list of win, loss and star conditions for the current stage. It is refused during the
// tutorial and where no ordinary stage is set.
void Panel_StageBattle::OnBtnMissionInfo() {
    const Shared<Table_MapStage>& stage = GameManager::Instance()->MapStage;
    if (IsTutorialRunning() || !stage) return;
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab("UIMissionInfo");
    if (!prefab) return;
    const Ref<Object> window = prefab->Instantiate(GetObject());
    // Above the screen it opens from, wherever the screen itself was raised.
    if (const Ref<Panel> own = GetObject()->Get<Panel>()) Panel::RaiseDepths(window, own->Depth());
    const Ref<UIMissionInfo> info = window->Get<UIMissionInfo>();
    if (!info) return;
    std::vector<std::string> missions;
    std::vector<uint8_t> met;
    // Null for a stage not cleared before; all four missions then count as unmet.
    const Shared<ClientStageClearInfo> cleared = Common::Store().GetStageClearInfo(stage->Key);
    const std::string* keys[] = {&stage->StageMission1, &stage->StageMission2, &stage->StageMission3,
                                 &stage->StageMission4};
    // Both lists always get four entries, with an empty text for a mission without a row, so that
    // text i and mark i stay a pair.
    for (size_t i = 0; i < 4; ++i) {
        const Shared<Table_MissionObject> row = Common::Tables().GetTableMission(*keys[i]);
        missions.push_back(row ? row->Mission_ObjectString : "");
        // The stored list may be shorter than four or hold empty places, so both are checked
        // before the mark is read.
        const bool done = cleared && i < cleared->MissionInfoList.size() && cleared->MissionInfoList[i] &&
                          cleared->MissionInfoList[i]->SuccessYN == 1;
        met.push_back(done ? 1 : 0);
    }
    info->SetMissionInfoWinCondition({stage->VictoryDesc1, stage->VictoryDesc2, stage->VictoryDesc3})
        .SetMissionInfolostCondition({stage->DefeatDesc1, stage->DefeatDesc2, stage->DefeatDesc3})
        .SetMissionInfoClearCondition(met, missions);
}

void Panel_StageBattle::OnBtnEnemyGuiHide() {
    // Sends the hiding request as a broadcast, so the screen needs no list of the enemies'
    // displays.
    Handler::Broadcast(Msg::EnemyCreatureInfoShow{.show = false});
}

void Panel_StageBattle::OnBtnTest2d() {
    // An empty list would make the remainder below a division by zero.
    if (allList.empty()) return;
    // Wraps the index at the list's end: with three models, presses show 0, 1, 2 and then 0 again.
    iedx %= static_cast<int>(allList.size());
    const Ref<Object> actor = ResourceManager::LoadCharacter2D(allList[iedx], nullptr, false);
    const Ref<BattleCamera> camera = BattleCamera::GetInstance();
    // Placed at the battle camera's position; without a camera the model stays where it was
    // loaded.
    if (actor && camera) actor->SetPosition(camera->GetObject()->Position());
    ++iedx;
}

}  // namespace corvane
