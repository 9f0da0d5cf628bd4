// The nine slot cells of the character details screen: a core cell for each even slot, an equipment cell (chip,
// special chip or other equipment) for each odd one. A cell knows its slot, the level that opens it and its kind; it
// shows the lock until the character reaches that level, and the notice dot of a newly opened slot.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
struct ClientPcInfo;
struct ItemInfo;

// The grade's emblem for the role, or the grade's plain tag where the art has no emblem.
void ShowCharacterGrade(Image& sprite, int role, int grade);

class UICharacterEquip : public Component {
public:
    static void Describe(Binder<UICharacterEquip>& b);

    Ref<Object> _lock;
    Ref<Label> _lblLevelLimit;
    Ref<Object> _goNotice;

    // Stores the slot and its opening level, and clears the character's notice flag of its kind once shown.
    void SetLevel(ClientPcInfo& pc, int index, int level, int pcLevel, int itemType, Callback<void(int)> select);
    virtual void SetLock(bool locked, const std::string& iconName);
    virtual void SetLock(bool locked, const Shared<ItemInfo>& item);
    void OnbtnEquipSelect();

    bool IsLock() const;
    std::string GetLevelText() const;
    int GetItemType() const { return _itemType; }
    int Index() const { return _index; }

protected:
    Callback<void(int)> callbackSelect;
    int _level = 0;
    int _itemType = 0;
    int _index = 0;
};

class UICharacterEquipCore : public UICharacterEquip {
public:
    static void Describe(Binder<UICharacterEquipCore>& b);

    Ref<Image> _sprCoreIcon;
    Ref<Label> _lblCoreValue;
    Ref<Object> _goLock;

    using UICharacterEquip::SetLock;
    void SetLock(bool locked, const std::string& iconName) override;
    void SetCoreValue(const std::string& value);
};

class UICharacterEquipItem : public UICharacterEquip {
public:
    static void Describe(Binder<UICharacterEquipItem>& b);

    Ref<Image> _sprItemIcon;
    Ref<Image> _sprGrade;
    Ref<Object> _btnSelect;
    Ref<Label> _lblEnchantLv;

    void Start() override;
    void SetLock(bool locked, const std::string& iconName) override;
    void SetLock(bool locked, const Shared<ItemInfo>& item) override;
    const Shared<ItemInfo>& Item() const { return _itemInfo; }
    // The long press on a worn item: its tooltip.
    void OnHoldItem();

private:
    Shared<ItemInfo> _itemInfo;
};

}  // namespace corvane
