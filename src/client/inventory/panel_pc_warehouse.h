// The character warehouse: every owned character in a filtered, sorted grid, where the player picks one or several.
// As the plain warehouse it selects, locks and opens a character's details; the core-link screen opens it to choose
// a core, the workbench to choose a wreck to repair or characters to take apart, and the lab a character to promote.
#pragma once

#include <cstdint>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class ItemCellInvenCharacter;
class Label;
class Template;
class UIReuseGrid;
struct ClientPcInfo;

class Panel_PcWarehouse : public Panel_Base {
public:
    static void Describe(Binder<Panel_PcWarehouse>& b);
    static constexpr std::string_view kTemplate = "Panel_PcWarehouse";

    enum class WAREHOUSETYPE : uint8_t {
        INVENTYPE_CORE = 0,
        INVENTYPE_RECOVERY = 1,
        INVENTYPE_WAREHOUSE = 2,
        INVENTYPE_DIASSEMBLE = 3,
        INVENTYPE_CHARUPGRADE = 4,
    };

    std::vector<Ref<Object>> _goTypeWrapper;
    Ref<Label> _lblPcCount;
    Ref<UIReuseGrid> _reUseGrid;
    Ref<Object> _goLock, _goUnLock;
    Ref<Object> _goDisAllSelect;
    Ref<Object> _goDetailView;
    Ref<Toggle> _costToggle;
    Ref<Toggle> _coreLinkToggle;
    Ref<Object> _goSortBtn, _goSortPanel;
    Ref<Label> _lblSort;
    Ref<Object> _goOrderChange;
    Ref<Label> _lblTip;
    // Shown while no crew member passes the mode and the filters.
    Ref<Object> _goEmpty;

    WAREHOUSETYPE _invenType = WAREHOUSETYPE::INVENTYPE_WAREHOUSE;
    uint64_t TargetPCID = 0;
    uint8_t TargetSlotNo = 0;
    uint64_t CorePCID = 0;
    Callback<void(Shared<ClientPcInfo>)> callbackCharUpGrade;

    Panel_PcWarehouse();
    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;
    void ToogleChange() override;

    void SetEquipPc(uint64_t targetPcId, uint8_t targetSlotNo, uint64_t corePcId);
    // The repair slot number, a byte; an int so that an opener can call it by name.
    void SetRecoveryTargetSlotNumber(int slotNumber);
    void SetDisassemble(const Records<ClientPcInfo>& listSelectedPc, Callback<void(Records<ClientPcInfo>)> callback);
    void SetCharUpGrade(Callback<void(Shared<ClientPcInfo>)> callback);

    void OnBtnLock();
    void OnBtnUnLock();
    void OnBtnAllSelect();
    void OnBtnDecision();
    void OnBtnDetailGo();
    void OnBtnCost();
    void OnBtnCoreLink();
    void OnBtnSortOrder();
    void OnBtnSortOpen();
    void OnBtnSortClose();
    // The eleven sort choices, by the index of their key: level, grade, favour, HP, attack, defence, accuracy,
    // evasion, critical, action points, time obtained.
    void OnSort(int index);

    void HandlePakcetPcLockChangeState(const W2C_PCLOCK_CHANGE_STATE& reply);
    void HandlePakcetSetCoreSlot(const W2C_SET_CORESLOT& reply);
    void HandlePakcetRecoveryAdd(const W2C_PCRESTORE_ADD& reply);
    void HandlePakcetRecoveryUseItem(const W2C_PCRESTORE_USEITEM& reply);
    void HandlePakcetSetSkin(const W2C_SET_SKIN& reply);

    const Records<ClientPcInfo>& DisassembleSelection() const { return _listDisSelectedPc; }

private:
    using Record = std::shared_ptr<ItemCellInvenCharacter>;

    Records<ClientPcInfo> SourceCharacters() const;
    bool PassesFilters(const ClientPcInfo& pc) const;
    void SortInit();
    void OnTap(const Record& record);
    void OnDoubleTap(const Record& record);
    void RefreshLockButtons();
    void SendLock(uint8_t state);
    void AskCoreLink(const Shared<ClientPcInfo>& core);
    void AskCoreUnitLink(const Shared<ClientPcInfo>& core);
    void AskCharacterLink(const Shared<ClientPcInfo>& core);
    void AskEquipment(const Shared<ClientPcInfo>& core);
    void SendCoreSlot(const Shared<ClientPcInfo>& core, uint8_t permanent);
    void HandOverDisassembly();
    void SaveToggle();
    bool IsDisassemblySelected(const ClientPcInfo& pc) const;

    Records<ClientPcInfo> _listDisSelectedPc;
    Shared<ClientPcInfo> _SelectPCInfo;
    Record _oldSelect;
    uint8_t _targetSlot = 0;
    Shared<ClientPcInfo> _coreTargetPc;
    std::vector<Record> _listCurFilter;
    Callback<void(Records<ClientPcInfo>)> callbackDisassemble;
    Shared<Template> _cellTemplate;
};

}  // namespace corvane
