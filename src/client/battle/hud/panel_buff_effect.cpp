/*
 * Turns battle packets and event-bus messages into the overlay's banners, notices, speed changes
 * and wave progress. Panel_BuffEffect subscribes to both sources in Start and lets both go in
 * OnDestroy; the small components draw what it hands them. A passive banner is spawned into a
 * column, waits in _listPassvieBuff until both columns have been laid out, then plays its tweens
 * and leaves the list through its callback when it ends. The wave markers are created once in
 * Start, scaled after the table's first layout, and walked one by one as wave messages arrive.
 */
#include "client/battle/hud/panel_buff_effect.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/battle/hud/ui_table_creature.h"
#include "client/datastore/client_records.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_quest_noti.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/quest_records.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UIBuffEffectPassvie);
REGISTER_COMPONENT(UIBuffSpecialAction);
REGISTER_COMPONENT(UIStageWave);
REGISTER_COMPONENT(Panel_BuffEffect);

using namespace CVEventSystem;

namespace {

// The two passive banners are names for the UI object pool, the other two are templates added
// through AddShellTemplate, so the two kinds end differently: the first may go back to the pool,
// the special banner is destroyed.
constexpr std::string_view kPlayerBanner = "UIBuffEffectPassvie_player";
constexpr std::string_view kEnemyBanner = "UIBuffEffectPassvie_enemy";
constexpr std::string_view kSpecialBanner = "UIBuffSpecialAction";
constexpr std::string_view kWaveMarker = "UIStageWave";
// How far from the start marker the last marker may stand and still be inside the row's frame (the start and three
// waves at their full size); a longer stage's row is drawn smaller to keep within it.
constexpr float kWaveRowRoom = 414;
// Delay and fade add up to 3 + 1 = 4 seconds, which is UIBuffSpecialAction::kShownSeconds. Change
// one and the other must follow, or the banner is removed mid-fade or lingers after it.
constexpr float kFadeDelay = 3, kFadeSeconds = 1, kSlideX = 40;

// The cast checks nothing, so call it only where msg.Type has already settled which message this
// is.
template <class T>
const T& As(const Msg::Base& msg) {
    return static_cast<const T&>(msg);
}

// Turns a turn-bar icon name into the panel icon's name, at each place the word occurs:
// "TbarIcon_01" gives "PanelIcon_01". The new word is 9 characters for the old 8, hence the step
// of 9 to resume behind it. A name without the word comes back unchanged.
std::string PanelIconOf(std::string icon) {
    for (size_t at = icon.find("TbarIcon"); at != std::string::npos; at = icon.find("TbarIcon", at)) {
        icon.replace(at, 8, "PanelIcon");
        at += 9;
    }
    return icon;
}

}  // namespace

// The two optional fields may stay unset in the template: OnCreate looks for the position tween
// and OnEnable collects the tween list.
void UIBuffEffectPassvie::Describe(Binder<UIBuffEffectPassvie>& b) {
    b.FIELD(_texPcIcon)
        .FIELD(_lblName)
        .FIELD(_lblEffect)
        .OPTIONAL(_tweenTrans)
        .OPTIONAL(_tweener)
        .METHOD(InvokeDestroy);
}

void UIBuffEffectPassvie::OnCreate() {
    if (!_tweenTrans) _tweenTrans = GetObject()->Get<TweenPosition>();
}

// A pooled banner is enabled again for each use, so the list is gathered only while empty. The
// tweens are switched off here to keep the banner still until PlayTween, which must wait for the
// column's layout.
void UIBuffEffectPassvie::OnEnable() {
    if (_tweener.empty()) _tweener = GetObject()->GetAllInChildren<UITween>(Search::All);
    for (const Ref<UITween>& tween : _tweener) tween->SetEnabled(false);
}

void UIBuffEffectPassvie::SetBuffEffect(const std::string& icon, const std::string& skill, const std::string& effect,
                                        Callback<> destroy) {
    ShowIcon(*_texPcIcon, BundleNames::PassiveIcon, PanelIconOf(icon));
    _lblEffect->SetText(effect);
    _lblName->SetText(skill);
    callbackDestroy = std::move(destroy);
}

void UIBuffEffectPassvie::SetTweenTarget(const Ref<Object>& target) {
    // The tween's end has to be in the parent's local space, the same space PlayTween reads its
    // start from. The banner must therefore already stand under its column when this is called;
    // without a target, tween or parent the end stays as it was.
    if (target && _tweenTrans && GetObject()->Parent())
        _tweenTrans->To = GetObject()->Parent()->ToLocal(target->Position());
}

void UIBuffEffectPassvie::PlayTween() {
    for (const Ref<UITween>& tween : _tweener) {
        tween->SetEnabled(true);
        // The start is read only now because the column has moved the banner since it was spawned.
        // It must be set before ResetToBeginning, which puts the banner at From.
        if (_tweenTrans && tween == _tweenTrans) _tweenTrans->From = GetObject()->LocalPosition();
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void UIBuffEffectPassvie::InvokeDestroy() {
    // The callback is taken out before it runs, so it fires once and does not stay on an object
    // that goes back to the pool for another buff.
    const Callback<> done = std::exchange(callbackDestroy, nullptr);
    if (done) done();
    // Destroying is the fallback for when there is no pool or the pool does not take the object
    // back.
    if (const Ref<ObjectPoolsUI> pools = ObjectPoolsUI::Instance(); pools && pools->Despawn(GetObject())) return;
    GetObject()->Destroy();
}

void UIBuffSpecialAction::Describe(Binder<UIBuffSpecialAction>& b) {
    b.FIELD(_texPcIcon).FIELD(_lblEffect);
}

void UIBuffSpecialAction::Start() {
    // The delay must be in place before the fade starts (a tween reads it only when it begins to play), and the fade
    // keeps the game's clock, as the slide and the end do, or a quick battle would end the banner before its fade.
    const Ref<TweenAlpha> fade = GetObject()->GetOrAdd<TweenAlpha>();
    fade->From = fade->Value();
    fade->To = 0;
    fade->Delay = kFadeDelay;
    fade->Unscaled = false;
    fade->Restart(kFadeSeconds);
    Tween::MoveLocalX(GetObject(), kSlideX, kFadeSeconds).SetDelay(kFadeDelay);
    CallAfter("InvokeDestory", kShownSeconds, [this] { InvokeDestory(); });
}

// The icon name is used as given, since this banner draws from the turn-bar bundle itself. An
// empty callback is allowed.
void UIBuffSpecialAction::SetBuffEffect(const std::string& icon, const std::string& text, Callback<> destroy) {
    ShowIcon(*_texPcIcon, BundleNames::TurnBarIcon, icon);
    _lblEffect->SetText(text);
    callbackDestroy = std::move(destroy);
}

void UIBuffSpecialAction::InvokeDestory() {
    const Callback<> done = std::exchange(callbackDestroy, nullptr);
    if (done) done();
    GetObject()->Destroy();
}

void UIStageWave::Describe(Binder<UIStageWave>& b) {
    b.FIELD(_goLine).FIELD(_goStartPoint).FIELD(_goEnemy).FIELD(_goPlayerPoint).FIELD(_goFinish);
}

void UIStageWave::Start() {
    Handler::RegListner(this, eType::RoundStarted);
    Handler::RegListner(this, eType::ReadyToGame);
}

void UIStageWave::OnDestroy() {
    Handler::RemoveListner(this);
}

// Each marker listens, but only the squad's reacts: wave markers leave at the first check because
// their enemy part is shown, and the start marker has an empty _tweenPlayer, which only MyPoint
// fills.
void UIStageWave::OnEvent(Msg::Base&) {
    if (_goEnemy->IsActiveSelf()) return;
    for (const Ref<UITween>& tween : _tweenPlayer) tween->SetEnabled(true);
}

// All markers come from one template; StartPoint, EnemyWave and MyPoint give a marker its role by
// hiding the parts that role does not use.
void UIStageWave::StartPoint() {
    _goEnemy->SetActive(false);
    _goPlayerPoint->SetActive(false);
}

void UIStageWave::EnemyWave() {
    _goStartPoint->SetActive(false);
    _goPlayerPoint->SetActive(false);
}

void UIStageWave::SetOffLine() {
    _goLine->SetActive(false);
}

void UIStageWave::MyPoint() {
    _goLine->SetActive(false);
    _goEnemy->SetActive(false);
    _goStartPoint->SetActive(false);
    _tweenPlayer = _goPlayerPoint->GetAllInChildren<UITween>(Search::All);
}

// Brings the point back to height 0, as the tweens stop wherever they happen to be. They run again
// at the next RoundStarted or ReadyToGame.
void UIStageWave::PlayerMove() {
    const Vec3 at = _goPlayerPoint->LocalPosition();
    _goPlayerPoint->SetLocalPosition({at.x, 0, at.z});
    for (const Ref<UITween>& tween : _tweenPlayer) tween->SetEnabled(false);
}

// Raises each widget by the same amount, so the marker's own parts keep their order among
// themselves. The amount is added to the present depth, so a further call raises them by 2 more.
void UIStageWave::DepthUP() {
    for (const Ref<Widget>& widget : GetObject()->GetAllInChildren<Widget>(Search::All)) {
        widget->SetDepth(widget->Depth() + 2);
    }
}

void UIStageWave::OnFinish() {
    _goFinish->SetActive(true);
}

void Panel_BuffEffect::Describe(Binder<Panel_BuffEffect>& b) {
    b.FIELD(_btnBattleBack).FIELD(_tweenBack).FIELD(_lblPressSpeedUP).FIELD(_tableLeftPassive);
    b.FIELD(_tableRightPassive).FIELD(_transPlayerTarget).FIELD(_transEnemyTarget).FIELD(_tableStageWave);
    b.FIELD(_goStageWave).METHOD(OnBtnSpeedUP).METHOD(OnBtnEscape);
}

void Panel_BuffEffect::Start() {
    Show(true, false, false);
    EventManager::BattleStartListening(this, &Panel_BuffEffect::HandlerPacketApplyBuff);
    EventManager::BattleStartListening(this, &Panel_BuffEffect::HandlerPacketApplyBuffList);
    EventManager::BattleStartListening(this, &Panel_BuffEffect::HandlerPacketStartNewTurn);
    EventManager::BattleStartListening(this, &Panel_BuffEffect::HandlerPacketQuestUpdate);
    // A type must be listed here as well as handled in OnEvent; without the registration its case
    // is not reached.
    for (const eType type : {eType::ChangedTimeScale, eType::ChangedNextTimeScale, eType::GameSpeed,
                             eType::RoundStarted, eType::ReadyToGame, eType::BattleBackKey, eType::SpecialAction,
                             eType::WaveEnd, eType::NextSpotWaveUIMove, eType::SpotMovePause}) {
        Handler::RegListner(this, type);
    }
    // The saved speed is clamped because it indexes the speed and label arrays directly below.
    gameSpeedIndex = std::clamp(GameOption::BattleSpeed, 0, GameOption::kBattleSpeedCount - 1);
    Time::SetScale(Common::GameSpeedArray[gameSpeedIndex]);
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->GameSpeed = gameSpeedIndex;
    _lblPressSpeedUP->SetText(Common::strGameSpeedArray[gameSpeedIndex]);
    BuildWaveMarkers();
}

void Panel_BuffEffect::OnDestroy() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
    Panel_Base::OnDestroy();
}

// Applies a speed without recording it: gameSpeedIndex, the battle's GameSpeed and the saved
// option keep the player's choice, which lets messages change the speed for a while. The returned
// value is the plain table speed, without the battle's own factor.
float Panel_BuffEffect::changeGameSpeed(int index) {
    index = std::clamp(index, 0, GameOption::kBattleSpeedCount - 1);
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    Time::SetScale(Common::GameSpeedArray[index] * (battle ? battle->DefalutTimeScale : 1));
    _lblPressSpeedUP->SetText(Common::strGameSpeedArray[index]);
    return Common::GameSpeedArray[index];
}

void Panel_BuffEffect::OnBtnSpeedUP() {
    // Steps through the speeds in a ring: from the last index the next press goes to 0. Unlike
    // changes that come by message, this one is stored in the battle and in the saved options.
    gameSpeedIndex = (gameSpeedIndex + 1) % GameOption::kBattleSpeedCount;
    changeGameSpeed(gameSpeedIndex);
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->GameSpeed = gameSpeedIndex;
    GameOption::BattleSpeed = gameSpeedIndex;
    GameOption::SaveSetting();
}

void Panel_BuffEffect::OnBtnEscape() {
    if (IsTutorialRunning()) return;
    KeyListener::Instance()->Call_BackBtnAction();
}

void Panel_BuffEffect::EscapeIn(bool restart) {
    _btnBattleBack->SetInteractable(true);
    // Sampling at 1 first puts the button at the far end of its slide, so the reverse run covers
    // the whole way. Without restart it returns from wherever it is now.
    if (restart) _tweenBack->Sample(1, false);
    _tweenBack->PlayReverse();
}

void Panel_BuffEffect::EscapeOut() {
    // Presses are shut off before the slide begins, so the button cannot be hit while it moves
    // away.
    _btnBattleBack->SetInteractable(false);
    _tweenBack->PlayForward();
}

void Panel_BuffEffect::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::ChangedTimeScale: {
            // Only the label follows here; the clock is left alone. The index comes from the
            // sender and is checked because it indexes the label array.
            const int index = As<Msg::ChangedTimeScale>(msg).indexTimeScale;
            if (index >= 0 && index < GameOption::kBattleSpeedCount) {
                _lblPressSpeedUP->SetText(Common::strGameSpeedArray[index]);
            }
            return;
        }
        case eType::ChangedNextTimeScale:
            // Counts from the player's chosen index, which changeGameSpeed does not alter, so
            // repeating the message does not climb further. At the top speed it stays there.
            changeGameSpeed(std::min(gameSpeedIndex + 1, GameOption::kBattleSpeedCount - 1));
            return;
        case eType::GameSpeed: changeGameSpeed(As<Msg::GameSpeed>(msg).gameSpeedIndex); return;
        case eType::RoundStarted:
        case eType::ReadyToGame: return EscapeIn(true);
        case eType::BattleBackKey: return As<Msg::BattleBackKey>(msg).IsActive ? EscapeIn(true) : EscapeOut();
        case eType::SpecialAction: {
            const auto& action = As<Msg::SpecialAction>(msg);
            return SpecialActionBanner(action.targetCreature, action.skillKeyString, action.Desc);
        }
        case eType::WaveEnd:
            // The finished marker is still the current one here; _curWave moves on only with
            // NextSpotWaveUIMove.
            if (_curWave) _curWave->OnFinish();
            return EscapeIn(false);
        case eType::NextSpotWaveUIMove: {
            // The list is in walking order, start first. With start, wave 1 and wave 2, a squad at
            // wave 1 goes on to wave 2, and at wave 2 the message is ignored.
            const auto found = std::ranges::find(_listMobWave, _curWave);
            if (found == _listMobWave.end() || found + 1 == _listMobWave.end()) return;
            _curWave = *(found + 1);
            _mySquadWavePos->PlayerMove();
            // An unfinished walk is ended first, otherwise two routines would pull the same marker
            // towards different targets.
            StopRoutine("WalkToNextWave");
            // The message's moveSpeed is used as the walk's length in seconds, so a larger value
            // means a slower walk.
            StartRoutine(
                WalkToNextWave(_curWave->GetObject()->LocalPosition().x, As<Msg::NextSpotWaveUIMove>(msg).moveSpeed),
                "WalkToNextWave");
            return;
        }
        case eType::SpotMovePause: _waveMovePause = As<Msg::SpotMovePause>(msg).pause; return;
        default: return;
    }
}

void Panel_BuffEffect::HandlerPacketApplyBuff(const S2C_APPLY_BUFF& packet) {
    PassiveBanner(packet);
}

void Panel_BuffEffect::HandlerPacketApplyBuffList(const S2C_APPLY_BUFFLIST& packet) {
    for (const Shared<ApplyBuffInfo>& entry : packet.ApplyBuffList) {
        // Each entry is copied into the single-buff form so that both packets pass the same
        // conditions in PassiveBanner.
        S2C_APPLY_BUFF record;
        Common::ApplyBuffCopy(record, *entry);
        PassiveBanner(record);
    }
}

void Panel_BuffEffect::HandlerPacketStartNewTurn(const S2C_START_NEW_TURN& packet) {
    if (packet.IsSkillSelectTurn == 0) EscapeOut();
}

void Panel_BuffEffect::PassiveBanner(const S2C_APPLY_BUFF& record) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || battle->IsBattle) return;
    const GameTables& tables = Common::Tables();
    const Shared<Table_BuffEffect_Client> buff = tables.GetTableBuffEffect(record.BuffTableKeyString);
    // An unknown buff counts as NONE and ends here, which is why buff can be used without a check
    // further down.
    const auto announce = buff ? static_cast<Buff_Announce_Type>(buff->BuffAnnounceType) : Buff_Announce_Type::NONE;
    if (announce != Buff_Announce_Type::REALTIME && announce != Buff_Announce_Type::INSTANT) return;
    const Shared<Table_Skill> skill = tables.GetTableSkill(record.FromSkillKeyString);
    if (!skill) return;
    // Compares the skill alone, not its owner: while a skill's banner is in the list, a second
    // buff from that skill, even from another creature, adds none.
    const bool shown = std::ranges::any_of(_listPassvieBuff, [&](const Ref<UIBuffEffectPassvie>& banner) {
        return banner && banner->TableSkill == skill;
    });
    const Ref<Creature> owner = battle->GetCreature(record.FromAid);
    const Ref<ObjectPoolsUI> pools = ObjectPoolsUI::Instance();
    if (!shown && skill->SkillType == static_cast<int32_t>(SKILL_TYPE::PASSIVE) && owner && pools) {
        const bool enemy = owner->CreatureType() == eCreatureType::MONSTER;
        const Ref<UITableCreature>& column = enemy ? _tableRightPassive : _tableLeftPassive;
        const Ref<Object> object = pools->SpawnUIObject(enemy ? kEnemyBanner : kPlayerBanner, column->GetObject());
        if (const Ref<UIBuffEffectPassvie> banner = object ? object->Get<UIBuffEffectPassvie>() : nullptr) {
            banner->SetTweenTarget(enemy ? _transEnemyTarget : _transPlayerTarget);
            banner->SetBuffEffect(owner->GetBattleImg(), skill->SkillName, buff->Name,
                                  Bind([this, banner] { std::erase(_listPassvieBuff, banner); }));
            banner->creature = owner;
            banner->TableSkill = skill;
            _listPassvieBuff.push_back(banner);
        }
    }
    // Both columns are laid out again even if only one, or neither, got a banner, because
    // PlayPassiveTween waits for both flags. They are lowered here so that an earlier layout does
    // not count.
    for (const Ref<UITableCreature>& column : {_tableLeftPassive, _tableRightPassive}) {
        column->SetRepositionNow();
        column->popInEnd = false;
        column->onReposition = Bind([this] { PlayPassiveTween(); });
    }
}

void Panel_BuffEffect::PlayPassiveTween() {
    // Called after each column's layout. The first call finds the other column's flag still down
    // and leaves; the second starts the banners, and lowering both flags keeps a later layout from
    // replaying them.
    if (!_tableLeftPassive->popInEnd || !_tableRightPassive->popInEnd) return;
    _tableLeftPassive->popInEnd = _tableRightPassive->popInEnd = false;
    for (const Ref<UIBuffEffectPassvie>& banner : _listPassvieBuff) {
        if (banner) banner->PlayTween();
    }
}

void Panel_BuffEffect::SpecialActionBanner(const Ref<Creature>& target, const std::string& skillKey,
                                           const std::string& desc) {
    if (skillKey.empty() && desc.empty()) return;
    const Ref<Object> object = AddShellTemplate(kSpecialBanner, _tableLeftPassive->GetObject());
    const Ref<UIBuffSpecialAction> banner = object ? object->Get<UIBuffSpecialAction>() : nullptr;
    if (!banner) return;
    const std::string icon = target ? target->GetBattleImg() : std::string();
    // A skill key wins over the description: the banner shows the skill's name, or the key itself
    // if the table has no such skill. The description is used only when the key is empty.
    std::string text = desc;
    if (!skillKey.empty()) {
        const Shared<Table_Skill> skill = Common::Tables().GetTableSkill(skillKey);
        text = skill ? skill->SkillName : skillKey;
    }
    // No callback is needed, as the panel keeps no list of these banners.
    banner->SetBuffEffect(icon, text, nullptr);
    banner->creature = target;
    _tableLeftPassive->SetRepositionNow();
}

void Panel_BuffEffect::HandlerPacketQuestUpdate(const S2C_QUEST_UPDATE_NTF& packet) {
    const QuestInfo& quest = *packet.UpdateQuestInfo;
    if (quest.QuestType == static_cast<uint8_t>(QUEST_TYPE::RESEARCH) || quest.Status == 0 ||
        !GameOption::MissionComplete) {
        return;
    }
    _ingQuest.push_back(MakeShared<ClientQuestInfo>(quest, Common::Tables()));
    // If a notice is already up, the new quest just waits: the callback of the notice on screen
    // calls ShowNextQuest.
    if (!_questNoti) ShowNextQuest();
}

void Panel_BuffEffect::ShowNextQuest() {
    // Cleared before the empty check, so that once the queue has run out the next quest packet
    // finds no notice and starts the chain again. With quests A and B arriving together, A is
    // shown, B follows when A ends, and after B this is null.
    _questNoti = nullptr;
    if (_ingQuest.empty()) return;
    const Ref<Object> object = AddShellTemplate(Panel_QuestNoti::kTemplate);
    _questNoti = object ? object->Get<Panel_QuestNoti>() : nullptr;
    const Shared<ClientQuestInfo> next = _ingQuest.front();
    _ingQuest.pop_front();
    if (_questNoti) _questNoti->SetQuestNoti(*next, Bind([this] { ShowNextQuest(); }));
}

Ref<UIStageWave> Panel_BuffEffect::AddMarker(const Ref<Object>& parent) {
    const Ref<Object> object = AddShellTemplate(kWaveMarker, parent);
    return object ? object->Get<UIStageWave>() : nullptr;
}

void Panel_BuffEffect::BuildWaveMarkers() {
    const Ref<Object> row = _tableStageWave->GetObject();
    if (const Ref<UIStageWave> start = AddMarker(row)) {
        start->StartPoint();
        // The start goes in first and the waves after it in order; the walk and OnTableFinish both
        // rely on this order.
        _listMobWave.push_back(start);
        _curWave = start;
    }
    const Ref<GameManager> game = GameManager::Instance();
    int waves = 0;
    if (const Shared<Table_MapStage>& stage = game->MapStage) {
        for (const std::vector<std::string>* group :
             {&stage->WaveMobGroup1, &stage->WaveMobGroup2, &stage->WaveMobGroup3, &stage->WaveMobGroup4,
              &stage->WaveMobGroup5, &stage->WaveMobGroup6, &stage->WaveMobGroup7, &stage->WaveMobGroup8,
              &stage->WaveMobGroup9, &stage->BossMobGroup}) {
            // Empty groups are skipped: a stage with groups 1 to 3 and the boss group filled has 4
            // waves.
            if (!group->empty()) ++waves;
        }
    } else if (!game->MonsterEnterInfoList.empty()) {
        // Without a stage the last monster entry decides. WaveStep counts from 0, so a last step
        // of 2 means 3 waves.
        waves = game->MonsterEnterInfoList.back()->WaveStep + 1;
    }
    for (int i = 0; i < waves; ++i) {
        if (const Ref<UIStageWave> marker = AddMarker(row)) {
            marker->EnemyWave();
            _listMobWave.push_back(marker);
        }
    }
    // The last marker has nothing after it to be joined to. In a stage without waves that is the
    // start marker itself.
    if (!_listMobWave.empty()) _listMobWave.back()->SetOffLine();
    // The squad's marker stands outside the table, so the layout neither spaces it nor counts it
    // as a stop.
    if ((_mySquadWavePos = AddMarker(_goStageWave))) _mySquadWavePos->MyPoint();
    // Marker positions are known only after the table's layout, so scaling and placing the squad
    // wait for this callback, set before the layout is requested.
    _tableStageWave->Repositioned = Bind([this] { OnTableFinish(); });
    _tableStageWave->RepositionNow = true;
}

void Panel_BuffEffect::OnTableFinish() {
    if (!_mySquadWavePos || _listMobWave.empty()) return;
    const float span =
        _listMobWave.back()->GetObject()->LocalPosition().x - _listMobWave.front()->GetObject()->LocalPosition().x;
    // A row is only ever shrunk: a span of 552 gives 414 / 552 = 0.75, while one of 300 keeps
    // scale 1.
    const float scale = span > kWaveRowRoom ? kWaveRowRoom / span : 1;
    // The squad's marker walks in the row's own measure, so both are drawn at the same size.
    _tableStageWave->GetObject()->SetLocalScale(Vec3(scale, scale, 1));
    _goStageWave->SetLocalScale(Vec3(scale, scale, 1));
    _mySquadWavePos->GetObject()->SetLocalPosition(_listMobWave.front()->GetObject()->LocalPosition());
    _mySquadWavePos->DepthUP();
}

Routine Panel_BuffEffect::WalkToNextWave(float targetX, float seconds) {
    const Ref<Object> squad = _mySquadWavePos ? _mySquadWavePos->GetObject() : nullptr;
    if (!squad) co_return;
    // A time of zero or less skips the loop, and the marker jumps straight to its target.
    float left = std::max(seconds, 0.0f);
    while (left > 0) {
        co_await NextFrame();
        // A paused frame uses up none of the remaining time. The check comes after the wait, so
        // the loop still yields each frame while paused.
        if (_waveMovePause) continue;
        const float step = std::min(Time::Delta(), left);
        const Vec3 at = squad->LocalPosition();
        // Covers the share step / left of the distance that remains, which gives an even pace.
        // From 0 to 100 in 2 seconds with half-second frames: 100 * 0.5 / 2 = 25, then 75 * 0.5 /
        // 1.5 = 25 again. In the last step the share is 1.
        squad->SetLocalPosition({at.x + (targetX - at.x) * (step / left), at.y, at.z});
        left -= step;
    }
    const Vec3 at = squad->LocalPosition();
    // Sets the exact target, which removes rounding left by the steps and serves the case where
    // the loop did not run.
    squad->SetLocalPosition({targetX, at.y, at.z});
}

}  // namespace corvane
