// The pieces of a research tree: a node that shows one research and marks itself as it starts and ends, a line of
// node slots, and a row of the detail pane that says what a research still waits for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Button;
class Image;
class Label;
struct ResearchInfo;
struct Table_Quest;
struct Table_Research;

class UIResearchLabArticle : public Component {
public:
    static void Describe(Binder<UIResearchLabArticle>& b);

    Ref<Image> _sprResearchIcon;
    Ref<Label> _lblResearchName;
    Ref<Object> _goSelect;
    Ref<Button> _btnArticle;
    Ref<Object> _goResearchComplete, _goResearchIng;
    Ref<Object> _goRobotBg, _goFaBg;
    Ref<Object> _goLock;

    Shared<Table_Research> TableResearch;
    Shared<corvane::ResearchInfo> ResearchInfo;     // the completed record, or none
    Shared<corvane::ResearchInfo> ResearchInfoing;  // the running record found when the node was set up
    std::function<void(UIResearchLabArticle&)> callback;

    void SetCallBack(Shared<Table_Research> row, std::function<void(UIResearchLabArticle&)> tapped);
    bool IsUnLock() const { return !_isLock; }
    void SetSelect(bool selected);
    void OnBtnClick();
    const Ref<Image>& GetBg() const { return _sprResearchIcon; }
    const std::string& Key() const;
    bool IsCompleted() const { return ResearchInfo != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCompleted();
    void SetGrey(bool grey);
    void HandlePakcetResearchBegin(W2C_RESEARCH_BEGIN& reply);
    void HandlePakcetResearchCancel(W2C_RESEARCH_CANCEL& reply);
    void HandlePakcetResearchUpdate(W2C_RESEARCH_UPDATE& reply);
    void HandlePakcetResearchUseItem(W2C_RESEARCH_USEITEM& reply);

    bool _isLock = false;
    uint64_t _researchingUID = 0;
};

// One line of a tree: its node slots in slot order, all hidden until a research takes one.
class UIResearchLabArticleLine : public Component {
public:
    static void Describe(Binder<UIResearchLabArticleLine>& b);
    static constexpr std::string_view kTemplate = "UIResearchLabArticleLine";

    std::vector<Ref<UIResearchLabArticle>> _listGoLabArticle;

    void OnCreate() override;
    // Shows the slot of the row's Research_Pos_Row; none when the row names a slot the line does not have.
    Ref<UIResearchLabArticle> ActiveResearchLabArticle(const Shared<Table_Research>& row,
                                                       std::function<void(UIResearchLabArticle&)> tapped);
};

class UIResearchCondition : public Component {
public:
    static void Describe(Binder<UIResearchCondition>& b);
    static constexpr std::string_view kTemplate = "UIResearchCondition";

    Ref<Label> _lblTitle, _lblState;

    // A quest the research waits for, green once its count is reached; true only when its reward has been taken.
    bool SetResearchCondition(const Table_Quest& quest);
    // A research that must come first.
    void SetResearchUnLockCondition(std::string_view text);
    std::string GetCondition() const;
};

}  // namespace corvane
