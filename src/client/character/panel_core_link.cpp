/*
 * Draws a character's core slots, full-link bonuses and link bonuses, and sends requests to change
 * them. Panel_CoreLink holds the shared state: _SelectPcInfo is the character, and
 * _fullLinkBonusKey is the bonus that stats, costs and skill texts are worked out with, which may
 * be just a preview. The row widgets report a position or key back through callbacks. A request
 * sent from here puts up the wait message and changes nothing on screen; HandlePakcetCore takes
 * the reply, removes the message and rebuilds everything from _SelectPcInfo. That character must
 * be set before Start, which otherwise stops before drawing or listening.
 */
#include "client/character/panel_core_link.h"

#include <cmath>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/battle/hud/battle_icons.h"
#include "client/character/character_screens.h"
#include "client/character/panel_core_set_skin.h"
#include "client/character/panel_skill_level_up.h"
#include "client/character/ui_character_equip.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_pc_warehouse.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/growth_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UICoreLink);
REGISTER_COMPONENT(UIFullLinkBonus);
REGISTER_COMPONENT(UILinkBonus);
REGISTER_COMPONENT(Panel_CoreLink);

namespace {

constexpr int kPositions = 9;
constexpr std::string_view kDefaultSkinName = "default";

// Without arguments the localized text is returned as it is and never goes through Format, so
// braces in it would stay untouched; the overload below is for texts with places to fill.
std::string Text(int key) {
    return Localization::Get(key);
}

template <class... Args>
std::string Text(int key, Args&&... args) {
    return Format(Localization::Get(key), std::forward<Args>(args)...);
}

// The lobby's character may not be fused; the number stands for the named text, as the other refusals are numbers.
constexpr int kMasterRefusal = -1;

std::string RefusalText(int refusal) {
    return refusal == kMasterRefusal ? Localization::Get("character.core.masterRefused") : Localization::Get(refusal);
}

// True only for a slot that is occupied, and occupied by a character. Code that goes on to read
// EquippedItemInfo relies on this test having passed.
bool HoldsCore(const Shared<PCEquipSlotInfo>& slot) {
    return slot && slot->EquippedItemInfo && slot->EquippedItemInfo->ItemType == ToNumber(ITEM_TYPE::PCITEM);
}

// The lists are rebuilt on each refresh, so the old rows have to go first or they would pile up in
// the table.
void ClearTable(const Ref<Table>& table) {
    for (const Ref<Object>& child : table->GetObject()->Children()) child->Destroy();
}

// A box's yes and no trade places, so that the destructive answer is not where the finger expects it.
void TradePlaces(const Ref<Object>& box) {
    if (box) box->Get<Panel_MessageBox>()->ChangePositionOkToCancelBtn();
}

}  // namespace

void UICoreLink::Describe(Binder<UICoreLink>& b) {
    b.FIELD(_goLock).FIELD(_lblLevelLimit).FIELD(_lblCoreValue).FIELD(_lblCorePcLv).FIELD(_sprCoreIcon);
    b.FIELD(_btnPermanentCoreOn).FIELD(_btnPermanentCoreOff).FIELD(_btnSetSkinOn).FIELD(_btnSetSkinOff);
    b.METHOD(OnBtnSelect).METHOD(OnBtnPermanentCore).METHOD(OnBtnSetSkin);
}

// The on and off objects are bound one by one and paired here, so this has to run before
// SetDefaultLv touches the pairs.
void UICoreLink::OnCreate() {
    _btnPermanentCore = {_btnPermanentCoreOn, _btnPermanentCoreOff};
    _btnSetSkin = {_btnSetSkinOn, _btnSetSkinOff};
}

// Puts the cell into its empty state: no icon, value or level, and no buttons for fusing or skins.
// SetSlot then adds only what an occupied slot has, so this must run first, also because SetSlot
// reads the character stored here.
void UICoreLink::SetDefaultLv(const Shared<ClientPcInfo>& target, int position, int level, Callback<void(int)> select) {
    _SelectPCInfo = target;
    _index = position;
    _lblLevelLimit->SetText(Text(192, level));
    _lblCoreValue->SetText("");
    _lblCorePcLv->SetText("");
    _sprCoreIcon->Art = nullptr;
    _sprCoreIcon->GetObject()->SetActive(false);
    _btnPermanentCore.AllDisable();
    _btnSetSkin.ButtonDisable();
    // The lock compares the character's level with the one the position asks for: at level 29 a
    // position that needs 30 is locked, and at level 30 it is open.
    _goLock->SetActive(target->Level < level);
    callbackSelect = std::move(select);
}

void UICoreLink::SetSlot(const Shared<PCEquipSlotInfo>& slot) {
    _SlotInfo = slot;
    const ClientPcInfo& target = *_SelectPCInfo;
    WorldUi::SetSprite(_sprCoreIcon, Common::GetCoreIcon(target, *slot));
    // The icon object stays hidden when no picture could be set, so an empty frame is never shown.
    _sprCoreIcon->GetObject()->SetActive(_sprCoreIcon->Art != nullptr);
    _lblCoreValue->SetText(Text(790, Common::GetCoreValueString(target, *slot)));
    // A permanent core has no level line and can't be fused again, so the method ends here. The
    // skin button appears only when that core's value is exactly 100.
    if (slot->IsPermanentCoreSlot == 1) {
        if (Common::GetCoreValue(target, *slot) == 100) _btnSetSkin.ButtonEnable();
        _btnPermanentCore.ButtonDisable();
        return;
    }
    // The level and the fuse button need the core's own character record; if the store doesn't
    // find it, both stay as SetDefaultLv left them.
    if (const Shared<ClientPcInfo> core = Common::Store().GetMyPCClient(slot->EquippedItemInfo->ItemSN)) {
        _lblCorePcLv->SetText(Text(993, core->Level));
        _btnPermanentCore.ButtonEnable();
    }
}

void UICoreLink::OnBtnSelect() {
    if (callbackSelect) callbackSelect(_index);
}

void UICoreLink::OnBtnPermanentCore() {
    if (callbackPermanentCore) callbackPermanentCore(_index);
}

void UICoreLink::OnBtnSetSkin() {
    if (callbackSetSkin) callbackSetSkin(_index);
}

// The lock object is itself the state: SetDefaultLv switches it and OnBtnCoreLink asks here, so
// hiding it for looks alone would also open the slot.
bool UICoreLink::IsLock() const {
    return _goLock->IsActiveSelf();
}

std::string UICoreLink::GetLevelText() const {
    return _lblLevelLimit->Text();
}

void UIFullLinkBonus::Describe(Binder<UIFullLinkBonus>& b) {
    b.FIELD(_goFullLinkOn).FIELD(_goFullLinkOff).FIELD(_goActiveOn).FIELD(_goActiveOff).FIELD(_goSelect);
    b.FIELD(_lblBonusDescEnable).FIELD(_lblBonusDescDisable).METHOD(OnBtnSelect).METHOD(OnBtnChoice);
}

void UIFullLinkBonus::OnCreate() {
    _goFullLink = {_goFullLinkOn, _goFullLinkOff};
    _goActive = {_goActiveOn, _goActiveOff};
}

void UIFullLinkBonus::SetDefault(const std::string& key, bool fullyLinked, Callback<void(const std::string&)> select) {
    _fullLinkKey = key;
    _callbackSelect = std::move(select);
    SetSelect(false);
    // Both labels get the same text, since ButtonChoice decides afterwards whether the fully
    // linked or the other look is shown.
    const std::string text = Common::GetFullLinkBonusMsg(key);
    _lblBonusDescEnable->SetText(text);
    _lblBonusDescDisable->SetText(text);
    _goFullLink.ButtonChoice(fullyLinked);
}

void UIFullLinkBonus::OnBtnSelect() {
    if (_callbackSelect) _callbackSelect(_fullLinkKey);
}

void UIFullLinkBonus::OnBtnChoice() {
    if (_callbackChoice) _callbackChoice(_fullLinkKey);
}

// Marks the line being previewed. SetActive below is separate and marks the bonus the character
// really has, so two different lines can carry the two marks.
void UIFullLinkBonus::SetSelect(bool selected) {
    _goSelect->SetActive(selected);
}

void UIFullLinkBonus::SetActive(bool active) {
    _goActive.ButtonChoice(active);
}

void UILinkBonus::Describe(Binder<UILinkBonus>& b) {
    b.FIELD(_lblBonusDesc);
}

void UILinkBonus::SetDefault(const Shared<ClientPcInfo>& target, const std::string& key) {
    _linkKey = key;
    _PcInfo = target;
    // The line joins the bonus message with the attribute text that the character supplies for the
    // same key.
    _lblBonusDesc->SetText(Common::GetLinkBonusMsg(*target, key) + target->GetAttrLinkMsg(key));
}

void Panel_CoreLink::Describe(Binder<Panel_CoreLink>& b) {
    b.FIELD(_lblName).FIELD(_lblLevel).FIELD(_lblType).FIELD(_sprGrade).FIELD(_lblHp).FIELD(_lblAtk).FIELD(_lblDef);
    b.FIELD(_lblCriRate).FIELD(_lblHitRate).FIELD(_lblAvoidRate).FIELD(_lblAp).FIELD(_lblCostMetal).FIELD(_lblCostNut);
    b.FIELD(_lblCostPower).FIELD(_lblCombatPower).FIELD(_sprSkillAttr).FIELD(_lblSkillName).FIELD(_lblSkillDesc);
    b.FIELD(_lblSkillCost).FIELD(_lblSkillDistance).FIELD(_texSkillIcon).FIELD(_goSkill).FIELD(_goSkillSplashRange);
    b.FIELD(_goSkillDistance).FIELD(_coreTable).FIELD(_tableFullLink).FIELD(_tableLink).FIELD(_lblTotalCoreValue);
    b.FIELD(_sliderTotlaCoreValue).FIELD(_toggleStat).FIELD(_goStatPage).FIELD(_goSkillPage);
    b.METHOD(OnBtnSkill).METHOD(OnSkillTab).METHOD(OnBtnStatPage).METHOD(OnBtnSkillDetailInfo).METHOD(OnBack);
}

void Panel_CoreLink::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // The splash cells are loaded before the character is tested, once per panel, and OnBtnSkill
    // reuses them for each skill.
    for (const Ref<Object>& cell : _goSkillSplashRange) _skillSpashRange.emplace_back().LoadUI(cell);
    if (!_SelectPcInfo) return;
    // The preview starts from the bonus the character has, so the first drawing shows its real
    // values.
    _fullLinkBonusKey = _SelectPcInfo->CoreLinkBonus_KeyString;
    RefreshPcInfo();
    EventManager::StartListening(this, &Panel_CoreLink::HandlePakcetCore<W2C_SET_CORESLOT>);
    EventManager::StartListening(this, &Panel_CoreLink::HandlePakcetCore<W2C_UNSET_CORESLOT>);
    EventManager::StartListening(this, &Panel_CoreLink::HandlePakcetCore<W2C_SET_COREBONUS>);
    EventManager::StartListening(this, &Panel_CoreLink::HandlePakcetCore<W2C_SET_CORESKIN>);
}

void Panel_CoreLink::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

// One handler serves the four replies because each needs the same full redraw. It copies nothing
// from the reply, so the character record must already be up to date when this runs.
template <class Reply>
void Panel_CoreLink::HandlePakcetCore(const Reply& reply) {
    // The wait message goes first, before the error test, or a refused request would leave it on
    // the screen.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    // Any preview is dropped here: the key returns to the bonus the character now holds, before
    // the redraw that depends on it.
    _fullLinkBonusKey = _SelectPcInfo->CoreLinkBonus_KeyString;
    RefreshPcInfo();
}

void Panel_CoreLink::RefreshPcInfo() {
    // The skill page is filled only by OnBtnSkill, with the bonus of that moment. Going back to
    // the stats page keeps old skill texts from staying in view after a change.
    _toggleStat->Set(true);
    OnBtnStatPage();
    SetCharInfo();
    SetSkiillInfo();
    SetCoreInfo();
    SetFullLinkBonusInfo();
    SetLinkBonusInfo();
}

void Panel_CoreLink::OnBtnStatPage() {
    const bool stats = _toggleStat->IsOn();
    _goStatPage->SetActive(stats);
    _goSkillPage->SetActive(!stats);
}

void Panel_CoreLink::SetCharInfo() {
    const ClientPcInfo& pc = *_SelectPcInfo;
    const Shared<Table_PC>& row = pc.PCTable();
    _lblName->SetText(row ? row->Name : std::string());
    _lblLevel->SetText(std::to_string(pc.Level));
    _lblType->SetText(row ? Common::GetClassRoleType(row->ActorClassType, row->RoleType) : std::string());
    ShowCharacterGrade(*_sprGrade, row ? row->RoleType : 0, pc.Grade);
    const std::string& key = _fullLinkBonusKey;
    const std::pair<Ref<Label>, ACTOR_ATTR_TYPE> attributes[] = {
        {_lblHp, ACTOR_ATTR_TYPE::HP},           {_lblAtk, ACTOR_ATTR_TYPE::ATK},
        {_lblDef, ACTOR_ATTR_TYPE::DEF},         {_lblAp, ACTOR_ATTR_TYPE::TURNSPEED},
        {_lblCriRate, ACTOR_ATTR_TYPE::CRI},     {_lblHitRate, ACTOR_ATTR_TYPE::APPLY},
        {_lblAvoidRate, ACTOR_ATTR_TYPE::EVADE},
    };
    // The attribute texts are made for the selected bonus key, not necessarily the one the
    // character has, so a preview shows here too.
    for (const auto& [label, type] : attributes) label->SetText(pc.GetAttrFullLinkPreView(type, key));
    int32_t metal = 0, nutrient = 0, power = 0, previewMetal = 0, previewNutrient = 0, previewPower = 0;
    Common::GetRequireResourceDefault(pc, metal, nutrient, power);
    Common::GetRequireResourceByBonusKey(pc, previewMetal, previewNutrient, previewPower, key);
    // The three costs share the colour decided on metal.
    const std::string colour = std::abs(previewMetal) < std::abs(metal) ? Text(994) : Common::COLOR_WHITE;
    const auto cost = [&](int32_t amount) {
        return colour + Common::ConvertCommaNumber(std::abs(amount)) + Common::COLOR_END;
    };
    _lblCostMetal->SetText(cost(previewMetal));
    _lblCostNut->SetText(cost(previewNutrient));
    _lblCostPower->SetText(cost(previewPower));
    _lblCombatPower->SetText(std::to_string(static_cast<int64_t>(pc.GetPower())));
}

void Panel_CoreLink::SetSkiillInfo() {
    for (const Ref<Object>& button : _goSkill) button->SetActive(false);
    for (const Ref<Picture>& icon : _texSkillIcon) icon->GetObject()->SetActive(false);
    const ClientPcInfo& pc = *_SelectPcInfo;
    // The index runs over the whole skill list and skipped skills leave gaps, so a button's index
    // can be used on HaveSkillList in OnBtnSkill. Everything is hidden first, because a skill that
    // is skipped never hides its own icon.
    for (size_t i = 0; i < pc.HaveSkillList.size(); ++i) {
        const Shared<SkillInfo>& skill = pc.HaveSkillList[i];
        if (!skill || skill->SkillKeyString.empty() || skill->SkillKeyString == "0") continue;
        const Shared<Table_Skill> row = Common::Tables().GetTableSkill(skill->SkillKeyString);
        if (!row || row->SkillSlotType > Const::SKILLSLOTMAX || i >= _texSkillIcon.size()) continue;
        BattleIcons::SetSkill(*_texSkillIcon[i], row->SkillIconIDCircle);
        _texSkillIcon[i]->GetObject()->SetActive(true);
        if (i < _goSkill.size()) _goSkill[i]->SetActive(true);
    }
}

void Panel_CoreLink::OnSkillTab(int index) {
    // A tab that has just been switched off is ignored, so that changing tabs opens only the newly
    // chosen skill.
    if (Toggle::Current() && !Toggle::Current()->IsOn()) return;
    OnBtnSkill(index);
}

void Panel_CoreLink::OnBtnSkill(int index) {
    const ClientPcInfo& pc = *_SelectPcInfo;
    if (index < 0 || index >= static_cast<int>(pc.HaveSkillList.size())) return;
    // The choice is remembered for OnBtnSkillDetailInfo, which opens the viewer on it and does
    // nothing until a skill has been chosen.
    _SelectSkillInfo = pc.HaveSkillList[index];
    const GameTables& tables = Common::Tables();
    const Shared<Table_Skill> skill = tables.GetTableSkill(_SelectSkillInfo->SkillKeyString);
    const Shared<Table_SkillLevel> level =
        tables.GetTableSkillLevel(_SelectSkillInfo->SkillKeyString, _SelectSkillInfo->SkillLevel);
    // Without both table rows the page on view stays as it is, since the switch to the skill page
    // comes only after this test.
    if (!skill || !level) return;
    _goStatPage->SetActive(false);
    _goSkillPage->SetActive(true);
    WorldUi::SetSprite(_sprSkillAttr, Common::GetSkillAttrIconName(level->MagicSkillAttrType));
    // The distance takes the character and the previewed bonus into account, so it can differ from
    // one bonus line to another.
    const int distance = Common::GetSkillDistance(*level, pc, _fullLinkBonusKey);
    _lblSkillName->SetText(Text(952, _SelectSkillInfo->SkillLevel) + " " + skill->SkillName);
    _lblSkillDesc->SetText(Common::GetSkillDesc(*skill, *level, pc.attrValue, _fullLinkBonusKey, pc));
    _lblSkillCost->SetText(std::to_string(level->NeedActionPoint));
    _lblSkillDistance->SetText(std::to_string(distance));
    // The cells still show the previous skill's range; they are hidden first so that a skill
    // without a grid row leaves none lit.
    for (Common::SkillSplashRange& cell : _skillSpashRange) cell.Hide();
    if (const Shared<Table_Grid> grid = tables.GetTableGrid(level->GridIndex)) {
        Common::ShowSplash(_skillSpashRange, *grid);
    }
    // A distance of 2 lights markers 0 and 1; a distance beyond the number of markers lights them
    // all.
    for (size_t d = 0; d < _goSkillDistance.size(); ++d) _goSkillDistance[d]->SetActive(static_cast<int>(d) < distance);
}

void Panel_CoreLink::OnBtnSkillDetailInfo() {
    if (!_SelectSkillInfo) return;
    const Ref<Object> viewer = WorldUi::Open(Panel_SkillLevelUP::kTemplate, FirstUIRootObject());
    if (!viewer) return;
    viewer->Get<Panel_SkillLevelUP>()->SetSkillUPData(_SelectSkillInfo, _SelectSkillInfo->SkillLevel,
                                                      _SelectPcInfo->PCId, false, _fullLinkBonusKey);
}

void Panel_CoreLink::SetCoreInfo() {
    // The list always has nine entries, with null where no cell exists. OnBtnCoreLink and the loop
    // below can therefore look up a position directly and test for null.
    _listCore.assign(kPositions, nullptr);
    ClearTable(_coreTable);
    const Shared<Table_EquipSlot> layout = Common::Tables().GetTablePcEquipSlot(_SelectPcInfo->Index);
    const std::vector<int32_t> kinds = layout ? Common::GetPcEquipSlot(*layout) : std::vector<int32_t>();
    for (int position = 0; position < kPositions && position < static_cast<int>(kinds.size()); ++position) {
        // Only even positions whose layout kind is a character get a cell, so the list index is
        // the slot position and not the order on screen.
        if (position % 2 != 0 || kinds[position] != ToNumber(ITEM_TYPE::PCITEM)) continue;
        const Ref<Object> cell = WorldUi::Open("UICoreLink", _coreTable->GetObject());
        if (!cell) continue;
        const Ref<UICoreLink> view = cell->Get<UICoreLink>();
        _listCore[position] = view;
        // The required level rises with the position: 0 asks for 10, 2 for 30, 4 for 50, 6 for 70
        // and 8 for 90.
        view->SetDefaultLv(_SelectPcInfo, position, 10 + 10 * position, Bind(&Panel_CoreLink::OnBtnCoreLink));
        view->SetPermanetCoreCallBack(Bind(&Panel_CoreLink::OnBtnPermanentCore));
        view->SetSetSkinCallBack(Bind(&Panel_CoreLink::OnBtnSetSkin));
    }
    // The table is laid out only after its cells have been added.
    _coreTable->Reposition();
    for (const Shared<PCEquipSlotInfo>& entry : _SelectPcInfo->PCEquipSlotList) {
        // Entries that hold something else, lie outside the nine positions or have no cell are
        // passed over, so SetSlot always receives a core.
        if (!HoldsCore(entry) || entry->SlotNo >= kPositions || !_listCore[entry->SlotNo]) continue;
        _listCore[entry->SlotNo]->SetSlot(entry);
    }
}

void Panel_CoreLink::SetFullLinkBonusInfo() {
    const float total = Common::GetTotalCoreValue(*_SelectPcInfo);
    _lblTotalCoreValue->SetText(Text(973, total));
    _sliderTotlaCoreValue->SetValue(total / static_cast<float>(Const::MAX_TOTAL_CORE_VALUE), false);
    _uiFullLinkList.clear();
    ClearTable(_tableFullLink);
    const bool full = total == static_cast<float>(Const::MAX_TOTAL_CORE_VALUE);
    // The lines are listed whether or not the character is fully linked; the total only decides
    // the look that SetDefault gives them.
    for (const std::string& key : Common::Store().GetFullLinkBonusKey(_SelectPcInfo->Index)) {
        const Ref<Object> line = WorldUi::Open("UIFullLinkBonus", _tableFullLink->GetObject());
        if (!line) continue;
        const Ref<UIFullLinkBonus> view = line->Get<UIFullLinkBonus>();
        view->SetDefault(key, full, Bind(&Panel_CoreLink::SetSelectFullLink));
        view->SetChiceCallBack(Bind(&Panel_CoreLink::SetChoiceFullLink));
        view->SetActive(_SelectPcInfo->CoreLinkBonus_KeyString == key);
        _uiFullLinkList.push_back(view);
    }
    _tableFullLink->Reposition();
}

void Panel_CoreLink::SetLinkBonusInfo() {
    _uiLinkList.clear();
    ClearTable(_tableLink);
    // Without a link row the table is simply left empty, as the old lines are already gone.
    const Shared<Table_CoreLink> link = Common::Tables().GetTableCoreLink(_SelectPcInfo->Index);
    if (link) {
        for (const std::string& key : link->Link_Bonus) {
            const Ref<Object> line = WorldUi::Open("UILinkBonus", _tableLink->GetObject());
            if (!line) continue;
            const Ref<UILinkBonus> view = line->Get<UILinkBonus>();
            view->SetDefault(_SelectPcInfo, key);
            _uiLinkList.push_back(view);
        }
    }
    _tableLink->Reposition();
}

// A preview changes the attributes, the cost and the skill texts, and sends nothing.
void Panel_CoreLink::SetSelectFullLink(const std::string& key) {
    for (const Ref<UIFullLinkBonus>& line : _uiFullLinkList) {
        line->SetSelect(line->FullLinkKey() == key);
        // The key changes only when it belongs to a listed line; an unknown key clears the marks
        // but leaves the previous preview in force.
        if (line->FullLinkKey() == key) _fullLinkBonusKey = key;
    }
    // The stats page is brought forward because it shows the effect of the preview, and a skill
    // page that was open would still have texts for the former bonus.
    _toggleStat->Set(true);
    OnBtnStatPage();
    SetCharInfo();
    SetSkiillInfo();
}

// The first choice is free; a change costs a release ticket. Only the server tests the full link.
void Panel_CoreLink::SetChoiceFullLink(const std::string& key) {
    const uint64_t target = _SelectPcInfo->PCId;
    // The character's id and the key are captured by value: the box is answered later, and by then
    // a redraw may have destroyed the line that owns the key.
    const auto send = [this, target, key] {
        ShowWaitMessage(true, false);
        const DataManager& store = Common::Store();
        C2WPacket::Send_C2W_SET_COREBONUS(store.AccessToken, store.WID, target, key);
    };
    const std::string message = Common::GetFullLinkBonusMsg(key);
    if (_SelectPcInfo->CoreLinkBonus_KeyString.empty()) {
        ShowMessageBoxSubMsg(message, Text(971), Text(42), Text(972), MessageType::YESNO, Bind(send), nullptr);
        return;
    }
    const int tickets = Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::UNLOCK_CORE);
    // Without a ticket the request stops here, and IsCheckUseItem takes over for the missing item.
    if (tickets <= 0) {
        Common::IsCheckUseItem(this, ITEM_SUB_TYPE::UNLOCK_CORE);
        return;
    }
    const Shared<Table_ItemConsumable> ticket = Common::Tables().GetTableItemConsumable(ITEM_SUB_TYPE::UNLOCK_CORE);
    ShowMessageItemBox(message, Text(988), ticket.get(), 1, Text(989, tickets), Bind(send), nullptr);
}

// Returns the first occupied entry for the position. Null means no core there, which OnBtnCoreLink
// takes as an empty slot to fill and the fuse and skin actions take as a reason to stop.
Shared<PCEquipSlotInfo> Panel_CoreLink::CoreAt(int position) const {
    for (const Shared<PCEquipSlotInfo>& entry : _SelectPcInfo->PCEquipSlotList) {
        if (HoldsCore(entry) && entry->SlotNo == position) return entry;
    }
    return nullptr;
}

void Panel_CoreLink::OnBtnCoreLink(int position) {
    const Ref<UICoreLink>& cell = _listCore.at(position);
    if (!cell) return;
    // The lock is tested before the slot's content, so a locked position only shows its level text
    // and never opens the picker or asks for a ticket.
    if (cell->IsLock()) {
        ShowMessage(cell->GetLevelText(), MessageType::OK);
        return;
    }
    const Shared<PCEquipSlotInfo> entry = CoreAt(position);
    if (!entry) {
        // The picker lists the free characters, asks, and sends the link itself; this screen redraws on its reply.
        const Ref<Panel_PcWarehouse> picker = character::OpenScript<Panel_PcWarehouse>(GetObject());
        if (picker) picker->SetEquipPc(_SelectPcInfo->PCId, static_cast<uint8_t>(position), 0);
        return;
    }
    const int tickets = Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::UNLOCK_CORE);
    if (tickets <= 0) {
        Common::IsCheckUseItem(this, ITEM_SUB_TYPE::UNLOCK_CORE);
        return;
    }
    // An ordinary core needs one confirmation, a permanent one two: the first box leads to
    // AskUnset only on yes. The entry is captured as a shared pointer, so it outlives a change of
    // the character's slot list while the boxes are open.
    if (entry->IsPermanentCoreSlot != 1) return AskUnset(entry, position, tickets);
    const Ref<Object> box =
        ShowMessageBox(Text(991), Text(293), std::string(), MessageType::YESNO,
                       Bind([this, entry, position, tickets] { AskUnset(entry, position, tickets); }), nullptr);
    TradePlaces(box);
}

void Panel_CoreLink::AskUnset(const Shared<PCEquipSlotInfo>& entry, int position, int tickets) {
    const Shared<Table_ItemConsumable> ticket = Common::Tables().GetTableItemConsumable(ITEM_SUB_TYPE::UNLOCK_CORE);
    ShowMessageItemBox(Text(197), Text(196), ticket.get(), 1, Text(213, tickets),
                       Bind([this, entry, position] { SendUnset(entry, position); }), nullptr);
}

void Panel_CoreLink::SendUnset(const Shared<PCEquipSlotInfo>& entry, int position) {
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    // The position is one of the nine, so it fits the packet's single byte. The core is named by
    // the serial number of the entry that was confirmed, not by a fresh look at the slot.
    C2WPacket::Send_C2W_UNSET_CORESLOT(store.AccessToken, store.WID, _SelectPcInfo->PCId,
                                       static_cast<uint8_t>(position), entry->EquippedItemInfo->ItemSN);
}

// The first reason that applies wins, so a locked lobby character gives the lock text, 995. A lock
// doesn't stop a core unit, but it does stop a character without a table row. The last test turns
// away a core that still wears equipment.
int Panel_CoreLink::PermanentRefusal(const ClientPcInfo& core) const {
    const Shared<Table_PC>& row = core.PCTable();
    if (core.IsLock == 1 && (!row || row->Is_CoreUnit == 0)) return 995;
    const Shared<ClientPcInfo> master = Common::Store().GetMater();
    if (master && master->PCId == core.PCId) return kMasterRefusal;
    if (!Common::IsEquipItemEmpty(core)) return 986;
    return 0;
}

void Panel_CoreLink::OnBtnPermanentCore(int position) {
    const Shared<PCEquipSlotInfo> entry = CoreAt(position);
    if (!entry) return;
    const Shared<ClientPcInfo> core = Common::Store().GetMyPCClient(entry->EquippedItemInfo->ItemSN);
    if (!core) return;
    // The reason is worked out before the box opens and travels with the yes action, so the
    // button's look and the answer to it always agree.
    const int refusal = PermanentRefusal(*core);
    const uint64_t target = _SelectPcInfo->PCId;
    const uint64_t corePc = entry->EquippedItemInfo->ItemSN;
    const auto yes = [this, refusal, target, corePc, position] {
        // Yes can still be pressed on a refused core; it then explains the reason, and no packet
        // is sent.
        if (refusal != 0) {
            ShowMessage(RefusalText(refusal), Text(983), std::string(), std::string(), std::string(), MessageType::OK,
                        nullptr, nullptr, nullptr);
            return;
        }
        ShowWaitMessage(true, false);
        const DataManager& store = Common::Store();
        C2WPacket::Send_C2W_SET_CORESLOT(store.AccessToken, store.WID, target, static_cast<uint8_t>(position), corePc,
                                         uint8_t{1});
    };
    const Ref<Object> box =
        ShowMessageBoxSubMsg(Text(970), Text(969), Text(962), Text(961), MessageType::YESNO, Bind(yes), nullptr);
    TradePlaces(box);
    // The box may not have opened, so it is tested before its yes button is given the disabled
    // look.
    if (box && refusal != 0) box->Get<Panel_MessageBox>()->SetDisableImgOkBtn();
}

void Panel_CoreLink::OnBtnSetSkin(int position) {
    const Shared<PCEquipSlotInfo> entry = CoreAt(position);
    if (!entry) return;
    const Ref<Object> picker = WorldUi::Open(Panel_CoreSetSkin::kTemplate, FirstUIRootObject());
    if (!picker) return;
    picker->Get<Panel_CoreSetSkin>()->SetCoreSkinList(
        _SelectPcInfo, entry,
        Bind([this, position](const Shared<Table_CharSkin>& skin) { OnCoreSkinChosen(position, skin); }));
}

void Panel_CoreLink::OnCoreSkinChosen(int position, const Shared<Table_CharSkin>& skin) {
    const Shared<PCEquipSlotInfo> entry = CoreAt(position);
    // Nothing is sent when no skin was chosen or the core has left the slot in the meantime.
    if (!skin || !entry) return;
    // The default skin is sent as an empty key instead of its own. The comparison below uses this
    // converted key, so choosing the default for a slot whose key is already empty sends nothing.
    const std::string key = skin->SkinName == kDefaultSkinName ? std::string() : skin->Key;
    if (key == entry->SkinKeyString) return;
    // The wait message comes after the early returns, because only a reply removes it and they
    // send no request.
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_SET_CORESKIN(store.AccessToken, store.WID, _SelectPcInfo->PCId, static_cast<uint8_t>(position),
                                     key);
}

}  // namespace corvane
