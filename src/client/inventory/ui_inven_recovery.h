// The cell of the character warehouse's list: one owned character with its icon in its grade's frame, name, level,
// grade, health, lock, squad and class, and what the list's mode asks for besides: the sortie cost, the stats it gives
// as material, what it still lacks for promotion, how well it would serve as a core, and its own cores. Every binding
// rewrites every part, since the list reuses the cell for one character after another.
#pragma once

#include <vector>

#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/math.h"

namespace corvane {

class Image;
class InvenCoreView;
class ItemCellInvenCharacter;
class Label;
class ProgressBar;
struct ClientPcInfo;

class UIInvenRecovery : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIInvenRecovery>& b);
    static constexpr std::string_view kTemplate = "UIPcWarehouse";
    // At most this many of the stats a material gives are shown.
    static constexpr size_t kShownMaterialStats = 3;

    Color _colorHigh = Color::White();
    Color _colorMid = Color::White();
    Color _colorLow = Color::White();
    Ref<Image> _texPCIcon;
    Ref<Label> _lblName, _lblSquadNumber, _lblLevel;
    Ref<Image> _sprGrade;
    std::vector<Ref<Object>> _goRankFrame;
    Ref<ProgressBar> _sliderHp;
    Ref<Label> _lblHp;
    Ref<Object> _goLock, _goUnLock, _goSelect;
    Ref<Object> _goCorePersent;
    Ref<Label> _lblCorePersent;
    std::vector<Ref<Object>> _goClassType;
    Ref<Object> _goCostWrapper;
    Ref<Label> _lblCostMetal, _lblCostNutrient, _lblCostPower;
    Ref<Object> _goCoreLinkMaster;
    Ref<Image> _sprCoreLinkMaster;
    Ref<Object> _goEnchantStatus;
    std::vector<Ref<Image>> _sprEnchantStatus;
    Ref<Object> _goExploring;
    Ref<Object> _goCharUpGrade;
    Ref<Label> _lblUpGradeLv, _lblUpGradeFavor;
    Ref<InvenCoreView> _invenCoreView;

    void OnCreate() override;
    void OnDestroy() override;

    void SetSquadInfo(Shared<ClientPcInfo> pcInfo, Callback<> callbackSelect);
    void CostOn();
    void CostOff();
    void EnchantMatTypeOn();
    void SetCharUpGradeInfo();
    void OnSelectPC();
    void OnDoubleClick();
    const Shared<ClientPcInfo>& GetPcInfo() const { return _pcInfo; }

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    void ShowCoreFit();

    Callback<> _calbackSelect;
    Callback<> _callbackDoubleClick;
    Shared<ClientPcInfo> _pcInfo;
    int32_t _squadNumber = -1;
    uint8_t _squadSlotNumber = 0;
    std::shared_ptr<ItemCellInvenCharacter> _cell;
};

}  // namespace corvane
