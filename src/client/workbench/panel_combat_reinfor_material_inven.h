// The max enchant's material picker: the units that may be consumed, filtered and sorted as the game's character
// lists are, chosen by tap, by double tap (every copy of one character) or all at once. Each stat row shows the
// target's cap and progress and, animated, how far the chosen materials carry it; a material that would raise no
// stat is refused at once. Confirming hands the chosen list back; nothing is sent from here.
#pragma once

#include <array>
#include <vector>

#include "client/app/toggle_manager.h"
#include "client/tables/model/enums.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class ItemCellInvenCharacter;
class Label;
class ProgressBar;
class Template;
class UIReuseGrid;
struct ClientPcInfo;
struct PCInfo;

class Panel_CombatReinforMaterialInven : public Panel_Base {
public:
    static void Describe(Binder<Panel_CombatReinforMaterialInven>& b);
    static constexpr std::string_view kTemplate = "Panel_CombatReinforMaterialInven";
    static constexpr size_t kStats = 7;
    using Points = std::array<double, kStats>;

    // One stat row: the cap as a level plus the progress toward the next, and the previewed one.
    class ActorAttr {
    public:
        explicit ActorAttr(Ref<Object> anchor);
        bool IsNull() const { return !_activeTrans; }
        void Init();
        // Shows the cap and its progress at once.
        void SetValue(ACTOR_ATTR_TYPE attr, int32_t level, float offset);
        // Glides the preview toward where `point` gathered points carry the cap.
        void SetNewValue(double point, float duration);

        Ref<Object> _activeTrans;
        Ref<Label> _lblLevel, _lblLevelUP, _lblUpPoint;
        Ref<Object> _goLevelUP, _goYellowGauge;
        Ref<ProgressBar> _twSlider, _twSliderUP;
        int32_t _curLevel = 0;
        ACTOR_ATTR_TYPE _attrType = ACTOR_ATTR_TYPE::NONE;
    };

    Shared<ClientPcInfo> _selectPc;
    Records<PCInfo> _selectMaterialPc;
    Callback<void(const Records<PCInfo>&)> callbackOk;
    Records<ClientPcInfo> _listPcInfo;
    std::vector<std::shared_ptr<ItemCellInvenCharacter>> _listCurFilter;
    bool _isOverPoint = false;
    CharToggleInfo _toggleInfo;
    std::vector<ActorAttr> _listActorAttr;
    Points _listEnchantPointBasic{}, _listEnchantPointTemp{}, _listEnchantPoint{};
    Refs<Object> _transActorAttr;
    Ref<UIReuseGrid> _reUseGrid;
    Ref<Object> _goSortPanel, _goOrderChange;
    Ref<Label> _lblSort;

    void SetSelectPc(Shared<ClientPcInfo> pcInfo, const Records<PCInfo>& selected,
                     Callback<void(const Records<PCInfo>&)> onOk);
    void Start() override;
    void ToogleChange() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;
    void OnBtnOk();
    void OnBtnFilterSelect();
    void OnBtnSortOrder();
    void OnBtnSortOpen();
    void OnBtnSortClose();
    void OnSort(int index);
    void Init();
    // A tap on a listed unit: chosen if it was not, given back if it was.
    void Tap(const std::shared_ptr<ItemCellInvenCharacter>& record);
    void DoubleTap(const std::shared_ptr<ItemCellInvenCharacter>& record);
    bool IsChosen(uint64_t pcId) const;

private:
    // Adds or takes back a material's points and shows the rows that changed; false when the material was refused.
    bool AddReFreshCal(const PCInfo& material, float duration);
    void RemoveReFreshCal(const PCInfo& material, float duration);
    bool RefreshCal(float duration, const PCInfo* material);
    void Choose(const Shared<ClientPcInfo>& pc);
    void Unchoose(uint64_t pcId);
    void ApplySort(int index);
    void SaveToggle();

    Shared<Template> _cellTemplate;
};

}  // namespace corvane
