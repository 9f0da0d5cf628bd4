// The unit creator's robot tab: blueprints filtered by grade, class and role, the chosen one's costs and needed
// items, and the robot making request.
#include <algorithm>

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/character/ui_character_book.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/lab/panel_research_lab.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_message_box.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/panel_character_creator.h"
#include "client/workbench/ui_character_creator_blueprint.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UICharacterCreatorBluePrint);
REGISTER_COMPONENT(UIRobotMakingNeedItem);

namespace {

constexpr int kNeedResearchText = 525, kNeedResearchTitle = 524, kNeedResearchYes = 512;
// Stands for "no filter" on both the class and the role, so the two drop-downs can share
// KindOfFilter.
constexpr int kAll = static_cast<int>(ROLE_TYPE::__MAX__);

// The grade filter lists all, then SS down to B.
int GradeOfFilter(int index) {
    // Index 1 gives 5 and index 4 gives 2. Index 0, and any index outside the list, gives 0, which
    // ChangeFilterBluePrint reads as every grade.
    constexpr std::array<int, 5> kGrades{0, 5, 4, 3, 2};
    return index >= 0 && index < static_cast<int>(kGrades.size()) ? kGrades[static_cast<size_t>(index)] : 0;
}

// The first entry of the class and role drop-downs means all, so the kinds start one place later:
// index 1 gives kind 0, index 3 gives kind 2, while 0, 4 or a negative index gives kAll.
int KindOfFilter(int index) {
    const int kind = index - 1;
    return kind >= 0 && kind <= 2 ? kind : kAll;
}

}  // namespace

// Opening the tab is handled like a filter change: the list is made from whatever the three
// drop-downs show at that moment.
void Panel_Character_Creator::ChangeTabMechanicMaking() {
    OnBtnPopupList();
}

void Panel_Character_Creator::OnBtnPopupList() {
    const int grade = GradeOfFilter(_popupGrade->Index());
    const int actorClass = KindOfFilter(_popupType->Index());
    const int role = KindOfFilter(_popupRole->Index());
    // The preset blueprint lasts only while all three filters are open. The first narrowing clears
    // the member itself, so going back to "all" later does not select it again.
    if (grade != 0 || actorClass != kAll || role != kAll) _defaultRobotMaking = nullptr;
    ChangeFilterBluePrint(grade, actorClass, role);
}

// The list is made again from the table; whatever was chosen before is chosen no more.
void Panel_Character_Creator::ChangeFilterBluePrint(int grade, int actorClass, int role) {
    // The old choice, its costs and its needed items go before the list is refilled. A preset
    // blueprint can then make its own choice through UpdateData without being wiped afterwards,
    // and with nothing chosen the create button stays off.
    _selelctBulePrintCell = nullptr;
    _selectedBlueprint = nullptr;
    _btnRobotCreate->SetInteractable(false);
    for (const Ref<Object>& need : _tbRobotMakingNeed->GetObject()->Children()) need->Destroy();
    for (const Ref<Label>& cost : {_lblRobotMetal, _lblRobotNutrient, _lblRobotPower}) cost->SetText("0");
    // This method runs on each filter change, but the grid is to be set up just once.
    if (!_reGrid->IsInit()) _reGrid->InitData();
    _reGrid->ClearItem(false);
    const DataManager& store = Common::Store();
    for (const Shared<Table_RobotMaking>& row : store.GetTableRobotMaking()) {
        const Shared<Table_PC> pc = store.GetTablePC(row->PCKeyString);
        // Grade, class and role are read from the character row, so a blueprint without one cannot
        // be filtered and is left out.
        if (!pc) continue;
        if (grade != 0 && pc->StartGrade != grade) continue;
        if (actorClass != kAll && pc->ActorClassType != actorClass) continue;
        if (role != kAll && pc->RoleType != role) continue;
        auto cell = std::make_shared<itemCellCharacterCreatorBluePrint>();
        cell->TableRobotMaking = row;
        cell->callbackSelect = Bind([this](const Ref<UICharacterCreatorBluePrint>& view) { OnBluePrintSelect(view); });
        cell->callbackNeedReserarch =
            Bind([this](const Ref<UICharacterCreatorBluePrint>& view) { OnBluePrintNeedResearch(view); });
        // The two flags do different work: isSelect draws the mark, while firstSelect makes the
        // cell's first UpdateData report itself as chosen, which fills the costs. With no preset
        // blueprint both are false for each row.
        cell->isSelect = cell->firstSelect = row == _defaultRobotMaking;
        _reGrid->AddItem(cell, false);
    }
    _goNotHave->SetActive(_reGrid->MaxCellData() == 0);
    _reGrid->UpdateAllCellData();
    // BluePrint_Idx counts from 1 and the grid from 0, so blueprint 7 scrolls to position 6. This
    // relies on the unfiltered list in table order, which holds because a narrowing filter has
    // already cleared the preset.
    if (_defaultRobotMaking) _reGrid->SetPostion(std::max(_defaultRobotMaking->BluePrint_Idx - 1, 0));
}

// Reached from a tap on a cell and, for a preset blueprint, from the cell's first UpdateData. The
// button is switched on first and the needed items may then switch it off, so that order has to
// stay.
void Panel_Character_Creator::OnBluePrintSelect(const Ref<UICharacterCreatorBluePrint>& view) {
    const Shared<Table_RobotMaking> row = view->Row();
    if (!row) return;
    _btnRobotCreate->SetInteractable(true);
    Common::SetResource(*_lblRobotMetal, row->MetalCost, CURRENCY_TYPE::METAL);
    Common::SetResource(*_lblRobotNutrient, row->NutrientCost, CURRENCY_TYPE::NUTRIENT);
    Common::SetResource(*_lblRobotPower, row->PowerCost, CURRENCY_TYPE::POWER);
    for (const Ref<Object>& need : _tbRobotMakingNeed->GetObject()->Children()) need->Destroy();
    // Keys and counts are parallel lists; the loop ends with the shorter one, so a key without a
    // count shows no row.
    for (size_t i = 0; i < row->NeedItemKeyString.size() && i < row->NeedItemCount.size(); ++i) {
        const Ref<Object> made = AddShellTemplate(UIRobotMakingNeedItem::kTemplate, _tbRobotMakingNeed->GetObject());
        if (!made) continue;
        // One short item is enough to block the making. Nothing in the loop switches the button on
        // again, so a later item that suffices does not hide an earlier one that does not.
        if (!made->Get<UIRobotMakingNeedItem>()->SetRobotMakingNeedItem(row->NeedItemKeyString[i],
                                                                        row->NeedItemCount[i]))
            _btnRobotCreate->SetInteractable(false);
    }
    // The mark is set on the records and not on the views, because a view is reused for other rows
    // while scrolling. Comparing each record with the chosen row also clears the mark of the
    // previous choice.
    for (const ReuseCellRecord& record : _reGrid->GetCellData()) {
        auto cell = std::dynamic_pointer_cast<itemCellCharacterCreatorBluePrint>(record);
        if (cell) cell->isSelect = cell->TableRobotMaking == row;
        if (cell && cell->isSelect) _selelctBulePrintCell = cell;
    }
    _selectedBlueprint = row;
    _reGrid->UpdateAllCellData();
    _tbRobotMakingNeed->Reposition();
}

void Panel_Character_Creator::OnBluePrintNeedResearch(const Ref<UICharacterCreatorBluePrint>& view) {
    ShowMessageBoxSubMsgList(Localization::Get(kNeedResearchText), Localization::Get(kNeedResearchTitle),
                             Localization::Get(kNeedResearchYes), view->ListReqResearch, MessageType::YESNO,
                             Unowned([row = view->Row()] {
                                 // The blueprint is taken when the question is asked. The view
                                 // itself is not kept, since it may show another row by the time
                                 // the player answers.
                                 const Ref<Object> lab = AddShellTemplate("Panel_ResearchLab");
                                 if (!lab) return;
                                 KeyListener::Instance()->AddPopupObj(lab);
                                 if (const Ref<Panel_ResearchLab> panel = lab->Get<Panel_ResearchLab>())
                                     panel->SetResearchRobot(row);
                             }),
                             nullptr);
}

void Panel_Character_Creator::OnBtnRobotPos(int position) {
    // Positions run from 0 to 4, matching the five entries of _mechanicResource; a position of 7
    // is treated as 4.
    _robotPosType = std::clamp(position, 0, 4);
    const auto p = static_cast<size_t>(_robotPosType);
    if (p < _lblMechanicResource.size()) _lblMechanicResource[p]->SetText(std::to_string(_mechanicResource[p]));
    _lblSelectResource->SetText(std::to_string(_mechanicResource[p]));
}

// Only the robot core is the client's to check: the blueprint's costs and the room in the storage are the server's.
void Panel_Character_Creator::OnBtnRobotMaking() {
    // ChangeFilterBluePrint clears the choice, so after a filter change there is nothing to send
    // until a blueprint is picked again.
    if (!_selectedBlueprint) return;
    // The open tab decides which kind of item is checked. A true answer from the check ends the
    // method before the wait message is up.
    const bool robot = _tabType == TABTYPE::TAB_MECHANICMAKING;
    if (Common::IsCheckUseItem(this, robot ? ITEM_SUB_TYPE::PC_MAKING_ROBOT : ITEM_SUB_TYPE::PC_MAKING_ANDROID)) return;
    const DataManager& store = Common::Store();
    ShowWaitMessage(true, false);
    // Just the blueprint's key and the maker slot are sent, no costs. The wait message raised
    // before it is taken down by HandlePakcetPCMakingRobotCreate.
    C2WPacket::Send_C2W_PCMAKING_ROBOT_CREATE(store.AccessToken, store.WID, _selectedBlueprint->Key, _makerSlot);
}

// The wait message goes first, so a refusal does not leave it standing. On an error code the popup
// stays open with its choice intact; only code 0 closes it.
void Panel_Character_Creator::HandlePakcetPCMakingRobotCreate(W2C_PCMAKING_ROBOT_CREATE& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBack();
}

void UICharacterCreatorBluePrint::Describe(Binder<UICharacterCreatorBluePrint>& b) {
    b.FIELD(_sprPcIcon).FIELD(_sprGrade).FIELD(_lblGrade).FIELD(_lblName).FIELD(_lblMakeTime).FIELD(_goSelect);
    b.FIELD(_goNeedReserach).METHOD(OnBtnSelect).METHOD(OnBtnNeedResearch).METHOD(OnBtnInfo);
}

void UICharacterCreatorBluePrint::UpdateData(const ReuseCellRecord& record) {
    _cell = std::dynamic_pointer_cast<itemCellCharacterCreatorBluePrint>(record);
    if (!_cell) return;
    _tRobotMaking = _cell->TableRobotMaking;
    const DataManager& store = Common::Store();
    const Shared<Table_PC> pc = store.GetTablePC(_tRobotMaking->PCKeyString);
    if (pc) {
        if (Shared<Sprite> icon = FindInvenIcon(pc->PCInvenIconID)) _sprPcIcon->Art = std::move(icon);
        ShowGradeEmblem(*_sprGrade, pc->RoleType, pc->StartGrade);
        _lblName->SetText(pc->Name);
        _lblGrade->SetText(Common::GetClassRoleType(pc->ActorClassType, pc->RoleType));
    }
    _lblMakeTime->SetText(Common::ConvertSecToTimeString(_tRobotMaking->PCMakingTime));
    // The view may have shown another blueprint before, whose missing research would otherwise
    // stay in the list and in the message box made from it.
    ListReqResearch.clear();
    for (const std::string& key : _tRobotMaking->ReqResearch) {
        // Only unfinished research is listed: with three required and one complete, two red names
        // remain and the need-research mark shows. A key without a table row is listed as the bare
        // key.
        if (store.IsResearchCompleteRobot(key)) continue;
        const Shared<Table_Research> research = store.GetTableResearch(key);
        ListReqResearch.push_back(Common::COLOR_RED + (research ? research->Research_Name : key));
    }
    _goNeedReserach->SetActive(!ListReqResearch.empty());
    _goSelect->SetActive(_cell->isSelect);
    // The flag is cleared before the callback runs, because OnBluePrintSelect updates all cells
    // again. Were it still set, this cell would report itself once more from within its own
    // selection.
    if (std::exchange(_cell->firstSelect, false)) _cell->callbackSelect(Ref<UICharacterCreatorBluePrint>(this));
}

// The record is changed along with the view, so the mark is still right when the cell is next
// drawn from its record.
void UICharacterCreatorBluePrint::SetSelect(bool selected) {
    if (_cell) _cell->isSelect = selected;
    _goSelect->SetActive(selected);
}

// The view does not mark itself; the panel does it for the whole list, which also takes the mark
// off the previous choice.
void UICharacterCreatorBluePrint::OnBtnSelect() {
    if (_cell) _cell->callbackSelect(Ref<UICharacterCreatorBluePrint>(this));
}

void UICharacterCreatorBluePrint::OnBtnNeedResearch() {
    if (_cell) _cell->callbackNeedReserarch(Ref<UICharacterCreatorBluePrint>(this));
}

// The character book's page of the blueprint's robot, shown whole as the book shows a collected entry, so that the
// player sees what he would make; a robot without a page has nothing to open.
void UICharacterCreatorBluePrint::OnBtnInfo() {
    if (!_tRobotMaking) return;
    const Shared<Table_CharCollection> row = Common::Tables().GetTableCharCollection(_tRobotMaking->PCKeyString);
    if (!row) return;
    OpenBookDetail(row, nullptr, BookNumberText(row->Char_Number), row->Char_Number, true, FirstUIRootObject());
}

void UIRobotMakingNeedItem::Describe(Binder<UIRobotMakingNeedItem>& b) {
    b.FIELD(_sprNeedIcon).FIELD(_lblNamer).FIELD(_lblNeedAmount).FIELD(_lblHaveItemAmount).OPTIONAL(_goNeedItem);
    b.METHOD(OnBtnNeedItem);
}

// Fills the row and tells whether the player holds enough, which OnBluePrintSelect uses to block
// the button. The count is looked up by key, so an item without a table row is still counted and
// shows its key as its name.
bool UIRobotMakingNeedItem::SetRobotMakingNeedItem(const std::string& key, int32_t need) {
    const DataManager& store = Common::Store();
    _needItemInfo = store.GetTableItemConsumable(key);
    const int32_t held = store.GetItemConsumableStackCount(key);
    _lblNamer->SetText(_needItemInfo ? _needItemInfo->ItemName : key);
    _lblHaveItemAmount->SetText(Common::ConvertCommaNumber(held));
    if (_needItemInfo) {
        if (Shared<Sprite> icon = ResourceManager::ItemIcon(_needItemInfo->ImgName))
            _sprNeedIcon->Art = std::move(icon);
    }
    // Holding exactly the needed number is enough. With 12 held and 15 needed, the need is shown
    // in red and the answer is false.
    const bool enough = held >= need;
    _lblNeedAmount->SetText((enough ? std::string() : Common::COLOR_RED) + Common::ConvertCommaNumber(need));
    return enough;
}

// Where the item comes from: its description, and the icons of the places that drop it above the drop text.
void UIRobotMakingNeedItem::OnBtnNeedItem() {
    if (!_needItemInfo) return;
    // The box is raised through the panel this row sits in, so a row outside any panel opens
    // nothing.
    const Ref<Panel_Base> screen = GetObject()->GetInParent<Panel_Base>();
    if (!screen) return;
    // A drop text of "0" is none.
    const std::string drops = _needItemInfo->DropDesc == "0" ? std::string() : _needItemInfo->DropDesc;
    const Ref<Object> made = screen->ShowMessageBoxSubMsg(_needItemInfo->ItemDesc, _needItemInfo->ItemName, "", drops,
                                                          MessageType::OK, nullptr, nullptr);
    const Ref<Panel_MessageBox> box = made ? made->Get<Panel_MessageBox>() : nullptr;
    if (!box || !box->GetChildTable()) return;
    const Ref<Object> content = box->GetChildTable()->GetObject();
    // Moves the icon table one place up among its siblings, from 3 to 2 for instance; a table
    // already at 0 stays there.
    content->SetSiblingIndex(std::max(content->SiblingIndex() - 1, 0));
    for (const std::string& icon : _needItemInfo->DropImg) {
        // As with the drop text, "0" marks an empty entry.
        if (icon != "0") box->AddNeedItemIcon(icon);
    }
}

}  // namespace corvane
