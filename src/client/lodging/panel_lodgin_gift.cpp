// Gift mode of the lodging panel: one item on offer at a time, carried to every character's touch component by the
// bus, until a gift goes through, the player cancels or another gift is chosen.
#include "client/app/event_messages.h"
#include "client/app/scene_base.h"
#include "client/character/panel_character_gift.h"
#include "client/character/panel_character_gift_preview.h"
#include "client/character/panel_character_gift_result_skill_exp.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_ui.h"
#include "client/lodging/panel_lodgin.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int kNoGiftText = 837, kGiftDescText = 534, kGiftSentText = 537;
constexpr int kExpGainText = 786, kLevelText = 1247, kFavourGainText = 1246, kFavourNowText = 738;

// An item announces an offer to the characters; two nulls withdraw it.
void BroadcastGift(Shared<ItemInfo> item, Shared<Table_ItemConsumable> row) {
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::CharacterGift{.itemInfoGift = std::move(item), .TableItemConsumable = std::move(row)});
}

}  // namespace

// Without any gift to give, only a message appears and a running offer stays as it is. Otherwise
// the old offer is withdrawn before the chooser opens, so closing the chooser without a choice
// leaves gift mode off.
void Panel_Lodgin::OnBtnGift() {
    if (Common::Store().GetItemConsumableGift().empty()) {
        ShowMessage(Localization::Get(kNoGiftText), MessageType::OK);
        return;
    }
    OnBtnGiftCancel();
    const Ref<Object> opened = lodging::OpenUnder(kGiftChooser, GetObject());
    if (!opened) return;
    opened->Get<Panel_CharacterGift>()->SetSelectCallback(
        Bind([this](Shared<ClientItemInfo> item) { OnGiftChosen(item); }));
}

// Item and table row are both stored, not just broadcast: the preview, the request and the result
// texts read them later, and OnGiftPreviewClosed sends them out again.
void Panel_Lodgin::OnGiftChosen(const Shared<ClientItemInfo>& item) {
    if (!item) return;
    _goGift->SetActive(true);
    ItemInfoGift = item;
    TableItemGift = Common::Store().GetTableItemConsumable(item->ItemKeyString);
    _lblGiftdesc->SetText(Localization::Format(kGiftDescText, TableItemGift ? TableItemGift->ItemName : std::string()));
    BroadcastGift(ItemInfoGift, TableItemGift);
}

// Only the offer's display is hidden. ItemInfoGift stays set, because OnGiftCount needs it for the
// request and a closed preview may resume the offer.
void Panel_Lodgin::OnGiftSelect(const CVEventSystem::Msg::CharacterGiftSelect& select) {
    _goGift->SetActive(false);
    _sendGiftAmount = 1;
    _sendGiftPc = select.ClientPc;
    _sendGiftChr = select.LodgingCharacter;
    // For a skin the count controls are hidden, and the amount stays at the 1 set above until the
    // preview answers. A missing table row counts as not a skin.
    const bool skin = TableItemGift && TableItemGift->ItemSubType == static_cast<int32_t>(ITEM_SUB_TYPE::CHAR_SKIN);
    _goSendGiftAmountWrapper->SetActive(!skin);
    const Ref<Object> opened = lodging::OpenUnder(kGiftPreview, GetObject());
    if (!opened || !_sendGiftPc) return;
    opened->Get<Panel_CharacterGiftPreview>()->SetGiftType(_sendGiftPc, TableItemGift,
                                                           Bind([this](int count) { OnGiftCount(count); }),
                                                           Bind([this](bool resume) { OnGiftPreviewClosed(resume); }));
}

void Panel_Lodgin::ShowGiftSkillExp(const CVEventSystem::Msg::CharacterGiftSkillExp& gain) {
    if (!gain.PcInfo) return;
    const Ref<Object> opened = lodging::OpenUnder(Panel_CharacterGiftResultSkillExp::kTemplate, GetObject());
    if (opened) opened->Get<Panel_CharacterGiftResultSkillExp>()->SetSkillExpInfo(gain.PcInfo, gain.ChangeExp, nullptr);
}

// Sends the gift once both the item and its receiver are known. The count must not be negative, as
// the cast to an unsigned number would turn -1 into 4294967295.
void Panel_Lodgin::OnGiftCount(int count) {
    if (!ItemInfoGift || !_sendGiftPc) return;
    _sendGiftAmount = count;
    // The wait message goes up before the request and comes down in HandlePakcetGift.
    ShowWaitMessage(true, false);
    const DataManager& store = Common::Store();
    C2WPacket::Send_C2W_GIFT(store.AccessToken, store.WID, ItemInfoGift->ItemKeyString, static_cast<uint32_t>(count),
                             _sendGiftPc->PCId);
}

// When the preview closes without a gift having gone through, the same item is offered again.
// Otherwise nothing is done here, since HandlePakcetGift ends the offer.
void Panel_Lodgin::OnGiftPreviewClosed(bool resume) {
    if (!resume) return;
    _goGift->SetActive(true);
    BroadcastGift(ItemInfoGift, TableItemGift);
}

void Panel_Lodgin::HandlePakcetGift(W2C_GIFT& reply) {
    // Taken down before the error check, so that a refused gift does not leave the wait message
    // standing. After an error the item and the receiver stay set.
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    _goGift->SetActive(false);
    _goSendGiftResult->SetActive(true);
    const std::string name = _sendGiftPc ? Common::GetPCName(*_sendGiftPc) : std::string();
    _lblSendGiftResult->SetText(
        Localization::Format(kGiftSentText, name, TableItemGift ? TableItemGift->ItemName : std::string()));
    // TableItemGift is left set on purpose of use: ShowGiftFavor reads the item's name from it,
    // and its event may come after this reply.
    ItemInfoGift = nullptr;
    BroadcastGift(nullptr, nullptr);
}

// Can be called with no offer running, as OnBtnGift does through OnBtnGiftCancel; the characters
// are then just told again that nothing is on offer.
void Panel_Lodgin::EndGiftMode() {
    _goGift->SetActive(false);
    ItemInfoGift = nullptr;
    BroadcastGift(nullptr, nullptr);
}

void Panel_Lodgin::OnBtnGiftCancel() {
    EndGiftMode();
}

void Panel_Lodgin::NoFunc() {
    Panel_Base::NoFunc();
    EndGiftMode();
}

void Panel_Lodgin::OnGiftResultHide() {
    _goSendGiftResult->SetActive(false);
}

void Panel_Lodgin::OnBtnShop() {
    Common::ShowShop(SHOP_CATEGORY::BUNDLE);
}

void Panel_Lodgin::ShowGiftExp(const CVEventSystem::Msg::CharacterGiftExp& gain) {
    if (!gain.PcInfo) return;
    ShowMessage(Localization::Format(kExpGainText, Common::GetPCName(*gain.PcInfo), gain.ChangeExp) + "\n\n" +
                    Localization::Format(kLevelText, gain.PcInfo->Level),
                MessageType::OK);
}

void Panel_Lodgin::ShowGiftFavor(const CVEventSystem::Msg::CharacterGiftFavor& gain) {
    if (!gain.PcInfo) return;
    // A gain of 0 is shown as empty text rather than as a number, so 0 gives "" and 15 gives "15".
    const std::string amount = gain.FavorPoint == 0 ? std::string() : std::to_string(gain.FavorPoint);
    const std::string text = Localization::Format(kFavourGainText, Common::GetPCName(*gain.PcInfo),
                                                  TableItemGift ? TableItemGift->ItemName : std::string(), amount) +
                             "\n\n" + Localization::Format(kFavourNowText, gain.PcInfo->ViewFavorPoint());
    // Without a current scene the message is dropped.
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) {
        scene->ShowMessage(text, "", MessageType::OK, nullptr, nullptr, true);
    }
}

}  // namespace corvane
