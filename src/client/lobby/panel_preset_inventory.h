// The editor of one lobby preset: a tab of crew members that may stand in the lobby, filtered and sorted, and a tab
// of every lobby background, owned or not, with its preview and the way to the shop. A name, a crew member and an
// owned background make a preset that can be saved.
#pragma once

#include <string>

#include "client/app/event_bus.h"
#include "client/inventory/item_cell_inven_character.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/model/account_records.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Image;
class Label;
class Toggle;
class UIReuseGrid;
struct Table_LobbyBG;

// One background of the list, in the table's order.
class ItemCellPresetBgData final : public IReuseCellData {
public:
    Shared<Table_LobbyBG> tableLobbyBg;
    Callback<void(const Shared<Table_LobbyBG>&)> callback;
    bool isSelect = false;
    bool isLock = false;
};

class UIPresetInventoryBg : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIPresetInventoryBg>& b);
    static constexpr std::string_view kTemplate = "UIPresetInventoryBg";

    // The frame while chosen and while not: the theme's cyan and its dim slate.
    Color _colorSelect{0.22f, 0.82f, 1, 1};
    Color _colorNonSelect{0.45f, 0.52f, 0.6f, 1};
    Ref<Object> _goLock;
    Ref<Object> _sprIcon;
    Ref<Image> _frame;
    Ref<Label> _lblName;

    void OnBtnSelect();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Shared<ItemCellPresetBgData> _cell;
};

// A crew member of the editor's list.
class UIPresetInventoryPc : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIPresetInventoryPc>& b);
    static constexpr std::string_view kTemplate = "UIPresetInventoryPc";

    Ref<Image> _sprPortrait;
    Ref<Image> _sprGrade;
    Ref<Label> _lblLevel;
    Ref<Label> _lblName;
    Ref<Object> _goSelect;

    void OnBtnSelect();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Shared<ItemCellInvenCharacter> _cell;
};

class Panel_PresetInventory : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_PresetInventory>& b);
    static constexpr std::string_view kTemplate = "Panel_PresetInventory";

    Ref<UIReuseGrid> _reUseGridChar;
    Ref<UIReuseGrid> _reUseGridBg;
    Ref<Object> _goSortPanel;
    Ref<Label> _lblSort;
    Ref<Object> _goOrderChange;
    Ref<Object> _goCharSetting;
    Ref<Object> _goBgSetting;
    Ref<Toggle> _toggleChar;
    Ref<Toggle> _toggleBg;
    Ref<Label> _lblPresetName;
    Ref<Label> _lblBgName;
    Ref<Label> _lblBgDesc;
    Ref<Object> _txBg;
    Ref<Object> _goBtnShop;

    // Called by the opener before the editor starts: the slot's stored preset, or none, and its number.
    void SetPresetInfo(Shared<corvane::PresetInfo> presetInfo, int slot);

    uint8_t PresetIndex = 0;
    std::string PresetName;
    uint64_t PCID = 0;
    std::string BGKeyString;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;
    void ToogleChange() override;

    void OnTabChange();
    void OnBtnCharSetting();
    void OnBtnBgSetting();
    void OnBtnSortOpen();
    void OnBtnSortClose();
    void OnBtnSortOrder();
    void OnSortChoice(int sort);
    void OnBtnShop();
    void OnBtnPresetNameChange();
    void OnBtnPresetComplete();

    // Whether the edited preset may be saved: the refusals show their box; an unchanged preset closes the editor.
    bool IsCheckPresetSetting();

private:
    void CreatePC();
    void SortInit();
    void ApplySort(int sort);
    void CreateBg();
    void RefreshBgList();
    void RefreshBgInfo();
    void RefreshPresetInfo();
    void SelectCharacter(const Shared<ClientPcInfo>& pc);
    void SelectBackground(const Shared<Table_LobbyBG>& row);
    void SaveToggle();
    void HandlePakcetPresetUpdate(W2C_PRESET_UPDATE& reply);

    Records<ClientPcInfo> _listPc;
    Shared<ItemCellInvenCharacter> _oldSelectChar;
    Shared<ItemCellPresetBgData> _oldSelectBg;
    Shared<corvane::PresetInfo> _presetInfo;
    // The name last saved or handed over, which a refused name returns to.
    std::string _lastGoodName;
    int _sort = 1;
};

}  // namespace corvane
