// The making logs: the recipes that players recently put into makings of a chosen kind of unit or equipment, with
// the maker's account number and the time; a tap takes a recipe into the creator that opened the log. The two unit
// logs (normal and special making) are one design; the equipment log has its own filters and three resources. A log
// fetched from the server is kept by the data store and shown again without asking while it is under an hour old.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class DropDown;
class Image;
class Label;
class UIReuseGrid;
class UILogUnitMaking;
class UILogEquipMaking;
struct EquipMakingLogResult;
struct PCMakingLogResult;
struct Table_ItemEquip;
struct Table_PC;

class ItemCellLogUnitMaking : public IReuseCellData {
public:
    Shared<Table_PC> tablePC;
    std::array<int32_t, 5> resource{};
    std::string userUid, makingTime;
    int32_t moduleCount = 0;
    Callback<void(const Ref<UILogUnitMaking>&)> callback;
};

class ItemCellLogEquipMaking : public IReuseCellData {
public:
    Shared<Table_ItemEquip> tableEquip;
    std::array<int32_t, 3> resource{};
    std::string userUid, makingTime;
    Callback<void(const Ref<UILogEquipMaking>&)> callback;
};

// One recipe of a unit log; the special log's cells also show the module count.
class UILogUnitMaking : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UILogUnitMaking>& b);
    Ref<Image> _sprPcIcon, _sprGrade;
    Ref<Label> _lblPcName, _lblPcType, _lblUserNo, _lblMakingTime;
    Ref<Label> _lblUseMetal, _lblUseNutNerve, _lblUseNutHigh, _lblUseNutLow, _lblUsePower, _lblModuleCount;
    const std::shared_ptr<ItemCellLogUnitMaking>& Cell() const { return _cell; }
    void OnBtnSelect();
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    std::shared_ptr<ItemCellLogUnitMaking> _cell;
};

class UILogEquipMaking : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UILogEquipMaking>& b);
    Ref<Image> _sprEquipIcon, _sprGrade;
    Ref<Label> _lblEquipName, _lblUserNo, _lblMakingTime, _lblUseMetal, _lblUseNut, _lblUsePower;
    const std::shared_ptr<ItemCellLogEquipMaking>& Cell() const { return _cell; }
    void OnBtnSelect();
    void OnDestroy() override;

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    std::shared_ptr<ItemCellLogEquipMaking> _cell;
};

class Panel_LogUnitMaking : public Panel_Base {
public:
    static void Describe(Binder<Panel_LogUnitMaking>& b);
    static constexpr std::string_view kTemplate = "Panel_LogUnitMaking";

    Ref<DropDown> _popUpPcType, _popUpGrade;
    Ref<UIReuseGrid> _reUseGrid;
    // The word that no making is logged yet, over the empty list.
    Ref<Object> _goEmpty;

    void SetCallBackMaking(Callback<> callback) { _callbackMaking = std::move(callback); }
    void OnBtnPcTypePopUpList() { SetLogType(); }
    void OnBtnGradePopUpList() { SetLogType(); }
    void SetLogType();
    void RefreshLog();
    bool IsRequesting() const { return _isAlreadySend; }
    const Shared<PCMakingLogResult>& Shown() const { return _logResult; }
    size_t ShownCount() const { return _listCellData.size(); }

    void Start() override;
    void OnDestroy() override;

protected:
    int32_t _isSpecial = 0;

private:
    void HandlePakcetPcMakingLog(W2C_PCMAKING_LOG& reply);
    void TakeRecipe(const Ref<UILogUnitMaking>& view);
    Shared<PCMakingLogResult> FreshLog() const;

    std::vector<std::shared_ptr<ItemCellLogUnitMaking>> _listCellData;
    Shared<PCMakingLogResult> _logResult;
    int _classType = 3, _roleType = 3, _grade = 0;
    bool _isAlreadySend = false;
    Callback<> _callbackMaking;
};

class Panel_LogUnitMakingSp : public Panel_LogUnitMaking {
public:
    static void Describe(Binder<Panel_LogUnitMakingSp>&) {}
    static constexpr std::string_view kTemplate = "Panel_LogUnitMakingSp";
    Panel_LogUnitMakingSp() { _isSpecial = 1; }
};

class Panel_LogEquipMaking : public Panel_Base {
public:
    static void Describe(Binder<Panel_LogEquipMaking>& b);
    static constexpr std::string_view kTemplate = "Panel_LogEquipMaking";

    Ref<DropDown> _popUpEquipType, _popUpGrade;
    Ref<UIReuseGrid> _reUseGrid;
    Ref<Object> _goEmpty;

    void SetCallBackMaking(Callback<> callback) { _callbackMaking = std::move(callback); }
    void OnBtnEquipTypePopUpList() { SetLogType(); }
    void OnBtnGradePopUpList() { SetLogType(); }
    void SetLogType();
    void RefreshLog();
    size_t ShownCount() const { return _listCellData.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    void HandlePakcetEquipMakingLog(W2C_EQUIPMAKING_LOG& reply);
    void TakeRecipe(const Ref<UILogEquipMaking>& view);
    Shared<EquipMakingLogResult> FreshLog() const;

    std::vector<std::shared_ptr<ItemCellLogEquipMaking>> _listCellData;
    Shared<EquipMakingLogResult> _logResult;
    int _itemType = 6, _grade = 0;
    bool _isAlreadySend = false;
    Callback<> _callbackMaking;
};

}  // namespace corvane
