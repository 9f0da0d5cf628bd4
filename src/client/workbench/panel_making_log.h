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

// What the three logs share: the popup over its creator, one log request in flight at a time (filter changes meanwhile
// are ignored), a kept log reused while it is under an hour old, and the list rebuilt from the log shown.
class Panel_LogMaking : public Panel_Base {
public:
    Ref<UIReuseGrid> _reUseGrid;
    // The word that no making is logged yet, over the empty list.
    Ref<Object> _goEmpty;

    void SetCallBackMaking(Callback<> callback) { _callbackMaking = std::move(callback); }
    void SetLogType();
    bool IsRequesting() const { return _isAlreadySend; }

    void Start() override;
    void OnDestroy() override;

protected:
    void MarkEmpty(bool empty) {
        if (_goEmpty) _goEmpty->SetActive(empty);
    }
    // The filter lists into the filter fields.
    virtual void ReadFilters() = 0;
    // Keeps the store's fresh log of the filters, if any; true when there is one.
    virtual bool FindFreshLog() = 0;
    virtual void SendLogRequest() = 0;
    virtual void ListenForLog() = 0;
    virtual void RefreshLog() = 0;
    // A log reply: the request is over; a log that came is looked up again and shown.
    void OnLogReply(int32_t errorCode);
    // Empties the list, before the entries of the log shown are added again.
    void ClearList();
    void AddToList(const ReuseCellRecord& cell);

    Callback<> _callbackMaking;

private:
    bool _isAlreadySend = false;
};

class Panel_LogUnitMaking : public Panel_LogMaking {
public:
    static void Describe(Binder<Panel_LogUnitMaking>& b);
    static constexpr std::string_view kTemplate = "Panel_LogUnitMaking";

    Ref<DropDown> _popUpPcType, _popUpGrade;

    void OnBtnPcTypePopUpList() { SetLogType(); }
    void OnBtnGradePopUpList() { SetLogType(); }
    const Shared<PCMakingLogResult>& Shown() const { return _logResult; }
    size_t ShownCount() const { return _listCellData.size(); }

protected:
    void ReadFilters() override;
    bool FindFreshLog() override;
    void SendLogRequest() override;
    void ListenForLog() override;
    void RefreshLog() override;

    int32_t _isSpecial = 0;

private:
    void HandlePakcetPcMakingLog(W2C_PCMAKING_LOG& reply);
    void TakeRecipe(const Ref<UILogUnitMaking>& view);

    std::vector<std::shared_ptr<ItemCellLogUnitMaking>> _listCellData;
    Shared<PCMakingLogResult> _logResult;
    int _classType = 3, _roleType = 3, _grade = 0;
};

class Panel_LogUnitMakingSp : public Panel_LogUnitMaking {
public:
    static void Describe(Binder<Panel_LogUnitMakingSp>&) {}
    static constexpr std::string_view kTemplate = "Panel_LogUnitMakingSp";
    Panel_LogUnitMakingSp() { _isSpecial = 1; }
};

class Panel_LogEquipMaking : public Panel_LogMaking {
public:
    static void Describe(Binder<Panel_LogEquipMaking>& b);
    static constexpr std::string_view kTemplate = "Panel_LogEquipMaking";

    Ref<DropDown> _popUpEquipType, _popUpGrade;

    void OnBtnEquipTypePopUpList() { SetLogType(); }
    void OnBtnGradePopUpList() { SetLogType(); }
    const Shared<EquipMakingLogResult>& Shown() const { return _logResult; }
    size_t ShownCount() const { return _listCellData.size(); }

protected:
    void ReadFilters() override;
    bool FindFreshLog() override;
    void SendLogRequest() override;
    void ListenForLog() override;
    void RefreshLog() override;

private:
    void HandlePakcetEquipMakingLog(W2C_EQUIPMAKING_LOG& reply);
    void TakeRecipe(const Ref<UILogEquipMaking>& view);

    std::vector<std::shared_ptr<ItemCellLogEquipMaking>> _listCellData;
    Shared<EquipMakingLogResult> _logResult;
    int _itemType = 6, _grade = 0;
};

}  // namespace corvane
