/*
 * Keeps the bar of resources and cash up to date, and runs the list of explorations that can
 * unfold from it. SetResources redraws amounts, charge values and limits from the store, at the
 * start, at each ResourceRefresh message and when the bar is shown again. The list is available
 * only with _isExpandMenu, which must be set before Start because the exploration replies are
 * registered there. Opening it starts the ExplorTime routine, which fills the rows once and then
 * updates their times every second. Replies restart that routine, so the rows follow the store's
 * new list.
 */
#include "client/world/panel_resources.h"

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/lab/model/lab_rules.h"
#include "client/rules/common.h"
#include "client/rules/model/resource_charge.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/exploration_popups.h"
#include "client/world/exploration_rows.h"
#include "client/world/world_ui.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Resources);

namespace {

// A store without its tables, as a template shown on its own has, reads zeros.
double GlobalValue(GLOBAL_VALUE_TYPE type) {
    // The first row of the wanted type decides; later rows of the same type are not looked at.
    for (const Shared<Table_GlobalValue>& row : WorldUi::Store().TableManager()._Table_GlobalValue) {
        if (row->Type == static_cast<int32_t>(type)) return row->Value;
    }
    return 0.0;
}

// A research bonus as stored ("0.1" is ten per cent); 0 when it does not read as a number.
float ResearchBonus(RESEARCH_RESULT result) {
    return TryParse<float>(WorldUi::Store().GetResourceSearchValue(result)).value_or(0.0f);
}

// What one charge adds, as the server adds it.
std::string Tick(GLOBAL_VALUE_TYPE type, float bonus) {
    return "+" + std::to_string(LabRules::Boosted(GlobalValue(type), bonus));
}

}  // namespace

void Panel_Resources::Describe(Binder<Panel_Resources>& b) {
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_lblCash);
    b.FIELD(_lblMetalTick).FIELD(_lblNutrientTick).FIELD(_lblPowerTick).OPTIONAL(_bgDark);
    b.FIELD(_barMetal).FIELD(_barNutrient).FIELD(_barPower).OPTIONAL(_texBgDark);
    b.FIELD(_goMaxMetal).FIELD(_goMaxNutrient).FIELD(_goMaxPower);
    b.FIELD(_btnMetal).FIELD(_btnNutrient).FIELD(_btnPower).FIELD(_btnCash).FIELD(_btnResource);
    b.FIELD(_goBtnExpand).FIELD(_goExpandMenu).FIELD(_lblResourceMax).FIELD(_lblTickBonus).FIELD(_explor);
    b.METHOD(OnBtnResources).METHOD(OnBtnCash).METHOD(OnBtnExpandMenuOn).METHOD(OnBtnExpandMenuOff);
    b.METHOD(OnBtnExplorCancel).METHOD(OnBtnExplorComplete);
}

void Panel_Resources::Start() {
    // Until this is set, OnEnable returns at once, so being enabled before Start does not draw the
    // bar early.
    _started = true;
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::ResourceRefresh);
    Show(true, false, false);
    KeepWithOwner();
    // The dark background becomes a sibling of the bar. This comes after KeepWithOwner, which
    // would otherwise count panels inside it as the owner's and place the bar by them.
    if (_bgDark) _bgDark->SetParent(GetObject()->Parent());
    _goExpandMenu->SetActive(false);
    _goBtnExpand->SetActive(_isExpandMenu);
    SetResources();
    // A bar without the list needs no exploration replies, so it stops here.
    if (!_isExpandMenu) return;
    EventManager::StartListening(this, &Panel_Resources::HandlePakcetExplorationEnter);
    EventManager::StartListening(this, &Panel_Resources::HandlePakcetExplorationReward);
    EventManager::StartListening(this, &Panel_Resources::HandlePakcetExplorationCancel);
    EventManager::StartListening(this, &Panel_Resources::HandlePakcetExplorationIngInfo);
}

// The bar belongs to the screen that added it: it stands just above that screen's own panels, not above the screens
// opened since, such as the popups that a scene reopens as it starts, before the lobby's bar has started.
void Panel_Resources::KeepWithOwner() {
    const Ref<Object> owner = GetObject()->Parent();
    const Ref<Panel> own = GetObject()->Get<Panel>();
    if (!owner || !own) return;
    // Left empty until a panel is found, since 0 could be mistaken for a real depth. With no other
    // panel under the owner, the bar keeps the depth it has.
    std::optional<int> top;
    for (const Ref<Panel>& panel : owner->GetAllInChildren<Panel>(Search::Active)) {
        // The bar's own panels must not count, or it would be placed above itself. Panels at
        // kOverlayDepth and higher are left out so that the bar stays below them.
        if (panel->GetObject()->IsUnder(GetObject()) || panel->Depth() >= kOverlayDepth) continue;
        top = std::max(top.value_or(panel->Depth()), panel->Depth());
    }
    // The whole bar moves by the difference, which keeps the order of its own panels. With the
    // owner's highest at 14 and the bar at 3, the shift is 14 + 1 - 3 = 12, which puts it at 15. A
    // bar that stands too high gets a negative shift.
    if (top) Panel::RaiseDepths(GetObject(), *top + 1 - own->Depth());
}

// A bar that its screen hid and shows again is brought up to date.
void Panel_Resources::OnEnable() {
    if (!_started) return;
    SetResources();
    // The rows and their countdown matter only while the list is open; otherwise OnBtnExpandMenuOn
    // starts them later.
    if (_goExpandMenu->IsActive()) RefreshExpandExplor();
}

void Panel_Resources::OnDestroy() {
    Panel_Base::OnDestroy();
    // These undo what Start registered, and the countdown is stopped too, so nothing calls into a
    // destroyed bar.
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
    _coExplorTime.Stop();
}

void Panel_Resources::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type == CVEventSystem::eType::ResourceRefresh) SetResources();
}

void Panel_Resources::SetResources() {
    const DataManager& store = WorldUi::Store();
    store.SetResource(*_lblMetal, *_lblNutrient, *_lblPower);
    _lblCash->SetText(Common::ConvertCommaNumber(store.Cash));
    // The limit depends on the account's level, so it is worked out again at each refresh. The
    // bars, the limit's label and the full marks below all use it and have to come after it.
    _maxResource =
        ResourceCharge::Cap(GlobalValue(GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_DEFAULT),
                            GlobalValue(GLOBAL_VALUE_TYPE::RESOURCE_CHARGE_MAX_ACCLEVEL), store.GetUserLevel());
    const float bonus = ResearchBonus(RESEARCH_RESULT::RESOURCE_CHANGE_UP);
    _lblMetalTick->SetText(Tick(GLOBAL_VALUE_TYPE::METAL_CHARGE_VALUE, bonus));
    _lblNutrientTick->SetText(Tick(GLOBAL_VALUE_TYPE::NUTRIENT_CHARGE_VALUE, bonus));
    _lblPowerTick->SetText(Tick(GLOBAL_VALUE_TYPE::POWER_CHARGE_VALUE, bonus));
    const float cap = static_cast<float>(_maxResource);
    // An amount of 500 with a limit of 2000 fills a quarter. An amount above the limit gives more
    // than 1, for the value is not cut here. Without a limit the bar reads full, which also avoids
    // dividing by zero.
    const auto fill = [cap](uint32_t amount) { return cap > 0 ? static_cast<float>(amount) / cap : 1.0f; };
    _barMetal->SetValue(fill(store.Metal), false);
    _barNutrient->SetValue(fill(store.Nutrient), false);
    _barPower->SetValue(fill(store.Power), false);
    _lblResourceMax->SetText(Common::ConvertCommaNumber(_maxResource));
    _lblTickBonus->SetText("+" + ToString(FormatArg(bonus * 100.0f)) + "%");
    // Reaching the limit is enough for the full mark: with a limit of 2000 it shows at 2000 but
    // not at 1999.
    _goMaxMetal->SetActive(_maxResource <= store.Metal);
    _goMaxNutrient->SetActive(_maxResource <= store.Nutrient);
    _goMaxPower->SetActive(_maxResource <= store.Power);
}

void Panel_Resources::ButtonOff() {
    for (const Ref<Button>& button : {_btnMetal, _btnNutrient, _btnPower, _btnCash, _btnResource}) {
        button->SetInteractable(false);
    }
}

void Panel_Resources::OnBtnResources() {
    Common::ShowShop(SHOP_CATEGORY::RESOURCE);
}

void Panel_Resources::OnBtnCash() {
    Common::ShowShop(SHOP_CATEGORY::CASH);
}

namespace {

// The explorations list is a popup of the back key's like any other: the key closes it (hides it, for the bar keeps
// it), not the screens beneath it, nor does it ask to quit while the list is open.
class ExpandMenuBackKey : public Component, public BackClosable {
public:
    static void Describe(Binder<ExpandMenuBackKey>&) {}
    // Empty until OnBtnExpandMenuOn sets it, hence the test before the call.
    Callback<> close;
    void OnEscBack(Callback<>) override {
        if (close) close();
    }
};

}  // namespace

void Panel_Resources::OnBtnExpandMenuOn() {
    if (!_isExpandMenu) return;
    _goExpandMenu->SetActive(true);
    // The component stays on the menu after the first opening, so later openings reuse it and only
    // set the callback again.
    _goExpandMenu->GetOrAdd<ExpandMenuBackKey>()->close = Bind(&Panel_Resources::OnBtnExpandMenuOff);
    KeyListener::Instance()->AddPopupObj(_goExpandMenu);
    RefreshExpandExplor();
}

void Panel_Resources::OnBtnExpandMenuOff() {
    _coExplorTime.Stop();
    _goExpandMenu->SetActive(false);
    // Takes back the entry that OnBtnExpandMenuOn added; left there, the back key would be spent
    // on a list already hidden.
    KeyListener::Instance()->RemovePopupObj(_goExpandMenu);
}

void Panel_Resources::RefreshExpandExplor() {
    // The running routine is stopped first. Otherwise the old loop would go on beside the new one
    // and keep refreshing rows from its outdated list.
    _coExplorTime.Stop();
    _coExplorTime = StartRoutine(ExplorTime());
}

Routine Panel_Resources::ExplorTime() {
    // The rows show the list as it stood at the first run; a reply restarts the step with the new list.
    const Records<ExplorationInfo> explorations = WorldUi::Store().GetExplorationInfo();
    // Rows beyond the list get nullptr, so an exploration that has ended does not stay on show.
    // With three rows and one exploration, row 0 gets it and rows 1 and 2 are emptied.
    for (size_t i = 0; i < _explor.size(); ++i) {
        _explor[i]->SetExploration(i < explorations.size() ? explorations[i] : nullptr);
    }
    while (true) {
        // The time is read once per round, so all rows count from the same moment. The loop has no
        // end of its own and runs until _coExplorTime is stopped.
        const uint64_t now = WorldUi::Now();
        for (size_t i = 0; i < explorations.size() && i < _explor.size(); ++i) _explor[i]->RefreshTime(now);
        co_await RealSeconds(1);
    }
}

Ref<UIExpandExploration> Panel_Resources::RowNamed(const Ref<Object>& go) const {
    if (!go) return nullptr;
    for (const Ref<UIExpandExploration>& row : _explor) {
        // A button is matched to its row by the name of the row's root, so these names must differ
        // between rows. A row without an exploration gives nullptr, which spares the callers a
        // check of _expInfo.
        if (row->_goRoot->Name() == go->Name()) return row->_expInfo ? row : nullptr;
    }
    return nullptr;
}

// The server decides whether the time is over; the menu does not ask for a refresh first.
void Panel_Resources::OnBtnExplorComplete(const Ref<Object>& go) {
    const Ref<UIExpandExploration> row = RowNamed(go);
    if (!row) return;
    // Without a scene there is no wait message, but the request is sent all the same.
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
    C2WPacket::Send_C2W_EXPLORATION_REWARD(WorldUi::Token(), WorldUi::Wid(), row->_expInfo->StageKeyString);
}

void Panel_Resources::OnBtnExplorCancel(const Ref<Object>& go) {
    const Ref<UIExpandExploration> row = RowNamed(go);
    if (!row) return;
    // The key is copied before the question opens: a reply may refill the rows before the player
    // answers, and the row could then hold another exploration.
    const std::string stageKey = row->_expInfo->StageKeyString;
    const Ref<Panel_ExplorationCancel> question = WorldUi::OpenScreen<Panel_ExplorationCancel>();
    if (!question) return;
    // The first callback does nothing; the second sends the cancellation, and needs only the
    // copied key, not the bar.
    question->SetMessage(Unowned([] {}), Unowned([stageKey] {
                             if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(true);
                             C2WPacket::Send_C2W_EXPLORATION_CANCEL(WorldUi::Token(), WorldUi::Wid(), stageKey);
                         }));
}

// The wait message goes down whatever the result, or an error would leave the player blocked. Only
// a success restarts the list; after an error the rows stay as they are.
template <class Reply>
void Panel_Resources::AfterExplorationReply(const Reply& reply) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(false);
    if (reply.result->ErrorCode == 0) RefreshExpandExplor();
}

// The request comes from the dispatch screen, but the bar listens too, so the new exploration
// appears in its list.
void Panel_Resources::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply) {
    AfterExplorationReply(reply);
}

void Panel_Resources::HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply) {
    AfterExplorationReply(reply);
}

void Panel_Resources::HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply) {
    AfterExplorationReply(reply);
}

void Panel_Resources::HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply) {
    // Unlike the replies above, this one leaves the wait message alone, since no request sent from
    // this bar is answered by it.
    if (reply.result->ErrorCode == 0) RefreshExpandExplor();
}

}  // namespace corvane
