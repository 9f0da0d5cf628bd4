// What a gacha purchase drew: a grid of cells, revealed one after another with an animation and a sound chosen by
// each item's grade. The back key and taps wait until the last cell is revealed.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Animator;
class Grid;
class Image;
class Label;
struct GachaRewardInfo;
struct ShopBuyResult;

// One drawn item: its icon in the frame of its grade, name, description and count.
class UIItemGotcha : public Component {
public:
    static void Describe(Binder<UIItemGotcha>& b);
    static constexpr std::string_view kTemplate = "UIItemGotcha";
    static constexpr int kHighestGrade = 5;

    Ref<Image> _sprItemIcon;
    Ref<Label> _lblDesc, _lblItemName, _lblItemCount;
    Ref<Animator> _animator;
    Ref<Image> _sprCurRankIcon;
    std::vector<Ref<Object>> _goRankFrame;  // entry g - 2 for grade g
    int _grade = 2;

    void SetResultItem(const GachaRewardInfo& item);
    void SetAnimator();

private:
    void ShowFrame(int grade);
};

class Panel_Open_shopbox : public Panel_Base {
public:
    static void Describe(Binder<Panel_Open_shopbox>& b);
    static constexpr std::string_view kTemplate = "Panel_Open_shopbox";

    Ref<Grid> _grid;
    float duration_open = 0.25f;

    void Start() override;
    void OnBack() override;
    void SetShopGotcha(const Shared<ShopBuyResult>& result);
    const std::vector<Ref<UIItemGotcha>>& Cells() const { return _listGotcha; }

private:
    Routine RevealSequence();

    std::vector<Ref<UIItemGotcha>> _listGotcha;
};

}  // namespace corvane
