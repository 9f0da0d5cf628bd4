/*
 * Shows what a claim gave as a popup with two layouts, of which one is active at a time. Whoever
 * opens it calls one of the two setters, which keeps the reward, switches the layout and adds a
 * line for each thing that layout lists. The kept reward drives OnEscBack: from the first layout
 * it may open a second popup of the same template, and from the second it passes the gains to the
 * game manager. Item amounts come from the store's stacks, so the store must have applied the
 * reward before a setter runs.
 */
#include "client/social/panel_mail_reward.h"

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/ui_mail.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/webapi/model/reward_records.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MailReward);

namespace {

constexpr char kClaimSound[] = "mail_claim";

// Relies on the order of ITEM_TYPE: each type numbered below PCITEM counts as equipment, so a type
// inserted there would be listed as equipment too.
bool IsEquipment(const ItemInfo& item) {
    return item.ItemType < static_cast<uint8_t>(ITEM_TYPE::PCITEM);
}

bool IsStackable(const ItemInfo& item) {
    return item.ItemType == static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE) ||
           item.ItemType == static_cast<uint8_t>(ITEM_TYPE::MATERIAL);
}

// What the claim added to the stack, the store having applied the reward already; none when the item is gone.
std::optional<int32_t> Gained(const UpdateItemInfo& update) {
    const Shared<ClientItemInfo> held = Common::Store().GetItem(update.Info->ItemSN);
    if (!held) return std::nullopt;
    // A stack that held 7 and now holds 12 gives 5.
    return held->StackCount - held->BeforeStatckCount();
}

}  // namespace

void Panel_MailReward::Describe(Binder<Panel_MailReward>& b) {
    b.FIELD(_scrollViewEtc).FIELD(_scrollView).FIELD(_tableEtc).FIELD(_table).FIELD(_goEtc).FIELD(_goPcAndEquip);
    b.METHOD(OnBack);
}

// Any nonzero currency or one stackable item is enough. A PCITEM counts neither here nor in
// HasPcOrEquip, so it opens no layout by itself.
bool Panel_MailReward::HasEtc(const WebGiveRewardInfo& reward) {
    if (reward.AddMetal != 0 || reward.AddNutrient != 0 || reward.AddPower != 0 || reward.AddCash != 0) return true;
    return std::ranges::any_of(reward.ItemRewardList,
                               [](const Shared<UpdateItemInfo>& update) { return IsStackable(*update->Info); });
}

// OnEscBack asks this to decide whether a second popup follows the first layout.
bool Panel_MailReward::HasPcOrEquip(const WebGiveRewardInfo& reward) {
    return !reward.PCRewardList.empty() ||
           std::ranges::any_of(reward.ItemRewardList,
                               [](const Shared<UpdateItemInfo>& update) { return IsEquipment(*update->Info); });
}

void Panel_MailReward::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    sound->PlaySFXUI(sound->LoadAudioSFX(kClaimSound));
}

// Makes one line under the table and lets the caller fill it. The fill function runs before
// AddLine returns and is not kept, so the callers' lambdas may capture their locals by reference.
// A missing template is a checked error.
void Panel_MailReward::AddLine(Table& table, const std::function<void(UIMailReward&)>& fill) {
    const Shared<Template> line = ResourceManager::LoadUIPrefab(UIMailReward::kTemplate);
    Require(line, "the reward line template is missing");
    fill(*line->Instantiate(table.GetObject())->Get<UIMailReward>());
}

// Fills the first layout: currencies, then cash, then stackable items. Lines are added to whatever
// the table already holds, so a popup is filled once.
void Panel_MailReward::SetMailRewardEtc(const Shared<WebGiveRewardInfo>& reward) {
    _webGiveReward = reward;
    _goEtc->SetActive(true);
    _goPcAndEquip->SetActive(false);
    const WebGiveRewardInfo& given = *reward;
    // Each entry pairs an amount with the icon name and the shown name of its currency. A claim of
    // 500 metal and no nutrient or power makes one line, as zero amounts are skipped below.
    const std::pair<uint32_t, std::pair<const char*, std::string>> resources[] = {
        {given.AddMetal, {Const::METAL_RESOURCE_NAME, MetalName()}},
        {given.AddNutrient, {Const::NUTRIENT_RESOURCE_NAME, NutrientName()}},
        {given.AddPower, {Const::POWER_RESOURCE_NAME, PowerName()}},
    };
    for (const auto& [amount, look] : resources) {
        if (amount != 0)
            AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetResource(look.first, look.second, amount); });
    }
    if (given.AddCash != 0) AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetCash(given.AddCash); });
    // Consumables and materials; a character's own item (PCITEM) has no line that could show it.
    for (const Shared<UpdateItemInfo>& update : given.ItemRewardList) {
        // An item that the store no longer holds has no amount and gets no line. Stackable types
        // alone pass, so equipment in the same claim waits for the second layout.
        const std::optional<int32_t> amount = Gained(*update);
        if (!amount || !IsStackable(*update->Info)) continue;
        AddLine(*_tableEtc, [&](UIMailReward& line) { line.SetItem(*update->Info, *amount); });
    }
    // Runs after the last line is added, so that the alignment takes in all of them.
    Common::SetTableAlignment(*_scrollViewEtc, *_tableEtc);
}

// Fills the second layout, equipment first and characters after it. It is called directly for a
// claim without currencies or stackables, and otherwise by the first popup as it closes.
void Panel_MailReward::SetMailRewardPcAndEquip(const Shared<WebGiveRewardInfo>& reward) {
    _webGiveReward = reward;
    _goEtc->SetActive(false);
    _goPcAndEquip->SetActive(true);
    for (const Shared<UpdateItemInfo>& update : reward->ItemRewardList) {
        const std::optional<int32_t> amount = Gained(*update);
        if (!amount || !IsEquipment(*update->Info)) continue;
        AddLine(*_table, [&](UIMailReward& line) { line.SetEquip(*update->Info, *amount); });
    }
    for (const Shared<PCInfo>& pc : reward->PCRewardList) {
        AddLine(*_table, [&](UIMailReward& line) { line.SetPc(*pc); });
    }
    Common::SetTableAlignment(*_scrollView, *_table);
}

// Closing depends on the layout that is up. Each path ends in the base class's close with the
// caller's callback, and a popup that was never given a reward goes straight there.
void Panel_MailReward::OnEscBack(Callback<> closed) {
    if (!_webGiveReward) return Panel_Base::OnEscBack(std::move(closed));
    const WebGiveRewardInfo& reward = *_webGiveReward;
    // When the first layout is up but nothing is left for the second, neither branch applies and
    // the popup simply closes.
    if (_goEtc->IsActiveSelf() && HasPcOrEquip(reward)) {
        const Shared<Template> prefab = ResourceManager::LoadUIPrefab(kTemplate);
        if (const Ref<Object> next = prefab ? prefab->Instantiate(FirstUIRootObject()) : nullptr) {
            const Ref<Panel_MailReward> popup = next->Get<Panel_MailReward>();
            popup->SetMailRewardPcAndEquip(_webGiveReward);
            // The dimmer stays up between the two popups: the next one takes this one's over.
            popup->SetGoBackGround(GoBackGround());
            // Let go before the base close runs, so that the dimmer belongs to the next popup
            // alone.
            SetGoBackGround(nullptr);
        }
        return Panel_Base::OnEscBack(std::move(closed));
    }
    if (_goPcAndEquip->IsActiveSelf()) {
        const Ref<GameManager> game = GameManager::Instance();
        // The characters and pieces are handed over before a view is asked for, since the two
        // SetMailView calls take no arguments and depend on what was set here.
        for (const Shared<PCInfo>& pc : reward.PCRewardList) game->SetMailRewardPc(pc);
        const bool equipment = std::ranges::any_of(
            reward.ItemRewardList, [](const Shared<UpdateItemInfo>& update) { return IsEquipment(*update->Info); });
        if (equipment) {
            for (const Shared<UpdateItemInfo>& update : reward.ItemRewardList) game->SetMailRewardEquip(update->Info);
        }
        // Characters take precedence: the equipment view is asked for only when SetMailViewPc
        // returns false.
        if (!game->SetMailViewPc()) game->SetMailViewEquip();
    }
    Panel_Base::OnEscBack(std::move(closed));
}

}  // namespace corvane
