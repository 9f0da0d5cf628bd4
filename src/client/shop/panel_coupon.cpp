/*
 * Takes a coupon code, sends it to the server and lists what the reply granted. Panel_Coupon sends
 * the code and waits; its reply handler closes it and opens Panel_CouponReward with the reward
 * record. That popup adds a line for each thing granted and keeps the record, since closing it
 * passes characters and equipment on to GameManager. The amounts of stacked items come from the
 * data store, so the reward has to be applied there before the list is built.
 */
#include "client/shop/panel_coupon.h"

#include <functional>
#include <optional>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/social/ui_mail.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Coupon);
REGISTER_COMPONENT(Panel_CouponReward);

namespace {

constexpr int kEmptyCodeText = 679;

// Relies on the order of ITEM_TYPE: each value up to and including SUBEQ counts as equipment.
bool IsEquipment(const ItemInfo& item) {
    return item.ItemType <= static_cast<uint8_t>(ITEM_TYPE::SUBEQ);
}

// What the coupon added to the stack: the store has applied the reward, and remembers the count before it.
int32_t Gained(const ItemInfo& item) {
    if (IsEquipment(item)) return 1;
    const Shared<ClientItemInfo> held = Common::Store().GetItem(item.ItemSN);
    // A stack that grew from 7 to 12 gives 5. When the store does not hold the item, the count in
    // the reward itself is used.
    return held ? held->StackCount - held->BeforeStatckCount() : item.StackCount;
}

// The fill function runs before AddLine returns, which is why callers can capture loop variables
// by reference. A template that fails to open costs that one line and not the rest of the list.
void AddLine(Table& table, const std::function<void(UIMailReward&)>& fill) {
    const Ref<Object> line = WorldUi::Open(UIMailReward::kTemplate, table.GetObject());
    if (line) fill(*line->Get<UIMailReward>());
}

}  // namespace

void Panel_Coupon::Describe(Binder<Panel_Coupon>& b) {
    b.FIELD(_inputCoupon).METHOD(OnBtnSendCoupon).METHOD(OnBack);
}

void Panel_Coupon::Start() {
    KeyListener::Instance()->AddPopupObj(GetObject());
    Show(true, false, true);
    BackGroundClose();
    EventManager::StartListening(this, &Panel_Coupon::HandlePakcetUseCoupon);
}

void Panel_Coupon::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_Coupon::OnBtnSendCoupon() {
    const std::string& code = _inputCoupon->Value();
    // Only an empty code is stopped here, before a request is sent; any other text goes to the
    // server as typed.
    if (code.empty()) {
        ShowMessage(Localization::Get(kEmptyCodeText), MessageType::OK);
        return;
    }
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_USE_COUPON(store.AccessToken, store.WID, code);
}

// A refused code leaves the panel open with the code as typed; the network layer has shown why.
void Panel_Coupon::HandlePakcetUseCoupon(W2C_USE_COUPON& reply) {
    // Taken down before the error test, so that a refusal does not leave the panel waiting.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    OnBack();
    const Ref<Object> shown = WorldUi::Open(Panel_CouponReward::kTemplate, FirstUIRootObject());
    Require(shown, "the coupon's reward popup is missing");
    shown->Get<Panel_CouponReward>()->SetMailRewardEtc(reply.result->RewardInfo);
}

void Panel_CouponReward::Describe(Binder<Panel_CouponReward>& b) {
    b.FIELD(_scrollViewEtc).FIELD(_scrollView).FIELD(_tableEtc).FIELD(_table).FIELD(_goEtc).FIELD(_goPcAndEquip);
    b.METHOD(OnBack);
}

void Panel_CouponReward::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_CouponReward::SetMailRewardEtc(const Shared<WebGiveRewardInfo>& reward) {
    // Kept for OnEscBack, which hands its contents on. The record must not be null, as it is read
    // just below.
    _webGiveReward = reward;
    _goEtc->SetActive(true);
    _goPcAndEquip->SetActive(false);
    const WebGiveRewardInfo& given = *reward;
    const std::tuple<uint32_t, const char*, std::string> resources[] = {
        {given.AddMetal, Const::METAL_RESOURCE_NAME, MetalName()},
        {given.AddNutrient, Const::NUTRIENT_RESOURCE_NAME, NutrientName()},
        {given.AddPower, Const::POWER_RESOURCE_NAME, PowerName()},
    };
    for (const auto& [amount, icon, name] : resources) {
        // A resource of amount 0 gets no line, so a coupon for 50 metal alone shows a single one.
        if (amount != 0) AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetResource(icon, name, amount); });
    }
    if (given.AddCash != 0) AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetCash(given.AddCash); });
    for (const Shared<PCInfo>& pc : given.PCRewardList) {
        if (pc) AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetPc(*pc); });
    }
    for (const Shared<UpdateItemInfo>& update : given.ItemRewardList) {
        if (!update || !update->Info) continue;
        const ItemInfo& item = *update->Info;
        AddLine(*_tableEtc, [&](UIMailReward& line) {
            if (IsEquipment(item)) {
                line.SetEquip(item, Gained(item));
            } else {
                line.SetItem(item, Gained(item));
            }
        });
    }
    // Alignment comes last, once the table holds its lines.
    Common::SetTableAlignment(*_scrollViewEtc, *_tableEtc);
}

void Panel_CouponReward::SetMailRewardPcAndEquip(const Shared<WebGiveRewardInfo>& reward) {
    _webGiveReward = reward;
    _goEtc->SetActive(false);
    _goPcAndEquip->SetActive(true);
    for (const Shared<UpdateItemInfo>& update : reward->ItemRewardList) {
        if (!update || !update->Info || !IsEquipment(*update->Info)) continue;
        // The same 1 that Gained gives for equipment.
        AddLine(*_table, [&](UIMailReward& line) { line.SetEquip(*update->Info, 1); });
    }
    for (const Shared<PCInfo>& pc : reward->PCRewardList) {
        if (pc) AddLine(*_table, [&](UIMailReward& line) { line.SetPc(*pc); });
    }
    Common::SetTableAlignment(*_scrollView, *_table);
}

// New crew members and equipment are shown one after another in the workbench's result screens.
void Panel_CouponReward::OnEscBack(Callback<> closed) {
    if (_webGiveReward) {
        GameManager& game = *GameManager::Instance();
        const DataManager& store = Common::Store();
        for (const Shared<PCInfo>& pc : _webGiveReward->PCRewardList) {
            // Only characters new to the collection are queued; the others appear in the list but
            // get no result screen from here.
            if (pc && store.IsNewCollectionHero(pc->Index)) game.SetMailRewardPc(pc);
        }
        for (const Shared<UpdateItemInfo>& update : _webGiveReward->ItemRewardList) {
            if (update && update->Info && IsEquipment(*update->Info)) game.SetMailRewardEquip(update->Info);
        }
        // Characters go first, and the equipment view is started from here only when SetMailViewPc
        // returns false. The queues are filled before this call, and the base class closes the
        // popup last.
        if (!game.SetMailViewPc()) game.SetMailViewEquip();
    }
    Panel_Base::OnEscBack(std::move(closed));
}

}  // namespace corvane
