/*
 * Shows one owned character in full: header, stats, favour, skills and worn equipment, with ways
 * to the screens that change them. RefreshPCInfo is the centre: it reads the character named by
 * _selectPCID from the store and redraws everything, and Start, StepSquad and most server replies
 * end in it. The buttons do not change the page's data themselves; they open another screen or
 * send a request, and the reply brings the redraw. A skin chosen on the page is a pending change,
 * kept in _sendPacketSkin, so each way off the character calls SendReqSetSkin first.
 */
#include "client/character/panel_character_details.h"

#include <algorithm>
#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/hud/battle_icons.h"
#include "client/character/character_screens.h"
#include "client/character/model/details_rules.h"
#include "client/character/panel_character_book_detail.h"
#include "client/character/panel_core_link.h"
#include "client/character/panel_skill_level_up.h"
#include "client/character/ui_character_equip.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/model/equip_fit.h"
#include "client/inventory/panel_item_equip_inventory.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_workbench.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CharacterDetails);

namespace {

// Slots run from 0 to 8. Even ones (0, 2, 4, 6, 8) hold cores and odd ones (1, 3, 5, 7) hold
// equipment; the code below tells them apart by this parity alone.
constexpr int kSlots = 9;
constexpr int kSkillLevelText = 952;
constexpr int kTotalCoreValueText = 981;

// The piece of equipment (not a core) that the character wears in the slot.
Shared<PCEquipSlotInfo> FirstWornItem(const ClientPcInfo& pc, int slot) {
    for (const Shared<PCEquipSlotInfo>& entry : pc.PCEquipSlotList) {
        if (entry && entry->SlotNo == slot && entry->EquippedItemInfo &&
            entry->EquippedItemInfo->ItemType != ToNumber(ITEM_TYPE::PCITEM)) {
            return entry;
        }
    }
    // Null means that nothing is worn there, which OnBtnEquipItem passes on as serial number 0.
    return nullptr;
}

// Both an empty key and the text "0" stand for no skill.
bool IsNamedSkill(const SkillInfo& skill) {
    return !skill.SkillKeyString.empty() && skill.SkillKeyString != "0";
}

// Picks the cell by parity first and kind second: slot 2 with PCITEM gives the core cell, slot 3
// with CHIP the normal chip cell, and slot 2 with CHIP nothing. An empty name tells ShowSlots to
// leave the slot out, which is also what a kind of -1 leads to. The views point at literals, so
// they stay valid.
std::string_view CellTemplate(int slot, int kind) {
    const bool core = slot % 2 == 0;
    if (core) return kind == ToNumber(ITEM_TYPE::PCITEM) ? "UICharacterEquipCore" : "";
    switch (static_cast<ITEM_TYPE>(kind)) {
        case ITEM_TYPE::CHIP: return "UICharacterEquipChipNormal";
        case ITEM_TYPE::SPCHIP: return "UICharacterEquipChipSpecial";
        case ITEM_TYPE::SUBEQ: return "UICharacterEquipEtc";
        default: return "";
    }
}

}  // namespace

void Panel_CharacterDetails::Describe(Binder<Panel_CharacterDetails>& b) {
    b.FIELD(_sprGrade).FIELD(_lblLevel).FIELD(_lblExp).FIELD(_sliderExp).FIELD(_lblType).FIELD(_lblName).FIELD(_texBG);
    b.FIELD(_lblAttack).FIELD(_lblDef).FIELD(_lblHitRate).FIELD(_lblHP).FIELD(_sliderHp).FIELD(_lblAvoidRate);
    b.FIELD(_lblCriRate).FIELD(_lblActionPoint).FIELD(_lblPower).FIELD(_lblCostMetal).FIELD(_lblCostNutrient);
    b.FIELD(_lblCostPower).FIELD(_lblUnitEnchant).FIELD(_goEnchantNotice).FIELD(_lblTotalCoreValue);
    b.FIELD(_lblFullLinkBonus).FIELD(_goFavorPoint).FIELD(_lblCharFavorPoint).FIELD(_lblCharFavorPointStep);
    b.FIELD(_barFavor).FIELD(_goSkill).FIELD(_texSkillIcon).FIELD(_goSkillLevelup).FIELD(_sprSkillAttr);
    b.FIELD(_lblSkillName).FIELD(_lblSkillDesc).FIELD(_lblSkillCost).FIELD(_lblSkillDistance).FIELD(_goSkillDistance);
    b.FIELD(_goSkillSplashRange).FIELD(_goSkillEffect).FIELD(_lblSkillEffect).FIELD(_lblSkillExp);
    b.FIELD(_sliderSkillExp).FIELD(_goMaxSkillLv).FIELD(_goStatPage).FIELD(_goSkillPage);
    b.FIELD(_itemWrapperTable).FIELD(_coreWrapperTable).FIELD(_goLock).FIELD(_goUnLock).FIELD(_goExploration);
    b.FIELD(_goPcLeft).FIELD(_goPcRight).FIELD(_toggleView).FIELD(_panel);
    b.FIELD(_animPcChangeEffect)
        .FIELD(_cameraModel)
        .FIELD(_texPc)
        .FIELD(_texSD)
        .FIELD(_viewTopLeft)
        .FIELD(_viewBottomRight);
    b.FIELD(_lblSkinName).FIELD(_btnSkinLeft).FIELD(_btnSkinRight).FIELD(_goNotHaveSkin).FIELD(_lblNotHaveSkin);
    b.METHOD(OnBtnSkill)
        .METHOD(OnSkillTab)
        .METHOD(OnBtnViewStats)
        .METHOD(OnBtnGoEnchant)
        .METHOD(OnBtnCharBook)
        .METHOD(OnBtnNextSkill);
    b.METHOD(OnBtnLeft).METHOD(OnBtnRight).METHOD(OnBtnLock).METHOD(OnBtnUnLock).METHOD(OnBack).METHOD(AnimEnd);
    b.METHOD(OnBtnModelClick).METHOD(OnBtnSkill1).METHOD(OnBtnSkill2).METHOD(OnBtnLeftSkin).METHOD(OnBtnRigthSkin);
}

void Panel_CharacterDetails::Start() {
    Show(true, false, false);
    // The splash cells are looked up once here; OnBtnSkill only hides and shows them afterwards.
    for (const Ref<Object>& cell : _goSkillSplashRange) _skillSplashRange.emplace_back().LoadUI(cell);
    GameManager& game = *GameManager::Instance();
    // The character to show comes through the GameManager, so whoever opens this page has to set
    // SelectPCID beforehand.
    _selectPCID = game.SelectPCID;
    _SquadInfo = Common::Store().GetCurrentSquad();
    if (const Shared<Texture> frame = Assets::Find<Texture>("UI_Squad_Main_Common_Frame_BG")) _texBG->Art = frame;
    Make2DRenderTexture();
    RefreshPCInfo();
    // These replies can alter anything on the page, so they share one handler that redraws it
    // whole. The skin and lock replies below touch less and have handlers of their own.
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_SET_CORESLOT>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_UNSET_CORESLOT>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_SET_COREBONUS>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_SET_CORESKIN>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_SET_EQUIPITEM>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_UNSET_EQUIPITEM>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_PC_ENCHANT>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetRefresh<W2C_PCENCHANT_RESET>);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetSetSkin);
    EventManager::StartListening(this, &Panel_CharacterDetails::HandlePakcetPcLock);
    // A value of 1 opens the page without the arrows through the squad. It holds for a single
    // opening: the reset below returns the next one to the usual form.
    const bool fromWarehouse = game.CharacterDetailOpeType == 1;
    _goPcLeft->SetActive(!fromWarehouse);
    _goPcRight->SetActive(!fromWarehouse);
    game.CharacterDetailOpeType = 0;
}

// Leaving by the back key ends the scene without the back button: the pending skin still goes out, once.
void Panel_CharacterDetails::OnDestroy() {
    SendReqSetSkin();
    Panel_Base::OnDestroy();
    // The event manager holds this page by pointer, so the page has to sign off before it is gone,
    // or a late reply would reach a destroyed object.
    EventManager::StopListening(this);
    ReleaseRenderTextures();
}

// Redraws the page for _selectPCID. The parts that need no character are reset first; then the
// record is fetched and each Show method fills its own section from it.
void Panel_CharacterDetails::RefreshPCInfo() {
    // Drops a skin choice not yet sent. A caller that still wants it on the server has to call
    // SendReqSetSkin before coming here, as StepSquad does.
    _sendPacketSkin = nullptr;
    _goExploration->SetActive(false);
    // OnBtnViewStats below reads this toggle, so setting it first brings every refresh back to the
    // stat page.
    _toggleView->Set(true);
    _animPcChangeEffect->Play("change");
    OnBtnViewStats();
    DataManager& store = character::Store();
    _SelectPCInfo = store.GetMyPCClient(_selectPCID);
    // An id the store does not know ends the refresh here, and the sections below are left
    // untouched.
    if (!_SelectPCInfo) return;
    ClientPcInfo& pc = *_SelectPCInfo;
    _skinIndex = pc.CurrentSkinIndex();
    _selectSkin = pc.CurrentSkin();
    // The notice is shown once: the flag is cleared in the shared record right after it is read,
    // so the next refresh hides the mark.
    _goEnchantNotice->SetActive(pc.RedDotEnchant10Over);
    pc.RedDotEnchant10Over = false;
    ShowSkinName();
    StartPortraitLoad();
    ShowHeader(pc);
    ShowStats(pc);
    ShowFavour(pc);
    ShowSkills(pc);
    ShowSlots(pc);
    _goExploration->SetActive(store.IsExploration(_selectPCID));
    BuildSDModel();
    // Enchants left are the maximum less the sum over all attributes. With a maximum of 10 and
    // counts of 3 and 4 the label reads 3; a sum above the maximum reads 0 and never a negative
    // number.
    int spent = 0;
    for (const Shared<PCEnchantAttrInfo>& enchant : pc.PCEnchantAttrInfoList) {
        if (enchant) spent += static_cast<int>(enchant->EnchantAfterCount);
    }
    _lblUnitEnchant->SetText(std::to_string(std::max(0, pc.MaxEnchantCount - spent)));
    // The page is back on the skin the character wears, so the marks of a skin not owned are taken
    // off the picture.
    _texPc->SetGrey(false);
    _goNotHaveSkin->SetActive(false);
    ShowSkinButtons();
    RefreshPcLock();
}

// The table row can be missing; the texts drawn from it are then blank, and the values kept in the
// record itself still appear.
void Panel_CharacterDetails::ShowHeader(const ClientPcInfo& pc) {
    const Shared<Table_PC>& row = pc.PCTable();
    ShowCharacterGrade(*_sprGrade, row ? row->RoleType : 0, pc.Grade);
    _lblLevel->SetText(std::to_string(pc.Level));
    _lblType->SetText(row ? Common::GetClassRoleType(row->ActorClassType, row->RoleType) : std::string());
    _lblName->SetText(row ? row->Name : std::string());
    // The experience needed depends on the level and the grade the character started with; its
    // present grade stands in only when there is no row.
    const int need = Common::Tables().GetMaxExp(pc.Level, row ? row->StartGrade : pc.Grade);
    _lblExp->SetText(Common::ConvertCommaNumber(pc.CurrentExp) + " / " + Common::ConvertCommaNumber(need));
    _sliderExp->SetValue(character::GaugeFill(pc.CurrentExp, need), false);
}

void Panel_CharacterDetails::ShowStats(const ClientPcInfo& pc) {
    _lblAttack->SetText(pc.GetAttrPcAttack(false));
    _lblDef->SetText(pc.GetAttrPcDef(false));
    _lblHitRate->SetText(pc.GetAttrPcAtkRate(false));
    _lblAvoidRate->SetText(pc.GetAttrPcAvoid(false));
    _lblCriRate->SetText(pc.GetAttrPcCri(false));
    _lblActionPoint->SetText(pc.GetAttrTurnSpeed(false));
    _lblHP->SetText(Common::ConvertCommaNumber(pc.HP) + " / " + Common::ConvertCommaNumber(pc.MaxHP));
    _sliderHp->SetValue(character::GaugeFill(pc.HP, pc.MaxHP), false);
    // GetRequireResource fills these through references. The labels show amounts without a sign,
    // hence the absolute values.
    int32_t metal = 0, nutrient = 0, power = 0;
    Common::GetRequireResource(pc, metal, nutrient, power);
    _lblCostMetal->SetText(Common::ConvertCommaNumber(std::abs(metal)));
    _lblCostNutrient->SetText(Common::ConvertCommaNumber(std::abs(nutrient)));
    _lblCostPower->SetText(Common::ConvertCommaNumber(std::abs(power)));
    // The cast cuts off any fraction and does not round it.
    _lblPower->SetText(std::to_string(static_cast<int64_t>(pc.GetPower())));
    _lblTotalCoreValue->SetText(Format(Localization::Get(kTotalCoreValueText), Common::GetTotalCoreValue(pc)));
    const std::string bonus = Common::GetFullLinkBonusMsg(pc.CoreLinkBonus_KeyString);
    _lblFullLinkBonus->SetText(bonus);
    // Without a bonus the label's whole object is switched off, and comes back when a later
    // character has one.
    _lblFullLinkBonus->GetObject()->SetActive(!bonus.empty());
}

// Robots show no favour. A character without a table row is not taken for one, so its favour stays
// visible.
void Panel_CharacterDetails::ShowFavour(const ClientPcInfo& pc) {
    const Shared<Table_PC>& row = pc.PCTable();
    _goFavorPoint->SetActive(!row || row->ActorBodyType != ToNumber(ACTOR_BODY_TYPE::ROBOT));
    const uint32_t shown = pc.ViewFavorPoint();
    _lblCharFavorPoint->SetText(std::to_string(shown));
    _lblCharFavorPointStep->SetText(Localization::Get(character::FavourStepText(shown)));
    // The bar is full at 100 and is held there: 45 fills it to 0.45, and 150 would still give 1
    // while the number beside it reads 150.
    _barFavor->SetValue(std::min(1.0f, static_cast<float>(shown) / 100.0f), false);
}

// Skill number i always takes icon number i, and a skill passed over leaves a gap. That keeps a
// tab's index equal to the index in HaveSkillList, which OnBtnSkill relies on.
void Panel_CharacterDetails::ShowSkills(const ClientPcInfo& pc) {
    const DataManager& store = Common::Store();
    // Everything is hidden first, since the character shown before may have had skills in places
    // this one leaves empty.
    for (const auto* list : {&_goSkillLevelup, &_goSkill}) {
        for (const Ref<Object>& object : *list) object->SetActive(false);
    }
    for (const Ref<Picture>& icon : _texSkillIcon) icon->GetObject()->SetActive(false);
    for (size_t i = 0; i < pc.HaveSkillList.size(); ++i) {
        const Shared<SkillInfo>& skill = pc.HaveSkillList[i];
        if (!skill || !IsNamedSkill(*skill)) continue;
        const Shared<Table_Skill> row = store.GetTableSkill(skill->SkillKeyString);
        // Leaves out skills without a row, those of a slot type beyond the page's range, and those
        // with no icon left. The two lists read with at() below must be at least as long as the
        // icon list, or at() throws.
        if (!row || row->SkillSlotType > Const::SKILLSLOTMAX || i >= _texSkillIcon.size()) continue;
        BattleIcons::SetSkill(*_texSkillIcon[i], row->SkillIconIDCircle);
        _texSkillIcon[i]->GetObject()->SetActive(true);
        _goSkill.at(i)->SetActive(true);
        _goSkillLevelup.at(i)->SetActive(store.IsSkillLevelUP(*skill));
    }
}

// Rebuilds the cells in two passes. The first makes a cell for each slot the character's layout
// offers, and the second puts the worn items and cores into them, which is why the cells have to
// exist first.
void Panel_CharacterDetails::ShowSlots(ClientPcInfo& pc) {
    // Starts with nine nulls. A slot that gets no cell keeps its null, and both the second pass
    // and OnBtnEquipItem check for it.
    _listEquip.assign(kSlots, nullptr);
    for (const Ref<Table>& table : {_itemWrapperTable, _coreWrapperTable}) {
        for (const Ref<Object>& child : table->GetObject()->Children()) child->Destroy();
    }
    const Shared<Table_EquipSlot> layout = Common::Tables().GetTablePcEquipSlot(pc.Index);
    // A character without a layout gets -1 for each slot, so no cell is made at all. The loop
    // below also stops early when the layout lists fewer than nine kinds.
    const std::vector<int32_t> kinds = layout ? Common::GetPcEquipSlot(*layout) : std::vector<int32_t>(kSlots, -1);
    for (int slot = 0; slot < kSlots && slot < static_cast<int>(kinds.size()); ++slot) {
        const std::string_view name = CellTemplate(slot, kinds[slot]);
        if (name.empty()) continue;
        // The same parity decides the table and the button: slot 3 goes among the items and opens
        // the equipment picker, slot 4 goes among the cores and opens the core links.
        const Ref<Table>& table = slot % 2 == 0 ? _coreWrapperTable : _itemWrapperTable;
        const Ref<Object> cell = WorldUi::Open(name, table->GetObject());
        if (!cell) continue;
        const Ref<UICharacterEquip> view = cell->Get<UICharacterEquip>();
        _listEquip[slot] = view;
        const auto select = slot % 2 == 0 ? Bind(&Panel_CharacterDetails::OnBtnCoreLink)
                                          : Bind(&Panel_CharacterDetails::OnBtnEquipItem);
        view->SetLevel(pc, slot, SlotOpenLevel(slot), pc.Level, kinds[slot], select);
    }
    _itemWrapperTable->Reposition();
    _coreWrapperTable->Reposition();
    for (const Shared<PCEquipSlotInfo>& entry : pc.PCEquipSlotList) {
        // The number is compared with kSlots before it is used as an index, so an entry for slot 9
        // or above is skipped and does not read past the list.
        if (!entry || !entry->EquippedItemInfo || entry->SlotNo >= kSlots || !_listEquip[entry->SlotNo]) continue;
        const Ref<UICharacterEquip>& view = _listEquip[entry->SlotNo];
        // An item hands its own record to the cell. A core takes the second way, with an icon
        // worked out from the character and the entry.
        if (entry->EquippedItemInfo->ItemType != ToNumber(ITEM_TYPE::PCITEM)) {
            view->SetLock(false, entry->EquippedItemInfo);
            continue;
        }
        view->SetLock(false, Common::GetCoreIcon(pc, *entry));
        if (const Ref<UICharacterEquipCore> core = view->GetObject()->Get<UICharacterEquipCore>()) {
            core->SetCoreValue(Common::GetCoreValueString(pc, *entry));
        }
    }
}

// The wait message goes away even when the server refused, or it would stay over the page. The
// reply's contents are not read: the refresh takes its data from the store, which has to hold the
// change by then.
template <class Reply>
void Panel_CharacterDetails::HandlePakcetRefresh(const Reply& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshPCInfo();
}

// Nothing is redrawn for a skin reply; only the wait message is taken away.
void Panel_CharacterDetails::HandlePakcetSetSkin(const W2C_SET_SKIN&) {
    ShowWaitMessage(false, false);
}

void Panel_CharacterDetails::HandlePakcetPcLock(const W2C_PCLOCK_CHANGE_STATE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // A lock changes two marks only, so the full refresh, which would drop a pending skin and play
    // the change effect, is avoided.
    RefreshPcLock();
}

void Panel_CharacterDetails::RefreshPcLock() {
    // Without a character the page counts as unlocked, and exactly one of the two marks is
    // visible.
    const bool locked = _SelectPCInfo && _SelectPCInfo->IsLock == 1;
    _goLock->SetActive(locked);
    _goUnLock->SetActive(!locked);
}

void Panel_CharacterDetails::OnBtnViewStats() {
    const bool stats = _toggleView->IsOn();
    _goStatPage->SetActive(stats);
    _goSkillPage->SetActive(!stats);
}

void Panel_CharacterDetails::OnSkillTab(int index) {
    // A change of tab reaches the toggle that goes off as well as the one that comes on. Only the
    // latter may select its skill; a call from outside any toggle passes straight through.
    if (Toggle::Current() && !Toggle::Current()->IsOn()) return;
    OnBtnSkill(index);
}

// Turns the page from stats to one skill and fills it. The index is the position in HaveSkillList,
// and one outside it is ignored.
void Panel_CharacterDetails::OnBtnSkill(int index) {
    if (!_SelectPCInfo || index < 0 || index >= static_cast<int>(_SelectPCInfo->HaveSkillList.size())) return;
    const ClientPcInfo& pc = *_SelectPCInfo;
    DataManager& store = character::Store();
    _SelectSkillInfo = pc.HaveSkillList[index];
    const Shared<Table_Skill> skill = store.GetTableSkill(_SelectSkillInfo->SkillKeyString);
    const Shared<Table_SkillLevel> level =
        store.GetTableSkillLevel(_SelectSkillInfo->SkillKeyString, _SelectSkillInfo->SkillLevel);
    // Both rows are needed before the page is turned, so a skill without them leaves the present
    // view standing.
    if (!skill || !level) return;
    _goStatPage->SetActive(false);
    _goSkillPage->SetActive(true);
    WorldUi::SetSprite(_sprSkillAttr, Common::GetSkillAttrIconName(level->MagicSkillAttrType));
    _lblSkillName->SetText(Format(Localization::Get(kSkillLevelText), _SelectSkillInfo->SkillLevel) + " " +
                           skill->SkillName);
    // The next level's row decides whether the skill can still grow. At level 9 the key is "10":
    // if that row exists, the gauge shows the progress towards it, and if not, the maximum mark
    // appears with a full bar and no numbers.
    const std::string next = std::to_string(_SelectSkillInfo->SkillLevel + 1);
    if (store.GetTableSkillLevelExp(next)) {
        const int need =
            store.GetSkillExpRequire(std::to_string(_SelectSkillInfo->SkillLevel), _SelectSkillInfo->SkillLevel);
        _goMaxSkillLv->SetActive(false);
        _lblSkillExp->SetText(Common::ConvertCommaNumber(_SelectSkillInfo->SkillExp) + " / " +
                              Common::ConvertCommaNumber(need));
        _sliderSkillExp->SetValue(character::GaugeFill(_SelectSkillInfo->SkillExp, need), false);
    } else {
        _goMaxSkillLv->SetActive(true);
        _lblSkillExp->SetText("");
        _sliderSkillExp->SetValue(1, false);
    }
    _lblSkillDesc->SetText(Common::GetSkillDesc(*skill, *level, pc.attrValue, pc.CoreLinkBonus_KeyString, pc));
    for (const Ref<Object>& line : _goSkillEffect) line->SetActive(false);
    // Only the first buff of the level is described; a level without any leaves the effect lines
    // hidden.
    const Shared<Table_BuffEffect_Client> buff =
        level->BuffEffectIndex.empty() ? nullptr : store.GetTableBuffEffect(level->BuffEffectIndex.front());
    if (buff) {
        const Records<Table_BuffEffect_Client::BuffDesc> lines = buff->GetListBuffDesc();
        // Lines beyond those the page offers are dropped. Each effect object needs its label in
        // _lblSkillEffect, since at() throws for a missing one.
        for (size_t k = 0; k < lines.size() && k < _goSkillEffect.size(); ++k) {
            _goSkillEffect[k]->SetActive(true);
            _lblSkillEffect.at(k)->SetText(Common::COLOR_BUFFEFFECT + Common::GetBuffDesc(pc, *level, *lines[k], {}));
        }
    }
    _lblSkillCost->SetText(std::to_string(level->NeedActionPoint));
    ShowSplash(_skillSplashRange, store.GetTableGrid(level->GridIndex));
    const int distance = Common::GetSkillDistance(*level, pc, {});
    // A distance of 3 lights marks 0, 1 and 2. One greater than the number of marks lights them
    // all, and the label still gives the true number.
    for (size_t d = 0; d < _goSkillDistance.size(); ++d) _goSkillDistance[d]->SetActive(static_cast<int>(d) < distance);
    _lblSkillDistance->SetText(std::to_string(distance));
    // The visible mark itself tells that a level-up has not been looked at yet. It is removed from
    // the store and the page before the viewer opens, so choosing the skill again does not open
    // the viewer a second time.
    if (static_cast<size_t>(index) < _goSkillLevelup.size() && _goSkillLevelup[index]->IsActiveSelf()) {
        store.RemoveSkillLevelUP(*_SelectSkillInfo);
        _goSkillLevelup[index]->SetActive(false);
        OnBtnNextSkill();
    }
}

void Panel_CharacterDetails::ShowSplash(std::vector<Common::SkillSplashRange>& cells, const Shared<Table_Grid>& grid) {
    // All cells are cleared first, so that the last skill's pattern does not shine through; a
    // skill without a grid leaves them empty.
    for (Common::SkillSplashRange& cell : cells) cell.Hide();
    if (grid) Common::ShowSplash(cells, *grid);
}

// Also called by OnBtnSkill, so it works on the skill kept in _SelectSkillInfo and does nothing
// until one has been chosen.
void Panel_CharacterDetails::OnBtnNextSkill() {
    if (!_SelectSkillInfo) return;
    const Ref<Object> viewer = WorldUi::Open(Panel_SkillLevelUP::kTemplate, FirstUIRootObject());
    if (!viewer) return;
    viewer->Get<Panel_SkillLevelUP>()->SetSkillUPData(_SelectSkillInfo, _SelectSkillInfo->SkillLevel, _selectPCID,
                                                      false, std::string());
}

void Panel_CharacterDetails::OnBtnEquipItem(int slot) {
    const Ref<UICharacterEquip>& cell = _listEquip.at(slot);
    if (!cell) return;
    // A closed slot answers with the text of its cell about the level, and no picker opens.
    if (cell->IsLock()) {
        ShowMessage(cell->GetLevelText(), MessageType::OK);
        return;
    }
    const Shared<PCEquipSlotInfo> worn = FirstWornItem(*_SelectPCInfo, slot);
    const Ref<Panel_ItemEquipInventory> picker = character::OpenScript<Panel_ItemEquipInventory>(GetObject());
    if (!picker) return;
    // The picker learns which kind fits, who wears it, the slot, and the serial number of the
    // piece worn now; 0 stands for an empty slot.
    picker->SetEquipPc(static_cast<ITEM_TYPE>(cell->GetItemType()), _selectPCID, _SelectPCInfo->Index,
                       static_cast<uint8_t>(slot), worn ? worn->EquippedItemInfo->ItemSN : 0);
}

// Core slots open the core links whatever their lock: the core link screen tells the levels itself.
void Panel_CharacterDetails::OnBtnCoreLink(int) {
    if (!_SelectPCInfo) return;
    const Ref<Object> screen = WorldUi::Open(Panel_CoreLink::kTemplate, FirstUIRootObject());
    if (screen) screen->Get<Panel_CoreLink>()->SetCharacter(_SelectPCInfo);
}

// The dummy steps aside while the workbench covers the view, and comes back when it closes.
void Panel_CharacterDetails::OnBtnGoEnchant() {
    if (!_SelectPCInfo) return;
    const Ref<Panel_Workbench> workbench = character::OpenScript<Panel_Workbench>();
    if (!workbench) return;
    KeyListener::GetClass()->AddPopupObj(workbench->GetObject());
    workbench->SetTabType(Panel_Workbench::TABTYPE::TAB_ANDROIDENCHANT);
    workbench->SetTargetUnitEnchant(_SelectPCInfo);
    workbench->SetCallbackBack(Bind([this] {
        if (_targetLobby) _targetLobby->GetObject()->SetActive(true);
    }));
    if (_targetLobby) _targetLobby->GetObject()->SetActive(false);
}

// A character without a page in the collection has nothing to open. The small model and the dummy step away while
// the page covers the view, and come back with its back button.
void Panel_CharacterDetails::OnBtnCharBook() {
    if (!_SelectPCInfo) return;
    const Shared<Table_CharCollection> row = Common::Tables().GetTableCharCollection(_SelectPCInfo->Index);
    if (!row) return;
    const Ref<Panel_CharacterBookDetail> page = character::OpenScript<Panel_CharacterBookDetail>(GetObject());
    if (!page) return;
    // The character is owned, so the entry counts as collected, and the last argument marks it as
    // not opened from the book, which leaves out the arrows. The number is padded to three digits:
    // 7 becomes "No. 007".
    page->SetBookDetailInfo(row, _SelectPCInfo, Format("No. {0:000}", row->Char_Number), row->Char_Number, true, false);
    // The page runs this from its back button and from the back key alike, so the model returns
    // either way.
    page->SetCallbackBack(Bind([this] { ShowSDModel(true); }));
    ShowSDModel(false);
}

void Panel_CharacterDetails::OnBtnLeft() {
    StepSquad(-1);
}

void Panel_CharacterDetails::OnBtnRight() {
    StepSquad(1);
}

// An empty squad has nobody to step to; from a character outside it, left starts at the last slot and right at the
// first.
void Panel_CharacterDetails::StepSquad(int direction) {
    if (!_SquadInfo) return;
    std::vector<uint64_t> slots;
    // Empty slots stay in the list as 0 and are not left out, so that positions keep their meaning
    // for the step.
    for (const Shared<SquadSlotInfo>& slot : _SquadInfo->SquadSlotList) slots.push_back(slot ? slot->PCId : 0);
    const std::optional<uint64_t> next = character::StepSquadMember(slots, _selectPCID, direction);
    if (!next) return;
    // Must go before the id changes and the page refreshes: the refresh clears the pending skin,
    // and the choice belongs to the character being left.
    SendReqSetSkin();
    _selectPCID = *next;
    RefreshPCInfo();
}

void Panel_CharacterDetails::OnBtnLock() {
    SendLock(1);
}

void Panel_CharacterDetails::OnBtnUnLock() {
    SendLock(0);
}

// State 1 locks and 0 unlocks. The marks do not change here; the wait message stays up until
// HandlePakcetPcLock takes the reply.
void Panel_CharacterDetails::SendLock(uint8_t state) {
    if (!_SelectPCInfo) return;
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_PCLOCK_CHANGE_STATE(store.AccessToken, store.WID, _selectPCID, state);
}

// Routines stop first, so that none goes on working with the small model destroyed next.
void Panel_CharacterDetails::OnBack() {
    StopAllRoutines();
    DestroySDModel();
    SendReqSetSkin();
    Panel_Base::OnBack();
}

// Takes the place of the base's handling and does not call it, so it has to run the given callback
// itself, when there is one.
void Panel_CharacterDetails::OnEscBack(Callback<> closed) {
    StopAllRoutines();
    if (closed) closed();
    DestroySDModel();
    SendReqSetSkin();
}

void Panel_CharacterDetails::AnimEnd() {
    if (_panel) _panel->SetActive(true);
}

}  // namespace corvane
