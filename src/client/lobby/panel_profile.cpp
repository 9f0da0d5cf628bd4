/*
 * Fills the profile card for the player or for a friend and sends the player's edits of it to the
 * server. Refresh reads the account once and passes it through _userInfo to the Set functions,
 * which take a friend's figures from FriendInfo instead when IsFriend says so. Edits to the
 * introduction and the lent squad go out as requests, and the card changes when their replies
 * arrive without an error. The lobby view type is different: it is a local option, saved at once
 * and broadcast to the lobby.
 */
#include "client/lobby/panel_profile.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lobby/lobby_store.h"
#include "client/lobby/panel_lobby.h"
#include "client/lobby/panel_nickname.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/utf.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Profile);

namespace {

constexpr int kTooLongText = 798;
constexpr int kTextSavedText = 805;
constexpr int kFriendCountText = 812;
constexpr int kNeedTicketText = 864;
// The one item key behind both the medal count and the medal's tooltip.
constexpr std::string_view kMedalKey = "Ev_Consumable_EventMedal";
constexpr std::string_view kMasterPicker = "Panel_AideInventory";
constexpr std::string_view kSupportSquadRow = "UISupportSquad";

// The theme's tag of a grade, B to SS.
std::string GradeTag(int grade) {
    // Grade 3 gives "Grade_Tag_3". SetSupportSquad calls this only for grades above 0.
    return "Grade_Tag_" + std::to_string(grade);
}

}  // namespace

int MasterViewTypeText(int viewType) {
    // The position is the view type, so type 3 gives 1002, while -1 and 6 are out of range and
    // give 0, which OnBtnPopUpList shows as an empty note. The entries must keep the drop-down's
    // order, because its index is stored as the view type.
    constexpr int kTexts[] = {1000, 1262, 1001, 1002, 1263, 1264};
    return viewType >= 0 && viewType < static_cast<int>(std::size(kTexts)) ? kTexts[viewType] : 0;
}

void Panel_Profile::Describe(Binder<Panel_Profile>& b) {
    b.FIELD(_inputIntroduction).FIELD(_goSupprotEmpty).FIELD(_goSupportHave).FIELD(_lblSupportLv);
    b.FIELD(_texSupportPc).FIELD(_sprSupportRankIcon).FIELD(_lblChrGetCount).FIELD(_lblMissionGet);
    b.FIELD(_lblAccountExp).FIELD(_sprAccountExp).FIELD(_lblUID).FIELD(_lblName).FIELD(_lblLevel);
    b.FIELD(_goChangeMaster).FIELD(_goMy).FIELD(_texMasterIcon).FIELD(_goProfileTextSend).FIELD(_goNickNameChange);
    b.FIELD(_lblNickTicketCount).FIELD(_goTicketBuy).FIELD(_lblNeedTicket).FIELD(_popUpMaster);
    b.FIELD(_goMasterViewTypeMsg).FIELD(_lblMasterViewTypeMsg).FIELD(_sprMedal).FIELD(_lblMedalCount).FIELD(_goExpLine);
    b.FIELD(_supprotSquad).FIELD(_table);
    b.METHOD(OnInputSelect).METHOD(OnBtnProfileConfirm).METHOD(OnBtnChange).METHOD(OnBtnPopUpList);
    b.METHOD(OnBtnSetting).METHOD(OnBtnSettingBack).METHOD(OnBtnOK);
    b.METHOD(OnBtnNickNameChange).METHOD(OnBtnTicketBuy).METHOD(OnBtnTicketConfirm).METHOD(OnBack);
}

void Panel_Profile::Start() {
    Show(true, false, false);
    // The parts that appear only on demand are hidden before the first fill.
    _goTicketBuy->SetActive(false);
    _supprotSquad->SetActive(false);
    _goProfileTextSend->SetActive(false);
    _goMasterViewTypeMsg->SetActive(false);
    Refresh();
    // The list's first change event is the choice it opens with, which Refresh set without a report: every choice
    // the player makes from here on is announced and reloads the lobby.
    _isViewTypeShow = true;
    // The replies handled here are those for the introduction, the master and the lent squad;
    // OnDestroy ends these together with the event listener below, which is registered with
    // another system and needs its own removal.
    EventManager::StartListening(this, &Panel_Profile::HandlePacketSetProFileText);
    EventManager::StartListening(this, &Panel_Profile::PacketHandlerSetMasterPc);
    EventManager::StartListening(this, &Panel_Profile::PacketHandleSetMasterSquad);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
}

void Panel_Profile::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_Profile::OnEvent(CVEventSystem::Msg::Base& msg) {
    // Fills the whole card again, so counts such as the rename tickets follow a purchase or a
    // reward once the event is sent.
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) Refresh();
}

void Panel_Profile::OnBack() {
    Panel_Base::OnBack();
    // Runs after the base has handled the closing. OnEscBack does the same, so the opener is told
    // whichever way the card is left.
    if (callbackOnBack) callbackOnBack();
}

void Panel_Profile::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    if (callbackOnBack) callbackOnBack();
}

void Panel_Profile::Refresh() {
    // Must come first: the support squad, the experience line and the name all read _userInfo.
    _userInfo = Common::Store().GetUserInfo();
    SetSupportSquad();
    SetCollectInfo();
    SetCharExpInfo();
    SetNickNameInfo();
    SetMedalInfo();
}

void Panel_Profile::SetSupportSquad() {
    // Each slot starts as empty and is then turned over one by one, so a refresh after a smaller
    // squad was chosen leaves no old members showing.
    for (const Ref<Object>& empty : _goSupprotEmpty) empty->SetActive(true);
    for (const Ref<Object>& have : _goSupportHave) have->SetActive(false);
    const DataManager& store = Common::Store();
    size_t shown = 0;
    auto fill = [&](int level, int grade, const std::string& icon) {
        // Members beyond the slots of the card are dropped. The bound is taken from _goSupportHave
        // alone, so the other support lists must be at least as long.
        if (shown >= _goSupportHave.size()) return;
        _goSupprotEmpty[shown]->SetActive(false);
        _goSupportHave[shown]->SetActive(true);
        // A level or grade of 0 and an empty icon mean unknown, and leave that widget as it is.
        if (level > 0) _lblSupportLv[shown]->SetPlainText("Lv. " + std::to_string(level));
        if (!icon.empty()) Common::ShowSprite(*_texSupportPc[shown], icon);
        if (grade > 0) Common::ShowSprite(*_sprSupportRankIcon[shown], GradeTag(grade));
        ++shown;
    };
    if (IsFriend()) {
        for (const Shared<PCSimpleInfo>& member : FriendInfo->SquadInPCList) {
            // Gaps close up, because only filled members advance the counter: a squad of A,
            // nobody, B takes the first two slots of the card.
            if (member->PCId == 0) continue;
            // A friend's members aren't in the player's roster, so the portrait comes from the
            // character table rather than from a worn skin.
            const Shared<Table_PC> row = store.GetTablePC(member->Index);
            fill(member->Level, member->Grade, row ? row->PCInvenIconID : std::string());
        }
        return;
    }
    if (!_userInfo) return;
    // Only the low byte of the index is used, so 258 would look up squad 2.
    const Shared<SquadInfo> squad = store.GetSquad(static_cast<uint8_t>(_userInfo->MasterSquadIndex & 0xff));
    if (!squad) return;
    for (const Shared<SquadSlotInfo>& slot : squad->SquadSlotList) {
        if (slot->PCId == 0) continue;
        const Shared<ClientPcInfo> pc = Common::GetPcInfo(*slot);
        if (!pc) {
            // A member that can't be resolved still takes up its slot, without level, grade or
            // portrait, so the squad shows its true size.
            fill(0, 0, {});
            continue;
        }
        fill(pc->Level, pc->Grade, pc->CurrentSkin() ? pc->CurrentSkin()->PCInvenIconID : std::string());
    }
}

void Panel_Profile::SetCollectInfo() {
    if (IsFriend()) {
        // The friend's card shows a fixed text in both places, as the counts below come from the
        // player's own store.
        _lblChrGetCount->SetPlainText(Localization::Get(kFriendCountText));
        _lblMissionGet->SetPlainText(Localization::Get(kFriendCountText));
        return;
    }
    const DataManager& store = Common::Store();
    // Owned entries over all rows of the collection table, for example 12/40.
    _lblChrGetCount->SetPlainText(std::to_string(store.GetCollectionHero().size()) + "/" +
                                  std::to_string(store.TableManager()._Table_CharCollection.size()));
    size_t reached = 0;
    for (const Shared<ClientQuestInfo>& quest : store.GetQuest(QUEST_TYPE::ACHIEVEMENT)) {
        // An achievement counts as reached both before and after its reward is taken; testing
        // COMPLETE alone would make the number fall when a reward is collected.
        if (quest->Status == static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE) ||
            quest->Status == static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE_REWARD)) {
            ++reached;
        }
    }
    _lblMissionGet->SetPlainText(std::to_string(reached) + "/" +
                                 std::to_string(store.GetTableQuestList(QUEST_TYPE::ACHIEVEMENT).size()));
}

// The line is the player's own experience, so a friend's card leaves it out; a level without a row, or the last one,
// shows what the account has, its bar full.
void Panel_Profile::SetCharExpInfo() {
    _goExpLine->SetActive(!IsFriend());
    // Without account data the bar is empty, not full as it is for a missing row.
    if (!_userInfo) {
        _lblAccountExp->SetPlainText("");
        _sprAccountExp->SetValue(0, false);
        return;
    }
    const Shared<Table_AccountExp> row = Common::Store().GetTableAccount(_userInfo->AccountLevel);
    const int32_t need = row ? row->NeedExp : 0;
    _lblAccountExp->SetPlainText(row ? std::to_string(_userInfo->AccountExp) + "/" + std::to_string(need) : "");
    // The cast to float comes before the division, since whole numbers would give 0 for anything
    // short of the goal: 150 of 600 fills 0.25. The test on need also keeps a zero goal from being
    // divided by.
    _sprAccountExp->SetValue(need > 0 ? static_cast<float>(_userInfo->AccountExp) / static_cast<float>(need) : 1.0f,
                             false);
}

void Panel_Profile::SetNickNameInfo() {
    const DataManager& store = Common::Store();
    // Names and texts that players wrote are shown as written, never read as markup.
    if (IsFriend()) {
        // The introduction is shown as the box's placeholder, not as its value, so
        // OnBtnProfileConfirm can tell newly typed text from what is already stored.
        _inputIntroduction->SetPlaceholder(FriendInfo->ProfileText);
        _lblName->SetPlainText(FriendInfo->NickName);
        _lblLevel->SetPlainText(std::to_string(FriendInfo->AccountLevel));
        _lblUID->SetPlainText("UID " + std::to_string(FriendInfo->WID));
        if (const Shared<Table_PC> master = store.GetTablePC(FriendInfo->MasterPCKeyString)) {
            Common::ShowSprite(*_texMasterIcon, master->PCInvenIconID);
        }
        // A friend's card is for reading: the input is locked and the player's own controls are
        // hidden.
        _inputIntroduction->SetEnabled(false);
        _goMy->SetActive(false);
        _goChangeMaster->SetActive(false);
    } else if (_userInfo) {
        // With no stored text the placeholder the box already has stays.
        if (!_userInfo->ProfileText.empty()) _inputIntroduction->SetPlaceholder(_userInfo->ProfileText);
        _lblName->SetPlainText(PilotName(store));
        _lblLevel->SetPlainText(std::to_string(_userInfo->AccountLevel));
        _lblUID->SetPlainText("UID " + std::to_string(store.WID));
        const Shared<ClientPcInfo> master = store.GetMater();
        if (master && master->CurrentSkin()) Common::ShowSprite(*_texMasterIcon, master->CurrentSkin()->PCInvenIconID);
        // Without notification, since filling the card is not a choice by the player.
        SetMasterViewType(false);
    }
    _goNickNameChange->SetActive(!IsFriend());
    _popUpMaster->GetObject()->SetActive(!IsFriend());
    _lblNickTicketCount->SetPlainText(
        std::to_string(store.GetItemConsumableStackCount(ITEM_SUB_TYPE::CHANGE_NICKNAME)));
}

void Panel_Profile::SetMedalInfo() {
    const int32_t medals =
        IsFriend() ? FriendInfo->EventMedalCount : Common::Store().GetItemConsumableStackCount(kMedalKey);
    _lblMedalCount->SetPlainText("x" + std::to_string(medals));
    // Without a table row the count still shows, only without a tooltip.
    if (const Shared<Table_ItemConsumable> medal = Common::Store().GetTableItemConsumable(kMedalKey)) {
        Common::AddTooltip(*_sprMedal, medal);
    }
}

void Panel_Profile::OnInputSelect() {
    // The send button appears when the box is entered, and goes again when nothing new was typed
    // or the text was saved.
    _goProfileTextSend->SetActive(true);
}

void Panel_Profile::OnBtnProfileConfirm() {
    const std::string& text = _inputIntroduction->Value();
    // The length is counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two. Text that is too long stays in the box to be shortened.
    if (Utf16Length(text) > kLongestText) {
        ShowMessage(Localization::Get(kTooLongText), MessageType::OK);
        return;
    }
    // Nothing is sent for an empty box or for the text already stored, so emptying the box leaves
    // the stored introduction as it was.
    if (text.empty() || text == _inputIntroduction->Placeholder) {
        _goProfileTextSend->SetActive(false);
        return;
    }
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SET_PROFILE_TEXT(Common::Store().AccessToken, Common::Store().WID, text);
}

void Panel_Profile::HandlePacketSetProFileText(W2C_SET_PROFILE_TEXT& reply) {
    ShowWaitMessage(false, false);
    // On an error the typed text and the send button stay, so the player can try again.
    if (reply.result->ErrorCode != 0) return;
    _userInfo = Common::Store().GetUserInfo();
    // Placeholder and value are set to the same stored text, so confirming again without a change
    // sends nothing.
    _inputIntroduction->SetPlaceholder(_userInfo->ProfileText);
    _inputIntroduction->SetValue(_userInfo->ProfileText, false);
    _goProfileTextSend->SetActive(false);
    ShowMessage(Localization::Get(kTextSavedText), MessageType::OK);
}

void Panel_Profile::OnBtnChange() {
    const Shared<Template> picker = ResourceManager::LoadUIPrefab(kMasterPicker);
    Require(picker, "the master picker is missing");
    // The card keeps no link to the picker; it learns of a new master through the
    // W2C_SET_MASTER_PC reply.
    picker->Instantiate(GetObject());
}

void Panel_Profile::PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply) {
    if (reply.result->ErrorCode != 0) return;
    const Shared<ClientPcInfo> master = Common::Store().GetMater();
    if (master && master->CurrentSkin()) Common::ShowSprite(*_texMasterIcon, master->CurrentSkin()->PCInvenIconID);
    // Sets the same view type again, this time with notification, unlike the silent fill in
    // SetNickNameInfo.
    SetMasterViewType(true);
}

void Panel_Profile::SetMasterViewType(bool isNotify) {
    _popUpMaster->SetIndex(GameOption::MasterViewType, isNotify);
}

void Panel_Profile::OnBtnPopUpList() {
    // A drop-down with nothing chosen may report a negative index, which is stored as type 0.
    GameOption::MasterViewType = std::max(0, _popUpMaster->Index());
    GameOption::SaveSetting();
    if (_isViewTypeShow) {
        DataManager& store = LobbyStore();
        // Type 1 prepares the random preset, types 4 and 5 the random background. Both happen
        // before the broadcast, so that listeners find the store already updated.
        if (GameOption::MasterViewType == 1) store.SetPresetRandom();
        if (GameOption::MasterViewType == 4 || GameOption::MasterViewType == 5) store.SetLobbyBgRandom();
        const int note = MasterViewTypeText(GameOption::MasterViewType);
        _lblMasterViewTypeMsg->SetPlainText(note ? Localization::Get(note) : std::string());
        // Switched off and on again, so a second choice counts as a fresh activation even while
        // the first note is still up.
        _goMasterViewTypeMsg->SetActive(false);
        _goMasterViewTypeMsg->SetActive(true);
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::PresetUpdate{.isUpdate = true});
    }
    _isViewTypeShow = true;
    // Sent even when the note and the PresetUpdate above were skipped.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::LobbyBgChangeBtn{});
}

// The chooser is the player's own: a friend's card has no button for it.
void Panel_Profile::OnBtnSetting() {
    _supprotSquad->SetActive(true);
    // An earlier choice that was never confirmed is forgotten, and the marking starts again from
    // the squad now lent. If no row matches it, nothing is selected and OnBtnOK does nothing.
    _selectSupport = nullptr;
    // The rows are built on the first opening and reused later; building them again would append a
    // second set.
    if (_listSupportSquad.empty()) BuildSupportSquadList();
    const int32_t lent = _userInfo ? _userInfo->MasterSquadIndex : 0;
    for (const Ref<UISupportSquad>& row : _listSupportSquad) {
        if (row->GetSquadInfo()->SquadIndex == lent) {
            // Goes through the row's own press rather than SetSupportSelect, because the callback
            // bound in BuildSupportSquadList is what fills _selectSupport.
            row->OnBtnSelect();
        } else {
            row->SetSupportSelect(false);
        }
    }
}

void Panel_Profile::BuildSupportSquadList() {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(kSupportSquadRow);
    Require(prefab, "the support-squad row is missing");
    int32_t number = 0;
    for (const Shared<SquadInfo>& squad : Common::Store().GetAllSquadInfo()) {
        const Ref<UISupportSquad> row = prefab->Instantiate(_table->GetObject())->Get<UISupportSquad>();
        // The number shown runs from 1 in list order and is not the SquadIndex, which OnBtnOK
        // reads from the row's squad. The row is captured by value, since the loop variable is
        // gone by the time it is pressed.
        row->SetSupportSquadInfo(squad, ++number, Bind([this, row] { SelectSupportSquad(row); }));
        _listSupportSquad.push_back(row);
    }
    // Laid out once, after all rows exist.
    _table->Reposition();
}

void Panel_Profile::SelectSupportSquad(const Ref<UISupportSquad>& row) {
    // Unmarking first keeps a single row marked, and pressing the marked row again leaves it
    // marked.
    if (_selectSupport) _selectSupport->SetSupportSelect(false);
    _selectSupport = row;
    _selectSupport->SetSupportSelect(true);
}

void Panel_Profile::OnBtnSettingBack() {
    _supprotSquad->SetActive(false);
}

void Panel_Profile::OnBtnOK() {
    // Nothing is sent without a chosen row or from a friend's card. The squad's power is worked
    // out now and sent with its index.
    if (!_selectSupport || IsFriend()) return;
    const SquadInfo& squad = *_selectSupport->GetSquadInfo();
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_SET_MASTER_SQUAD(Common::Store().AccessToken, Common::Store().WID,
                                         static_cast<uint32_t>(squad.SquadIndex),
                                         static_cast<uint32_t>(Common::GetSquadPower(squad)));
}

void Panel_Profile::PacketHandleSetMasterSquad(W2C_SET_MASTER_SQUAD& reply) {
    ShowWaitMessage(false, false);
    // After an error the chooser stays open with its selection, so OK can be pressed again.
    if (reply.result->ErrorCode != 0) return;
    SetSupportSquad();
    _supprotSquad->SetActive(false);
}

void Panel_Profile::OnBtnNickNameChange() {
    // A pilot who never chose a name (every guest, until the story asks) takes the first one free.
    if (_userInfo && _userInfo->IsChangeNickName == 0) {
        const Shared<Template> prefab = ResourceManager::LoadUIPrefab(Panel_NickName::kTemplate);
        Require(prefab, "the first-name screen is missing");
        prefab->Instantiate(GetObject());
        return;
    }
    // With a ticket in hand the renaming screen opens directly; the note about buying one is for a
    // count of 0.
    if (Common::Store().GetItemConsumableStackCount(ITEM_SUB_TYPE::CHANGE_NICKNAME) > 0) {
        const Shared<Template> prefab = ResourceManager::LoadUIPrefab(Panel_NickNameChange::kTemplate);
        Require(prefab, "the renaming screen is missing");
        prefab->Instantiate(GetObject());
        return;
    }
    // Uses SetText, unlike the SetPlainText for names that players wrote: this text is the game's
    // own, and the highlighted tag can carry markup.
    _lblNeedTicket->SetText(Localization::Format(kNeedTicketText, HighlightedNameTag()));
    _goTicketBuy->SetActive(true);
}

// The shop opens on the name tag's own tab, and closing it closes the note too.
void Panel_Profile::OnBtnTicketBuy() {
    // If a ticket arrived while the note was open, the shop isn't opened.
    if (Common::Store().GetItemConsumable(ITEM_SUB_TYPE::CHANGE_NICKNAME)) return;
    const Shared<Table_ItemConsumable> ticket = NameTagRow();
    // The tab comes from the ticket's table row, with TICKET as the fallback when there is no row.
    Common::ShowShop(ticket ? static_cast<SHOP_CATEGORY>(ticket->ProductType) : SHOP_CATEGORY::TICKET,
                     Bind(&Panel_Profile::OnBtnTicketConfirm));
}

void Panel_Profile::OnBtnTicketConfirm() {
    // Serves both as the note's own handler and as the callback given to the shop, so it must do
    // no more than hide the note.
    _goTicketBuy->SetActive(false);
}

}  // namespace corvane
