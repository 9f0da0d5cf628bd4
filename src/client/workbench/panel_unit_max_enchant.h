// Max enchant: raises one unit's stat caps by consuming other units. The chosen materials stand in a table ending
// with an add cell that opens the material picker; each stat row previews the cap the materials would reach; one
// request sends the unit and its materials. Also the screen's two cells: a material (`UICombatReinforMaterial`, the
// picker's list cell too) and the add cell (`UIUnitEnchant`).
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class ItemCellInvenCharacter;
class Label;
class ProgressBar;
class ScrollView;
class Table;
class UIInvenSquad;
struct ClientPcInfo;
struct PCInfo;
struct Table_PC;

class UICombatReinforMaterial : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UICombatReinforMaterial>& b);
    static constexpr std::string_view kTemplate = "UICombatReinforMaterial";

    Ref<Image> _sprPCIcon, _sprGrade;
    Ref<Label> _lblLevel, _lblName;
    Ref<Object> _goSelect;
    Refs<Image> _sprUp;
    Refs<Object> _goRankFrame, _goClassType;
    Callback<> callbackSelect, _callbackDoubleClick;

    void SetCombatReinforMaterial(Shared<ClientPcInfo> pc, Callback<> onSelect);
    const Shared<ClientPcInfo>& PcInfo() const { return _pcInfo; }
    void OnBtnSelect() { callbackSelect(); }
    void OnDoubleClick() { _callbackDoubleClick(); }
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    Shared<ClientPcInfo> _pcInfo;
    std::shared_ptr<ItemCellInvenCharacter> _cell;
};

class UIUnitEnchant : public Component {
public:
    static void Describe(Binder<UIUnitEnchant>& b);
    static constexpr std::string_view kTemplate = "UIUnitEnchant";

    Callback<void(bool)> callbackClick;

    UIUnitEnchant* SetEmpty(Callback<void(bool)> action);
    void OnBtnUnitEnchantClick() { callbackClick(false); }
    void OnDestroy() override { callbackClick = nullptr; }
};

class Panel_UnitMaxEnchant : public Panel_Base {
public:
    static void Describe(Binder<Panel_UnitMaxEnchant>& b);
    static constexpr std::string_view kTemplate = "Panel_UnitMaxEnchant";

    // One stat row, found by its children's names under its anchor; an empty anchor makes an empty row.
    class ActorAttr {
    public:
        explicit ActorAttr(Ref<Object> anchor);
        bool IsNull() const { return !_activeTrans; }
        void Init();

        Ref<Object> _activeTrans;
        Ref<Label> _lblLevel, _lblMaxLevel;
        Ref<ProgressBar> _twSlider;
    };

    Shared<ClientPcInfo> _enchantPcInfo;
    Shared<Table_PC> _tablePc;
    Records<PCInfo> _NeedMaterialPc;
    std::vector<ActorAttr> _listActorAttr;
    std::vector<double> _listEnchantPoint;
    Callback<> callbackStatEnchant;
    Refs<Object> _transActorAttr;
    Ref<Object> _goSelectPcParent;
    Ref<Table> _unitTable;
    Ref<ScrollView> _unitEnchantScrollView;
    Ref<Object> _particleUnitEnchant;
    Ref<UIInvenSquad> _enchantSelect;

    void SetUnitStatEnchant(Shared<ClientPcInfo> pc, Callback<> callback);
    // The unit chosen in the picker; a unit never stays among its own materials.
    void ChooseUnit(Shared<ClientPcInfo> pc);
    // The materials the picker hands back.
    void SetMaterials(Records<PCInfo> materials);
    void OnRefreshUnitEnchant();
    void OnBtnEnchantPCSelect();
    void OnBtnEnchantPCRemove();
    void OnBtnUnitMaxStatEnchantOk();
    void HandlePakcetUnitMaxStatEnchant(W2C_PC_MAXENCHANT& reply);
    void UnitEnchantEffect(bool isOn);
    void CalcEnchantPoint(const PCInfo& material, bool add);
    void CaleEnchantAttrValue();
    void DestoryUnitEnchantNeedPc(const Ref<UICombatReinforMaterial>& cell, const Shared<PCInfo>& material);

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEscBack(Callback<> action) override;

private:
    void RunCallbackOnce();
};

}  // namespace corvane
