// The robot tab's pieces: a blueprint's row in the unit creator's list, and one item that a blueprint needs.
#pragma once

#include <string>
#include <vector>

#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"

namespace corvane {

class Image;
class Label;
class itemCellCharacterCreatorBluePrint;
struct Table_ItemConsumable;
struct Table_RobotMaking;

class UICharacterCreatorBluePrint : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UICharacterCreatorBluePrint>& b);
    static constexpr std::string_view kTemplate = "UICharacterCreatorBluePrint";

    Ref<Image> _sprPcIcon, _sprGrade;
    Ref<Label> _lblGrade, _lblName, _lblMakeTime;
    Ref<Object> _goSelect, _goNeedReserach;
    // The researches still to do, each in red.
    std::vector<std::string> ListReqResearch;

    const Shared<Table_RobotMaking>& Row() const { return _tRobotMaking; }
    void SetSelect(bool selected);
    void OnBtnSelect();
    void OnBtnNeedResearch();
    void OnBtnInfo();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    std::shared_ptr<itemCellCharacterCreatorBluePrint> _cell;
    Shared<Table_RobotMaking> _tRobotMaking;
};

class UIRobotMakingNeedItem : public Component {
public:
    static void Describe(Binder<UIRobotMakingNeedItem>& b);
    static constexpr std::string_view kTemplate = "UIRobotMakingNeedItem";

    Ref<Image> _sprNeedIcon;
    Ref<Label> _lblNamer, _lblNeedAmount, _lblHaveItemAmount;
    Ref<Object> _goNeedItem;

    // Shows the item and the count needed; true when enough is held.
    bool SetRobotMakingNeedItem(const std::string& key, int32_t need);
    void OnBtnNeedItem();

private:
    Shared<Table_ItemConsumable> _needItemInfo;
};

}  // namespace corvane
