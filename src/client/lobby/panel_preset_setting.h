// The lobby presets: the numbered slots, each a crew member before a background under a name, the one in use
// marked. A slot is chosen and applied, edited in the preset editor, or emptied; a switch makes each lobby visit draw
// a filled preset at random.
#pragma once

#include <string>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class TextInput;
class Toggle;
class UIReuseGrid;
struct PresetInfo;

// One slot of the list; every sort key is empty, so the list keeps the slots' order.
class ItemCellPresetInfoData final : public IReuseCellData {
public:
    int32_t PresetIndex = 0;
    Shared<corvane::PresetInfo> PresetInfo;
    Callback<void(int)> callbackSelect;
    Callback<void(int)> callbackDelete;
    Callback<void(int)> callbackEdit;
    bool isSelect = false;
};

class UIPresetSetting : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIPresetSetting>& b);
    static constexpr std::string_view kTemplate = "UIPresetSetting";

    Ref<Object> _sprPresetBg;
    Ref<Image> _sprPresetChar;
    Refs<Label> _lblPresetName;
    Ref<Object> _goSelect;
    Ref<Object> _goDelete;
    Ref<Object> _goUse;
    // The mark of a slot that holds nothing.
    Ref<Object> _goEmpty;

    void OnBtnSelect();
    void OnBtnDelete();
    void OnBtnEdit();
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void Draw();

    Shared<ItemCellPresetInfoData> _cell;
};

class Panel_PresetSetting : public Panel_Base {
public:
    static void Describe(Binder<Panel_PresetSetting>& b);
    static constexpr std::string_view kTemplate = "Panel_PresetSetting";

    Ref<UIReuseGrid> _reUseGrid;
    Ref<Toggle> _toggleRandom;
    Ref<Object> _goBtnChange;

    void SetCallbackBack(Callback<void(bool)> callback) { _callback = std::move(callback); }
    int SelectedSlot() const { return _currentPresetIndex; }
    int SlotCount() const { return _presetCount; }

    void Start() override;
    void OnDestroy() override;
    void OnBtnPresetChange();

    void RefreshPresetList();

private:
    void CreatePresetList();
    void RefreshBtnInfo();
    void SelectPreset(int slot);
    void PresetInitialize(int slot);
    void PresetEdit(int slot);
    void HandlePakcetPresetUpdate(W2C_PRESET_UPDATE& reply);
    void HandlePakcetPresetInitialize(W2C_PRESET_INITIALIZE& reply);
    void HandlePakcetPresetCancel(W2C_PRESET_CANCEL& reply);
    void HandlePakcetPresetChange(W2C_PRESET_CHANGE& reply);

    Shared<ItemCellPresetInfoData> _oldSelectCell;
    int _currentPresetIndex = 0;
    int _presetCount = 0;
    Callback<void(bool)> _callback;
};

// Asks a name for a preset; an empty one is refused.
class Panel_PresetName : public Panel_Base {
public:
    static void Describe(Binder<Panel_PresetName>& b);
    static constexpr std::string_view kTemplate = "Panel_PresetName";

    Ref<TextInput> _inputPresetName;

    void SetCallBack(const std::string& name, Callback<void(const std::string&)> nameOk);
    void Start() override;
    void OnBtnPresetNameChange();

private:
    Callback<void(const std::string&)> _callbackNameOk;
};

// How many preset slots the tables give: their value cut to a whole number, three without one.
int PresetSlotCount();

}  // namespace corvane
