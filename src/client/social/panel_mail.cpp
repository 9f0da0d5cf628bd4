/*
 * Drives the mailbox screen, from the first request for counts to the letter shown in detail.
 * Start registers the reply handlers and asks for the counts; the first good count reply picks the
 * tab and requests its first page, and each good list reply copies the store's letters and
 * rebuilds the grid from them. The tab, the selected position and the copied list are shared
 * state: RequestList reads the tab, InitMailList the position, and MailRefresh the end of the
 * list. A switch of tab therefore resets all three before the new tab's letters arrive.
 */
#include "client/social/panel_mail.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/ui_mail.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/ui/scroll_load.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/mail_records.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Mail);

namespace {

constexpr int kLoadMoreText = 552;
constexpr int kModelTextureSize = 1920;
constexpr std::string_view kPortrait = "2DModel_TU_Leader_N";
constexpr std::string_view kFooter = "UIScrollLoad";
// In front of the camera, the figure's feet at the foot of its view.
constexpr Vec3 kModelPlace{0, -1.6f, 10};

// Common::Store() hands out a const store, but forgetting the loaded letters and putting out the
// dots both have to write to it.
DataManager& MailStore() {
    return const_cast<DataManager&>(Common::Store());
}

std::string Number(uint32_t amount) {
    return Common::ConvertCommaNumber(amount);
}

}  // namespace

void Panel_Mail::Describe(Binder<Panel_Mail>& b) {
    b.FIELD(_texPc).FIELD(_Tabs).FIELD(_lblSystemAmount).FIELD(_lblNormalAmount).FIELD(_lblCount);
    b.FIELD(_goNotHaveMail).FIELD(_lblDay).FIELD(_lblMailTitle).FIELD(_toggleTab).FIELD(_lblMailContents);
    b.FIELD(_lblMailMetal).FIELD(_lblMailNutrient).FIELD(_lblMailPower).FIELD(_goAddGift).FIELD(_reGird);
    b.FIELD(_goMailContents).FIELD(_goMailList).FIELD(_cameraModel).FIELD(_tableView).FIELD(_itemScrollView);
    b.FIELD(_gridItem).FIELD(_goSystemNotice).FIELD(_goNormalNotice);
    b.METHOD(OnClickTab).METHOD(OnBtnReward).METHOD(OnBtnAllReward).METHOD(OnBack);
}

Ref<Object> Panel_Mail::Place(std::string_view name, const Ref<Object>& parent) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    Require(prefab, "the mailbox's template {} is missing", name);
    return prefab->Instantiate(parent);
}

// The tab set here holds only until the first successful count reply, which chooses the tab anew
// from the counts. Nothing is requested here.
Panel_Mail& Panel_Mail::SetTabType(int32_t tab) {
    _tabType = static_cast<TABTYPE>(tab);
    for (size_t t = 0; t < _toggleTab.size(); ++t) _toggleTab[t]->StartsActive = static_cast<int32_t>(t) == tab;
    return *this;
}

void Panel_Mail::Start() {
    // Indexed by the value of TABTYPE, so the order of these two must follow the enum's.
    _changeTabs = {&Panel_Mail::ChangeTabNormal, &Panel_Mail::ChangeTabSystem};
    // One texture joins the two: the camera draws the figure into it and _texPc shows it.
    // OnDestroy takes it from both again.
    _renderTexture = std::make_shared<RenderTexture>(kModelTextureSize, kModelTextureSize, "Mailbox portrait");
    _cameraModel->TargetTexture = _renderTexture;
    _texPc->Art = _renderTexture;
    KeyListener::Instance()->AddPopupObj(GetObject());
    AddResources(false);
    // The footer has a panel of its own above the list's; made before the screen is shown, it is raised with it.
    if (const Ref<Object> footer = Place(kFooter, _goMailList)) {
        footer->Get<UIScrollLoad>()->SetText(Localization::Get(kLoadMoreText), Bind(&Panel_Mail::MailRefresh));
    }
    Show(true, false, false);
    _goNotHaveMail->SetActive(true);
    _goMailContents->SetActive(false);
    // The handlers are registered before the count request below goes out, so that its reply finds
    // them listening.
    EventManager::StartListening(this, &Panel_Mail::HandlePakcetMailList);
    EventManager::StartListening(this, &Panel_Mail::HandlePakcetMailReward);
    EventManager::StartListening(this, &Panel_Mail::HandlePakcetMailRewardAll);
    EventManager::StartListening(this, &Panel_Mail::HandlePakcetMailInfo);
    ForgetLoadedMail();
    ShowPortrait();
    if (!_reGird->IsInit()) _reGird->InitData();
    // This overlay spans two round trips, the counts and then the first list. The list handler
    // takes it down, or the count handler when the first count fails.
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_MAIL_INFO(store.AccessToken, store.WID);
    for (const Ref<Label>& label : {_lblNormalAmount, _lblSystemAmount, _lblCount}) label->SetPlainText("0");
    TakeMailDots();
}

// The list handler shows whatever the store holds, so this has to run before a tab's first page is
// requested, or letters loaded earlier could appear under the wrong tab. MailRefresh skips it
// because it continues the same list.
void Panel_Mail::ForgetLoadedMail() {
    MailStore().MailListInit();
}

void Panel_Mail::ShowPortrait() {
    // The model hangs under the camera's own object, which makes kModelPlace an offset from the
    // camera, and it takes that object's layer as well.
    if (const Ref<Object> model = ResourceManager::LoadCharacter2D(kPortrait, _cameraModel->GetObject(), true)) {
        model->SetLocalPosition(kModelPlace);
        ResourceManager::SetLayer(model, _cameraModel->GetObject()->Layer());
    }
}

// The tabs keep the dots that were lit as the screen opened, until they are shown; everyone else loses them now.
void Panel_Mail::TakeMailDots() {
    DataManager& store = MailStore();
    _goSystemNotice->SetActive(store.IsAlram(REDDOT::MAIL_SYSTEM));
    _goNormalNotice->SetActive(store.IsAlram(REDDOT::MAIL_NORMAL));
    // Put out only after both were read into the notices above, and broadcast only after both are
    // out, so that a listener that asks the store finds them cleared.
    store.SetAlram(REDDOT::MAIL_SYSTEM, false);
    store.SetAlram(REDDOT::MAIL_NORMAL, false);
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NotiReddot{});
}

void Panel_Mail::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    // Either widget may already be gone when the screen is torn down, hence the checks. Both let
    // go of the texture before the panel drops its own reference.
    if (_cameraModel) _cameraModel->TargetTexture = nullptr;
    if (_texPc) _texPc->Art = nullptr;
    _renderTexture = nullptr;
}

// A tab's handler only puts out that tab's dot. Requesting letters and resetting the selection is
// left to the caller, which reaches it through _changeTabs.
void Panel_Mail::ChangeTabNormal() {
    _goNormalNotice->SetActive(false);
}

void Panel_Mail::ChangeTabSystem() {
    _goSystemNotice->SetActive(false);
}

// Asks for up to kPageSize letters of the tab in _tabType, so that field must be set before the
// call. A first page is sent as 1 with index 0; a further page as 0 with the index of the last
// letter held.
void Panel_Mail::RequestList(bool first, uint64_t lastMailIndex) {
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_MAIL_LIST(store.AccessToken, store.WID, static_cast<uint8_t>(first ? 1 : 0),
                                  static_cast<uint8_t>(_tabType), lastMailIndex, static_cast<uint8_t>(kPageSize));
}

void Panel_Mail::WriteCounts() {
    _lblNormalAmount->SetPlainText(Number(_NormalMailCount));
    _lblSystemAmount->SetPlainText(Number(_SystemMailCount));
    _lblCount->SetPlainText(Number(_NormalMailCount + _SystemMailCount));
}

void Panel_Mail::HandlePakcetMailInfo(W2C_MAIL_INFO& reply) {
    const MailInfoResult& counts = *reply.result;
    if (counts.ErrorCode != 0) {
        // A first count that failed asks for no list, so nothing else would take the overlay down.
        if (!_initMail) {
            ShowWaitMessage(false, false);
            ShowEmpty();
        }
        return;
    }
    _SystemMailCount = counts.SystemMailCount;
    _NormalMailCount = counts.NormalMailCount;
    WriteCounts();
    // Later count replies only refresh the numbers; choosing a tab again would pull the player off
    // the one being read.
    if (_initMail) return;
    // System letters win whenever there are any: 1 system and 20 normal open the system tab, 0 and
    // 20 the normal one, and 0 and 0 also the normal one.
    _tabType = _SystemMailCount != 0 ? TABTYPE::TAB_SYSTEM : TABTYPE::TAB_NORMAL;
    const auto tab = static_cast<size_t>(_tabType);
    if (tab < _toggleTab.size()) _toggleTab[tab]->Set(true, false);
    (this->*_changeTabs[tab])();
    RequestList(true, 0);
    _initMail = true;
}

void Panel_Mail::HandlePakcetMailList(W2C_MAIL_LIST& reply) {
    // Comes before the error check so that a failed list also frees the screen; what was shown
    // then stays as it is.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    const Records<MailInfo>& loaded = Common::Store().GetMailList();
    _listMailInfo.assign(loaded.begin(), loaded.end());
    if (_listMailInfo.empty()) {
        ShowEmpty();
    } else {
        _goNotHaveMail->SetActive(false);
        _goMailContents->SetActive(true);
        InitMailList();
    }
    (_tabType == TABTYPE::TAB_SYSTEM ? _SystemMailCount : _NormalMailCount) =
        static_cast<uint32_t>(_listMailInfo.size());
    WriteCounts();
}

// No letter is listed: neither the grid nor the records keep a row of the tab shown before.
void Panel_Mail::ShowEmpty() {
    _reGird->ClearItem(true);
    _dicMail.clear();
    // With -1 here, the next list that has letters selects and shows its first one.
    _selectMailIndex = -1;
    _goNotHaveMail->SetActive(true);
    _goMailContents->SetActive(false);
}

void Panel_Mail::InitMailList() {
    _reGird->ClearItem(false);
    _reGird->ActiveInit();
    _dicMail.clear();
    for (const Shared<MailInfo>& mail : _listMailInfo) {
        auto cell = std::make_shared<ItemCellMail>();
        cell->MailInfo = mail;
        cell->callbackfunc = Bind([this](const Ref<UIMailList>& row) { OnSelectMail(row); });
        // Read before the cell is added, so the number of cells so far is the position this one
        // will get.
        const int position = _reGird->MaxCellData();
        // With nothing selected, the first letter takes position 0 and fills the detail view.
        // Otherwise the selection survives the rebuild: with 3 selected, the fourth cell is marked
        // again, and the detail view, which already shows that letter, is left alone.
        if (_selectMailIndex == -1) {
            _selectMailIndex = 0;
            cell->IsSelect = true;
            SetViewMail(*mail);
        } else {
            cell->IsSelect = position == _selectMailIndex;
        }
        _dicMail[mail->MailIndex] = cell;
        _reGird->AddItem(cell, false);
    }
    _reGird->UpdateAllCellData();
}

// Gives null for a position outside the grid, including the -1 that stands for no selection, so
// callers can pass _selectMailIndex unchecked.
std::shared_ptr<ItemCellMail> Panel_Mail::CellAt(int position) const {
    if (position < 0 || position >= _reGird->MaxCellData()) return nullptr;
    return std::dynamic_pointer_cast<ItemCellMail>(_reGird->GetCellData(position));
}

// The last letter held marks where the next page starts: if its MailIndex is 40, the request
// carries 0 and 40. With no letters held it asks for the first page again.
void Panel_Mail::MailRefresh() {
    ShowWaitMessage(true, false);
    const bool none = _listMailInfo.empty();
    RequestList(none, none ? 0 : _listMailInfo.back()->MailIndex);
}

void Panel_Mail::AddGift(const std::string& icon, const std::string& name, const std::string& amount) {
    Place(UIMailGiftItem::kTemplate, _gridItem->GetObject())
        ->Get<UIMailGiftItem>()
        ->SetGiftMailItem(icon, name, amount);
    // The object stands for a letter without attachments, so the first gift added hides it.
    _goAddGift->SetActive(false);
}

void Panel_Mail::SetViewMail(const MailInfo& mail) {
    // Destroyed at once, so that the previous letter's gifts are gone before the grid is laid out
    // below.
    for (const Ref<Object>& child : _gridItem->GetObject()->Children()) child->DestroyNow();
    _lblDay->SetPlainText(Common::ConverTimeString(mail.SentDate));
    _lblMailContents->SetPlainText(mail.Msg);
    _lblMailTitle->SetPlainText(mail.Title);
    _lblMailMetal->SetPlainText(Number(mail.Metal));
    _lblMailNutrient->SetPlainText(Number(mail.Nutrient));
    _lblMailPower->SetPlainText(Number(mail.Power));
    _goAddGift->SetActive(true);
    const std::tuple<uint32_t, const char*, std::string> currencies[] = {
        {mail.Metal, Const::METAL_RESOURCE_NAME, MetalName()},
        {mail.Nutrient, Const::NUTRIENT_RESOURCE_NAME, NutrientName()},
        {mail.Power, Const::POWER_RESOURCE_NAME, PowerName()},
        {mail.Cash, Const::CASH_REWARD_ICON_NAME, CashName()},
    };
    // A currency of zero gets no cell. Metal 500, the others 0 and one item with a count of 3 make
    // two cells, "500" and "3".
    for (const auto& [amount, icon, name] : currencies) {
        if (amount != 0) AddGift(icon, name, std::to_string(amount));
    }
    _tableView->Reposition();
    const DataManager& store = Common::Store();
    for (const Shared<MailItemInfo>& item : mail.MailItemList) {
        _goAddGift->SetActive(false);
        // Equipment, consumables and materials alike show their row's icon and name.
        const Shared<ItemRow> row = store.GetTableItem(item->ItemKeyString);
        // An item whose key has no table row still gets a cell with its count, only without icon
        // and name; a character without a row, below, gets no cell.
        AddGift(row ? row->ImgName : std::string(), row ? row->ItemName : std::string(),
                std::to_string(item->ItemCount));
    }
    for (const std::string& key : mail.MailPCList) {
        _goAddGift->SetActive(false);
        const Shared<Table_PC> row = store.GetTablePC(key);
        if (!row) continue;
        Place(UIMailGiftItem::kTemplate, _gridItem->GetObject())->Get<UIMailGiftItem>()->SetGiftMailPC(*row);
    }
    // Laid out first, so that the scroll view measures the new attachments when it goes back to their start.
    _gridItem->Reposition();
    _itemScrollView->ResetPosition();
}

void Panel_Mail::OnSelectMail(const Ref<UIMailList>& row) {
    if (!row || !row->Cell() || !row->Cell()->MailInfo) return;
    SetViewMail(*row->Cell()->MailInfo);
    // The old mark is cleared before the new one is set. When the selected row is clicked again
    // both are the same cell, and the reverse order would leave it unmarked.
    if (const std::shared_ptr<ItemCellMail> before = CellAt(_selectMailIndex)) before->IsSelect = false;
    _selectMailIndex = row->Cell()->Index();
    row->Cell()->IsSelect = true;
    _reGird->UpdateAllCellData();
}

void Panel_Mail::OnClickTab(const Ref<Object>& tab) {
    // The tab is found by its object's name, and its place in _Tabs becomes the TABTYPE, so the
    // names must differ and the list must follow the enum's order.
    const auto found =
        std::ranges::find_if(_Tabs, [&](const Ref<Object>& each) { return each->Name() == tab->Name(); });
    if (found == _Tabs.end()) return;
    const auto chosen = static_cast<TABTYPE>(found - _Tabs.begin());
    // Clicking the tab already shown keeps its letters and selection and sends nothing.
    if (chosen == _tabType) return;
    _tabType = chosen;
    _selectMailIndex = -1;
    _listMailInfo.clear();
    ShowWaitMessage(true, false);
    ForgetLoadedMail();
    RequestList(true, 0);
    // The empty look stands in until the list reply arrives, and remains if that reply fails or
    // brings no letters.
    _goMailContents->SetActive(false);
    _goNotHaveMail->SetActive(true);
    (this->*_changeTabs[static_cast<size_t>(_tabType)])();
}

}  // namespace corvane
