/*
 * Fills the cells of the collection book from the records that the reusing scroll view hands them,
 * and opens the detail page when an entry or a member icon is pressed. A record arrives through
 * UpdateData, which casts it to the cell's own kind and passes its fields to the setter that draws
 * everything. Cells are used again for other records, so each setter must overwrite or remove what
 * the last record left. Ownership, notice dots and taken rewards are read from the shared store
 * and not kept in the cells.
 */
#include "client/character/ui_character_book.h"

#include <fmt/format.h>

#include "client/app/event_messages.h"
#include "client/character/character_screens.h"
#include "client/character/model/collection_book.h"
#include "client/character/panel_character_book_detail.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/collection_rows.h"
#include "client/ui/extend_button.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(UICharacterBook);
REGISTER_COMPONENT(UICharacterBookTroopsPcIcon);
REGISTER_COMPONENT(UICharacterBookTroops);

// Three digits are the least, not the limit: 42 gives "No. 042" and 1234 gives "No. 1234".
std::string BookNumberText(int number) {
    return fmt::format("No. {:03}", number);
}

void OpenBookDetail(const Shared<Table_CharCollection>& row, const Shared<ClientPcInfo>& pc, const std::string& number,
                    int bookNumber, bool isHave, const Ref<Object>& parent) {
    // When the page cannot be opened the press has no effect, since there is nothing to fill.
    if (const Ref<Panel_CharacterBookDetail> page = character::OpenScript<Panel_CharacterBookDetail>(parent)) {
        page->SetBookDetailInfo(row, pc, number, bookNumber, isHave, true);
    }
}

void UICharacterBook::Describe(Binder<UICharacterBook>& b) {
    b.FIELD(_sprIcon).FIELD(_lblName).FIELD(_lblNumber).FIELD(_sprGrade).FIELD(_texTroops).FIELD(_btnClck);
    b.FIELD(_goNotice).METHOD(OnBtnSelect);
}

void UICharacterBook::Start() {
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::NotiReddot);
}

void UICharacterBook::OnDestroy() {
    CVEventSystem::Handler::RemoveListner(this);
}

void UICharacterBook::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::NotiReddot) RefreshNotice();
}

void UICharacterBook::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellCharacterBook>(record);
    // A record of another kind fails the cast and leaves the cell as it was.
    if (!cell) return;
    // The book number goes in as 0 because SetCharacterBook does not read it; the number shown is
    // the finished text.
    SetCharacterBook(cell->TablePC, cell->Number, 0, cell->IsHave, cell->callbackfunc);
}

void UICharacterBook::SetCharacterBook(const Shared<Table_CharCollection>& row, const std::string& number,
                                       int /*bookNumber*/, bool isHave, Callback<> select) {
    // Kept before the drawing, because RefreshNotice reads it both at the end of this method and
    // on every later notice event.
    _currentCollection = row;
    Common::ShowSprite(*_sprIcon, row->PCInvenIconID);
    _lblName->SetPlainText(row->Char_Name);
    _lblNumber->SetPlainText(number);
    // The theme's grade tags stand for the grade marks of every character screen.
    Common::ShowSprite(*_sprGrade, "Grade_Tag_" + std::to_string(row->Char_Grade));
    // A reused cell must not keep the emblem of the troop it showed before.
    const Shared<Table_TroopCategory> troop =
        row->Troop_Category.empty() ? nullptr : Common::Tables().GetTableTroopCategory().Find(row->Troop_Category);
    _texTroops->Art = troop ? ResourceManager::LoadOptionalTexture(BundleNames::TroopIcon, troop->Squad_Icon) : nullptr;
    // The whole object is switched off when there is no art, be it for an entry without a troop,
    // an unknown troop or a missing texture.
    _texTroops->GetObject()->SetActive(_texTroops->Art != nullptr);
    SetGray(!isHave);
    RefreshNotice();
    callbackSelect = std::move(select);
}

void UICharacterBook::SetGray(bool gray) {
    _btnClck->SetGray(gray);
}

// Runs on the event as well as on a new record, so it may come before the first entry is set; the
// dot is hidden then.
void UICharacterBook::RefreshNotice() {
    _goNotice->SetActive(_currentCollection && Common::Store().IsNewReddotCollectionHero(_currentCollection));
}

void UICharacterBook::OnBtnSelect() {
    if (callbackSelect) callbackSelect();
}

void UICharacterBookTroopsPcIcon::Describe(Binder<UICharacterBookTroopsPcIcon>& b) {
    b.FIELD(_sprIcon).METHOD(OnBtnSelect);
}

void UICharacterBookTroopsPcIcon::SetCallbackSelect(const std::string& sprite, bool isHave, Callback<> select) {
    Common::ShowSprite(*_sprIcon, sprite);
    callbackSelect = std::move(select);
    _sprIcon->SetGrey(!isHave);
}

float UICharacterBookTroopsPcIcon::GetHeight() const {
    return _sprIcon->Height();
}

void UICharacterBookTroopsPcIcon::OnBtnSelect() {
    if (callbackSelect) callbackSelect();
}

void UICharacterBookTroops::Describe(Binder<UICharacterBookTroops>& b) {
    b.FIELD(_table).FIELD(_goGetBG).FIELD(_goGet).FIELD(_texTroopsIcon).FIELD(_lblTroopsName).FIELD(_widget);
    b.FIELD(_goGetComplete).FIELD(_sprGiftOn).OPTIONAL(height).METHOD(OnBtnComplete).METHOD(OnCheckRewardFinish);
}

void UICharacterBookTroops::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellCharacterBookTroops>(record);
    if (!cell) return;
    SetTroopsPerson(cell->TablePC, cell->TroopCategory, cell->update, cell->callbackComplete);
}

// Draws one troop from nothing: emblem and name, an icon for each member, the progress marks and
// last the cell's height. The troop must not be null, since its fields are read at once.
void UICharacterBookTroops::SetTroopsPerson(const Records<Table_CharCollection>& members,
                                            const Shared<Table_TroopCategory>& troop, Callback<> update,
                                            Callback<> complete) {
    _troopsCategory = troop;
    _texTroopsIcon->Art = ResourceManager::LoadOptionalTexture(BundleNames::TroopIcon, troop->Squad_Icon);
    _lblTroopsName->SetPlainText(troop->Squad_Name);
    // The icons of the troop shown before go first, or a reused cell would gather the members of
    // both.
    for (const Ref<Object>& icon : _table->GetObject()->Children()) icon->Destroy();

    const DataManager& store = Common::Store();
    const std::vector<std::string>& collected = store.GetCollectionHero();
    std::vector<bool> have;
    const Shared<Template> iconTemplate = ResourceManager::LoadUIPrefab(UICharacterBookTroopsPcIcon::kTemplate);
    for (const Shared<Table_CharCollection>& member : members) {
        const bool isHave = std::ranges::find(collected, member->Char_Key) != collected.end();
        // Noted before the icon is made, so that a member whose icon fails still counts in the
        // troop's progress.
        have.push_back(isHave);
        const Ref<Object> made = iconTemplate ? iconTemplate->Instantiate(_table->GetObject()) : nullptr;
        const Ref<UICharacterBookTroopsPcIcon> icon = made ? made->Get<UICharacterBookTroopsPcIcon>() : nullptr;
        if (!icon) continue;
        const Shared<ClientPcInfo> owned = store.GetMyPCClient(member->Char_Key);
        // The press keeps its own copies of the records, so it does not depend on the member list,
        // which may be gone by then.
        icon->SetCallbackSelect(member->PCInvenIconID, isHave, Unowned([member, owned, isHave] {
                                    OpenBookDetail(member, owned, BookNumberText(member->Char_Number),
                                                   member->Char_Number, isHave, nullptr);
                                }));
    }
    // The progress is asked for as many frames as the cell has backgrounds, which lets the loop
    // below index it by background. The marks may be fewer than the backgrounds and have their own
    // bound.
    const TroopProgress progress =
        TroopProgressOf(have, troop->Req_Squad_Member, _goGetBG.size(), store.IsCollectionReward(troop->Squad_Index));
    for (size_t i = 0; i < _goGetBG.size(); ++i) {
        _goGetBG[i]->SetActive(progress.frames[i]);
        if (i < _goGet.size()) _goGet[i]->SetActive(progress.marks[i]);
    }
    _goGetComplete->SetActive(progress.claim);
    _sprGiftOn->SetEnabled(progress.received);

    // The count per line divides below, so a table set to 0 is taken as one column.
    const int columns = std::max(1, _table->PerLine);
    // Rows beyond the first, which the base height already covers: with 4 in a line, 4 members
    // give (4 - 1) / 4 = 0 and 5 give 1. The empty list is set apart because -1 / 1 would take a
    // row away from a one-column cell.
    const int extraRows = members.empty() ? 0 : (static_cast<int>(members.size()) - 1) / columns;
    // A row of members is a cell of the member table high, the icon and the space below it.
    const int rowHeight = static_cast<int>(_table->CellSize.y);
    // With a base height of 300 and table cells 100 high, two extra rows make the cell 500 high.
    _widget->SetSize({_widget->Width(), static_cast<float>(height + rowHeight * extraRows)});
    _table->Reposition();
    callbackComplete = std::move(complete);
    (void)update;
    // Comes after the progress has set the same two objects, so a reward that the store already
    // counts as taken has the last word.
    OnCheckRewardFinish();
}

void UICharacterBookTroops::OnBtnComplete() {
    if (callbackComplete) callbackComplete();
}

// Moves the cell to its received state and never back: until the store reports the troop's reward,
// both marks stay as SetTroopsPerson left them. It reads the store again, so it can be called
// alone once a claim has been answered.
void UICharacterBookTroops::OnCheckRewardFinish() {
    if (!_troopsCategory || !Common::Store().IsCollectionReward(_troopsCategory->Squad_Index)) return;
    _goGetComplete->SetActive(false);
    _sprGiftOn->SetEnabled(true);
}

}  // namespace corvane
