/*
 * Shows the collection in three tabs. _eTabType decides both which list is visible and which entry
 * of _changeTabs refills it: the two entry tabs fill _grid with the rows of one body type, the
 * troop tab fills _reUseGrid with troops and their members. A claim goes from a troop cell through
 * ClaimTroop to the server; reward items arriving as events gather in _itemList until the reply
 * opens the popup that shows them. Red-dot events only refresh the marks on the tabs.
 */
#include "client/character/panel_character_book.h"

#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/character/character_screens.h"
#include "client/character/model/collection_book.h"
#include "client/character/ui_character_book.h"
#include "client/datastore/client_records.h"
#include "client/shop/panel_quest_complete_reward.h"
#include "client/tables/model/collection_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CharacterBook);

std::string BookCountText(size_t collected, size_t total) {
    return fmt::format("{} / {}", collected, total);
}

Panel_CharacterBook::Panel_CharacterBook() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_CharacterBook::Describe(Binder<Panel_CharacterBook>& b) {
    b.FIELD(_goNotice).FIELD(_grid).FIELD(_scrollView).FIELD(_reUseGrid).FIELD(_lblChrCount).FIELD(_lblChrPersent);
    b.FIELD(_Tabs).METHOD(OnBtnClickTab).METHOD(OnBack);
}

void Panel_CharacterBook::Start() {
    Show(true, false, true);
    const DataManager& store = Common::Store();
    // Kept for the life of the screen: both entry tabs list from it, and its size is the total in
    // the count and the share.
    _dcCharCollection = store.GetTableCharCollectionSortNumber();
    character::MakeCells(_grid, UICharacterBook::kTemplate);
    // The order must follow TABTYPE, whose value is the index into this list.
    _changeTabs = {Bind(&Panel_CharacterBook::ChangeTabAndroid), Bind(&Panel_CharacterBook::ChangeTabRobot),
                   Bind(&Panel_CharacterBook::ChangeTabSquadView)};
    ShowList(_eTabType == TABTYPE::TAB_SQUADVIEW);
    _changeTabs.at(static_cast<size_t>(_eTabType))();
    EventManager::StartListening(this, &Panel_CharacterBook::HandlePakcetCollectionReward);
    // RefreshNotice does nothing with fewer than three marks, so they are all switched off first.
    for (const Ref<Object>& notice : _goNotice) notice->SetActive(false);
    RefreshNotice();
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::RewardItemInfo);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::NotiReddot);
}

void Panel_CharacterBook::OnDestroy() {
    Panel_Base::OnDestroy();
    // Start registers with two separate systems, the packet listeners and the event bus, and both
    // must be left here.
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_CharacterBook::RefreshNotice() {
    const DataManager& store = Common::Store();
    // The marks are addressed by position, in tab order: android, robot, troops.
    if (_goNotice.size() < 3) return;
    _goNotice[0]->SetActive(store.IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE::ANDROID));
    _goNotice[1]->SetActive(store.IsNewReddotCollectionHeroType(ACTOR_BODY_TYPE::ROBOT));
    _goNotice[2]->SetActive(store.IsNewReddotCollectionReward());
}

void Panel_CharacterBook::OnBtnClickTab(const Ref<Object>& tab) {
    // The tabs' group also reports the tab it turns off: only the one turned on was touched.
    const Ref<Toggle> toggle = tab ? tab->Get<Toggle>() : nullptr;
    if (!tab || (toggle && !toggle->IsOn())) return;
    // A tab's number is its position in _Tabs, found by object name, so the names must differ. A
    // touch on the second object gives 1, which is TAB_ROBOT.
    size_t index = 0;
    while (index < _Tabs.size() && _Tabs[index]->Name() != tab->Name()) ++index;
    // An unknown object or the tab already open changes nothing, which saves refilling the list.
    if (index >= _Tabs.size() || index == static_cast<size_t>(_eTabType)) return;
    _eTabType = static_cast<TABTYPE>(index);
    ShowList(_eTabType == TABTYPE::TAB_SQUADVIEW);
    // Another object in _Tabs needs its own entry in _changeTabs, since at() throws for an index
    // past the end.
    _changeTabs.at(index)();
}

// The entry tabs share one list and the troop tab has its own, each in the scroll view that holds its grid.
void Panel_CharacterBook::ShowList(bool troops) {
    _scrollView->GetObject()->SetActive(!troops);
    if (const Ref<Object> list = _reUseGrid->GetObject()->Parent()) list->SetActive(troops);
}

void Panel_CharacterBook::ChangeTabAndroid() {
    ShowEntries(static_cast<int>(ACTOR_BODY_TYPE::ANDROID));
}

void Panel_CharacterBook::ChangeTabRobot() {
    ShowEntries(static_cast<int>(ACTOR_BODY_TYPE::ROBOT));
}

void Panel_CharacterBook::ShowEntries(int bodyType) {
    const DataManager& store = Common::Store();
    const std::vector<std::string>& collected = store.GetCollectionHero();
    _grid->ClearItem(true);
    // Both figures are taken before the body type filter below, so they stay the same when the
    // player switches between the entry tabs.
    _lblChrCount->SetPlainText(BookCountText(collected.size(), _dcCharCollection.size()));
    _lblChrPersent->SetPlainText(BookShareText(collected.size(), _dcCharCollection.size()));
    const Ref<Object> book = GetObject();
    for (const Shared<Table_CharCollection>& row : _dcCharCollection) {
        if (row->Char_BodyType != bodyType) continue;
        auto cell = std::make_shared<ItemCellCharacterBook>();
        cell->TablePC = row;
        cell->No = row->Char_Number;
        cell->Number = BookNumberText(row->Char_Number);
        // Every row of the body type gets a cell; this flag alone tells the collected ones apart.
        cell->IsHave = std::ranges::find(collected, row->Char_Key) != collected.end();
        // The player's record comes from a different lookup for each body type, though both use
        // the same collection key.
        cell->ClientPc = bodyType == static_cast<int>(ACTOR_BODY_TYPE::ANDROID)
                             ? store.GetMyPCClient(row->Char_Key)
                             : store.GetPcStoryBestFavor(row->Char_Key);
        // The entry's page is the book's child and closes with it.
        cell->callbackfunc = Bind([cell, book] {
            OpenBookDetail(cell->TablePC, cell->ClientPc, cell->Number, cell->No, cell->IsHave, book);
        });
        _grid->AddItem(cell, false);
    }
    // The cells were added without a redraw, so one update here draws them all.
    _grid->UpdateAllCellData();
    // Both entry tabs use this scroll view, so without the reset one tab would open at the
    // position left by the other.
    _scrollView->ResetPosition();
}

void Panel_CharacterBook::ChangeTabSquadView() {
    const DataManager& store = Common::Store();
    character::MakeCells(_reUseGrid, UICharacterBookTroops::kTemplate);
    _reUseGrid->ClearItem(true);
    const DataTable<Table_CharCollection>& collection = store.GetTableCharCollection();
    for (const Shared<Table_TroopCategory>& troop : store.GetTableTroopCategory()) {
        auto cell = std::make_shared<ItemCellCharacterBookTroops>();
        cell->TroopCategory = troop;
        // Members keep the order of Squad_Member, not that of the collection table. A key without
        // a row is skipped, so a troop of four with one unknown key gets three entries in TablePC.
        for (const std::string& member : troop->Squad_Member) {
            for (const Shared<Table_CharCollection>& row : collection) {
                if (row->Char_Key == member) cell->TablePC.push_back(row);
            }
        }
        cell->callbackComplete = Bind([this, troop] { ClaimTroop(troop); });
        _reUseGrid->AddItem(cell, false);
    }
    _reUseGrid->UpdateAllCellData();
}

void Panel_CharacterBook::ClaimTroop(const Shared<Table_TroopCategory>& troop) {
    // The first check that returns true ends the claim. They run before the wait message goes up,
    // because no reply would come to take it down again.
    if (Common::IsCheckPcInven(*this, "") || Common::IsCheckItemInven(*this, "") ||
        Common::IsCheckEtcItemInven(*this, ""))
        return;
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_COLLECTION_REWARD(store.AccessToken, store.WID, troop->Key);
}

void Panel_CharacterBook::OnRewardItem(const CVEventSystem::Msg::RewardItemInfo& message) {
    // The lines are stored because the popup that shows them is opened only by the reply. A
    // message without an item is ignored.
    if (message.item) _itemList.push_back(RewardLineOf(*message.item, message.Amount));
}

void Panel_CharacterBook::HandlePakcetCollectionReward(W2C_COLLECTION_REWARD& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    if (const Ref<Panel_QuestCompleteReward> popup = character::OpenScript<Panel_QuestCompleteReward>()) {
        for (const ItemViewInfo& line : _itemList) popup->AddItem(line);
        // Emptied once handed over, so that the next claim does not show these items again.
        _itemList.clear();
        popup->SetReward(*reply.result->RewardInfo);
    }
    // Redraws the troop cells after a successful claim, even when the popup could not be opened.
    _reUseGrid->UpdateAllCellData();
}

void Panel_CharacterBook::OnEvent(CVEventSystem::Msg::Base& msg) {
    switch (msg.Type) {
        case CVEventSystem::eType::NotiReddot: return RefreshNotice();
        case CVEventSystem::eType::RewardItemInfo:
            // The cast relies on Type alone: a message marked RewardItemInfo must really be that
            // struct.
            return OnRewardItem(static_cast<CVEventSystem::Msg::RewardItemInfo&>(msg));
        default: return;
    }
}

}  // namespace corvane
