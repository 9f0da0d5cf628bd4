// The character picker: a popup listing the owned characters, filtered by grade, class and role and sorted by one
// of eleven keys, with the starter squad's characters in fixed cells above the list. In squad editing it checks the
// pick and puts the character into the current squad itself; a lodging room or an enchant screen gets the pick
// through its callback instead.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/app/toggle_manager.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class Template;
class TextInput;
class UIInvenSquad;
class UIReuseGrid;
struct PCInfo;

class Panel_AndroidInventory : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_AndroidInventory>& b);

    enum class InvenType : int32_t { SquadEdit = 0, RoomCaptain = 1, EnchantTargetSelect = 2 };

    Ref<Label> _lblAndroidCount;
    Ref<UIReuseGrid> _reUseGrid;
    std::vector<Ref<UIInvenSquad>> _starterSquadHave;
    Ref<Toggle> _costToggle;
    Ref<Object> _goSortPanel;
    Ref<Label> _lblSort;
    Ref<Object> _goOrderChange;
    Ref<TextInput> _inputFind;
    Ref<Object> _goBtnEnchatPointZeroHide;
    Ref<Toggle> _toggleEnchantPointZeroHide;

    Panel_AndroidInventory();

    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;
    void ToogleChange() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void SetCaptain(Callback<void(Shared<ClientPcInfo>)> callback);
    void SetUnitEnchant(Callback<void(Shared<PCInfo>)> callback);
    // The cell that a squad pick fills, 255 for the first free one: the opener's choice, kept until the picker closes.
    uint8_t TargetCell() const { return _targetSlot; }
    InvenType Mode() const { return _invenType; }

    void OnBtnCost();
    void OnBtnEnchantPointZeroView();
    void OnBtnSortOpen();
    void OnBtnSortClose();
    void OnBtnSortOrder();
    // A sort choice, by the index of its key: level, grade, favour, HP, attack, defence, accuracy, evasion,
    // critical, action points, time obtained.
    void OnSort(int index);
    void OnChangeFind();

    void packetHandlerSetPcToSquad(const W2C_SET_PC_TO_SQUAD& reply);
    void packetHandlerUnsetPcToSquad(const W2C_UNSET_PC_TO_SQUAD& reply);

private:
    CharToggleInfo& ModeToggles() const;
    void FillStarterCells(const Records<ClientPcInfo>& offered);
    void AddRecord(const Shared<ClientPcInfo>& pc);
    bool PassesFilters(const ClientPcInfo& pc) const;
    void ApplySort(int index);
    void OnPickListCell(const Shared<ClientPcInfo>& pc);
    void OnPickFixedCell(const Shared<ClientPcInfo>& pc);
    void PickChain(const Shared<ClientPcInfo>& pc);
    void OnBtnPCEquip();
    void SaveToggle();
    void ShowOk(int key);

    Shared<ClientPcInfo> _SelectPCInfo;
    std::vector<Ref<UIInvenSquad>> _starterListInven;
    Records<ClientPcInfo> _listInven;
    Callback<void(Shared<PCInfo>)> callbackSelect;
    Callback<void(Shared<ClientPcInfo>)> callbackSelectCaptain;
    InvenType _invenType = InvenType::SquadEdit;
    Shared<Template> _cellTemplate;
    // The cell that a squad pick fills, kept until the server accepts the pick or the picker closes.
    uint8_t _targetSlot = 255;
};

}  // namespace corvane
