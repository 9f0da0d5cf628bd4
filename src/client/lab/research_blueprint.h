// A robot blueprint in the lab's list: the robot it makes, greyed while the researches it needs are not all done.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/reuse_cell_data.h"
#include "client/ui/reuse_scroll_view.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Image;
class Label;
class Toggle;
class UIResearchBlueprint;
struct Table_RobotMaking;

class itemCellRobotBluePrint : public IReuseCellData {
public:
    Shared<Table_RobotMaking> TableRobotMaking;
    std::function<void(UIResearchBlueprint&)> callbackInfo, callbackSelect;
    // Chosen once, when its view is first filled.
    bool startActive = false;
};

class UIResearchBlueprint : public UIReuseScrollViewCell {
public:
    static void Describe(Binder<UIResearchBlueprint>& b);
    static constexpr std::string_view kTemplate = "UIResearchBlueprint";

    Ref<Image> _srpIcon, _sprGrade;
    Ref<Label> _lblName;
    Ref<Button> _btnClick, _btnInfo;
    Ref<Toggle> _toggle;

    Shared<Table_RobotMaking> TableRobotMaking;
    std::function<void(UIResearchBlueprint&)> callbackSelect;

    // Every required research is done.
    bool IsCreateRobot() const { return _isCreateRobot; }
    const std::vector<std::string>& ListNotResearch() const { return _listNotResearch; }

    void OnBtnClick();
    void OnBtnInfo();

protected:
    void UpdateData(const ReuseCellRecord& record) override;

private:
    bool _isCreateRobot = false;
    std::vector<std::string> _listNotResearch;
};

}  // namespace corvane
