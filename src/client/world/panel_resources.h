// The strip of the account's metal, nutrient and power with their cap and what each charge adds, and its cash, with
// the ways to the shop. On the lobby it also carries the exploration menu: the explorations under way with the time
// left, each cancelled or, once over, collected from its row.
#pragma once

#include <vector>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Button;
class Image;
class Label;
class ProgressBar;
class UIExpandExploration;

class Panel_Resources : public Panel_Base, public CVEventSystem::Listener {
public:
    static void Describe(Binder<Panel_Resources>& b);
    static constexpr std::string_view kTemplate = "Panel_Resources";

    Ref<Label> _lblMetal, _lblNutrient, _lblPower;
    Ref<Label> _lblCash;
    Ref<Label> _lblMetalTick, _lblNutrientTick, _lblPowerTick;
    Ref<Object> _bgDark;
    Ref<ProgressBar> _barMetal, _barNutrient, _barPower;
    Ref<Image> _texBgDark;
    Ref<Object> _goMaxMetal, _goMaxNutrient, _goMaxPower;
    Ref<Button> _btnMetal, _btnNutrient, _btnPower, _btnCash, _btnResource;
    double _maxResource = 0;
    Ref<Object> _goBtnExpand;
    Ref<Object> _goExpandMenu;
    Ref<Label> _lblResourceMax;
    Ref<Label> _lblTickBonus;
    std::vector<Ref<UIExpandExploration>> _explor;
    bool _isExpandMenu = false;
    RoutineHandle _coExplorTime;

    void SetExpandMenu(bool expand) { _isExpandMenu = expand; }
    void SetResources();
    void ButtonOff();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;

    void OnBtnResources();
    void OnBtnCash();
    void OnBtnExpandMenuOn();
    void OnBtnExpandMenuOff();
    void RefreshExpandExplor();
    void OnBtnExplorCancel(const Ref<Object>& go);
    void OnBtnExplorComplete(const Ref<Object>& go);

    void HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationReward(W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(W2C_EXPLORATION_CANCEL& reply);
    void HandlePakcetExplorationIngInfo(W2C_EXPLORATION_INGINFO& reply);

private:
    void KeepWithOwner();
    Routine ExplorTime();
    Ref<UIExpandExploration> RowNamed(const Ref<Object>& go) const;
    template <class Reply>
    void AfterExplorationReply(const Reply& reply);
    bool _started = false;
};

}  // namespace corvane
