/*
 * Fills a squad member's cell and answers the sort keys for lists of such cells. The cell is drawn
 * either from an owned character, which it keeps, or from a table row, which it does not. The keys
 * and the later refresh of the squad number read the kept character alone. Notifiy redraws the
 * widgets below from a list that is gathered once.
 */
#include "client/squad/ui_profile_squad.h"

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/character_rows.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIProFileSquad);

void UIProFileSquad::Describe(Binder<UIProFileSquad>& b) {
    b.FIELD(_texPCIcon).FIELD(_lblName).FIELD(_lblSquadNumber).FIELD(_lblLevel).FIELD(_sprGrade);
}

void UIProFileSquad::Start() {
    CacheWidgets();
}

void UIProFileSquad::CacheWidgets() {
    _uiWidgets = GetObject()->GetAllInChildren<Widget>(Search::All);
}

void UIProFileSquad::SetSquadInfo(Shared<ClientPcInfo> pcInfo) {
    _pcInfo = std::move(pcInfo);
    // A null character empties the sort keys, but the pictures and labels stay as they were last
    // drawn.
    if (!_pcInfo) return;
    _texPCIcon->GetObject()->SetActive(true);
    if (_pcInfo->CurrentSkin()) SetInvenIcon(*_texPCIcon, _pcInfo->CurrentSkin()->PCInvenIconID);
    ShowSquadNumber();
    _lblLevel->SetText(std::to_string(_pcInfo->Level));
    const Shared<Table_PC> row = Common::Store().GetTablePC(_pcInfo->Index);
    // A character without a table row gets an empty name, so a reused cell does not show the
    // previous one.
    _lblName->SetText(row ? row->Name : std::string());
    SetGradeTag(*_sprGrade, _pcInfo->Grade);
}

// A character that the account need not own: the number shown is the one given, -1 too.
void UIProFileSquad::SetSquadInfo(const Table_PC& row, uint8_t level, uint8_t grade, int32_t squadNumber) {
    // _pcInfo is left alone here, so the sort keys do not describe this character: in a fresh cell
    // GetLevel answers 0 even while the label shows 40.
    _texPCIcon->GetObject()->SetActive(true);
    SetInvenIcon(*_texPCIcon, row.PCInvenIconID);
    _lblSquadNumber->SetText(std::to_string(squadNumber));
    _lblLevel->SetText(std::to_string(level));
    _lblName->SetText(row.Name);
    SetGradeTag(*_sprGrade, grade);
}

void UIProFileSquad::ShowSquadNumber() {
    // Needs _pcInfo; both callers check it first. The store answers -1 for a character in no
    // squad, which is shown as a dash.
    const int32_t number = Common::Store().GetSquadNumber(_pcInfo->PCId);
    _lblSquadNumber->SetText(number == -1 ? std::string("-") : std::to_string(number));
}

void UIProFileSquad::Notifiy() {
    // Squad membership can change while the character stays the same, so the number is read again.
    // A cell drawn from a table row keeps the number it was given.
    if (_pcInfo) ShowSquadNumber();
    // Covers a call that comes before Start has gathered the widgets. Once filled, the list is not
    // gathered again, so widgets added later are not in it.
    if (_uiWidgets.empty()) CacheWidgets();
    for (const Ref<Widget>& widget : _uiWidgets) {
        if (widget) widget->MarkChanged();
    }
}

// Without a kept character the sort keys answer zero or an empty string, so a list can order such
// cells without checking.
int32_t UIProFileSquad::GetRank() const {
    return _pcInfo ? _pcInfo->Grade : 0;
}
int32_t UIProFileSquad::GetLevel() const {
    return _pcInfo ? _pcInfo->Level : 0;
}
std::string UIProFileSquad::GetName() const {
    return _pcInfo ? Common::GetPCName(*_pcInfo) : std::string();
}
uint32_t UIProFileSquad::GetFavor() const {
    return _pcInfo ? _pcInfo->FavorPoint : 0;
}
int32_t UIProFileSquad::GetHp() const {
    return _pcInfo ? _pcInfo->HP : 0;
}
// Attack, defence and turn speed are read as absolute values; apply, evade and critical are read
// as rates.
float UIProFileSquad::GetAtt() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) : 0;
}
float UIProFileSquad::GetDef() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF) : 0;
}
float UIProFileSquad::GetApply() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY) : 0;
}
float UIProFileSquad::GetEvade() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) : 0;
}
float UIProFileSquad::GetCri() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI) : 0;
}
float UIProFileSquad::GetActivePoint() const {
    return _pcInfo ? _pcInfo->GetfloatAttr(VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED) : 0;
}
uint64_t UIProFileSquad::GetGetTime() const {
    return _pcInfo ? _pcInfo->CreateTime : 0;
}
uint64_t UIProFileSquad::GetPCID() const {
    return _pcInfo ? _pcInfo->PCId : 0;
}
std::string UIProFileSquad::GetTableIndex() const {
    return _pcInfo ? _pcInfo->Index : std::string();
}

}  // namespace corvane
