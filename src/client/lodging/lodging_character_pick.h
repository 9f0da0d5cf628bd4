// The touch component on a lodging character's model. A plain tap rings the touch, hands the character to the
// joystick and, when the character may take one today, sends a favour touch. While the lodging offers a gift the
// characters that can take it are highlighted, and a tap on one opens the gift preview through the bus.
#pragma once

#include "client/app/event_bus.h"
#include "client/app/object_picker.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class LodgingCharacter;
class UILogdingfavor;
struct ItemInfo;
struct Table_ItemConsumable;

class LodgingCharacterPick : public PickableObject, public CVEventSystem::Listener {
public:
    static void Describe(Binder<LodgingCharacterPick>& b);

    // How long the note that a character's favour is full stays up.
    static constexpr float kFullNoteSeconds = 1.0f;

    void Start() override;
    void OnDestroy() override;
    void OnPick() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    // The character whose model carries this; it brings the gift on offer, if any.
    void SetCharacter(Ref<LodgingCharacter> character);
    const Ref<LodgingCharacter>& Character() const { return _character; }
    // Whether this character can take the item of that row.
    bool IsGift(const Table_ItemConsumable& row);
    bool IsHaveSkin(std::string_view skinKey) const;
    bool IsSendIsGift() const { return _isSendIsGift; }
    const Shared<ItemInfo>& GiftOnOffer() const { return _itemGift; }
    const Ref<UILogdingfavor>& FavorLabel() const { return _uiFavor; }

private:
    void EnterGiftMode(Shared<ItemInfo> item, Shared<Table_ItemConsumable> row);
    void LeaveGiftMode();
    void PlainPick();
    void GiftPick();
    void ShowTouch() const;
    void HandlePakcetGift(W2C_GIFT& reply);

    Ref<LodgingCharacter> _character;
    Ref<UILogdingfavor> _uiFavor;
    Shared<ItemInfo> _itemGift;
    Shared<Table_ItemConsumable> _tItemConsumableGift;
    bool _isSendIsGift = false;
};

}  // namespace corvane
