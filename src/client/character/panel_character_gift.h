// The gift chooser: the account's gift items with their counts and a view of what each is; choosing one hands it to
// the lodging screen, which then waits for the character it goes to.
#pragma once

#include "client/ui/panel_base.h"
#include "client/ui/reuse_scroll_view.h"

namespace corvane {

class Image;
class Label;
class UIReuseGrid;
struct ClientItemInfo;
struct Table_ItemConsumable;
class UICharacterGift;

// One gift item of the list, in inventory order.
class ItemCellCharacterGift final : public IReuseCellData {
public:
    Shared<Table_ItemConsumable> TabelItemConsumable;
    Shared<ClientItemInfo> ItemInfo;
    Callback<void(UICharacterGift&)> callbackSelect;
    Callback<void(UICharacterGift&)> callbackInfo;
};

class UICharacterGift : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UICharacterGift>& b);
    static constexpr std::string_view kTemplate = "UICharacterGift";

    Ref<Image> _sprIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblAmount;
    Ref<Object> _goNotice;
    Ref<Object> _btnGift;

    Callback<void(UICharacterGift&)> callbackSelect;
    Callback<void(UICharacterGift&)> callbackInfo;
    Shared<Table_ItemConsumable> TableItemConsumable;
    Shared<ClientItemInfo> ItemInfo;

    void OnBtnSelect();
    void OnBtnInfo();

protected:
    void UpdateData(const ReuseCellRecord& record) override;
};

class Panel_CharacterGift : public Panel_Base {
public:
    static void Describe(Binder<Panel_CharacterGift>& b);
    static constexpr std::string_view kTemplate = "Panel_CharacterGift";

    Ref<UIReuseGrid> _reGrid;
    Ref<Object> _goSelect;
    Ref<Image> _sprIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblDesc;

    Panel_CharacterGift();

    // Before the chooser starts: the action that takes the chosen item.
    void SetSelectCallback(Callback<void(Shared<ClientItemInfo>)> callback) { callbackSelect = std::move(callback); }
    void OnBtnSelectClose();

    void Start() override;
    void OnDestroy() override;

private:
    void OnSelect(UICharacterGift& cell);
    void OnInfo(UICharacterGift& cell);

    Records<ClientItemInfo> _listGift;
    Callback<void(Shared<ClientItemInfo>)> callbackSelect;
};

}  // namespace corvane
