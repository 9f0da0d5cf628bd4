// The odds of a gacha: a head line, then what it can give grade by grade from the highest, each item with the count it
// comes in and its pick rate.
#pragma once

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
class Table;
struct Table_Gacha;

// One line of the odds: a name and a percentage.
class UIShopPercentageDetail : public Component {
public:
    static void Describe(Binder<UIShopPercentageDetail>& b);
    static constexpr std::string_view kTemplate = "UIShopPercentageDetail";

    Ref<Label> _lblName, _lblPercent;

    void SetName(const std::string& text);
    void SetPercent(const std::string& text);
};

class Panel_ShopPercentage : public Panel_Base {
public:
    static void Describe(Binder<Panel_ShopPercentage>& b);
    static constexpr std::string_view kTemplate = "Panel_ShopPercentage";

    Ref<Table> _tablePercent;

    void Start() override;
    void OnDestroy() override;
    void BuildPercentList(const std::string& gachaKey);

    // The odds lines' order: the rarest first; on equal rates by the reward's name.
    int SortPercentage(const Table_Gacha& a, const Table_Gacha& b) const;
    int SortName(const Table_Gacha& a, const Table_Gacha& b) const;

private:
    void AddLine(const std::string& name, const std::string& percent);
    std::string RewardName(const Table_Gacha& row) const;
};

}  // namespace corvane
