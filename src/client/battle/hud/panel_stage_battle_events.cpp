// The battle screen's dispatch of the client bus: rounds, selections, confirmed targets, finished actions, removed
// creatures, wave ends, the retreat and the cut-ins.
#include <cmath>
#include <limits>

#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/battle/hud/ui_creature_sprite.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/character/panel_skill_level_up.h"
#include "client/datastore/client_records.h"
#include "client/net/network.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/ui/extend_button.h"
#include "platform/base/log.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr float kRetreatSeconds = 0.5f;

// Every message is typed by its class, so the type read off it names its class.
template <class M>
const M* As(const Msg::Base& msg) {
    // The cast is unchecked and gives no null for a wrong type, so it belongs only under the case
    // label of the same class.
    return static_cast<const M*>(&msg);
}

void SlideTo(const Ref<Object>& bar, Vec3 to) {
    if (bar) TweenPosition::Begin(bar, kRetreatSeconds, to);
}

}  // namespace

// Without a battle manager the message is dropped, so the handlers called from here use the
// instance without testing it. The message is passed by reference for this call; what has to last
// longer, such as the turns or an account level-up, is copied.
void Panel_StageBattle::OnEvent(Msg::Base& msg) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return;
    switch (msg.Type) {
        case eType::RoundStarted:
            // While this is set, OnSelectCreature offers the crew and may open the play button.
            _choosing = true;
            battle->AllCharacterNonSelect();
            SetRoundText(battle->Round);
            RoundEffect(Bind(&Panel_StageBattle::OnRoundBannerEnd));
            PassTutorialStep();
            // The second battle lesson opens with a later round, once the first has seen its orders played.
            TutorialManager::Instance()->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_2);
            return;
        case eType::BattleLogLink: {
            const auto* link = As<Msg::BattleLogLink>(msg);
            // The index comes with the message, so it is held to the records present: with three
            // of them, 0 to 2 pass, while -1 and 3 open nothing.
            if (!link || link->LogIndex < 0 || link->LogIndex >= static_cast<int>(_listSkillUp.size())) return;
            const Skill_Levelup_Data& record = _listSkillUp[link->LogIndex];
            const Ref<Object> popup = AddShellTemplate(Panel_SkillLevelUP::kTemplate);
            // Remembered so that OnPullBack can still reach the popup when the squad retreats.
            uiSkillUP = popup ? popup->Get<Panel_SkillLevelUP>() : nullptr;
            if (!uiSkillUP) return;
            popup->SetLocalScale({0.666f, 0.666f, 1});
            uiSkillUP->SetSkillUPData(record._skillInfo, record._skillLevel, record._pcID, false, "");
            return;
        }
        case eType::BattleLogText:
            if (const auto* text = As<Msg::BattleLogText>(msg)) AddBattleLog(text->logText);
            return;
        case eType::BattleSelectCreature:
            if (const auto* select = As<Msg::BattleSelectCreature>(msg)) OnSelectCreature(*select);
            return;
        case eType::BattleRoundCreature:
            if (const auto* round = As<Msg::BattleRoundCreature>(msg)) BuildBar(round->turnInfo, false);
            return;
        case eType::BattleTurnPosView:
            // Only stored here. ShowTurnApEffects reads it when the round's banner ends or the
            // bottom panel returns, so the turns have to arrive before that.
            if (const auto* view = As<Msg::BattleTurnPosView>(msg)) _listViewTurnInfo = view->turnInfo;
            return;
        case eType::ReadyToGame:
            if (const auto* ready = As<Msg::ReadyToGame>(msg)) {
                _choosing = true;
                _goBattleUI->SetActive(true);
                StartRoutine(funcReadyToGame(ready->turnInfo), "funcReadyToGame");
                const Ref<TutorialManager> tutorial = TutorialManager::Instance();
                tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
                tutorial->CheckStartTutorial(std::vector{TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1,
                                                         TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_2,
                                                         TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3});
            }
            return;
        case eType::RoundActionEndCreateure:
            if (const auto* ended = As<Msg::RoundActionEndCreateure>(msg)) OnRoundActionEnd(*ended);
            return;
        case eType::SKillConfirm:
            if (const auto* confirm = As<Msg::SKillConfirm>(msg)) OnSkillConfirm(*confirm);
            return;
        case eType::UIBattleDel:
            if (const auto* del = As<Msg::UIBattleDel>(msg)) OnBattleDel(*del);
            return;
        case eType::UIDefaultCreature: return DefaultSetCreature();
        case eType::WaveEnd:
            if (const auto* wave = As<Msg::WaveEnd>(msg)) OnWaveEnd(*wave);
            return;
        case eType::DeleteCreature:
            if (const auto* deleted = As<Msg::DeleteCreature>(msg)) OnDeleteCreature(deleted->Aid);
            return;
        case eType::PullBack: return OnPullBack();
        case eType::AccountLevelUp:
            if (const auto* level = As<Msg::AccountLevelUp>(msg))
                _AccountLevelUp = MakeShared<Msg::AccountLevelUp>(*level);
            return;
        case eType::BattleCutin:
            if (const auto* cutin = As<Msg::BattleCutin>(msg)) {
                // The previous models go even when the message carries no skin. No character is
                // passed on, so an empty model id shows nothing: the fallback in CutInEffect needs
                // one.
                DestroyCutinModels();
                if (cutin->tCurrentSkin) {
                    CutInEffect(nullptr, cutin->tCurrentSkin->PC2DModelID, CUTINPOSTYPE::CUTINPOSTYPE_CENTER);
                }
            }
            return;
        case eType::BattleCutinDestroy:
            if (const auto* hurt = As<Msg::BattleCutinDestroy>(msg)) OnCutinDestroy(*hurt);
            return;
        case eType::BattleCutinHide: return OnCutinHide();
        case eType::BattleBottomOff: return _goBottom->SetActive(false);
        // The panel is switched on before the effects start, and their end check then opens the
        // choice of characters again.
        case eType::BattleBottomOn: _goBottom->SetActive(true); return ShowTurnApEffects();
        default: return;
    }
}

void Panel_StageBattle::OnRoundBannerEnd() {
    // An automatic battle leaves out the effects, and with them the end check that would open the
    // choice of characters.
    if (!GameOption::BattleAuto) ShowTurnApEffects();
    _tbWrapper->SetRepositionNow();
}

// A null selectCreature means that no one is being chosen for. The old marks are cleared first,
// then come the new creature's ranges or the play button, the old bar entry is closed, the new one
// is found and the bar scrolls. The old entry must be closed before _CurrentSelectUI is
// overwritten.
void Panel_StageBattle::OnSelectCreature(const Msg::BattleSelectCreature& msg) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<StageMapData> map = StageMapData::GetInstance();
    // The crew are offered for a choice only: the selection that opens a play-back would leave their rings on the
    // cells they are about to walk, jump or be carried off, since a ring is placed once and does not follow.
    if (_choosing) TouchCreateCreature();
    battle->AllMonsertNonSelect();
    BtnHighlightSkillHide();
    _CurrentCreature = msg.selectCreature;
    for (auto& [tab, cells] : _dicSkillSplashRange) {
        for (Common::SkillSplashRange& cell : cells) cell.Hide();
    }
    if (map) map->HideMovePos();
    if (_CurrentCreature) {
        _btnPlay->SetInteractable(false);
        _goHighlightPlay->SetActive(false);
        CalcRange();
    } else {
        // When the battle has no selected character either, the BattleConfirm option finishes the
        // turn through coAutoTurnFinish; without that option the play button opens, but only while
        // choosing.
        if (!battle->SelectCharacter()) {
            if (GameOption::BattleConfirm) {
                StartRoutine(coAutoTurnFinish(), "coAutoTurnFinish");
            } else if (_choosing) {
                _btnPlay->SetInteractable(true);
                _goHighlightPlay->SetActive(true);
                SetSkillBuffIcon(nullptr);
            }
        } else {
            OnSkillConfirmOff();
        }
        for (const Ref<UIExtendButton>& button : {_btnSkill1, _btnSkill2}) button->SetEnabled(false);
        for (const Ref<UIExtendButton>& button : bottomSkill) button->SetEnabled(false);
        ShowNoOrder();
    }
    Handler::Broadcast(Msg::UIBattleCreatureSelect{.IsSelect = false});
    if (_CurrentSelectUI) {
        _CurrentSelectUI->ToggleSelectIcon(false);
        // An order that was not confirmed has its use of action points set back to 0; a confirmed
        // one keeps it.
        if (!_CurrentSelectUI->IsActionConfirm()) _CurrentSelectUI->TurnApUse(0);
    }
    // An entry named by the message is taken directly. Otherwise the bar is searched for the
    // creature's first open entry of this round, so a creature whose first order is finished gets
    // its second entry. With neither an entry nor a creature, the old entry stays in
    // _CurrentSelectUI.
    if (msg.selectUI) {
        _CurrentSelectUI = msg.selectUI;
        _CurrentSelectUI->Init();
    } else if (_CurrentCreature) {
        _CurrentSelectUI = nullptr;
        for (const Ref<UIBattleCreature>& entry : _listRound) {
            // A strike of his that comes due this round stands on the bar too, but takes no order.
            if (entry && entry->ReserveRound == battle->Round && entry->GetCreature() == _CurrentCreature &&
                !entry->Actionfinish && !entry->IsDelayActor()) {
                _CurrentSelectUI = entry;
                break;
            }
        }
    }
    if (_CurrentCreature && _CurrentSelectUI) {
        _CurrentSelectUI->HideSkillIcon();
        if (map) map->MoveCreatureInit(_CurrentCreature);
        _CurrentSelectUI->ToggleSelectIcon(true);
        // Rounded down: 7.9 points show as 7, so the label does not promise a point that is not
        // there.
        _lblAp->SetText(std::to_string(static_cast<int>(std::floor(_CurrentSelectUI->TurnValue()))));
        battle->SelectUICreature = _CurrentSelectUI;
        _skillConfirm->SetTrigger("off");
        Handler::Broadcast(Msg::SKillConfirmOff{});
        _btnSkillConfirm->SetInteractable(false);
        // SkillConfirmEnd waits for the marker's clip to play out. The call has a name so that
        // OnSkillConfirm can cancel it when a target is picked in the meantime.
        CallAfter("SkillConfirmEnd", _skillConfirm->Length(), [this] { SkillConfirmEnd(); });
        StartRoutine(coBottomSkillActive(), "coBottomSkillActive");
    }
    // Comes last, because the scroll depends on the creature and the entry settled above.
    ResetScrollView();
}

void Panel_StageBattle::OnRoundActionEnd(const Msg::RoundActionEndCreateure& msg) {
    // A nonzero IsNotRemoveCreature leaves the bar and the delayed strikes as they are.
    if (!msg.endCreature || msg.IsNotRemoveCreature != 0) return;
    const int round = BattleManager::GetInstance()->Round;
    // Takes the first match only, so a creature with two entries in this round keeps the second
    // one for its next action.
    const auto found = std::ranges::find_if(_listRound, [&](const Ref<UIBattleCreature>& entry) {
        return entry && entry->ReserveRound == round && entry->GetCreature() == msg.endCreature;
    });
    if (found != _listRound.end()) (*found)->GetObject()->Destroy();
    if (msg.endActionType == EndActionType::Delay) {
        for (const Ref<UIBattleCreature>& delayed :
             _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
            // Strikes due now or earlier go and later ones stay: in round 3, those for rounds 2
            // and 3 are removed and one for round 4 is kept.
            if (delayed->GetCreature() == msg.endCreature && delayed->ReserveRound <= round) {
                delayed->GetObject()->Destroy();
            }
        }
        _tableDelaySkill->RepositionNow = true;
    }
    // The iterator still comes from the search above, so nothing in between may add to _listRound
    // or take from it.
    if (found != _listRound.end()) _listRound.erase(found);
    _tbWrapper->SetRepositionNow();
}

// The marker goes to the target's _skillconfirm point, to the target's own position if it has no
// such point, or to the targeted line. It has to be placed before StandConfirmMarkerClearOfPanel,
// which measures from where the marker stands.
void Panel_StageBattle::OnSkillConfirm(const Msg::SKillConfirm& msg) {
    Vec3 world{0};
    if (msg.targetCreature) {
        const Ref<Object> point = msg.targetCreature->GetSpecialTransform(eCreatureSpecialPositionType::_skillconfirm);
        world = point ? point->Position() : msg.targetCreature->GetObject()->Position();
    } else if (msg.targetLine) {
        world = msg.targetLine->GetObject()->Position();
    }
    if (const Ref<Camera> camera = Camera::Main()) Common::SetViewPoint(world, *_skillConfirm->GetObject(), *camera);
    StandConfirmMarkerClearOfPanel();
    Handler::Broadcast(Msg::SKillConfirmOn{.IsLineTarget = !msg.targetCreature});
    _skillConfirm->GetObject()->SetActive(true);
    _skillConfirm->SetTrigger("on");
    _btnSkillConfirm->SetInteractable(true);
    // A call left over from OnSelectCreature would otherwise run SkillConfirmEnd on the marker
    // that has just been opened.
    CancelCall("SkillConfirmEnd");
    PassTutorialStep();
}

// Hangs the button under the marker, compares its rectangle with the order panel's in one common
// space, and turns it over if the two overlap. If one of the parts it needs is missing, the marker
// is left as it is.
void Panel_StageBattle::StandConfirmMarkerClearOfPanel() {
    const Ref<Object> marker = _skillConfirm->GetObject();
    const Ref<Object> button = _btnSkillConfirm->GetObject();
    const Ref<Object> face = button->FindDescendant("face");
    const Ref<Object> panelObject = _goBottom->FindDescendant("panel");
    const Ref<Widget> panel = panelObject ? panelObject->Get<Widget>() : nullptr;
    const Ref<Widget> body = button->Get<Widget>();
    const Ref<Image> image = button->Get<Image>();
    if (!face || !panel || !body || !image || !marker->Parent()) return;
    // Measured where the marker hangs under the target's feet, in the marker's own parent space, at its full size:
    // its opening clip scales it from nothing.
    const auto hang = [](const Ref<Object>& part, bool over) {
        // Only the sign of y changes. Because the absolute value is taken first, repeated calls do
        // not make the part drift: from 40 or -40 alike, under gives -40 and over gives 40.
        const Vec3 at = part->LocalPosition();
        part->SetLocalPosition({at.x, over ? std::abs(at.y) : -std::abs(at.y), at.z});
    };
    // An earlier call may have left the parts over the target, so both go under it first and the
    // test starts from the same place each time.
    hang(button, false);
    hang(face, false);
    const Vec3 under = marker->LocalPosition() + button->LocalPosition();
    // The position is taken as the button's centre: at (100, -60) with a size of 80 by 40, it
    // covers x from 60 to 140 and y from -80 to -40.
    const Rect bodyRect{Vec2(under) - body->Size() * 0.5f, Vec2(under) + body->Size() * 0.5f};
    // Starts inside out, so that the first corner sets both ends; a start at zero would pull the
    // origin into the rectangle. lowest() is needed because min() is the smallest positive normal
    // float, not the most negative value.
    Rect panelRect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec3& corner : panel->WorldCorners()) {
        // The corners come in world space, while the button's rectangle is in the space of the
        // marker's parent, so they are converted before the two are compared.
        const Vec2 local(marker->Parent()->ToLocal(corner));
        panelRect = panelRect.Union({local, local});
    }
    // Under a target of the front rows the marker would land on the order panel, over the skill's line and its
    // buttons: there it stands over the target instead, its tip pointing down at him.
    const bool over = panel->GetObject()->IsActive() && !bodyRect.Intersection(panelRect).IsEmpty();
    hang(button, over);
    hang(face, over);
    // The tip has to match the side chosen above: Confirm_Marker when the button stands over the
    // target, Confirm_Marker_Up when it hangs under him.
    _btnSkillConfirm->NormalArt = Assets::Find<Sprite>(over ? "Confirm_Marker" : "Confirm_Marker_Up");
    image->Art = _btnSkillConfirm->NormalArt;
    image->MarkChanged();
}

// The running step of the first battle lesson is ended before the next is asked for. A round's
// start and each confirmed target move the lesson on in this way.
void Panel_StageBattle::PassTutorialStep() {
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_1);
}

void Panel_StageBattle::OnBattleDel(const Msg::UIBattleDel& msg) {
    const int round = BattleManager::GetInstance()->Round;
    // Filled in bar order, so entries[0] is the creature's first order of the round and entries[1]
    // its second. Delayed strikes are left out, as they are not orders given in this round.
    std::vector<Ref<UIBattleCreature>> entries;
    for (const Ref<UIBattleCreature>& entry : _listRound) {
        if (entry && !entry->IsDelayActor() && entry->ReserveRound == round &&
            entry->GetCreature() == msg.targetCreature) {
            entries.push_back(entry);
        }
    }
    // With a full set of entries the second is given up and the first stays.
    // ROUND_ATTACK_COUNT_MAX must be at least 2, since entries[1] is read. The references point
    // into entries and not into _listRound, so erasing from the list does not shift them.
    if (entries.size() == static_cast<size_t>(Const::ROUND_ATTACK_COUNT_MAX)) {
        const Ref<UIBattleCreature>& first = entries[0];
        const Ref<UIBattleCreature>& second = entries[1];
        if (second->ActionType == eActionType::TARGETMOVE) {
            // The move becomes the first entry's order: a move carries only its destination, and the summon that
            // the first order planned is no longer coming.
            first->Init();
            first->ActionType = eActionType::TARGETMOVE;
            first->SetSkillIcon();
        }
        second->GetObject()->Destroy();
        std::erase(_listRound, second);
    }
    // The entry that stays loses its skill. If the message carries actionfinish as false,
    // OnSelectCreature finds this entry open and can choose for it again.
    if (!entries.empty()) {
        entries[0]->Actionfinish = msg.actionfinish;
        entries[0]->ActionSkillTable = nullptr;
        entries[0]->ActionSkillInfo = nullptr;
    }
    _tbWrapper->SetRepositionNow();
}

void Panel_StageBattle::OnWaveEnd(const Msg::WaveEnd& msg) {
    const Shared<S2C_CHANGE_WAVE_BEGIN>& wave = msg.waveEndData;
    // Without experience to show the sequence still shows the won characters and lets the squad walk on.
    _coWaveClear = StartRoutine(coWaveClear(wave ? wave->pcExpAndLevelupList : Records<PCExpAndLevelupInfo>{},
                                            wave ? wave->SkillExpAndLevelupList : Records<PCSkillExpAndLevelupInfo>{},
                                            wave ? wave->ClearRewardInfo : nullptr, msg.eventEnd),
                                "coWaveClear");
    // The list is not limited to the squad, so the type test keeps the other creatures out of the
    // VICTORY state.
    for (const Ref<Creature>& creature : BattleManager::GetInstance()->ListCreature()) {
        if (creature && creature->CreatureType() == eCreatureType::CHARACTER) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::VICTORY);
        }
    }
    _goBottom->SetActive(false);
    _goBtnBattleLog->SetActive(false);
}

// Takes the creature out of every round at once, delayed strikes included, where OnRoundActionEnd
// removes a single entry from the bar.
void Panel_StageBattle::OnDeleteCreature(uint64_t aid) {
    // Runs backwards so that erasing does not shift the entries still to be looked at. With three
    // entries i is 2, 1 and 0; the test comes before the decrement, so the unsigned index is not
    // used after wrapping.
    for (size_t i = _listRound.size(); i-- > 0;) {
        const Ref<UIBattleCreature> entry = _listRound[i];
        if (!entry || !entry->GetCreature() || entry->GetCreature()->GetAid() != aid) continue;
        entry->GetObject()->Destroy();
        _listRound.erase(_listRound.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _tbWrapper->SetRepositionNow();
    for (const Ref<UIBattleCreature>& delayed : _tableDelaySkill->GetObject()->GetAllInChildren<UIBattleCreature>()) {
        if (delayed->GetCreature() && delayed->GetCreature()->GetAid() == aid) delayed->GetObject()->DestroyNow();
    }
}

void Panel_StageBattle::OnPullBack() {
    // The action-point effects stand over the cells that the squad leaves.
    StopRoutine("coTurnApEffectEndCheck");
    // Comes after the stop, because the check walks this same list over many frames while this
    // call empties it.
    DespawnTurnApEffects();
    // Each bar leaves along one axis and keeps its place on the other: the top goes to y 100, the
    // right one to x 120 and the bottom to y -188.
    SlideTo(_goTop, {_goTop->LocalPosition().x, 100, 0});
    SlideTo(_goRight, {120, _goRight->LocalPosition().y, 0});
    SlideTo(_goBottom, {_goBottom->LocalPosition().x, -188, 0});
    if (uiSkillUP) uiSkillUP->OnBack();
    const Shared<Template> wait = PrefabLoader::GetPrefab("Panel_Wait");
    // Without the prefab the bars still slide out; only the overlay is left out.
    if (!wait) return;
    const Ref<Object> overlay = wait->Instantiate(FirstUIRootObject());
    Hooks().HideWaitIndicator(overlay);
}

void Panel_StageBattle::OnCutinDestroy(const Msg::BattleCutinDestroy& msg) {
    // Tested before the models are destroyed, so with the option off a cut-in already on screen
    // stays there.
    if (!GameOption::WoundEffect) return;
    DestroyCutinModels();
    // A missing link between the character and its skin gives an empty id, and CutInEffect then
    // falls back to the UIBattleBroke template for that character.
    const auto damaged = [](const Ref<Character>& character) {
        return character && character->PC() && character->PC()->CurrentSkin()
                   ? character->PC()->CurrentSkin()->PC2DModelID_Damage
                   : std::string();
    };
    const std::vector<Ref<Character>>& hurt = msg.Characters;
    if (hurt.size() == 1) return CutInEffect(hurt[0], damaged(hurt[0]), CUTINPOSTYPE::CUTINPOSTYPE_CENTER);
    if (hurt.size() == 2) {
        CutInEffect(hurt[0], damaged(hurt[0]), CUTINPOSTYPE::CUTINPOSTYPE_LEFT);
        return CutInEffect(hurt[1], damaged(hurt[1]), CUTINPOSTYPE::CUTINPOSTYPE_RIGHT);
    }
    // The index serves as the place, so the CUTINPOSTYPE values 0 to 2 must be the three places. A
    // fourth character gets no cut-in, and an empty list shows nothing.
    for (size_t i = 0; i < hurt.size() && i < 3; ++i) {
        CutInEffect(hurt[i], damaged(hurt[i]), static_cast<CUTINPOSTYPE>(i));
    }
}

// With a model id, the model is loaded into the view for posType and chr is not used. Without one,
// the UIBattleBroke template is tied to a point on chr and posType plays no part.
void Panel_StageBattle::CutInEffect(const Ref<Character>& chr, const std::string& modelId, CUTINPOSTYPE posType) {
    const size_t place = static_cast<size_t>(posType);
    if (!modelId.empty()) {
        if (place >= _goViewParent.size() || place >= _goCutInPc.size()) return;
        _goCutInViews[place]->SetActive(true);
        const Ref<Object> model = ResourceManager::LoadCharacter2D(modelId, _goViewParent[place], true);
        if (!model) return;
        _goCutInPc[place]->SetActive(true);
        // Listed so that DestroyCutinModels can remove it before the next cut-in or when the
        // cut-ins are hidden.
        _goCutin.push_back(model);
        return;
    }
    if (!chr) return;
    const Ref<Object> broke = AddShellTemplate("UIBattleBroke");
    if (!broke) return;
    if (const Ref<UICreatureSprite> sprite = broke->GetInChildren<UICreatureSprite>(Search::All)) {
        sprite->SetUI(chr->GetSpecialTransform(eCreatureSpecialPositionType::_Breast));
    }
}

void Panel_StageBattle::DestroyCutinModels() {
    for (const Ref<Object>& model : _goCutin) {
        if (model) model->Destroy();
    }
    _goCutin.clear();
}

// Only the models are destroyed. The frames and views are switched off and kept, since CutInEffect
// switches on the ones it needs for the next cut-in.
void Panel_StageBattle::OnCutinHide() {
    DestroyCutinModels();
    for (const Ref<Object>& frame : _goCutInPc) frame->SetActive(false);
    for (const Ref<Object>& view : _goCutInViews) {
        if (view) view->SetActive(false);
    }
}

// Builds the first bar much as BuildBar does, but one entry at a time and without emptying it
// first. The turns are taken by value because the routine runs on over many frames after the
// message that carried them is gone.
Routine Panel_StageBattle::funcReadyToGame(std::vector<Shared<TurnInfo>> turnInfo) {
    _readyGameEffect = true;
    co_await NextFrame();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    battle->AllCharacterNonSelect();
    bool line1 = false;
    bool line2 = false;
    for (const Shared<TurnInfo>& info : turnInfo) {
        const Ref<Creature> creature = TurnCreature(*info);
        if (!creature) continue;
        const Ref<UIBattleCreature> entry = AddEntry(_tbWrapper->GetObject());
        if (info->IsReserveSkill == 1) {
            entry->SetDelaySkillIcon(info->ReserveSkillKeyString, 1);
            CopyDelayTargets(*entry);
            entry->ActiveDelayButton();
        }
        entry->SetBattleCreature(creature, info->ReserveRound == battle->Round);
        entry->SetTurnValue(info->TurnPos);
        entry->ReserveRound = info->ReserveRound;
        entry->ShowRoundsLeft(battle->Round);
        // The entry starts far off to the left, and the layout asked for at the end of this pass
        // brings it into the bar.
        entry->GetObject()->SetLocalPosition({-2000, 0, 0});
        entry->Order = 1;
        _listRound.push_back(entry);
        resetLine(line1, line2, *info, *entry);
        _tbWrapper->SetRepositionNow();
        // One pause for each entry added: six entries take 6 * 0.2 + 0.15 = 1.35 seconds before
        // the banner. A turn with an unknown creature is skipped before it gets here and costs no
        // wait.
        co_await Seconds(0.2f);
    }
    co_await Seconds(0.15f);
    _tbWrapper->SetRepositionNow();
    // The battle keeps this callback and may call it after the panel is gone, so it holds a Ref
    // that is tested first and not the bare pointer.
    battle->selectEvent = [self = Ref<Panel_StageBattle>(this)] {
        if (self) self->SetPlayButtonCheck();
    };
    RoundEffect(Bind(&Panel_StageBattle::OnFirstRoundBannerEnd));
    _readyGameEffect = false;
}

void Panel_StageBattle::OnFirstRoundBannerEnd() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // Stands before both early returns, so the round manager also changes state in an automatic
    // battle and while the tutorial's guide speaks.
    if (battle->RoundManager()) battle->RoundManager()->Fsm()->ChangeState(eFSM_BattleRound_State::ReadyToGame);
    if (GameOption::BattleAuto) {
        // The server is told that the battle runs by itself. The effects are left out here, as in
        // OnRoundBannerEnd, so no choice is opened.
        Network::Instance()->SendBattle(C2S_SET_AUTO{.AutoStratus = 1});
        return;
    }
    // The tutorial's guide speaks first; its row lets the round go on.
    if (TutorialManager::Instance()->IsGuideRoundStart()) return;
    ShowTurnApEffects();
}

}  // namespace corvane
