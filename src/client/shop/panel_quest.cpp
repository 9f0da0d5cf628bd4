/*
 * Lists the quests of the chosen tab and turns a claim into a server request, a reward popup and a
 * refreshed list. A tab change goes through _changeTabs to ChangeTab, which fetches the records
 * from the store, and ReplaceQuest sorts and filters them into the grid records that
 * UIQuest::UpdateData draws. A row's button runs the callback kept in its record, which ends in
 * Claim; RewardItemInfo events then collect in _itemList until the reply reaches ShowReward.
 * _Tabs, _goNotice, _changeTabs and kTabQuestType are all indexed by TABTYPE, so their orders must
 * agree.
 */
#include "client/shop/panel_quest.h"

#include <algorithm>

#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/shell_hooks.h"
#include "client/app/tutorial_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/panel_quest_complete_reward.h"
#include "client/shop/panel_quest_reward.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/quest_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/ui/reuse_grid.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/numbers.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/animation/ui_tween.h"
#include "platform/widgets/controls/drop_down.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(UIQuest);
REGISTER_COMPONENT(Panel_Quest);

namespace {

constexpr uint8_t kInProgress = static_cast<uint8_t>(QUEST_STATUS_TYPE::ING);
constexpr uint8_t kComplete = static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE);
constexpr uint8_t kRewarded = static_cast<uint8_t>(QUEST_STATUS_TYPE::COMPLETE_REWARD);

// The reward strip waits a second, goes back to its start, and a second later glides back and forth.
constexpr float kStripWait = 1.0f;
// Seconds for one pass along the strip, whatever the overflow, so a longer row of icons glides
// faster.
constexpr float kStripGlide = 5.0f;

constexpr QUEST_TYPE kTabQuestType[] = {QUEST_TYPE::DAY, QUEST_TYPE::WEEK, QUEST_TYPE::MONTH, QUEST_TYPE::ACHIEVEMENT,
                                        QUEST_TYPE::RESEARCH};

// The index is stored as text and compared as a number, so that "10" sorts after "9". Text that
// does not parse counts as 0.
int SortIndexOf(const Table_Quest& row) {
    return TryParse<int>(row.QuestSortIndex).value_or(0);
}

}  // namespace

// A target of 0 or less gives 0 instead of a division by zero. The share is not capped: 7 of 10
// gives 0.7, and 15 of 10 gives 1.5.
float QuestProgressShare(uint32_t count, int32_t target) {
    return target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f;
}

std::string QuestProgressText(uint32_t count, int32_t target) {
    return fmt::format("{} / {}", count, target);
}

// The row

void UIQuest::Describe(Binder<UIQuest>& b) {
    b.FIELD(_sprQuestMark).FIELD(_lblQuestNo).FIELD(_lblQuestTitle).FIELD(_lblQuestContents).FIELD(_tbReward);
    b.FIELD(_barIng).FIELD(_lblIng).FIELD(_goLock).FIELD(_lblLockContents).FIELD(_goQuestProgress);
    b.FIELD(_goQuestComplete).FIELD(_goQuestCompleteReward).FIELD(_rewardPanel).FIELD(_goLblReward);
    b.METHOD(OnBtnComplete);
}

// Remembers where the strip rests before a drag can move it; UpdateData and ResetScrollView return
// it there.
void UIQuest::OnCreate() {
    _resetLocalPos = _rewardPanel->GetObject()->LocalPosition();
    _resetOffSet = _rewardPanel->ClipOffset;
}

// The strip is a panel inside the list's panel, so it takes a depth one above it. The search
// begins at the parent.
void UIQuest::Start() {
    const Ref<Object> parent = GetObject()->Parent();
    const Ref<Panel> list = parent ? parent->GetInParent<Panel>() : nullptr;
    if (list) _rewardPanel->SetDepth(list->Depth() + 1);
}

// Rows are reused for other quests while the list scrolls, so whatever the previous quest left
// behind is undone before the new one is drawn. A record of another type, or one without its table
// row or quest info, leaves the row as it was.
void UIQuest::UpdateData(const ReuseCellRecord& record) {
    const auto cell = std::dynamic_pointer_cast<ItemCellQuest>(record);
    if (!cell || !cell->tQuest || !cell->QuestInfo) return;
    _goQuestCompleteReward->SetActive(false);
    // A wait still pending from the previous quest would otherwise start a glide on the new
    // quest's icons, using measurements that no longer apply.
    CancelAllCalls();
    if (tween) tween->Remove();
    tween = nullptr;
    _tbReward->GetObject()->SetLocalPosition(Vec3(0));
    _rewardPanel->GetObject()->SetLocalPosition(_resetLocalPos);
    _rewardPanel->ClipOffset = _resetOffSet;
    // Only the references go here; AddRewards destroys the icon objects themselves. The list has
    // to be empty by then, because its size is what RewardMove measures.
    _listQuestReward.clear();

    const Table_Quest& quest = *cell->tQuest;
    const ClientQuestInfo& info = *cell->QuestInfo;
    Common::ShowSprite(*_sprQuestMark, quest.QuestIcon);
    _lblQuestNo->SetPlainText("No." + quest.QuestSortIndex);
    _lblQuestTitle->SetText(quest.QuestTitle);
    _lblQuestContents->SetText(quest.QuestDesc);
    _barIng->SetValue(QuestProgressShare(info.IngCount, quest.QuestCompleteValue), false);
    _lblIng->SetPlainText(QuestProgressText(info.IngCount, quest.QuestCompleteValue));
    AddRewards(quest);
    _tbReward->Reposition();

    _goQuestComplete->SetActive(info.Status == kComplete);
    _goQuestProgress->SetActive(info.Status == kInProgress);
    _goQuestCompleteReward->SetActive(info.Status == kRewarded);
    callbackGet = cell->callbackfunc;
    // This comes last because it needs the icons already added and counted.
    RewardMove();
}

// Makes an empty icon under the strip's grid and records it in _listQuestReward; the caller fills
// it in. A missing template is treated as an error, not as a quest without rewards.
Ref<UIQuestReward> UIQuest::AddReward() {
    const Shared<Template> icon = ResourceManager::LoadUIPrefab(UIQuestReward::kTemplate);
    Require(icon != nullptr, "the reward icon template is missing");
    const Ref<UIQuestReward> reward = icon->Instantiate(_tbReward->GetObject())->Get<UIQuestReward>();
    _listQuestReward.push_back(reward);
    return reward;
}

// Cash, the three resources, account experience, then each item of the row that a table knows.
void UIQuest::AddRewards(const Table_Quest& quest) {
    _tbReward->GetObject()->DestroyChildren();
    const DataManager& store = Common::Store();
    const Shared<Table_Reward> row = store.GetTableReward(quest.QuestReward);
    _goLblReward->SetActive(row != nullptr);
    if (!row) return;
    for (const auto& [type, amount] :
         {std::pair{CURRENCY_TYPE::CASH, row->CashMax}, std::pair{CURRENCY_TYPE::METAL, row->MetalMax},
          std::pair{CURRENCY_TYPE::NUTRIENT, row->NutrientMax}, std::pair{CURRENCY_TYPE::POWER, row->PowerMax}}) {
        // Only positive amounts get an icon, which also keeps a negative number out of the
        // unsigned cast.
        if (amount > 0) AddReward()->SetQuestRewardInfo(type, static_cast<uint32_t>(amount));
    }
    if (row->AccountExpMax > 0) AddReward()->SetQuestRewardInfoExp(static_cast<uint32_t>(row->AccountExpMax));
    // Keys and counts are parallel lists, so the shorter one sets the limit: three keys with two
    // counts give two items.
    const size_t items = std::min(row->ItemCount.size(), row->ItemIndexString.size());
    for (size_t i = 0; i < items; ++i) {
        const std::string& key = row->ItemIndexString[i];
        // The consumable table is asked first, and equipment only when it has no such key. A key
        // found in neither adds no icon.
        if (const Shared<Table_ItemConsumable> consumable = store.GetTableItemConsumable(key)) {
            AddReward()->SetQuestRewardInfo(consumable, row->ItemCount[i]);
        } else if (const Shared<Table_ItemEquip> equipment = store.GetTableItemEquip(key)) {
            AddReward()->SetQuestRewardInfo(equipment, row->ItemCount[i]);
        }
    }
}

void UIQuest::OnBtnComplete() {
    if (callbackGet) callbackGet();
}

// Icons that overflow the strip glide along it; holding one stops the glide until it is let go.
void UIQuest::RewardMove() {
    if (!_rewardPanel || _listQuestReward.empty()) return;
    // Both edges are measured in the same coordinates. With a clip offset of 0, a clip width of
    // 300 and cells 80 wide, the right edge is 150; five icons end at 400 - 150 = 250 and
    // overflow, while three end at 90 and stay still.
    const float right = _rewardPanel->ClipOffset.x + _rewardPanel->ClipSize.x / 2;
    const float iconRight = _tbReward->GetObject()->LocalPosition().x +
                            _tbReward->CellSize.x * static_cast<float>(_listQuestReward.size()) +
                            (_rewardPanel->ClipOffset.x - _rewardPanel->ClipSize.x / 2);
    if (iconRight > right) {
        CallAfter("InvokeMoveRewardWait", kStripWait, [this] { InvokeMoveRewardWait(); });
        for (const Ref<UIQuestReward>& reward : _listQuestReward) {
            reward->SetCallbackDragStart(Component::Bind([this] {
                // The icons can be held before the glide exists, during the initial waits, so the
                // tween is tested in both callbacks.
                if (tween) tween->SetEnabled(false);
            }));
            reward->SetCallbackDragEnd(Component::Bind([this] {
                if (!tween) return;
                // Disabling stopped it: it goes on from where it was held.
                tween->SetEnabled(true);
                tween->Play(tween->IsForward());
                // The glide moves the icon grid and not the panel, so a shift that the drag gave
                // the panel has to be taken back separately.
                ResetScrollView();
            }));
        }
    }
    // InvokeMoveReward reads these two later. Setting them after the call is scheduled is enough,
    // since that call comes a second afterwards.
    lastx = iconRight;
    max = right;
}

void UIQuest::InvokeMoveRewardWait() {
    _tbReward->GetObject()->SetLocalPosition(Vec3(0));
    CallAfter("InvokeMoveReward", kStripWait, [this] { InvokeMoveReward(); });
}

void UIQuest::InvokeMoveReward() {
    const Vec3 at = _tbReward->GetObject()->LocalPosition();
    // The grid travels left by exactly the overflow: with ends at 250 and 150 it goes to x = -100,
    // where the last icon meets the right edge. y and z are kept.
    tween = TweenPosition::Begin(_tbReward->GetObject(), kStripGlide, Vec3(-(lastx - max), at.y, at.z));
    tween->Style = TweenStyle::PingPong;
    // This delay belongs to the tween and comes on top of the two scheduled waits.
    tween->Delay = kStripWait;
}

void UIQuest::ResetScrollView() {
    _rewardPanel->GetObject()->SetLocalPosition(_resetLocalPos);
    _rewardPanel->ClipOffset = _resetOffSet;
}

// The screen

Panel_Quest::Panel_Quest() {
    isShow = true;
}

void Panel_Quest::Describe(Binder<Panel_Quest>& b) {
    b.FIELD(_goNotice).FIELD(_grid).FIELD(_scrollView).OPTIONAL(_toggelTab).FIELD(_Tabs).FIELD(_lblQuestState);
    b.FIELD(_bar).FIELD(toggleQuestView).FIELD(_goRewardGetAll).FIELD(_goEmpty).FIELD(_popupMenu);
    b.METHOD(OnBtnClickTab).METHOD(OnBtnQuestAllView).METHOD(OnBtnMenu).METHOD(OnBtnAllRewardGet).METHOD(OnBack);
}

void Panel_Quest::Start() {
    AddResources(false);
    Show(true, false, true);
    // The grid has to be initialised before the tab handler below fills it.
    if (!_grid->IsInit()) _grid->InitData();
    // The order follows TABTYPE, because the handlers are picked by its value.
    _changeTabs = {Bind(&Panel_Quest::ChangeTabToday), Bind(&Panel_Quest::ChangeTabWeekly),
                   Bind(&Panel_Quest::ChangeTabMonthly), Bind(&Panel_Quest::ChageTabAchievement),
                   Bind(&Panel_Quest::ChageTabResearch)};
    _changeTabs.at(static_cast<size_t>(_eTabType))();
    EventManager::StartListening(this, &Panel_Quest::HandlePakcetQuestReward);
    EventManager::StartListening(this, &Panel_Quest::HandlePakcetQuestRewardAll);
    for (const Ref<Object>& notice : _goNotice) notice->SetActive(false);
    const DataManager& store = Common::Store();
    // The loop stops before TAB_RESEARCH, so the research tab's notice stays off; ChangeTab leaves
    // it alone as well.
    for (size_t tab = 0; tab < static_cast<size_t>(TABTYPE::TAB_RESEARCH) && tab < _goNotice.size(); ++tab) {
        _goNotice[tab]->SetActive(store.IsReddotQuestCompelte(kTabQuestType[tab]));
    }
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::RewardItemInfo);
}

void Panel_Quest::OnDestroy() {
    Panel_Base::OnDestroy();
    // Both registrations made in Start are dropped, so that no reply or event reaches a destroyed
    // panel.
    EventManager::StopListening(this);
    CVEventSystem::Handler::RemoveListner(this);
}

void Panel_Quest::OnBack() {
    Panel_Base::OnBack();
}

// The missions' lesson ends with a claim; back on the lobby the next lesson starts, as the lobby's own start would.
void Panel_Quest::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    TutorialManager::Instance()->CheckStartTutorial(
        {TUTORIAL_GUIDE_TYPE::LOBBY_CHAR_MAKE, TUTORIAL_GUIDE_TYPE::LOBBY_RESEARCH, TUTORIAL_GUIDE_TYPE::LOBBY_WORLD});
}

void Panel_Quest::OnBtnClickTab(const Ref<Object>& tab) {
    // The tabs' group also reports the tab it turns off: only the one turned on was touched.
    const Ref<Toggle> toggle = tab ? tab->Get<Toggle>() : nullptr;
    if (!tab || (toggle && !toggle->IsOn())) return;
    // The tab is found by object name and the first match wins, so the names within _Tabs have to
    // differ.
    const auto found = std::ranges::find(_Tabs, tab->Name(), [](const Ref<Object>& each) { return each->Name(); });
    if (found == _Tabs.end()) return;
    const auto index = static_cast<size_t>(found - _Tabs.begin());
    // Touching the tab already open does nothing, which keeps its scroll position.
    if (index == static_cast<size_t>(_eTabType) || index >= _changeTabs.size()) return;
    _eTabType = static_cast<TABTYPE>(index);
    _changeTabs.at(index)();
}

// Also run for the tab already open after a claim, to pick up the new quest states and notice.
// _eCurQuestType is kept because the claim-all request sends it.
void Panel_Quest::ChangeTab(TABTYPE tab) {
    const auto index = static_cast<size_t>(tab);
    _eCurQuestType = kTabQuestType[index];
    _listCurQuestInfo = Common::Store().GetQuest(_eCurQuestType);
    ReplaceQuest(_listCurQuestInfo);
    if (tab != TABTYPE::TAB_RESEARCH && index < _goNotice.size()) {
        _goNotice[index]->SetActive(Common::Store().IsReddotQuestCompelte(_eCurQuestType));
    }
}

void Panel_Quest::OnBtnQuestAllView() {
    _allQuestView = !_allQuestView;
    // Applies the same menu entry again, so the category filter survives the switch.
    SwitchMenu(_Menu);
}

void Panel_Quest::OnBtnMenu() {
    const int index = _popupMenu->Index();
    if (index >= 0) SwitchMenu(index);
}

// Entry 0 lists everything and entry n lists category n - 1, so entry 3 keeps the quests whose
// QuestCategory is 2. _listCurQuestInfo itself stays whole, which lets another entry be chosen
// without asking the store again.
void Panel_Quest::SwitchMenu(int index) {
    _Menu = index;
    if (index == 0) return ReplaceQuest(_listCurQuestInfo);
    Records<ClientQuestInfo> category;
    for (const Shared<ClientQuestInfo>& quest : _listCurQuestInfo) {
        if (quest->QuestCategory + 1 == index) category.push_back(quest);
    }
    ReplaceQuest(category);
}

// Complete quests first among those listed, then in progress, each kind in sort-index order; a quest whose row is
// gone is left out, and the claim-all button shows while a listed quest waits for its reward.
void Panel_Quest::ReplaceQuest(Records<ClientQuestInfo> list) {
    _grid->ClearItem(false);
    _rows.clear();
    _goRewardGetAll->SetActive(false);
    _goEmpty->SetActive(true);
    // This has to precede the sort and the loops below, which use each quest and its table row
    // without testing them.
    std::erase_if(list, [](const Shared<ClientQuestInfo>& quest) { return !quest || !quest->TableQuest(); });
    // The stable sort keeps the store's order for quests equal in both status and sort index.
    std::ranges::stable_sort(list, [](const Shared<ClientQuestInfo>& a, const Shared<ClientQuestInfo>& b) {
        if (a->Status != b->Status) return a->Status > b->Status;
        return SortIndexOf(*a->TableQuest()) < SortIndexOf(*b->TableQuest());
    });
    for (const Shared<ClientQuestInfo>& quest : list) {
        if (quest->Status == kRewarded && !_allQuestView) continue;
        // The filter is needed here too, because ChangeTab passes the whole tab while _Menu may
        // still hold a category.
        if (_Menu != 0 && _Menu != quest->QuestCategory + 1) continue;
        _goEmpty->SetActive(false);
        if (quest->Status == kComplete) _goRewardGetAll->SetActive(true);
        auto row = std::make_shared<ItemCellQuest>();
        row->QuestInfo = quest;
        row->tQuest = quest->TableQuest();
        // The callback holds the id and not the record, so it does not depend on the record once
        // the list is replaced.
        const uint64_t uid = quest->UID;
        row->callbackfunc = Bind([this, uid] { Claim(uid); });
        _grid->AddItem(row, false);
        _rows.push_back(row);
    }
    // After a claim the player stays at the same place in the list, pulled back within bounds in
    // case it became shorter. Any other refill returns to the top. The flag serves one refill and
    // is then cleared.
    if (_isReward) {
        _grid->SetNotRestrict();
        _grid->UpdateAllCellData();
        _scrollView->RestrictWithinBounds(true);
    } else {
        _grid->UpdateAllCellData();
        _scrollView->ResetPosition();
    }
    _isReward = false;
    // Received quests count even while their rows are hidden: with 4 of 10 received, the label
    // reads "4 / 10" and the bar stands at 0.4 although six rows are listed.
    const auto received =
        std::ranges::count_if(list, [](const Shared<ClientQuestInfo>& quest) { return quest->Status == kRewarded; });
    _lblQuestState->SetPlainText(fmt::format("{} / {}", received, list.size()));
    _bar->SetValue(list.empty() ? 0.0f : static_cast<float>(received) / static_cast<float>(list.size()), false);
}

// Each check answers true when it stands in the way. The first to do so refuses the claim, and the
// later ones are not asked.
bool Panel_Quest::MayClaim() {
    return !Common::IsCheckPcInven(*this, "") && !Common::IsCheckItemInven(*this, "") &&
           !Common::IsCheckEtcItemInven(*this, "");
}

void Panel_Quest::Claim(uint64_t uid) {
    if (!MayClaim()) return;
    // Emptied before the request goes out, so that the popup lists only what arrives for this
    // claim.
    _itemList.clear();
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_QUEST_REWARD(store.AccessToken, store.WID, uid);
}

void Panel_Quest::OnBtnAllRewardGet() {
    if (!MayClaim()) return;
    _itemList.clear();
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    // The request names the quest type alone, so a category chosen in the menu does not narrow
    // what is claimed.
    C2WPacket::Send_C2W_QUEST_REWARD_ALL(store.AccessToken, store.WID, static_cast<uint8_t>(_eCurQuestType));
}

void Panel_Quest::HandlePakcetQuestReward(W2C_QUEST_REWARD& reply) {
    // The wait message goes before the error test; otherwise a refused claim would leave it on
    // screen.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    ShowReward(*reply.result);
}

void Panel_Quest::HandlePakcetQuestRewardAll(W2C_QUEST_REWARD_ALL& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    ShowReward(*reply.result);
}

void Panel_Quest::ShowReward(const QuestRewardResult& reply) {
    // Must be set before the tab is reloaded below, since ReplaceQuest reads it to decide about
    // scrolling.
    _isReward = true;
    const Ref<Object> popup = AddShellTemplate(Panel_QuestCompleteReward::kTemplate);
    // If the popup cannot be made, the list, the notices and the tutorial are still brought up to
    // date.
    if (const Ref<Panel_QuestCompleteReward> reward = popup ? popup->Get<Panel_QuestCompleteReward>() : nullptr) {
        for (const ItemViewInfo& line : _itemList) reward->AddItem(line);
        reward->SetReward(*reply.RewardInfo);
    }
    _itemList.clear();
    _changeTabs.at(static_cast<size_t>(_eTabType))();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::NotiReddot{});
    TutorialManager::Instance()->CheckEndTutorial(TUTORIAL_GUIDE_TYPE::LOBBY_MISSION);
}

void Panel_Quest::OnEvent(CVEventSystem::Msg::Base& msg) {
    // The type is tested first because the static_cast below checks nothing itself.
    if (msg.Type != CVEventSystem::eType::RewardItemInfo) return;
    const auto& reward = static_cast<CVEventSystem::Msg::RewardItemInfo&>(msg);
    if (reward.item) _itemList.push_back(RewardLineOf(*reward.item, reward.Amount));
}

}  // namespace corvane
