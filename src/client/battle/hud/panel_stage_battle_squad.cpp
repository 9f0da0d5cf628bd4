/*
 * Lets the player exchange the fighting squad before the battle goes on, previews the next enemies
 * and offers a field repair for single characters. StageBattleSquadScreen holds what the two
 * panels share: the squad buttons, the choice, the enemy preview and the step onward. A tapped
 * button reports its index to OnSquadChosen, which changes the squad on the field and keeps the
 * index in _selectChangeSquadIndex. GameManager's CurrentBattleSquadIndex stays the confirmed
 * squad until the server's reply arrives. The next button compares the two: equal means moving on
 * at once, different means sending a request and finishing in the reply handler.
 */
#include "client/battle/hud/panel_stage_battle_squad.h"
#include "client/app/tutorial_manager.h"
#include "client/battle/model/field_repair.h"

#include <algorithm>
#include <map>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_creature_select.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/net/network.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/squad_records.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIStageBattleSquad);
REGISTER_COMPONENT(Panel_StageBattleSquad);
REGISTER_COMPONENT(Panel_StageBattleSquadEW);

using namespace CVEventSystem;

namespace {

constexpr const char* kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

// An unknown key still reaches ShowIcon, with an empty icon ID.
void ShowInvenIcon(Picture& widget, std::string_view pcKey) {
    const Shared<Table_PC> pc = Common::Tables().GetTablePC(pcKey);
    ShowIcon(widget, BundleNames::PcInvenIcon, pc ? pc->PCInvenIconID : std::string());
}

}  // namespace

void UIStageBattleSquad::Describe(Binder<UIStageBattleSquad>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblSelectSquadNumber).FIELD(_lblAttack).FIELD(_lblSquadNumber).FIELD(_goEmpty);
    b.FIELD(_goSelect).OPTIONAL(_toggleSelect).FIELD(_goTextFriend).METHOD(OnSelectPC).METHOD(OnBtnLock);
}

void UIStageBattleSquad::OnCreate() {
    // The toggle is an optional binding, so it is looked for among the children here. It can still
    // be null afterwards, which SetSelectAcive allows for.
    if (!_toggleSelect) _toggleSelect = GetObject()->GetInChildren<Toggle>(Search::All);
}

void UIStageBattleSquad::OnDestroy() {
    // The callback captures the screen that made the button, so it is dropped together with the
    // button.
    _calbackSelect = nullptr;
}

// Fills the button for one of the player's own squads; a null squad turns it into an empty slot
// and leaves the number and power texts as they were.
void UIStageBattleSquad::SetSquadInfo(const Shared<SquadInfo>& squad, int selectSquadNumber) {
    _squadInfo = squad;
    // An order of 0 counts as not yet set: the first nonzero number is kept and later calls do not
    // overwrite it. Passing 0, as AddSquadButtons does, writes "0" and leaves the order open.
    if (_squadOrder == 0) {
        _lblSelectSquadNumber->SetText(std::to_string(selectSquadNumber));
        _squadOrder = selectSquadNumber;
    }
    _goTextFriend->SetActive(false);
    if (!squad) {
        _goEmpty->SetActive(true);
        _texPCIcon->GetObject()->SetActive(false);
        return;
    }
    _goEmpty->SetActive(false);
    _texPCIcon->GetObject()->SetActive(true);
    const DataManager& store = Common::Store();
    if (squad->LeaderPCID != 0) {
        if (const Shared<ClientPcInfo> leader = store.GetMyPCClient(squad->LeaderPCID)) {
            if (leader->CurrentSkin()) {
                ShowIcon(*_texPCIcon, BundleNames::PcInvenIcon, leader->CurrentSkin()->PCInvenIconID);
            }
            // The number is looked up through the leader, and -1 means that no squad was found for
            // it, so the label keeps its text.
            if (const int number = store.GetSquadNumber(leader->PCId); number != -1) {
                _lblSquadNumber->SetText(std::to_string(number));
            }
        }
    }
    _lblAttack->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*squad)));
}

// The friend variant must be given a valid record, which FriendSupport checks beforehand. Storing
// it in _supportFriend also changes what GetSquadIndex returns.
void UIStageBattleSquad::SetSquadInfo(const Shared<FriendInfo>& friendInfo) {
    _supportFriend = friendInfo;
    _goTextFriend->SetActive(true);
    _goEmpty->SetActive(false);
    ShowInvenIcon(*_texPCIcon, friendInfo->MasterPCKeyString);
    if (friendInfo->SquadIndex != -1) _lblSquadNumber->SetText(std::to_string(friendInfo->SquadIndex));
    _lblAttack->SetText(Common::ConvertCommaNumber(friendInfo->BattlePower));
}

void UIStageBattleSquad::SetSelectAcive() {
    if (_toggleSelect) _toggleSelect->Set(true, true);
    // IsSelect reads this object and not the toggle, so a button without a toggle can still count
    // as selected.
    _goSelect->SetActive(true);
}

uint8_t UIStageBattleSquad::GetSquadIndex() const {
    // An own squad reports the index in its record. A friend's squad or an empty slot has none to
    // use, so it reports the value given through SetSquadIndex, which must be set before the
    // button can be tapped.
    return _supportFriend || !_squadInfo ? _squadIndex : _squadInfo->SquadIndex;
}

bool UIStageBattleSquad::IsSelect() const {
    return _goSelect->IsActiveSelf();
}

void UIStageBattleSquad::OnSelectPC() {
    if (_calbackSelect) _calbackSelect(GetSquadIndex());
}

void UIStageBattleSquad::OnBtnLock() {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance())
        scene->ShowMessage(Localization::Get(225), "", MessageType::OK);
}

// Checks the end of the guide before its start. Both panels call it as the last step of Start and
// again when a press of the next button is accepted.
void StageBattleSquadScreen::PassTutorialStep() {
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    tutorial->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3);
    tutorial->CheckStartTutorial(TUTORIAL_GUIDE_TYPE::STAGE_BATTLE_3);
}

// BattleSquadStep is true exactly as long as the screen is enabled, since OnDisable clears it. The
// selected character is dropped so that none stays chosen from the fight.
void StageBattleSquadScreen::OnEnable() {
    GameManager::Instance()->BattleSquadStep = true;
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SetSelectCharacter(nullptr);
}

void StageBattleSquadScreen::OnDisable() {
    GameManager::Instance()->BattleSquadStep = false;
}

void StageBattleSquadScreen::OnDestroy() {
    // Server replies must stop arriving before the panel is gone, or a handler would run on a
    // destroyed object.
    EventManager::StopListening(this);
    Handler::Broadcast(Msg::HideAllCreatureInfo{.hide = true});
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SelectChangeCharacter = nullptr;
    Panel_Base::OnDestroy();
}

// Also called by OnSquadChosen when no menu is open, hence the null checks.
void StageBattleSquadScreen::OnBtnSelectCancel() {
    if (_creatureSelect) _creatureSelect->GetObject()->Destroy();
    _creatureSelect = nullptr;
    if (_goSelectMenu) _goSelectMenu->SetActive(false);
}

// Adds one button for each index, which has to fit in eight bits (0 to 255) because it is narrowed
// for the lookup and the callback. The button of the confirmed squad starts out selected.
void StageBattleSquadScreen::AddSquadButtons(const std::vector<int32_t>& indices) {
    const Ref<GameManager> game = GameManager::Instance();
    for (const int32_t index : indices) {
        const Ref<Object> object = AddShellTemplate(UIStageBattleSquad::kTemplate, _table->GetObject());
        const Ref<UIStageBattleSquad> button = object ? object->Get<UIStageBattleSquad>() : nullptr;
        if (!button) continue;
        // A squad that is not found gives an empty slot. It still answers a tap with the right
        // index, because SetSquadIndex follows.
        button->SetSquadInfo(Common::Store().GetSquad(static_cast<uint8_t>(index)), 0);
        button->SetSquadIndex(static_cast<uint8_t>(index));
        if (index == game->CurrentBattleSquadIndex) {
            button->SetSelectAcive();
            _selectBattleSquad = button;
        }
        button->CallBackSelect(Bind([this](uint8_t chosen) { OnSquadChosen(chosen); }));
    }
}

// Changes the squad on the field and notes the choice; the change request itself waits for the
// next button. With squad 2 confirmed, tapping 3 and then 2 ends with 2 noted, so the next button
// sends no request. Tapping the noted squad again does nothing.
void StageBattleSquadScreen::OnSquadChosen(uint8_t index) {
    if (index == _selectChangeSquadIndex) return;
    // The open menu belongs to a character of the squad that is about to leave, so it is closed
    // before the exchange.
    OnBtnSelectCancel();
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SquadChange(index);
    _selectChangeSquadIndex = index;
}

// A squad that is still being exchanged on the field counts as moving: going on before the exchange has settled
// the spots would leave the squad a spot behind its wave.
bool StageBattleSquadScreen::AnyCreatureMoves() const {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) return false;
    // HasEntered is asked first, so the state ID is read only once the machine has entered a
    // state.
    if (battle->Fsm()->HasEntered() && battle->CurrentStateID() == eBATTLESPOTSTATE::STATESQUADCHANGE) return true;
    return std::ranges::any_of(battle->ListCreature(), [](const Ref<Creature>& creature) {
        return creature && creature->CurrentState() == eFSM_Creature_State::MOVE;
    });
}

// The common last step for an unchanged squad and for a successful change in
// Panel_StageBattleSquad. It destroys the panel, so callers do nothing after it.
void StageBattleSquadScreen::MoveOn() {
    // The map is set back a spot before the state changes, so that STATEMOVE starts out from that
    // spot.
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->PrevSpot();
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->Fsm()->SetEqualsExit(false);
        battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEMOVE);
    }
    GetObject()->Destroy();
}

// The count is also stored in BattleManager, because this panel is destroyed after the change and
// the next one reads SquadShiftLimit in its Start.
void StageBattleSquadScreen::TakeChangesLeft(int32_t left) {
    _LeftChangeSquadCount = left;
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->SquadShiftLimit = left;
    _lblLeftChangeSquadCount->SetText(std::to_string(left));
}

// Tells apart monsters that share a key and leaves unique ones untagged: the keys X, Y, X give
// "A", "", "B". Each repeated key counts from "A" on its own, and past the eighth copy the tag
// stays empty.
std::vector<std::string> StageBattleSquadScreen::NameTags(const std::vector<std::string>& keys) {
    std::vector<std::string> tags(keys.size());
    std::map<std::string, int> seen;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (std::ranges::count(keys, keys[i]) < 2) continue;
        const int k = seen[keys[i]]++;
        if (k < static_cast<int>(std::size(kLetters))) tags[i] = kLetters[k];
    }
    return tags;
}

// Clears the whole preview and then fills it by grid position, not by list order: an entry with
// GridPosIndex 4 goes into portrait 4 wherever it stands in the list.
void StageBattleSquadScreen::OnNextEnemy(const std::vector<Shared<MonsterEnterInfo>>& nextMonster) {
    for (const Ref<Picture>& portrait : _texNextEnemy) portrait->GetObject()->SetActive(false);
    for (const Ref<Label>& tag : _lblNextEnemyNameTag) tag->GetObject()->SetActive(false);
    for (const Ref<Image>& grade : _sprNextRoleTYpe) grade->GetObject()->SetActive(false);
    if (_goNextEnemyWrapper) _goNextEnemyWrapper->SetActive(true);
    std::vector<std::string> keys;
    // A null entry still adds an empty key, which keeps tags[i] in step with nextMonster[i].
    for (const Shared<MonsterEnterInfo>& entry : nextMonster) keys.push_back(entry ? entry->Index : std::string());
    const std::vector<std::string> tags = NameTags(keys);
    for (size_t i = 0; i < nextMonster.size(); ++i) {
        const Shared<MonsterEnterInfo>& entry = nextMonster[i];
        // A null entry gets the first position past the end, so the check below skips it together
        // with real positions that are out of range.
        const size_t p = entry ? entry->GridPosIndex : _texNextEnemy.size();
        if (p >= _texNextEnemy.size()) continue;
        const Shared<Table_Monster> monster = Common::Tables().GetTableMonster(entry->Index);
        _texNextEnemy[p]->GetObject()->SetActive(true);
        // Without a table row the portrait is shown but gets no new icon, and its grade stays
        // hidden; the name tag does not depend on the row.
        if (monster) {
            ShowIcon(*_texNextEnemy[p], BundleNames::TurnBarIcon, monster->MonsterTbarIconID);
            // Grades and name tags are separate lists that may be shorter than the portraits, so
            // each is checked against its own size.
            if (p < _sprNextRoleTYpe.size()) {
                Common::GetGradeSpriteName(_sprNextRoleTYpe[p].Get(), monster->RoleType, entry->Grade, true);
                _sprNextRoleTYpe[p]->GetObject()->SetActive(_sprNextRoleTYpe[p]->Art != nullptr);
            }
        }
        if (p < _lblNextEnemyNameTag.size() && !tags[i].empty()) {
            _lblNextEnemyNameTag[p]->SetText(tags[i]);
            _lblNextEnemyNameTag[p]->GetObject()->SetActive(true);
        }
    }
}

void Panel_StageBattleSquad::Describe(Binder<Panel_StageBattleSquad>& b) {
    b.FIELD(_lblLeftChangeSquadCount).FIELD(_table).FIELD(_goSquadInfo).FIELD(_goNextEnemyWrapper);
    b.FIELD(_texNextEnemy).OPTIONAL(_uiNextMonsterInfo).FIELD(_sprNextRoleTYpe).FIELD(_lblNextEnemyNameTag);
    b.FIELD(_goFriendWrapper).FIELD(_goSelectMenu).METHOD(OnBtnStageNext).METHOD(OnBtnSelectCancel);
}

void Panel_StageBattleSquad::OnCreate() {
    // Each portrait carries the piece that opens its monster's details.
    if (_uiNextMonsterInfo.empty()) {
        // Adds one entry per portrait in the same order, so a grid position indexes both lists. A
        // portrait without the piece adds null, which OnNextEnemy checks for.
        for (const Ref<Picture>& portrait : _texNextEnemy) {
            _uiNextMonsterInfo.push_back(portrait->GetObject()->Get<UIReconnaissanceMonster>());
        }
    }
}

// Sets up the normal stage's panel. The choice starts equal to the confirmed squad, so pressing
// next without choosing goes straight to MoveOn.
void Panel_StageBattleSquad::Start() {
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    _selectChangeSquadIndex = game->CurrentBattleSquadIndex;
    if (battle) {
        for (const Ref<Creature>& creature : battle->GetCharacter()) {
            Handler::Broadcast(Msg::HideCreatureInfo{.creature = creature, .hide = false});
        }
    }
    Handler::Broadcast(Msg::AllCreatureShowSelect{});
    Handler::RegListner(this, eType::BattleSquadChange);
    EventManager::BattleStartListening(this, &Panel_StageBattleSquad::HandlerPakcetFastPcRestore);
    EventManager::BattleStartListening(this, &Panel_StageBattleSquad::HandlerPakcetChangeSquad);
    EventManager::BattleStartListening(this, &Panel_StageBattleSquad::HandlerPakcetChangeFriendSquad);
    const int32_t left = battle ? battle->SquadShiftLimit : 0;
    // The list is shown only if a change is left and there is something to change to: a second
    // squad or a friend's support squad. With one squad and no friend it is hidden, whatever the
    // count.
    if (left != 0 && (game->BattleSquadIndex.size() > 1 || game->_battleSupport)) {
        AddSquadButtons(game->BattleSquadIndex);
        FriendSupport();
    } else {
        _goSquadInfo->SetActive(false);
    }
    _LeftChangeSquadCount = left;
    _lblLeftChangeSquadCount->SetText(std::to_string(left));
    Show(true, false, false);
    // Asked for only after the buttons have been added, so that the layout includes them.
    _table->RepositionNow = true;
    PassTutorialStep();
}

void Panel_StageBattleSquad::OnDestroy() {
    // Only this panel registers with Handler, so the base class, which ends the EventManager
    // listening, does not undo this registration.
    Handler::RemoveListner(this);
    StageBattleSquadScreen::OnDestroy();
}

// Adds the friend's squad under the reserved index kSupportSquad. OnBtnStageNext recognises that
// index and sends the friend request in place of the normal one.
void Panel_StageBattleSquad::FriendSupport() {
    const Shared<FriendInfo>& support = GameManager::Instance()->_battleSupport;
    if (!support) return;
    const Ref<Object> object = AddShellTemplate(UIStageBattleSquad::kTemplate, _goFriendWrapper);
    const Ref<UIStageBattleSquad> button = object ? object->Get<UIStageBattleSquad>() : nullptr;
    if (!button) return;
    button->SetSquadInfo(support);
    button->SetSquadIndex(UIStageBattleSquad::kSupportSquad);
    if (GameManager::Instance()->CurrentBattleSquadIndex == UIStageBattleSquad::kSupportSquad) {
        button->SetSelectAcive();
        _selectBattleSquad = button;
    }
    button->CallBackSelect(Bind([this](uint8_t chosen) { OnSquadChosen(chosen); }));
}

void Panel_StageBattleSquad::OnNextEnemy(const std::vector<Shared<MonsterEnterInfo>>& nextMonster) {
    StageBattleSquadScreen::OnNextEnemy(nextMonster);
    for (const Shared<MonsterEnterInfo>& entry : nextMonster) {
        // The position is checked against this list's own size, and the piece itself for null,
        // before the details are handed over.
        if (entry && entry->GridPosIndex < _uiNextMonsterInfo.size() && _uiNextMonsterInfo[entry->GridPosIndex]) {
            _uiNextMonsterInfo[entry->GridPosIndex]->SetNextMonsterInfo(entry,
                                                                        Common::Tables().GetTableMonster(entry->Index));
        }
    }
}

void Panel_StageBattleSquad::OnEvent(Msg::Base& msg) {
    // The cast below is valid only for this message type, so other types must leave here.
    if (msg.Type != eType::BattleSquadChange) return;
    if (const Ref<Character>& character = static_cast<const Msg::BattleSquadChange&>(msg).creature) {
        OpenCharacterMenu(character);
    }
}

void Panel_StageBattleSquad::OpenCharacterMenu(const Ref<Character>& character) {
    // The menu is refused while creatures move or a squad is still being exchanged, since the
    // tapped character may be on its way out.
    if (AnyCreatureMoves()) return;
    const Ref<Object> object = AddShellTemplate(UICreatureSelect::kTemplate, GetObject());
    _creatureSelect = object ? object->Get<UICreatureSelect>() : nullptr;
    if (!_creatureSelect) return;
    if (_goSelectMenu) _goSelectMenu->SetActive(true);
    // The callback holds its own reference to the character, because the choice comes after this
    // method has returned. A choice other than Info or Recovery only hides the menu's object.
    _creatureSelect->SetCreatureSelect(character, Bind([this, character](int choice) {
                                           if (_goSelectMenu) _goSelectMenu->SetActive(false);
                                           if (choice == UICreatureSelect::Info) {
                                               const Ref<Object> popup =
                                                   AddShellTemplate(Panel_BattleCharacterDetail::kTemplate);
                                               if (const Ref<Panel_BattleCharacterDetail> detail =
                                                       popup ? popup->Get<Panel_BattleCharacterDetail>() : nullptr) {
                                                   detail->SetCharacterDetail(character);
                                               }
                                           } else if (choice == UICreatureSelect::Recovery) {
                                               OfferRestore(character);
                                           }
                                       }));
}

// Works out the repair price from the lost HP, asks the player, and sends the request only on
// confirmation. With 100 maximum and 40 current HP the price is for 60 points.
void Panel_StageBattleSquad::OfferRestore(const Ref<Character>& character) {
    const Shared<Table_PC>& pc = character->TablePC();
    const Shared<ClientPcInfo> record = character->PC();
    if (!pc || !record) return;
    const GameTables& tables = Common::Tables();
    const int missing = character->GetMaxHP() - character->GetCurrentHP();
    const auto [metal, power, nutrient] = FieldRepairCostOf(tables, *pc, record->Grade, missing);
    const Shared<Table_ItemConsumable> item = tables.GetTableItemConsumable(ITEM_SUB_TYPE::PC_RESTORE_FAST);
    const uint64_t pcId = character->GetPcID();
    const std::string pcKey = pc->Key;
    // Runs after this method has returned, so it captures copies. The price stays the one shown in
    // the question, while the player's stock is read afresh at confirmation.
    const auto confirm = [this, metal, power, nutrient, item, pcId, pcKey] {
        const DataManager& store = Common::Store();
        const std::string itemName = item ? item->ItemName : std::string();
        // The repair item is checked before the resources; without it only a message appears and
        // nothing is sent.
        if (!store.GetItemConsumable(ITEM_SUB_TYPE::PC_RESTORE_FAST)) {
            ShowMessage(Localization::Format(813, itemName), MessageType::OK);
            return;
        }
        // The costs are signed and the stocks unsigned, so the casts rely on costs that are not
        // negative.
        const bool enough = store.Metal >= static_cast<uint32_t>(metal) &&
                            store.Power >= static_cast<uint32_t>(power) &&
                            store.Nutrient >= static_cast<uint32_t>(nutrient);
        if (enough) {
            // HandlerPakcetFastPcRestore takes this wait message away again, on success and on
            // error alike.
            ShowWaitMessage(true, false);
            Network::Instance()->SendBattle(C2S_FAST_PCRESTORE{.PCID = pcId, .PCKeyString = pcKey});
            return;
        }
        const Ref<Panel_MessageBox> box = ShowMessage(Localization::Get(733), MessageType::OK);
        // Adds a line only for a resource that falls short, showing the missing part: a need of 50
        // with 30 owned gives "20".
        const auto shortfall = [&](const char* sprite, int need, uint32_t owned) {
            if (box && owned < static_cast<uint32_t>(need)) {
                box->AddNeedItem(sprite, std::to_string(need - static_cast<int>(owned)), Common::COLOR_RED, true, "");
            }
        };
        shortfall(Const::NUTRIENT_RESOURCE_NAME, nutrient, store.Nutrient);
        shortfall(Const::POWER_RESOURCE_NAME, power, store.Power);
        shortfall(Const::METAL_RESOURCE_NAME, metal, store.Metal);
    };
    const Ref<Panel_MessageBox> box = ShowMessage(Localization::Format(273, pc->Name), Localization::Get(272), "", "",
                                                  "", MessageType::YESNO, Bind(confirm), nullptr, nullptr);
    if (!box) return;
    // The item's row can be missing; the question then lists only the three resources.
    if (item) box->AddNeedItem(item->ImgName, "1", Common::COLOR_NORMAL, false, "");
    box->AddNeedItem(Const::POWER_RESOURCE_NAME, std::to_string(power), Common::COLOR_NORMAL, true, "");
    box->AddNeedItem(Const::NUTRIENT_RESOURCE_NAME, std::to_string(nutrient), Common::COLOR_NORMAL, true, "");
    box->AddNeedItem(Const::METAL_RESOURCE_NAME, std::to_string(metal), Common::COLOR_NORMAL, true, "");
}

// Sends the noted choice to the server, or moves on directly if it is already the confirmed squad.
// The confirmed index is not touched here, because the server can still refuse.
void Panel_StageBattleSquad::OnBtnStageNext() {
    if (AnyCreatureMoves()) return;
    Handler::Broadcast(Msg::CreatureGridOff{});
    PassTutorialStep();
    if (_selectChangeSquadIndex == GameManager::Instance()->CurrentBattleSquadIndex) return MoveOn();
    ShowWaitMessage(true, false);
    if (_selectChangeSquadIndex == UIStageBattleSquad::kSupportSquad) {
        Network::Instance()->SendBattle(C2S_CHANGE_FRIENDSQUAD{});
    } else {
        Network::Instance()->SendBattle(C2S_CHANGE_SQUAD{.SquardIndex = _selectChangeSquadIndex});
    }
}

void Panel_StageBattleSquad::HandlerPakcetFastPcRestore(const S2C_FAST_PCRESTORE& packet) {
    ShowWaitMessage(false, false);
    if (packet.nErrCode != 0) return;
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // Without a battle the loop runs over an empty list. The character is matched by its ID and
    // takes the HP the server reports, not a value worked out here.
    for (const Ref<Creature>& creature : battle ? battle->GetCharacter() : std::vector<Ref<Creature>>{}) {
        const Ref<Character> character = creature.As<Character>();
        if (character && character->GetPcID() == packet.pcInfo->PCId) character->SetHp(packet.pcInfo->HP);
    }
}

// On an error the panel stays open with the confirmed squad unchanged, so the next button can send
// the request again. On success the index and the remaining count are stored first, because MoveOn
// destroys the panel.
void Panel_StageBattleSquad::HandlerPakcetChangeSquad(const S2C_CHANGE_SQUAD& packet) {
    ShowWaitMessage(false, false);
    if (packet.nErrCode != 0) return;
    GameManager::Instance()->CurrentBattleSquadIndex = packet.SquadIndex;
    TakeChangesLeft(packet.LeftChangeSquadCount);
    MoveOn();
}

void Panel_StageBattleSquad::HandlerPakcetChangeFriendSquad(const S2C_CHANGE_FRIENDSQUAD& packet) {
    ShowWaitMessage(false, false);
    if (packet.nErrCode != 0) return;
    // The confirmed index becomes the reserved one, so a later panel marks the friend's button as
    // selected.
    GameManager::Instance()->CurrentBattleSquadIndex = UIStageBattleSquad::kSupportSquad;
    TakeChangesLeft(packet.LeftChangeSquadCount);
    MoveOn();
}

void Panel_StageBattleSquadEW::Describe(Binder<Panel_StageBattleSquadEW>& b) {
    b.FIELD(_lblLeftChangeSquadCount).FIELD(_table).FIELD(_goSquadInfo).OPTIONAL(_goNextEnemyWrapper);
    // The enemy preview is optional in this layout. If its lists are empty, the base class's
    // OnNextEnemy has nothing to hide and skips each entry as out of range.
    b.OPTIONAL(_texNextEnemy).OPTIONAL(_sprNextRoleTYpe).OPTIONAL(_lblNextEnemyNameTag).OPTIONAL(_goSelectMenu);
    b.FIELD(_goBtnNext).METHOD(OnBtnStageNext).METHOD(OnBtnSelectCancel);
}

// Sets up the variant that uses the eternity stage packets. It hides the battle panel, which the
// reply handler shows again, and it lists the player's own squads however many changes are left.
void Panel_StageBattleSquadEW::Start() {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<GameManager> game = GameManager::Instance();
    if (battle && battle->PanelStageBattle) battle->PanelStageBattle->GetObject()->SetActive(false);
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    Handler::Broadcast(Msg::BattleBackKey{.IsActive = true});
    _selectChangeSquadIndex = game->CurrentBattleSquadIndex;
    if (battle) {
        for (const Ref<Creature>& creature : battle->GetCharacter()) {
            Handler::Broadcast(Msg::HideCreatureInfo{.creature = creature, .hide = false});
        }
    }
    EventManager::BattleStartListening(this, &Panel_StageBattleSquadEW::HandlerPakcetChangeSquad);
    AddSquadButtons(game->BattleSquadIndex);
    _LeftChangeSquadCount = battle ? battle->SquadShiftLimit : 0;
    _lblLeftChangeSquadCount->SetText(std::to_string(_LeftChangeSquadCount));
    Show(true, false, false);
    _table->Reposition();
    // The next button stays hidden until OnSquadChosen gets a squad other than the confirmed one.
    _goBtnNext->SetActive(false);
    PassTutorialStep();
}

void Panel_StageBattleSquadEW::OnSquadChosen(uint8_t index) {
    // The base class runs first, so the choice is already noted when the next button appears.
    StageBattleSquadScreen::OnSquadChosen(index);
    if (index != GameManager::Instance()->CurrentBattleSquadIndex) _goBtnNext->SetActive(true);
}

void Panel_StageBattleSquadEW::OnBtnStageNext() {
    if (AnyCreatureMoves()) return;
    Handler::Broadcast(Msg::CreatureGridOff{});
    PassTutorialStep();
    if (_selectChangeSquadIndex == GameManager::Instance()->CurrentBattleSquadIndex) return MoveOn();
    ShowWaitMessage(true, false);
    // This panel adds no friend button, so a single request carrying the squad index covers each
    // choice.
    Network::Instance()->SendBattle(C2S_ETERNITY_STAGE_SQUAD_CHANGE{.SquadIndex = _selectChangeSquadIndex});
}

// Finishes the change without MoveOn: the map goes back a spot, the server is asked to restart the
// stage, and the battle resumes in STATEPLAY instead of STATEMOVE.
void Panel_StageBattleSquadEW::HandlerPakcetChangeSquad(const S2C_ETERNITY_STAGE_SQUAD_CHANGE_COMPLETE& packet) {
    ShowWaitMessage(false, false);
    if (packet.nErrCode != 0) return;
    GameManager::Instance()->CurrentBattleSquadIndex = packet.SquadIndex;
    TakeChangesLeft(packet.LeftChangeSquadCount);
    if (const Ref<StageMapData> map = StageMapData::GetInstance()) map->PrevSpot();
    Network::Instance()->SendBattle(C2S_ETERNITY_STAGE_RESTART{});
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle && battle->PanelStageBattle) battle->PanelStageBattle->GetObject()->SetActive(true);
    // From here on only the local battle reference is used and none of the panel's own members.
    GetObject()->Destroy();
    if (!battle) return;
    battle->Fsm()->ChangeState(eBATTLESPOTSTATE::STATEPLAY);
    for (const Ref<Creature>& creature : battle->ListCreature()) {
        if (!creature) continue;
        // Creatures go back to the state that fits their idle animation: idle01 to IDLE and the
        // skill2 loop to CHARGEIDLE, so a charging creature goes on charging. Other animations
        // leave the state alone.
        if (creature->CurIdle == eAndroidAnimationType::idle01) creature->Fsm()->ChangeState(eFSM_Creature_State::IDLE);
        if (creature->CurIdle == eAndroidAnimationType::skill2_loop) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::CHARGEIDLE);
        }
    }
    // Sent last, so that the info displays are created once the creatures are back in their
    // states.
    Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = battle->ListCreature()});
}

void Panel_StageBattleSquadEW::OnDestroy() {
    StageBattleSquadScreen::OnDestroy();
    // Cleared on destruction and not in the reply handler, so the flag is reset whichever way the
    // panel closes.
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->IsFailSquadChange = false;
}

}  // namespace corvane
