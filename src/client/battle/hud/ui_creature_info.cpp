/*
 * Draws the plate over a creature's head, with its name, level, health, buff icons and hit-rate
 * panels. UICreatureInfo follows its creature each frame and owns the list of UIBuffIcon, which
 * buff records fill and empty; every change of that list goes through OverflowCheck, which decides
 * the icons that fit. Selection and skill messages switch parts of the plate, and UIEnemyRate
 * works out the chance to hit when a skill is aimed at the creature. SetCreatureInfoBar has to
 * bind the creature before the plate has anything to show.
 */
#include "client/battle/hud/ui_creature_info.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/replies.h"
#include "platform/base/numbers.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UIBuffIcon);
REGISTER_COMPONENT(UIEnemyRate);
REGISTER_COMPONENT(UICreatureInfo);

using namespace CVEventSystem;

namespace {

constexpr std::string_view kBuffIconTemplate = "UIBuffIcon";
constexpr std::string_view kHideWaitCall = "HideWait";

// Accepts null, so parts a template may lack can be passed without a test.
void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UIBuffIcon::Describe(Binder<UIBuffIcon>& b) {
    b.FIELD(_sprBuffIcon).OPTIONAL(_twAlpha);
}

// Keeps the record itself, not only its numbers: ReduceBuffRound writes the rounds left back into
// it. The record must not be null. A buff without a table row still gets an icon, but its type
// reads as 0 and it does not count down.
void UIBuffIcon::SetBuffIcon(std::string_view sprite, uint64_t aid, uint64_t buffId,
                             const Shared<S2C_APPLY_BUFF>& record) {
    _sprBuffIcon->Art = sprite.empty() ? nullptr : Assets::Find<Sprite>(sprite);
    Aid = aid;
    BuffID = buffId;
    _ApplyBuff = record;
    leftRound = record->LeftRoundCount;
    _tableBuffeffect = Common::Tables().GetTableBuffEffect(record->BuffTableKeyString);
    _tableBuffeffectDesc = _tableBuffeffect ? _tableBuffeffect->GetBuffDesc(record->BuffSortIndex) : nullptr;
}

// A buff row holds up to five effects, and the record's sort index, counted from 1, picks one. An
// index outside 2 to 5 gives the first effect's type, while GetBuffEffectValue gives an empty text
// for an index outside 1 to 5.
int UIBuffIcon::GetBuffEffectType() const {
    if (!_tableBuffeffect) return 0;
    const Table_BuffEffect& row = *_tableBuffeffect;
    switch (_ApplyBuff ? _ApplyBuff->BuffSortIndex : 0) {
        case 2: return row.BuffEffectType2;
        case 3: return row.BuffEffectType3;
        case 4: return row.BuffEffectType4;
        case 5: return row.BuffEffectType5;
        default: return row.BuffEffectType1;
    }
}

std::string UIBuffIcon::GetBuffEffectValue() const {
    if (!_tableBuffeffect || !_ApplyBuff) return {};
    const Table_BuffEffect& row = *_tableBuffeffect;
    switch (_ApplyBuff->BuffSortIndex) {
        case 1: return row.BuffEffectValue1;
        case 2: return row.BuffEffectValue2;
        case 3: return row.BuffEffectValue3;
        case 4: return row.BuffEffectValue4;
        case 5: return row.BuffEffectValue5;
        default: return {};
    }
}

void UIBuffIcon::ReduceBuffRound() {
    if (!_tableBuffeffect) return;
    const auto erase = static_cast<BUFFEFFECT_ERASE_TYPE>(_tableBuffeffect->BuffEffectEraseType);
    // Buffs that wear off by count, and permanent ones, do not lose rounds.
    if (erase == BUFFEFFECT_ERASE_TYPE::COUNT || erase == BUFFEFFECT_ERASE_TYPE::PERMANENT) return;
    --leftRound;
    // The record is shared, so whoever else holds it sees the same number of rounds.
    if (_ApplyBuff) _ApplyBuff->LeftRoundCount = leftRound;
    // The icon blinks through its last round; only the server's removal takes it away.
    if (leftRound <= 1 && _tableBuffeffectDesc && _tableBuffeffectDesc->BuffEffectLeftCount != 0 && _twAlpha) {
        _twAlpha->SetEnabled(true);
        _twAlpha->PlayForward();
    }
}

void UIEnemyRate::Describe(Binder<UIEnemyRate>& b) {
    b.FIELD(_lblSelectEnemyHitRate).FIELD(_lblSelectEnemyDef);
}

void UIEnemyRate::Show() {
    GetObject()->SetActive(true);
}

void UIEnemyRate::Hide() {
    GetObject()->SetActive(false);
}

void UIEnemyRate::SetEnemyRateInfo(const Ref<Creature>& target, int) {
    _creature = target;
    const Ref<Enemy> enemy = target.As<Enemy>();
    const Shared<UserInfo>& user = Common::Store().GetUserInfo();
    if (enemy && user && user->AccountLevel < enemy->GetInfoAccLevel()) {
        _lblSelectEnemyHitRate->SetText("??%");
        _lblSelectEnemyDef->SetText("??");
        return;
    }
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<Character> attacker = battle ? battle->SelectCharacter() : nullptr;
    if (!attacker || !attacker->ReadyTableSkill || !attacker->ReadyTableSkillLevel || !attacker->PC()) return;
    const float apply = attacker->PC()->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY);
    const float accuracy = static_cast<float>(attacker->ReadyTableSkillLevel->Accuracy);
    const float evade = target->GetAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE);
    // The three rates are fractions, turned into a percentage here: 0.10 from the attacker plus
    // 0.90 from the skill less 0.25 evasion gives 75.
    const float rate = (apply + accuracy - evade) * 100.0f;
    _lblSelectEnemyHitRate->SetText(Common::Demical2Point(rate) + "%");
    // The defence is cut to a whole number: 35.8 is shown as 35.
    _lblSelectEnemyDef->SetText(
        std::to_string(static_cast<int>(target->GetAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF))));
}

void UICreatureInfo::Describe(Binder<UICreatureInfo>& b) {
    b.FIELD(_go).FIELD(_goView).FIELD(_lblTag).FIELD(_lblName).FIELD(_lblLevel).FIELD(_lblHP).FIELD(_sliderViewHP);
    b.FIELD(_sliderHP).FIELD(_tableBuffIcon).FIELD(_tweenBuff).FIELD(_goBuffOver).FIELD(_lblCount);
    b.FIELD(_goSelectCreature).FIELD(_goWait).OPTIONAL(_twWait).FIELD(_uiLineTarget).FIELD(_uiSelectTarget);
}

void UICreatureInfo::OnCreate() {
    if (!_twWait && _goWait) _twWait = _goWait->Get<TweenScale>();
    if (_tweenBuff) {
        // The ends of the tween are kept apart because ShowSelectCreatureInfo swaps From and To on
        // the tween itself and needs the originals each time.
        _vBuffFrom = _tweenBuff->From;
        _vBuffTo = _tweenBuff->To;
    }
    Show(_go, false);
}

void UICreatureInfo::OnEnable() {
    EventManager::BattleStartListening(this, &UICreatureInfo::HandlerPacketFastPcRestore);
    EventManager::StartListening(this, &UICreatureInfo::OnRestoreChecked);
    EventManager::StartListening(this, &UICreatureInfo::OnRestoreItemUsed);
    for (const eType type :
         {eType::BattleCreatureInfo, eType::BattleSelectCreature, eType::SKillConfirmOn, eType::SKillConfirmOff}) {
        Handler::RegListner(this, type);
    }
    // A plate that was hidden while a skill was aimed must not come back with old numbers.
    if (_uiLineTarget) _uiLineTarget->Hide();
    if (_uiSelectTarget) _uiSelectTarget->Hide();
}

void UICreatureInfo::OnDisable() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
}

void UICreatureInfo::LateUpdate() {
    if (!_creature || !Camera::Main()) return;
    // Places the plate afresh from the creature's point each frame. KeepUnderTopBar has to follow,
    // as it only corrects this position.
    Common::SetViewPointMainCam(_creature->GetSpecialPos(eCreatureSpecialPositionType::_buffIcon), *GetObject());
    KeepUnderTopBar();
}

void UICreatureInfo::KeepUnderTopBar() {
    // A close-up frames its creatures so tall, in a wide window most of all, that the point over a head can reach
    // the band of the round, the switches and the turn-order bar: the plate then stops just under that band.
    const UIRoot* root = UIRoot::Of(*GetObject());
    if (!root) return;
    Object& space = *root->GetObject();
    // Measured in the root's space, where the height of the window and the band can be compared
    // with the plate whatever its parent's scale or position.
    const Vec3 plateTop = space.ToLocal(GetObject()->ToWorld({0, kPlateTop, 0}));
    // The root's origin is at mid-height, so the top edge is half the visible height. With a
    // height of 720 and a band of 100, for example, the limit is 260, and a plate whose top is at
    // 300 moves down by 40.
    const float lowest = root->VisibleSize().y * 0.5f - kTopBarBand;
    if (plateTop.y <= lowest) return;
    const Vec3 at = space.ToLocal(GetObject()->Position());
    const Ref<Object> parent = GetObject()->Parent();
    const Vec3 moved = space.ToWorld({at.x, at.y - (plateTop.y - lowest), at.z});
    // Back from the root's space to the parent's, which is what SetLocalPosition expects.
    const Vec3 local = parent ? parent->ToLocal(moved) : moved;
    GetObject()->SetLocalPosition({local.x, local.y, 0});
}

// Binds plate and creature to each other; the creature must not be null. UpdateInfo is called
// separately because ShowSelectCreatureInfo returns early, without refreshing the labels, when the
// selection is already off.
void UICreatureInfo::SetCreatureInfoBar(const Ref<Creature>& creature, const std::string& tag) {
    _tag = tag;
    _creature = creature;
    creature->SetUICreatureInfo(this);
    ShowSelectCreatureInfo(false);
    UpdateInfo();
}

void UICreatureInfo::UpdateInfo() {
    if (!_creature) return;
    const float hp = _creature->GetCurrentHpSlider();
    _sliderViewHP->SetValue(hp, true);
    _sliderHP->SetValue(hp, false);
    _lblTag->SetText(_tag);
    _lblName->SetText(_creature->GetName());
    _lblLevel->SetText(_creature->GetLevel());
    _lblHP->SetText(_creature->GetCurrentHPString());
}

// Adds up the extra reach given by the range buffs on the creature. Values that are not whole
// numbers are skipped: buffs of "2" and "1" give 3, and a text that does not parse adds nothing.
int UICreatureInfo::AddSkillDist() const {
    int reach = 0;
    for (const Ref<UIBuffIcon>& icon : _listBuffIcon) {
        if (!icon || icon->GetBuffEffectType() != static_cast<int>(BUFFEFFECT_TYPE::STAT_RANGE_VALUE)) continue;
        if (const std::optional<int> value = TryParse<int>(icon->GetBuffEffectValue())) reach += *value;
    }
    return reach;
}

bool UICreatureInfo::IsBuffeffectType(int buffEffectType) const {
    return std::ranges::any_of(_listBuffIcon, [buffEffectType](const Ref<UIBuffIcon>& icon) {
        return icon && icon->GetBuffEffectType() == buffEffectType;
    });
}

// Swaps the plate between its normal view and the selected mark, sliding the buff row between its
// two places. Calls that change nothing return at once, so the slide does not start again.
void UICreatureInfo::ShowSelectCreatureInfo(bool active) {
    if (_goSelectCreature->IsActiveSelf() == active) return;
    if (_tweenBuff) {
        // The tween is always played forward, so its ends are exchanged to make the row slide
        // back.
        _tweenBuff->From = active ? _vBuffFrom : _vBuffTo;
        _tweenBuff->To = active ? _vBuffTo : _vBuffFrom;
    }
    Show(_goView, !active);
    UpdateInfo();
    if (_tweenBuff) {
        _tweenBuff->SetEnabled(true);
        _tweenBuff->ResetToBeginning();
        _tweenBuff->PlayForward();
    }
    _goSelectCreature->SetActive(active);
    // Leaving the selection does not touch _go: only selecting a creature forces the whole plate
    // to show.
    if (!active) return;
    if (_creature && _creature->CreatureType() == eCreatureType::MONSTER) {
        const Vec3 at = _goSelectCreature->LocalPosition();
        _goSelectCreature->SetLocalPosition({kMonsterMarkX, at.y, at.z});
    }
    Show(_go, true);
}

void UICreatureInfo::Hide(bool hide) {
    Show(_go, !hide);
}

void UICreatureInfo::ShowWait() {
    Show(_goWait, true);
    if (_twWait) {
        _twWait->ResetToBeginning();
        _twWait->PlayForward();
    }
    // A second wait while the first is showing starts the time again; the earlier call would
    // otherwise hide the sign too soon.
    CancelCall(kHideWaitCall);
    CallAfter(kHideWaitCall, kWaitSeconds, [this] { HideWait(); });
}

void UICreatureInfo::HideWait() {
    Show(_goWait, false);
}

// Adds an icon for a buff the server applied. A buff without a description in the tables gets
// none. The icon joins the list before the row is laid out, so the count of hidden icons includes
// it.
void UICreatureInfo::AddBuff(const Shared<S2C_APPLY_BUFF>& record) {
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(record->BuffTableKeyString);
    const Shared<Table_BuffEffect_Client::BuffDesc> desc = row ? row->GetBuffDesc(record->BuffSortIndex) : nullptr;
    if (!desc) return;
    _lblCount->SetText("");
    const Ref<Object> object = AddShellTemplate(kBuffIconTemplate, _tableBuffIcon->GetObject());
    const Ref<UIBuffIcon> icon = object ? object->Get<UIBuffIcon>() : nullptr;
    if (!icon) return;
    icon->SetBuffIcon(desc->BuffIcon, record->Aid, record->BuffID, record);
    _listBuffIcon.push_back(icon);
    RefreshBuffRow();
    // A removal that came before its buff undoes it at once.
    const auto pending = std::ranges::find_if(_listRemoveBuff, [&](const Shared<S2C_REMOVE_BUFF>& removal) {
        return removal->BuffID == record->BuffID && removal->Aid == record->Aid;
    });
    if (pending != _listRemoveBuff.end()) {
        // Held in a reference of its own, because the erase below ends both the iterator and the
        // list's hold on the record.
        const Shared<S2C_REMOVE_BUFF> removal = *pending;
        _listRemoveBuff.erase(pending);
        // The icon is already in the list, so this call finds it and does not put the removal back
        // among the waiting ones.
        RemoveBuff(removal);
    }
}

// Takes away the icon with the same buff and creature ids. A removal with no such icon is kept,
// and AddBuff applies it when its buff arrives.
void UICreatureInfo::RemoveBuff(const Shared<S2C_REMOVE_BUFF>& record) {
    const auto found = std::ranges::find_if(_listBuffIcon, [&](const Ref<UIBuffIcon>& icon) {
        return icon && icon->BuffID == record->BuffID && icon->Aid == record->Aid;
    });
    if (found == _listBuffIcon.end()) {
        _listRemoveBuff.push_back(record);
        return;
    }
    (*found)->GetObject()->DestroyNow();
    _listBuffIcon.erase(found);
    _tableBuffIcon->RepositionNow = true;
    // With one icon gone, a hidden one may now fit and the count changes.
    OverflowCheck();
}

void UICreatureInfo::ReduceBuffTurns() {
    for (const Ref<UIBuffIcon>& icon : _listBuffIcon) {
        if (icon) icon->ReduceBuffRound();
    }
}

// Shows the first kVisibleBuffs icons in the order they were added and puts the number of the rest
// on the badge. With room for 4, six icons would show four and a badge of 2.
void UICreatureInfo::OverflowCheck() {
    const int count = static_cast<int>(_listBuffIcon.size());
    for (int i = 0; i < count; ++i) {
        if (_listBuffIcon[i]) _listBuffIcon[i]->GetObject()->SetActive(i < kVisibleBuffs);
    }
    if (count <= kVisibleBuffs) {
        Show(_goBuffOver, false);
        return;
    }
    // While the row is hidden the badge stays hidden too, so a buff removed in that time does not
    // bring up a lone number.
    if (!_tableBuffIcon->GetObject()->IsActive()) return;
    Show(_goBuffOver, true);
    _lblCount->SetText(std::to_string(count - kVisibleBuffs));
}

void UICreatureInfo::RefreshBuffRow() {
    // Switched on first, since OverflowCheck shows no badge while the row is inactive. The layout
    // comes last, once it is settled which icons are visible.
    _tableBuffIcon->GetObject()->SetActive(true);
    OverflowCheck();
    _tableBuffIcon->Reposition();
}

void UICreatureInfo::OnBattleCreatureInfo(bool show, const Ref<Creature>& creature) {
    // Hiding applies to every plate, whatever creature the message names; showing applies only to
    // the plate of that creature.
    if (!show) {
        Show(_goView, false);
        _tableBuffIcon->GetObject()->SetActive(false);
        Show(_goBuffOver, false);
        return;
    }
    if (creature != _creature) return;
    Show(_go, true);
    Show(_goView, true);
    RefreshBuffRow();
}

// Shows the hit-rate panel if this plate's creature is among the targets of the selected
// turn-order entry. Both panels are hidden first, so a plate that is no longer a target loses its
// old numbers, and only monsters get a new panel.
void UICreatureInfo::ShowEnemyRate(bool lineTarget) {
    _uiLineTarget->Hide();
    _uiSelectTarget->Hide();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<UIBattleCreature> entry = battle ? battle->SelectUICreature : nullptr;
    if (!entry) return;
    for (const Ref<LineData>& cell : entry->MultiTarget) {
        if (!cell || cell->LineCreature() != _creature) continue;
        if (_creature->CreatureType() != eCreatureType::MONSTER) return;
        // The two panels stand for the two ways of aiming, and one at most is shown.
        const Ref<UIEnemyRate>& rate = lineTarget ? _uiLineTarget : _uiSelectTarget;
        rate->SetEnemyRateInfo(_creature, cell->LineSlot());
        rate->Show();
        return;
    }
}

void UICreatureInfo::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::BattleCreatureInfo: {
            const auto& info = static_cast<const Msg::BattleCreatureInfo&>(msg);
            return OnBattleCreatureInfo(info.IsShow, info.creature);
        }
        case eType::BattleSelectCreature:
            // The selected creature's plate gives up its normal view and all the others get theirs
            // back; the buff row is refreshed on every plate.
            Show(_goView, static_cast<const Msg::BattleSelectCreature&>(msg).selectCreature != _creature);
            return RefreshBuffRow();
        case eType::SKillConfirmOn: return ShowEnemyRate(static_cast<const Msg::SKillConfirmOn&>(msg).IsLineTarget);
        case eType::SKillConfirmOff:
            _uiLineTarget->Hide();
            _uiSelectTarget->Hide();
            return;
        default: return;
    }
}

void UICreatureInfo::HandlerPacketFastPcRestore(const S2C_FAST_PCRESTORE& packet) {
    const Ref<Character> character = _creature.As<Character>();
    // The error code is tested before pcInfo is read. The packet reaches every plate, and only the
    // one whose character has the restored id goes on.
    if (packet.nErrCode != 0 || !character || !character->PC() || character->PC()->PCId != packet.pcInfo->PCId) return;
    character->SetHp(packet.pcInfo->HP);
    UpdateInfo();
}

void UICreatureInfo::OnRestoreChecked(const W2C_PCRESTORE_CHECKSUCCESS&) {
    UpdateInfo();
}

void UICreatureInfo::OnRestoreItemUsed(const W2C_PCRESTORE_USEITEM&) {
    UpdateInfo();
}

}  // namespace corvane
