/*
 * Keeps one info bar for each creature in _listCreatureInfo and drives the bars from two inputs:
 * buff removal packets, which reach their own handler methods, and bus messages, which OnEvent
 * sorts by type. Both follow the same path: look up a bar, by creature reference or by Aid, and
 * call it, doing nothing when none is found. _SelectCharacter and _SelectEnemy point at bars from
 * that list and remember which mark to take off when the choice changes. Start signs up for both
 * inputs and OnDestroy has to undo both.
 */
#include "client/battle/hud/panel_creature_info.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/ui_creature_info.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "platform/engine/core/binder.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CreatureInfo);

using namespace CVEventSystem;

namespace {

// The cast is unchecked, so T must already be known to fit msg.Type; OnEvent calls this only
// inside the case of the matching type.
template <class T>
const T& As(const Msg::Base& msg) {
    return static_cast<const T&>(msg);
}

}  // namespace

void Panel_CreatureInfo::Describe(Binder<Panel_CreatureInfo>&) {}

void Panel_CreatureInfo::Start() {
    Show(true, false, false);
    EventManager::BattleStartListening(this, &Panel_CreatureInfo::HandlerPacketRemoveBuff);
    EventManager::BattleStartListening(this, &Panel_CreatureInfo::HandlerPacketRemoveBuffList);
    // These types all arrive in OnEvent, unlike the two packets above, which go straight to the
    // method given. A new message therefore needs an entry here as well as a case there.
    for (const eType type :
         {eType::AddBuff, eType::CreateCreatureInfo, eType::DeleteCreature, eType::DeleteAllCreature,
          eType::CreatureInfoUpdate, eType::HideCreatureInfo, eType::HideAllCreatureInfo, eType::ShowCreatureWait,
          eType::ReduceBuffTurns, eType::AllCreatureShowSelect, eType::BattleSelectCreature, eType::SKillConfirm,
          eType::EnemyCreatureInfoShow, eType::PullBack}) {
        Handler::RegListner(this, type);
    }
}

void Panel_CreatureInfo::OnDestroy() {
    EventManager::StopListening(this);
    Handler::RemoveListner(this);
    Panel_Base::OnDestroy();
}

Ref<UICreatureInfo> Panel_CreatureInfo::Find(const Ref<Creature>& creature) const {
    // A null creature is turned away first, since a bar whose own creature is null would otherwise
    // compare equal to it and be returned.
    if (!creature) return nullptr;
    const auto found = std::ranges::find_if(
        _listCreatureInfo, [&](const Ref<UICreatureInfo>& bar) { return bar && bar->GetCreature() == creature; });
    return found == _listCreatureInfo.end() ? nullptr : *found;
}

void Panel_CreatureInfo::HandlerPacketRemoveBuff(const S2C_REMOVE_BUFF& packet) {
    RemoveBuff(packet);
}

void Panel_CreatureInfo::HandlerPacketRemoveBuffList(const S2C_REMOVE_BUFFLIST& packet) {
    for (const Shared<RemoveBuffInfo>& entry : packet.RemoveBuffList) {
        S2C_REMOVE_BUFF removal;
        // Each entry is repacked as a single removal, so that one packet and a list of them go
        // through the same RemoveBuff.
        Common::RemoveBuffCopy(removal, *entry);
        RemoveBuff(removal);
    }
}

void Panel_CreatureInfo::RemoveBuff(const S2C_REMOVE_BUFF& removal) {
    for (const Ref<UICreatureInfo>& bar : _listCreatureInfo) {
        // The packet names its creature by Aid only, so Find cannot be used here. The search ends
        // at the first match, and an Aid without a bar is ignored.
        if (bar && bar->GetCreature() && bar->GetCreature()->GetAid() == removal.Aid) {
            // The bar gets a shared copy because the argument may be the local that
            // HandlerPacketRemoveBuffList builds for one turn of its loop.
            bar->RemoveBuff(MakeShared<S2C_REMOVE_BUFF>(removal));
            return;
        }
    }
}

void Panel_CreatureInfo::CreateBars(const std::vector<Ref<Creature>>& creatures) {
    for (const Ref<Creature>& creature : creatures) {
        // Skipping creatures that already have a bar lets the same creature be announced again
        // without a second bar being made for it.
        if (!creature || Find(creature)) continue;
        const Ref<Object> object = AddShellTemplate(kBarTemplate, GetObject());
        const Ref<UICreatureInfo> bar = object ? object->Get<UICreatureInfo>() : nullptr;
        // Only a complete bar enters the list; when the template or its component is missing, the
        // creature simply has none and later lookups return null.
        if (!bar) continue;
        bar->SetCreatureInfoBar(creature, creature->NameTag);
        _listCreatureInfo.push_back(bar);
    }
}

void Panel_CreatureInfo::SelectCharacter(const Ref<Creature>& selected) {
    if (selected) {
        if (const Ref<UICreatureInfo> bar = Find(selected)) {
            // The old mark is cleared only when the bar really changes. If the selected creature
            // has no bar, this block is not reached and the earlier mark stays.
            if (_SelectCharacter && _SelectCharacter != bar) _SelectCharacter->ShowSelectCreatureInfo(false);
            _SelectCharacter = bar;
            bar->ShowSelectCreatureInfo(true);
        }
    } else if (_SelectCharacter) {
        _SelectCharacter->ShowSelectCreatureInfo(false);
    }
    // Whichever branch ran above, a new character choice also drops the target mark, so the next
    // target starts from none.
    if (_SelectEnemy) {
        _SelectEnemy->ShowSelectCreatureInfo(false);
        _SelectEnemy = nullptr;
    }
}

void Panel_CreatureInfo::SelectEnemy(const Ref<Creature>& target, bool slotChosen) {
    // Only a monster can take the target mark. With any other target, or none, the mark is cleared
    // if a slot was chosen and otherwise left alone: a character target without a slot changes
    // nothing.
    if (target && target->CreatureType() == eCreatureType::MONSTER) {
        const Ref<UICreatureInfo> bar = Find(target);
        if (!bar) return;
        if (_SelectEnemy && _SelectEnemy != bar) _SelectEnemy->ShowSelectCreatureInfo(false);
        _SelectEnemy = bar;
        bar->ShowSelectCreatureInfo(true);
    } else if (slotChosen && _SelectEnemy) {
        _SelectEnemy->ShowSelectCreatureInfo(false);
        _SelectEnemy = nullptr;
    }
}

void Panel_CreatureInfo::OnEvent(Msg::Base& msg) {
    switch (msg.Type) {
        case eType::AddBuff: {
            const Shared<S2C_APPLY_BUFF>& record = As<Msg::AddBuff>(msg).ApplyBuff;
            const Ref<BattleManager> battle = BattleManager::GetInstance();
            if (!record || !battle) return;
            // An Aid that yields no creature is harmless here, because Find answers null for a
            // null creature.
            if (const Ref<UICreatureInfo> bar = Find(battle->GetCreature(record->Aid))) bar->AddBuff(record);
            return;
        }
        case eType::CreateCreatureInfo: return CreateBars(As<Msg::CreateCreatureInfo>(msg).createCreautre);
        case eType::DeleteCreature: {
            const uint64_t aid = As<Msg::DeleteCreature>(msg).Aid;
            const auto found = std::ranges::find_if(_listCreatureInfo, [aid](const Ref<UICreatureInfo>& bar) {
                return bar && bar->GetCreature() && bar->GetCreature()->GetAid() == aid;
            });
            if (found == _listCreatureInfo.end()) return;
            (*found)->GetObject()->DestroyNow();
            // The bar's object is destroyed through the iterator before this call, since erase
            // invalidates it.
            _listCreatureInfo.erase(found);
            return;
        }
        case eType::DeleteAllCreature:
            for (const Ref<UICreatureInfo>& bar : _listCreatureInfo) {
                if (bar) bar->GetObject()->Destroy();
            }
            _listCreatureInfo.clear();
            return;
        case eType::CreatureInfoUpdate:
            if (const Ref<UICreatureInfo> bar = Find(As<Msg::CreatureInfoUpdate>(msg).creature)) bar->UpdateInfo();
            return;
        case eType::HideCreatureInfo: {
            const auto& hide = As<Msg::HideCreatureInfo>(msg);
            if (const Ref<UICreatureInfo> bar = Find(hide.creature)) bar->Hide(hide.hide);
            return;
        }
        case eType::HideAllCreatureInfo:
            for (const Ref<UICreatureInfo>& bar : _listCreatureInfo) {
                if (!bar) continue;
                // The mark goes off whatever value hide has, so bars that are shown again come
                // back unmarked.
                bar->ShowSelectCreatureInfo(false);
                bar->Hide(As<Msg::HideAllCreatureInfo>(msg).hide);
            }
            return;
        case eType::ShowCreatureWait:
            if (const Ref<UICreatureInfo> bar = Find(As<Msg::ShowCreatureWait>(msg).creature)) bar->ShowWait();
            return;
        case eType::ReduceBuffTurns:
            for (const Ref<UICreatureInfo>& bar : _listCreatureInfo) {
                if (bar) bar->ReduceBuffTurns();
            }
            return;
        case eType::AllCreatureShowSelect:
            for (const Ref<UICreatureInfo>& bar : _listCreatureInfo) {
                if (bar) bar->ShowSelectCreatureInfo(true);
            }
            return;
        case eType::BattleSelectCreature: return SelectCharacter(As<Msg::BattleSelectCreature>(msg).selectCreature);
        case eType::SKillConfirm: {
            const auto& confirm = As<Msg::SKillConfirm>(msg);
            // The slot itself is not needed, only whether one was chosen.
            return SelectEnemy(confirm.targetCreature, confirm.targetLine != nullptr);
        }
        case eType::EnemyCreatureInfoShow:
            if (_SelectEnemy) _SelectEnemy->ShowSelectCreatureInfo(false);
            return;
        case eType::PullBack: return GetObject()->SetActive(false);
        default: return;
    }
}

}  // namespace corvane
