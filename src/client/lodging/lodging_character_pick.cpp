/*
 * Turns taps on a lodging character into either a plain touch or a gift. Whether an item is on
 * offer (_itemGift) picks the path in OnPick: without one the tap rings, goes to the character and
 * may send a favour touch; with one it is checked and announced on the bus. The offer arrives from
 * the character in SetCharacter or later through OnEvent, and both lead to EnterGiftMode, where
 * IsGift stores the verdict that GiftPick reads at the tap. A gift reply from the server ends the
 * offer.
 */
#include "client/lodging/lodging_character_pick.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_character.h"
#include "client/lodging/lodging_markers.h"
#include "client/lodging/lodging_ui.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/item_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(LodgingCharacterPick);

namespace {

constexpr std::string_view kTouchSound = "lodging_touch";
constexpr int kFavourFullText = 538;
// Compared with ViewFavorPoint(), so it counts the points that the player sees, not the hundredths
// that gift replies carry.
constexpr uint32_t kFullFavour = 100;
constexpr Color kFullNoteColor = Color::FromBytes(47, 224, 255);

bool IsRobot(const ClientPcInfo& pc) {
    return pc.PCTable() && pc.PCTable()->ActorBodyType == static_cast<int32_t>(ACTOR_BODY_TYPE::ROBOT);
}

bool IsSubType(const Table_ItemConsumable& row, ITEM_SUB_TYPE type) {
    return row.ItemSubType == static_cast<int32_t>(type);
}

// An item meant for one kind of character only.
bool IsForAnother(const Table_ItemConsumable& row, const ClientPcInfo& pc) {
    // An empty Usable_PC puts no limit on who may take the item.
    return !row.Usable_PC.empty() && row.Usable_PC != pc.Index;
}

}  // namespace

void LodgingCharacterPick::Describe(Binder<LodgingCharacterPick>&) {}

void LodgingCharacterPick::Start() {
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::CharacterGift);
    EventManager::StartListening(this, &LodgingCharacterPick::HandlePakcetGift);
}

// The favour label stands on the interface root and not under the model, so it has to be destroyed
// here by hand.
void LodgingCharacterPick::OnDestroy() {
    CVEventSystem::Handler::RemoveListner(this);
    EventManager::StopListening(this);
    lodging::DestroyObjectOf(_uiFavor);
}

// The character must not be null, and its ItemGift has to be set before this call, since it is
// read only here. If the store has no row for the item, _itemGift stays as it was and no gift mode
// begins.
void LodgingCharacterPick::SetCharacter(Ref<LodgingCharacter> character) {
    _character = std::move(character);
    const Shared<ItemInfo>& offered = _character->ItemGift;
    if (!offered) return;
    Shared<Table_ItemConsumable> row = Common::Store().GetTableItemConsumable(offered->ItemKeyString);
    if (row) EnterGiftMode(offered, std::move(row));
}

bool LodgingCharacterPick::IsHaveSkin(std::string_view skinKey) const {
    const Shared<ClientPcInfo>& pc = _character ? _character->GetClient() : nullptr;
    return pc && std::ranges::any_of(pc->HaveSkinList, [&](const Shared<SkinInfo>& skin) {
               return skin && skin->SkinKeyString == skinKey;
           });
}

// Stores its answer in _isSendIsGift as well as returning it, so asking about another row replaces
// the verdict that GiftPick will use. Without a client record the answer is no. A skin that the
// character already has is refused: with the row's Key in HaveSkinList the result is false.
bool LodgingCharacterPick::IsGift(const Table_ItemConsumable& row) {
    const Shared<ClientPcInfo>& pc = _character ? _character->GetClient() : nullptr;
    if (!pc) return _isSendIsGift = false;
    if (IsSubType(row, ITEM_SUB_TYPE::FAVOR_ITEM)) return _isSendIsGift = !IsRobot(*pc);
    if (IsForAnother(row, *pc)) return _isSendIsGift = false;
    if (IsSubType(row, ITEM_SUB_TYPE::CHAR_SKIN)) return _isSendIsGift = !IsHaveSkin(row.Key);
    return _isSendIsGift = true;
}

void LodgingCharacterPick::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::CharacterGift) return;
    // The cast relies on the type check above it.
    auto& gift = static_cast<CVEventSystem::Msg::CharacterGift&>(msg);
    if (!gift.itemInfoGift || !gift.TableItemConsumable) {
        // LeaveGiftMode does not touch _itemGift, so it is set here; a null item sends the next
        // tap down the plain path again.
        _itemGift = gift.itemInfoGift;
        return LeaveGiftMode();
    }
    EnterGiftMode(gift.itemInfoGift, gift.TableItemConsumable);
}

// A character that cannot take the item keeps whatever highlight it had.
void LodgingCharacterPick::EnterGiftMode(Shared<ItemInfo> item, Shared<Table_ItemConsumable> row) {
    // Kept even when the character cannot take the item: OnPick then still goes to GiftPick, and a
    // tap during an offer does not turn into a favour touch.
    _itemGift = std::move(item);
    _tItemConsumableGift = std::move(row);
    if (!_character || !IsGift(*_tItemConsumableGift)) return;
    _character->OnBlink(true);
    // When one favour item follows another the label already open is kept, so no second one is
    // stacked on it.
    if (IsSubType(*_tItemConsumableGift, ITEM_SUB_TYPE::FAVOR_ITEM) && !_uiFavor) {
        _uiFavor = lodging::OpenScript<UILogdingfavor>();
        if (_uiFavor) _uiFavor->SetLodgingCharacter(_character);
    }
}

void LodgingCharacterPick::LeaveGiftMode() {
    if (_character) _character->OnBlink(false);
    lodging::DestroyObjectOf(_uiFavor);
    _isSendIsGift = false;
}

void LodgingCharacterPick::OnPick() {
    if (!_character) return;
    if (_itemGift) return GiftPick();
    PlainPick();
}

void LodgingCharacterPick::ShowTouch() const {
    if (const Ref<UILodgingTouch> touch = lodging::OpenScript<UILodgingTouch>()) {
        touch->SetTarget(_character->GetSpecialTransform(eCreatureSpecialPositionType::_bubble));
    }
    if (Assets::FindBundle(BundleNames::Sfx)) {
        GameSoundManager::Instance()->PlaySFXUI(ResourceManager::LoadAudioClip(BundleNames::Sfx, kTouchSound));
    }
}

// The ring and the character's own reaction come with every plain tap; the checks after them hold
// back only the favour request.
void LodgingCharacterPick::PlainPick() {
    ShowTouch();
    _character->OnBtnClickStory();
    const Shared<ClientPcInfo>& pc = _character->GetClient();
    if (!pc || IsRobot(*pc)) return;
    const DataManager& store = Common::Store();
    if (std::ranges::find(store.GetFavorPCList(), pc->PCId) == store.GetFavorPCList().end()) return;
    // One touch at a time: the character leaves the list only when the answer comes.
    if (_character->IsFavourReplyPending()) return;
    // No wait overlay: the player may go on touching while the answer is on its way.
    _character->ExpectFavourReply();
    // The pending mark has to be set before this, because HandlePakcetGiveFavorpoint ignores a
    // successful answer when no touch is pending.
    C2WPacket::Send_C2W_GIVE_FAVORPOINT(store.AccessToken, store.WID, pc->PCId);
}

void LodgingCharacterPick::GiftPick() {
    const Shared<ClientPcInfo>& pc = _character->GetClient();
    if (!_tItemConsumableGift || !pc) return;
    if (IsForAnother(*_tItemConsumableGift, *pc)) return;
    // At 99 points the tap goes on to the preview; at 100 it shows the note, if the character has
    // a display for it, and nothing is broadcast.
    if (IsSubType(*_tItemConsumableGift, ITEM_SUB_TYPE::FAVOR_ITEM) && pc->ViewFavorPoint() >= kFullFavour) {
        if (const Ref<FloatingTextDisplay>& note = _character->FloatingText()) {
            note->Show(Localization::Get(kFavourFullText), kFullNoteColor, kFullNoteSeconds);
        }
        return;
    }
    if (!_isSendIsGift) return;
    // This only announces the choice. The offer stays in place, so another tap announces it again
    // until a gift reply or a bus message ends it.
    CVEventSystem::Handler::Broadcast(
        CVEventSystem::Msg::CharacterGiftSelect{.ClientPc = pc, .LodgingCharacter = _character});
}

// Every touch component leaves the gift behind, whatever the answer; the receiver also rings its touch.
void LodgingCharacterPick::HandlePakcetGift(W2C_GIFT& reply) {
    const GiftResult& result = *reply.result;
    const Shared<ClientPcInfo>& pc = _character ? _character->GetClient() : nullptr;
    if (result.ErrorCode == 0 && pc && result.TargetPCID == pc->PCId) ShowTouch();
    _itemGift = nullptr;
}

}  // namespace corvane
