/*
 * Runs the menu over a chosen character and opens a next-wave monster's details on a long press.
 * SetCreatureSelect makes one menu current through the static inst, and each button goes through
 * Choose, which destroys the menu and then passes the choice to the callback. The move choice goes
 * on to broadcast the slots to offer and leaves the character with the battle manager. The monster
 * portrait works apart from this, holding the entry and table row that it hands to its popup.
 */
#include "client/battle/hud/ui_creature_select.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/input/event_listener.h"

namespace corvane {

REGISTER_COMPONENT(UICreatureSelect);
REGISTER_COMPONENT(UIReconnaissanceMonster);

using namespace CVEventSystem;

void UICreatureSelect::Describe(Binder<UICreatureSelect>& b) {
    b.FIELD(_goMenu).OPTIONAL(_spPosType).METHOD(OnBtnRecovery).METHOD(OnBtnInfo).METHOD(OnBtnMoveSquadPos);
}

// Places the menu once and does not follow the creature afterwards, so the creature must be set
// before this runs.
void UICreatureSelect::Start() {
    if (_creature && Camera::Main()) Common::SetViewPointMainCam(_creature->GetSpecialPos(_spPosType), *GetObject());
    EventManager::BattleStartListening(this, &UICreatureSelect::HandlerPakcetFastPcRestore);
}

void UICreatureSelect::OnDestroy() {
    EventManager::StopListening(this);
    // A newer menu may already have taken inst over, and clearing it then would lose that one.
    if (inst.Get() == this) inst = nullptr;
}

bool UICreatureSelect::CanRecover() const {
    // Full HP leaves nothing to restore, so 100 of 100 gives false and 99 of 100 goes on to the
    // other tests.
    if (!_creature || _creature->GetCurrentHP() >= _creature->GetMaxHP()) return false;
    if (GameManager::Instance()->GameMode == static_cast<int32_t>(GAME_MODE::ENDLESSWAR)) return false;
    const Ref<Character> character = _creature.As<Character>();
    if (!character) return false;
    // A character lent by a friend is not the player's to repair.
    return std::ranges::none_of(GameManager::Instance()->PCEnterFriendList,
                                [&](const Shared<PCInfo>& lent) { return lent && lent->PCId == character->GetPcID(); });
}

void UICreatureSelect::SetCreatureSelect(const Ref<Creature>& creature, Callback<void(int)> callback) {
    // An earlier menu is removed without its callback being called, so its owner hears of no
    // choice.
    if (inst && inst.Get() != this) inst->GetObject()->Destroy();
    inst = this;
    _creature = creature;
    callbackOK = std::move(callback);
    Handler::Broadcast(Msg::CreatureGridOff{});
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SelectChangeCharacter = nullptr;
    for (const Ref<Object>& choice : _goMenu) choice->SetActive(true);
    if (_goMenu.size() > 1) _goMenu[1]->SetActive(CanRecover());
}

void UICreatureSelect::Choose(int choice) {
    if (inst.Get() == this) inst = nullptr;
    // The callback is taken out first because the menu is destroyed before the call. This also
    // leaves callbackOK empty, so a second press cannot report another choice.
    const Callback<void(int)> chosen = std::exchange(callbackOK, nullptr);
    GetObject()->Destroy();
    if (chosen) chosen(choice);
}

void UICreatureSelect::OnBtnRecovery() {
    Choose(Recovery);
}

void UICreatureSelect::OnBtnInfo() {
    Choose(Info);
}

void UICreatureSelect::OnBtnMoveSquadPos() {
    // Keeps its own reference, since Choose destroys the menu that holds _creature.
    const Ref<Creature> creature = _creature;
    Choose(Move);
    Handler::Broadcast(Msg::CreatureGridOff{});
    const Ref<StageMapData> map = StageMapData::GetInstance();
    if (!creature || !map) return;
    std::vector<int32_t> slots;
    for (const Ref<LineData>& cell : map->MyLineData()) {
        // The creature's present slot and a cell already holding it as MoveCreature are no
        // targets. Slots count from 1 and grid indices from 0, so slot 3 is sent as 2.
        if (!cell || cell->LineSlot() == creature->LineSpot() || cell->MoveCreature == creature) continue;
        slots.push_back(cell->LineSlot() - 1);
    }
    Handler::Broadcast(Msg::CreatureGridChange{.gridIndex = slots});
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->SelectChangeCharacter = creature.As<Character>();
        battle->SetSelectCharacter(nullptr);
    }
}

void UICreatureSelect::HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet) {
    if (packet.nErrCode != 0 || !_creature || _goMenu.size() < 2) return;
    // Reads the creature's HP, not the packet, and only ever hides the entry; a partial restore
    // leaves it usable.
    if (_creature->GetCurrentHP() >= _creature->GetMaxHP()) _goMenu[1]->SetActive(false);
}

void UIReconnaissanceMonster::Describe(Binder<UIReconnaissanceMonster>& b) {
    b.METHOD(MonsterOnLongPress);
}

void UIReconnaissanceMonster::Start() {
    if (const Ref<EventListener> listener = GetObject()->GetOrAdd<EventListener>()) {
        listener->Hold.Add(Bind([this] { MonsterOnLongPress(); }));
    }
}

void UIReconnaissanceMonster::SetNextMonsterInfo(const Shared<MonsterEnterInfo>& entry,
                                                 const Shared<Table_Monster>& monster) {
    EnterMonsterInfo = entry;
    MonsterTable = monster;
}

void UIReconnaissanceMonster::MonsterOnLongPress() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // No popup opens during a battle or a tutorial, before an entry has been set, or while
    // _battleDetailInfo still refers to an earlier popup.
    if ((battle && battle->IsBattle) || _battleDetailInfo || IsTutorialRunning() || !EnterMonsterInfo) return;
    const Ref<Object> popup = AddShellTemplate(Panel_BattleCharacterDetail::kTemplate);
    _battleDetailInfo = popup ? popup->Get<Panel_BattleCharacterDetail>() : nullptr;
    if (_battleDetailInfo) _battleDetailInfo->SetCharacterDetail(EnterMonsterInfo, MonsterTable);
}

}  // namespace corvane
